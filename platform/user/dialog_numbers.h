// Whole numbers as dialog items show them: what GetDlgItemInt reads and SetDlgItemInt writes.
#pragma once

#include <string>
#include <string_view>

namespace ppc::user {

// Spaces may lead; then a '-' when `isSigned`, then decimal digits and nothing else. The value must
// fit an int (signed) or an unsigned int. False for anything else, an empty text among them.
bool readWholeNumber(std::u16string_view text, bool isSigned, long long* value);

// The decimal digits of `value`, with a leading '-' when it is negative.
std::u16string wholeNumberText(long long value);

}  // namespace ppc::user
