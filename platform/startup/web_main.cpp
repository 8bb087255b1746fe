// The program's entry in a page: the page gives the language and the font, the site's storage is
// the device's store, and the program then runs on the layer as it does on the desktop.
#include <string>

#include <windows.h>

#include "core/standard_error.h"
#include "kernel/web_store.h"
#include "startup/run_program.h"

// The page's side (web_start.js).
extern "C" {
int vornik_start_language();
int vornik_start_font(const char* path);
void vornik_start_ended(int result);
}

namespace {

constexpr char kStoreRoot[] = "/store";
constexpr char kFontFile[] = "/fonts/vornik-sans.ttf";

}  // namespace

int main() {
    ppc::startup::RunOptions options;
    options.uiLanguage = vornik_start_language() == 1 ? ppc::UiLanguage::English : ppc::UiLanguage::French;
    // Without the site's font no text shows, as on a device without its font; the game still plays.
    if (vornik_start_font(kFontFile)) options.fontFile = kFontFile;
    std::string problem;
    if (!ppc::kernel::mountWebStore(kStoreRoot, &problem)) ppc::sayOnStandardError(problem);
    options.deviceRoot = kStoreRoot;
    const int result = ppc::startup::runProgram(options, WinMain);
    vornik_start_ended(result);
    return result;
}
