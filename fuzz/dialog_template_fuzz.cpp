// Fuzz target: any bytes as a DLGTEMPLATE or DLGTEMPLATEEX.
#include <span>

#include <windows.h>

#include "fuzz/fuzz_target.h"
#include "user/dialog_template.h"

namespace {

// Compares the addresses of both ends, so part must lie wholly inside whole. An empty part passes
// wherever it points, because an item without creation data has no bytes to place.
bool within(std::span<const unsigned char> part, std::span<const unsigned char> whole) {
    return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using ppc::user::DialogTemplate;
    const std::span<const unsigned char> bytes(data, size);
    DialogTemplate read;
    if (!ppc::user::readDialogTemplate(bytes, &read)) {
        // Checked first, before another call can replace the last error.
        fuzz::expect(GetLastError() == ERROR_INVALID_DATA, "a refused template sets ERROR_INVALID_DATA");
        fuzz::expect(
            read.items.empty() && read.title.kind == ppc::user::TemplateName::Kind::None && read.faceName.empty(),
            "a refused template leaves nothing read");
        return 0;
    }
    // The smallest item takes 18 bytes, the header 18: no count can ask for more than the bytes.
    fuzz::expect(read.items.size() <= size / 18, "more items than the bytes can hold");
    for (const ppc::user::DialogItemTemplate& item : read.items) {
        fuzz::expect(within(item.creationData, bytes), "creation data outside the template");
        if (!item.creationData.empty()) {
            // The first two bytes are a little-endian count of the bytes after them, and the count
            // leaves itself out: 03 00 declares 3, so the span must hold 5.
            const unsigned declared = item.creationData[0] | (item.creationData[1] << 8);
            fuzz::expect(item.creationData.size() == 2u + declared, "creation data of another size than declared");
        }
    }
    return 0;
}
