// Reading and writing the whole numbers of dialog items.
#include "user/dialog_numbers.h"

#include <limits>

namespace ppc::user {

bool readWholeNumber(std::u16string_view text, bool isSigned, long long* value) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == u' ') ++at;
    const bool negative = isSigned && at < text.size() && text[at] == u'-';
    if (negative) ++at;
    if (at == text.size()) return false;
    const long long limit = isSigned ? (negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                                 : std::numeric_limits<int>::max())
                                     : std::numeric_limits<unsigned>::max();
    long long magnitude = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < u'0' || text[at] > u'9') return false;
        magnitude = magnitude * 10 + (text[at] - u'0');
        if (magnitude > limit) return false;
    }
    *value = negative ? -magnitude : magnitude;
    return true;
}

std::u16string wholeNumberText(long long value) {
    const bool negative = value < 0;
    // Through the unsigned magnitude, so that the most negative value has one too.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) digits.insert(digits.begin(), u'-');
    return digits;
}

}  // namespace ppc::user
