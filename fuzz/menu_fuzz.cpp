// Fuzz target: any bytes as a MENU resource, read and then built by LoadMenuW.
#include <span>
#include <vector>

#include <windows.h>

#include "core/handle_table.h"
#include "fuzz/fuzz_target.h"
#include "resources/module.h"
#include "user/menu_resource.h"

namespace {

constexpr WORD MENU_ID = 1;

void putWord(std::vector<unsigned char>& image, unsigned value) {
    image.push_back(static_cast<unsigned char>(value & 0xFF));
    image.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

// One entry of a .res image: sizes, type and name as ordinals, then the header's fixed tail.
void putEntry(std::vector<unsigned char>& image, unsigned type, unsigned name, std::span<const std::uint8_t> data) {
    putWord(image, static_cast<unsigned>(data.size() & 0xFFFF));
    putWord(image, static_cast<unsigned>(data.size() >> 16));
    putWord(image, 32);
    putWord(image, 0);
    for (const unsigned id : {type, name}) {
        putWord(image, 0xFFFF);
        putWord(image, id);
    }
    image.insert(image.end(), 16, 0);
    image.insert(image.end(), data.begin(), data.end());
    while (image.size() % 4 != 0) image.push_back(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::vector<ppc::user::MenuTemplateItem> items;
    const bool readable = ppc::user::parseMenuTemplate(bytes, &items);
    fuzz::expect(readable || items.empty(), "a refused menu leaves nothing read");

    // The same bytes as the module's menu resource, as the program loads its menu bar's.
    std::vector<unsigned char> image;
    putEntry(image, 0, 0, {});
    putEntry(image, 4, MENU_ID, bytes);
    // The executable's own module is made on first use and stays: it is no handle left behind.
    GetModuleHandleW(nullptr);
    const std::size_t handlesBefore = ppc::handles().liveCount();
    HINSTANCE module = ppc::resources::openModule(image);
    fuzz::expect(module != nullptr, "a module over one menu resource");
    HMENU menu = LoadMenuW(module, MAKEINTRESOURCEW(MENU_ID));
    fuzz::expect(readable || menu == nullptr, "a menu built from bytes that were refused");
    if (menu) {
        fuzz::expect(GetMenuItemCount(menu) == static_cast<int>(items.size()), "the menu lost or gained items");
        fuzz::expect(DestroyMenu(menu) != FALSE, "the menu built can be destroyed");
    }
    ppc::resources::closeModule(module);
    fuzz::expect(ppc::handles().liveCount() == handlesBefore, "building the menu left handles behind");
    return 0;
}
