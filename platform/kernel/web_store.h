// The device's store in a page: the site's own storage, seen by the file calls as a host folder.
#pragma once

#include <filesystem>
#include <string>

namespace ppc::kernel {

// Puts the store at `root`, with what the site's storage holds (the files of the device, user.reg
// among them), before the device store is prepared there. Every change under it is in the site's
// storage when the call that made it returns; what the storage refuses (full, or refused by the
// browser) fails as a full disk does and leaves the previous file. False, with the reason in
// *problem, when the page gives no storage at all: the store is there, and every change fails.
bool mountWebStore(const std::filesystem::path& root, std::string* problem);

}  // namespace ppc::kernel
