// LoadAcceleratorsW, CreateAcceleratorTableW, DestroyAcceleratorTable and TranslateAcceleratorW.
#include "user/accelerators.h"

#include <memory>

#include "core/le_reader.h"
#include "kernel/failure.h"
#include "kernel/fault_point.h"
#include "resources/modules.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

constexpr std::size_t kEntrySize = 8;
constexpr std::uint16_t kLastEntry = 0x80;
// What an accelerator's WM_COMMAND carries in its high word, where a menu has 0.
constexpr WORD kFromAccelerator = 1;

struct AcceleratorTable : Object {
    std::vector<ACCEL> entries;
    // Loaded from a module's resources: it goes with the module, DestroyAcceleratorTable leaves it.
    bool shared = false;
};

AcceleratorTable* findTable(HACCEL table, trace::Site site = {}) {
    auto* found = handles().get<AcceleratorTable>(table, ObjectKind::AcceleratorTable);
    if (!found) kernel::refuseHandle(ERROR_INVALID_ACCEL_HANDLE, table, ObjectKind::AcceleratorTable, site);
    return found;
}

HACCEL insertTable(std::vector<ACCEL> entries, bool shared) {
    auto table = std::make_unique<AcceleratorTable>();
    table->entries = std::move(entries);
    table->shared = shared;
    HACCEL handle = static_cast<HACCEL>(handles().insert(ObjectKind::AcceleratorTable, std::move(table)));
    if (!handle) kernel::refuse(ERROR_NOT_ENOUGH_MEMORY, "the handle table is full");
    return handle;
}

// The modifiers must be exactly those of the entry; Alt is never down on the device's keyboard.
bool modifiersMatch(BYTE flags) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    return ((flags & FSHIFT) != 0) == shift && ((flags & FCONTROL) != 0) == ctrl && ((flags & FALT) != 0) == alt;
}

// A virtual-key entry answers a key down, a character entry the character typed (case counts;
// Shift and Ctrl apply to virtual keys only).
const ACCEL* matchingEntry(const AcceleratorTable& table, const MSG& message) {
    for (const ACCEL& entry : table.entries) {
        const bool virtualKey = (entry.fVirt & FVIRTKEY) != 0;
        if (message.wParam != entry.key) continue;
        if (virtualKey && message.message == WM_KEYDOWN && modifiersMatch(entry.fVirt)) return &entry;
        if (!virtualKey && message.message == WM_CHAR && ((entry.fVirt & FALT) != 0) == (GetKeyState(VK_MENU) < 0)) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

bool parseAcceleratorResource(std::span<const std::uint8_t> bytes, std::vector<ACCEL>* entries) {
    std::vector<ACCEL> read;
    // Entries of flags, key, command and padding; a cut last one is left out.
    for (LeReader in(bytes); in.remaining() >= kEntrySize;) {
        const std::uint16_t flags = in.u16();
        const std::uint16_t key = in.u16();
        const std::uint16_t command = in.u16();
        in.skip(2);
        read.push_back(ACCEL{static_cast<BYTE>(flags & ~kLastEntry & 0xFF), key, command});
        if (flags & kLastEntry) break;
    }
    if (read.empty()) return false;
    *entries = std::move(read);
    return true;
}

}  // namespace ppc::user

using namespace ppc;
using namespace ppc::user;

HACCEL WINAPI LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name) {
    if (kernel::failNow("LoadAcceleratorsW")) return nullptr;
    resources::ModuleObject* module = resources::findModule(instance);
    if (!module) return nullptr;
    std::size_t index = 0;
    const resources::ResourceEntry* entry = resources::findEntry(*module, name, RT_ACCELERATOR, &index);
    if (!entry) return nullptr;
    // Loading the same table again gives the same handle.
    if (auto known = module->sharedAccelerators.find(index);
        known != module->sharedAccelerators.end() && handles().find(known->second, ObjectKind::AcceleratorTable)) {
        return known->second;
    }
    std::vector<ACCEL> entries;
    if (!parseAcceleratorResource(entry->data, &entries)) {
        ppc::kernel::refuse(ERROR_INVALID_DATA, "an accelerator table that cannot be read");
        return nullptr;
    }
    HACCEL table = insertTable(std::move(entries), true);
    if (table) module->sharedAccelerators[index] = table;
    return table;
}

HACCEL WINAPI CreateAcceleratorTableW(LPACCEL entries, int count) {
    if (!entries || count <= 0) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no entries");
        return nullptr;
    }
    if (kernel::failNow("CreateAcceleratorTableW")) return nullptr;
    return insertTable(std::vector<ACCEL>(entries, entries + count), false);
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL table) {
    const AcceleratorTable* found = findTable(table);
    if (!found) return FALSE;
    if (!found->shared) handles().remove(table, ObjectKind::AcceleratorTable);
    return TRUE;
}

int WINAPI TranslateAcceleratorW(HWND window, HACCEL table, LPMSG message) {
    if (!message) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no MSG");
        return 0;
    }
    const AcceleratorTable* found = findTable(table);
    if (!found || !checkedWindow(window)) return 0;
    if (message->message != WM_KEYDOWN && message->message != WM_CHAR) return 0;
    const ACCEL* entry = matchingEntry(*found, *message);
    if (!entry) return 0;
    // The key is consumed: its WM_COMMAND is handled before this returns, and no character follows.
    const WORD command = entry->cmd;
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(command, kFromAccelerator), 0);
    return 1;
}
