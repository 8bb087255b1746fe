// LoadIconW, DestroyIcon and LoadCursorW: icon groups, the system's icons, the one cursor; window icons.
#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "core/le_reader.h"
#include "gdi/layer_gdi.h"
#include "kernel/failure.h"
#include "resources/dib.h"
#include "resources/modules.h"
#include "resources/run_state.h"
#include "resources/system_icons.h"
#include "resources/window_icons.h"

namespace ppc::resources {

namespace {

std::set<HICON>& sharedIcons() {
    return areaState<RunState>().sharedIcons;
}

bool isLiveIcon(HICON icon) {
    int width = 0, height = 0;
    return icon && gdi::iconSize(icon, &width, &height);
}

HICON shareIcon(DibImage image) {
    HICON icon = gdi::createIcon(std::move(image.pixels), std::move(image.transparent));
    if (icon) sharedIcons().insert(icon);
    return icon;
}

struct GroupEntry {
    int width = 0;
    int height = 0;
    int bits = 0;
    std::uint16_t ordinal = 0;  // of its RT_ICON image
};

// The entries of an RT_GROUP_ICON directory; false when it is not one or is cut short.
bool readGroup(std::span<const unsigned char> group, std::vector<GroupEntry>* entries) {
    constexpr std::size_t kEntrySize = 14;
    LeReader in(group);
    const std::uint16_t reserved = in.u16();
    const std::uint16_t type = in.u16();
    const std::size_t count = in.u16();
    if (!in.ok() || reserved != 0 || type != 1 || in.remaining() / kEntrySize < count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        GroupEntry read;
        const int width = in.u8();
        const int height = in.u8();
        const int colours = in.u8();
        in.skip(1 + 2);  // reserved, planes
        read.width = width == 0 ? 256 : width;
        read.height = height == 0 ? 256 : height;
        read.bits = in.u16();
        if (read.bits == 0) read.bits = colours == 0 ? 8 : colours <= 2 ? 1 : colours <= 16 ? 4 : 8;
        in.skip(4);  // bytes in the image
        read.ordinal = in.u16();
        entries->push_back(read);
    }
    return in.ok();
}

// The image of an icon group that suits the system icon size best: the nearest size, then the
// most colours. Its RT_ICON ordinal, or false when the group holds no usable entry.
bool chooseGroupImage(std::span<const unsigned char> group, std::uint16_t* iconOrdinal) {
    std::vector<GroupEntry> entries;
    if (!readGroup(group, &entries)) return false;
    int bestDistance = 0, bestBits = 0;
    bool found = false;
    for (const GroupEntry& entry : entries) {
        const int distance = std::abs(entry.width - kSystemIconSize) + std::abs(entry.height - kSystemIconSize);
        if (!found || distance < bestDistance || (distance == bestDistance && entry.bits > bestBits)) {
            found = true;
            bestDistance = distance;
            bestBits = entry.bits;
            *iconOrdinal = entry.ordinal;
        }
    }
    return found;
}

// The device shows icons at the system size: another size is stretched to it.
DibImage atSystemSize(DibImage image) {
    const int width = image.pixels.width, height = image.pixels.height;
    if (width == kSystemIconSize && height == kSystemIconSize) return image;
    DibImage scaled;
    scaled.pixels = Surface(kSystemIconSize, kSystemIconSize);
    scaled.transparent.resize(kSystemIconSize * kSystemIconSize);
    for (int y = 0; y < kSystemIconSize; ++y) {
        for (int x = 0; x < kSystemIconSize; ++x) {
            const int fromX = x * width / kSystemIconSize, fromY = y * height / kSystemIconSize;
            scaled.pixels.at(x, y) = image.pixels.at(fromX, fromY);
            scaled.transparent[static_cast<std::size_t>(y * kSystemIconSize + x)] =
                image.transparent[static_cast<std::size_t>(fromY) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(fromX)];
        }
    }
    return scaled;
}

HICON loadModuleIcon(ModuleObject& module, LPCWSTR name, const trace::Site& site) {
    std::size_t groupIndex = 0;
    const ResourceEntry* group = findEntry(module, name, RT_GROUP_ICON, &groupIndex, site);
    if (!group) return nullptr;
    if (auto known = module.sharedIcons.find(groupIndex);
        known != module.sharedIcons.end() && isLiveIcon(known->second))
        return known->second;
    std::uint16_t ordinal = 0;
    if (!chooseGroupImage(group->data, &ordinal)) {
        kernel::refuse(ERROR_INVALID_DATA, "an icon group that cannot be read", site);
        return nullptr;
    }
    const ResourceEntry* image = findEntry(module, MAKEINTRESOURCEW(ordinal), RT_ICON, nullptr, site);
    if (!image) return nullptr;
    DibImage decoded;
    if (!decodeDib(image->data, DibForm::Icon, &decoded)) {
        kernel::refuse(ERROR_INVALID_DATA, "an icon image that cannot be read", site);
        return nullptr;
    }
    HICON icon = shareIcon(atSystemSize(std::move(decoded)));
    if (icon) module.sharedIcons[groupIndex] = icon;
    return icon;
}

// Each made once a run.
std::array<HICON, 4>& systemIcons() {
    return areaState<RunState>().systemIcons;
}

HCURSOR& theCursor() {
    return areaState<RunState>().cursor;
}

HICON loadSystemIcon(LPCWSTR name, const trace::Site& site) {
    constexpr std::uint16_t kFirst = 32513;
    std::array<HICON, 4>& loaded = systemIcons();
    const std::uint16_t ordinal = IS_INTRESOURCE(name) ? LOWORD(name) : 0;
    const std::size_t slot = ordinal >= kFirst ? ordinal - kFirst : loaded.size();
    if (slot < loaded.size() && isLiveIcon(loaded[slot])) return loaded[slot];
    DibImage image;
    if (slot >= loaded.size() || !drawSystemIcon(ordinal, &image)) {
        kernel::refuse(ERROR_RESOURCE_NAME_NOT_FOUND, "no system icon of that name", site);
        return nullptr;
    }
    loaded[slot] = shareIcon(std::move(image));
    return loaded[slot];
}

struct CursorObject : Object {};

}  // namespace

void releaseSharedIcons(ModuleObject& module) {
    for (const auto& [index, icon] : module.sharedIcons) {
        sharedIcons().erase(icon);
        gdi::destroyIcon(icon);
    }
    module.sharedIcons.clear();
}

std::vector<display::WindowIcon> windowIcons(HINSTANCE instance, LPCWSTR name) {
    std::vector<display::WindowIcon> icons;
    ModuleObject* module = findModule(instance);
    const ResourceEntry* group = module ? findEntry(*module, name, RT_GROUP_ICON) : nullptr;
    std::vector<GroupEntry> entries;
    if (!group || !readGroup(group->data, &entries)) return icons;
    for (const GroupEntry& entry : entries) {
        const ResourceEntry* image = findEntry(*module, MAKEINTRESOURCEW(entry.ordinal), RT_ICON);
        DibImage decoded;
        if (!image || !decodeDib(image->data, DibForm::Icon, &decoded)) continue;
        display::WindowIcon icon;
        icon.width = decoded.pixels.width;
        icon.height = decoded.pixels.height;
        icon.argb = std::move(decoded.pixels.pixels);
        for (std::size_t i = 0; i < icon.argb.size(); ++i) {
            if (!decoded.transparent[i]) icon.argb[i] |= 0xFF000000u;
        }
        icons.push_back(std::move(icon));
    }
    return icons;
}

}  // namespace ppc::resources

