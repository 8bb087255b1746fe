// LoadStringW: string tables in blocks of sixteen counted strings.
#include <algorithm>
#include <cstring>

#include "core/le_reader.h"
#include "kernel/failure.h"
#include "resources/modules.h"

namespace ppc::resources {

namespace {

// Where string `slot` of a block starts and how many units it has; false when the block is
// too short to hold it.
bool locateString(std::span<const unsigned char> block, unsigned slot, std::size_t* offset, std::size_t* length) {
    LeReader in(block);
    for (unsigned i = 0;; ++i) {
        const std::size_t units = in.u16();
        if (!in.ok() || in.remaining() / 2 < units) return false;
        if (i == slot) {
            *offset = in.position();
            *length = units;
            return true;
        }
        in.skip(units * 2);
    }
}

}  // namespace

}  // namespace ppc::resources

using namespace ppc::resources;

int WINAPI LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
    if (!buffer || bufferMax < 0 || id > 0xFFFF) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (bufferMax > 0) buffer[0] = 0;
    ModuleObject* module = findModule(instance);
    if (!module) return 0;
    const ResourceEntry* block = findEntry(*module, MAKEINTRESOURCEW((id >> 4) + 1), RT_STRING);
    if (!block) return 0;
    std::size_t offset = 0, length = 0;
    if (!locateString(block->data, id & 15, &offset, &length) || length == 0) {
        ppc::kernel::refuse(ERROR_RESOURCE_NAME_NOT_FOUND, "no string of that number");
        return 0;
    }
    const WCHAR* text = reinterpret_cast<const WCHAR*>(block->data.data() + offset);
    if (bufferMax == 0) {
        // The documented form without a copy: a read-only pointer to the string itself, which is
        // not terminated.
        const WCHAR* pointer = text;
        std::memcpy(buffer, &pointer, sizeof pointer);
        return static_cast<int>(length);
    }
    const std::size_t copied = std::min(length, static_cast<std::size_t>(bufferMax - 1));
    std::memcpy(buffer, block->data.data() + offset, copied * sizeof(WCHAR));
    buffer[copied] = 0;
    return static_cast<int>(copied);
}
