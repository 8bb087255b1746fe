// Names for the cases of parameterised tests: a case is named and printed by what it is, never by
// its index or its bytes.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace testing_support {

// `text` as a test name, which only letters, digits and '_' may make: "an empty file" is
// "an_empty_file".
inline std::string caseName(std::string_view text) {
    std::string name;
    for (const char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// The name generator of cases that carry their name in `member`:
// INSTANTIATE_TEST_SUITE_P(Files, Damaged, testing::ValuesIn(kFiles), namedBy(&DamagedFile::what)).
template <typename Case, typename Text>
auto namedBy(Text Case::*member) {
    return [member](const testing::TestParamInfo<Case>& info) { return caseName(info.param.*member); };
}

// The name generator of cases that are text themselves (a VORNIK_FAIL form, a call's name).
struct NamedByText {
    template <typename Text>
    std::string operator()(const testing::TestParamInfo<Text>& info) const {
        return caseName(info.param);
    }
};

}  // namespace testing_support
