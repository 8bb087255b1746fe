// Fuzz target: any bytes as a .res image, read, then each of its resources loaded as the program would.
#include <span>
#include <string>
#include <vector>

#include <windows.h>

#include "core/handle_table.h"
#include "fuzz/fuzz_target.h"
#include "resources/module.h"
#include "resources/res_format.h"
#include "shell/menu_bar_resource.h"
#include "user/dialog_template.h"

namespace {

using ppc::resources::ResourceEntry;
using ppc::resources::ResourceId;

constexpr std::uint16_t TYPE_BITMAP = 2;
constexpr std::uint16_t TYPE_MENU = 4;
constexpr std::uint16_t TYPE_DIALOG = 5;
constexpr std::uint16_t TYPE_STRING = 6;
constexpr std::uint16_t TYPE_ACCELERATOR = 9;
constexpr std::uint16_t TYPE_RCDATA = 10;
constexpr std::uint16_t TYPE_GROUP_ICON = 14;

void expectWithin(const std::vector<ResourceEntry>& entries, std::span<const unsigned char> image) {
    std::size_t previousEnd = 0;
    for (const ResourceEntry& entry : entries) {
        fuzz::expect(entry.offset % 4 == 0 && entry.offset >= previousEnd, "entries out of order or unaligned");
        fuzz::expect(entry.data.data() >= image.data() + entry.offset &&
                         entry.data.data() + entry.data.size() == image.data() + entry.dataEnd &&
                         entry.dataEnd <= image.size(),
                     "an entry's data outside the image");
        previousEnd = entry.dataEnd;
    }
}

LPCWSTR nameOf(const ResourceId& id) {
    return id.isOrdinal ? MAKEINTRESOURCEW(id.ordinal) : id.text.c_str();
}

std::span<const unsigned char> bytesOf(HINSTANCE module, LPCWSTR name, LPCWSTR type) {
    // A name such as "#12" asks for an ordinal: an entry so named by string is not found by it.
    HRSRC found = FindResourceW(module, name, type);
    if (!found) return {};
    const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
    return {data, data ? SizeofResource(module, found) : 0};
}

// Loads what the entry holds, through the calls that the program and the layer use for its type.
void load(HINSTANCE module, const ResourceEntry& entry) {
    const LPCWSTR name = nameOf(entry.name);
    if (!entry.type.isOrdinal) return;
    switch (entry.type.ordinal) {
        case TYPE_BITMAP:
            if (HBITMAP bitmap = LoadBitmapW(module, name)) DeleteObject(bitmap);
            break;
        case TYPE_GROUP_ICON:
            // Shared: the icon goes with the module.
            LoadIconW(module, name);
            break;
        case TYPE_MENU:
            if (HMENU menu = LoadMenuW(module, name)) DestroyMenu(menu);
            break;
        case TYPE_ACCELERATOR:
            // The module's own: closing it destroys the table.
            if (HACCEL table = LoadAcceleratorsW(module, name)) {
                fuzz::expect(LoadAcceleratorsW(module, name) == table, "a table loaded twice is two tables");
            }
            break;
        case TYPE_RCDATA: {
            // As SHCreateMenuBar reads it.
            ppc::shell::MenuBarDescription description;
            ppc::shell::readMenuBarDescription(bytesOf(module, name, RT_RCDATA), &description);
            break;
        }
        case TYPE_DIALOG: {
            ppc::user::DialogTemplate dialog;
            ppc::user::readDialogTemplate(bytesOf(module, name, RT_DIALOG), &dialog);
            break;
        }
        case TYPE_STRING:
            if (entry.name.isOrdinal && entry.name.ordinal > 0) {
                const UINT first = (entry.name.ordinal - 1u) * 16u;
                for (UINT id = first; id < first + 16; ++id) {
                    WCHAR text[64] = {};
                    const int copied = LoadStringW(module, id, text, 64);
                    fuzz::expect(copied >= 0 && copied < 64 && text[copied] == 0, "a string copied unterminated");
                    const WCHAR* inPlace = nullptr;
                    LoadStringW(module, id, reinterpret_cast<LPWSTR>(&inPlace), 0);
                }
            }
            break;
        default: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> image(data, size);
    std::vector<ResourceEntry> entries;
    if (!ppc::resources::parseResImage(image, &entries)) {
        fuzz::expect(entries.empty(), "a refused image leaves entries behind");
        fuzz::expect(ppc::resources::openModule(image) == nullptr, "a module over a refused image");
        return 0;
    }
    expectWithin(entries, image);
    // The executable's own module is made on first use and stays: it is no handle left behind.
    GetModuleHandleW(nullptr);
    const std::size_t handlesBefore = ppc::handles().liveCount();
    HINSTANCE module = ppc::resources::openModule(image);
    fuzz::expect(module != nullptr, "no module over an image that reads");
    for (const ResourceEntry& entry : entries) load(module, entry);
    ppc::resources::closeModule(module);
    fuzz::expect(ppc::handles().liveCount() == handlesBefore, "loading the resources left handles behind");
    return 0;
}
