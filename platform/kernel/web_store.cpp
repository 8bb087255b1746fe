// The site's storage mounted as the device's store, through the page's file system (web_store.js).
#include "web_store.h"

extern "C" {
// 1: mounted on the site's storage; 0: mounted, but the browser gives the page no storage.
int vornik_store_mount(const char* root);
}

namespace ppc::kernel {

bool mountWebStore(const std::filesystem::path& root, std::string* problem) {
    if (vornik_store_mount(root.c_str()) == 1) return true;
    if (problem) *problem = "vornik: the browser gives this page no storage: no game can be kept";
    return false;
}

}  // namespace ppc::kernel