using namespace ppc::resources;

HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name) {
    if (!instance) return loadSystemIcon(name, ppc::trace::Site{});
    ModuleObject* module = findModule(instance);
    return module ? loadModuleIcon(*module, name, ppc::trace::Site{}) : nullptr;
}

BOOL WINAPI DestroyIcon(HICON icon) {
    if (!isLiveIcon(icon)) {
        ppc::kernel::refuse(ERROR_INVALID_ICON_HANDLE);
        return FALSE;
    }
    if (sharedIcons().count(icon)) return TRUE;
    return ppc::gdi::destroyIcon(icon);
}

HCURSOR WINAPI LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    // The device shows no cursor: every cursor it can load is one and the same handle.
    if (instance) {
        ModuleObject* module = findModule(instance);
        if (!module || !findEntry(*module, name, RT_GROUP_CURSOR)) return nullptr;
    } else if (name != IDC_ARROW) {
        ppc::kernel::refuse(ERROR_RESOURCE_NAME_NOT_FOUND, "no system cursor but the arrow");
        return nullptr;
    }
    HCURSOR& cursor = theCursor();
    if (!ppc::handles().find(cursor, ppc::ObjectKind::Cursor))
        cursor = static_cast<HCURSOR>(ppc::handles().insert(ppc::ObjectKind::Cursor, std::make_unique<CursorObject>()));
    return cursor;
}
