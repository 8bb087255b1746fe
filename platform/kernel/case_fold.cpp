// Upper-casing by ranges of the Unicode tables that the device's names use.
#include "case_fold.h"

namespace ppc::kernel {

char16_t foldCase(char16_t unit) {
    const auto minus = [unit](int offset) { return static_cast<char16_t>(unit - offset); };
    if (unit < 0x80) return unit >= u'a' && unit <= u'z' ? minus(0x20) : unit;
    // Latin-1: à..þ, but not the division sign; ÿ goes out of the block.
    if (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7) return minus(0x20);
    if (unit == 0xFF) return 0x178;
    // Latin Extended-A pairs its letters: upper on even units here, on odd units there.
    if (unit == 0x131) return u'I';  // the dotless i
    if ((unit >= 0x100 && unit <= 0x137) || (unit >= 0x14A && unit <= 0x177)) return unit & 1 ? minus(1) : unit;
    if ((unit >= 0x139 && unit <= 0x148) || (unit >= 0x179 && unit <= 0x17E)) return unit & 1 ? unit : minus(1);
    // Greek: the final sigma is a sigma.
    if (unit == 0x3C2) return 0x3A3;
    if (unit >= 0x3B1 && unit <= 0x3CB) return minus(0x20);
    // Cyrillic.
    if (unit >= 0x430 && unit <= 0x44F) return minus(0x20);
    if (unit >= 0x450 && unit <= 0x45F) return minus(0x50);
    return unit;
}

int compareIgnoringCase(std::u16string_view first, std::u16string_view second) {
    const std::size_t common = first.size() < second.size() ? first.size() : second.size();
    for (std::size_t i = 0; i < common; ++i) {
        const char16_t a = foldCase(first[i]);
        const char16_t b = foldCase(second[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    if (first.size() == second.size()) return 0;
    return first.size() < second.size() ? -1 : 1;
}

}  // namespace ppc::kernel
