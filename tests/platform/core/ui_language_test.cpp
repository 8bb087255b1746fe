// The user interface language read from the locale variables: the order, C, LANGUAGE, the fallback.
#include <gtest/gtest.h>

#include "core/ui_language.h"

namespace {

using ppc::UiLanguage;

struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
    UiLanguage expected;
};

const Case kCases[] = {
    {nullptr, nullptr, nullptr, nullptr, UiLanguage::French},
    {"", "", "", "", UiLanguage::French},
    {nullptr, nullptr, "en_US.UTF-8", nullptr, UiLanguage::English},
    {nullptr, nullptr, "fr_FR.UTF-8", nullptr, UiLanguage::French},
    {nullptr, nullptr, "de_DE.UTF-8", nullptr, UiLanguage::French},
    {nullptr, nullptr, "en", nullptr, UiLanguage::English},
    {nullptr, nullptr, "en_GB@euro", nullptr, UiLanguage::English},
    // LC_ALL, then LC_MESSAGES, then LANG; an empty one does not count.
    {"fr_FR.UTF-8", "en_US.UTF-8", "en_US.UTF-8", nullptr, UiLanguage::French},
    {"", "en_US.UTF-8", "fr_FR.UTF-8", nullptr, UiLanguage::English},
    {nullptr, "", "en_US.UTF-8", nullptr, UiLanguage::English},
    // The C locale keeps French, whatever LANGUAGE says.
    {"C", nullptr, "en_US.UTF-8", "en", UiLanguage::French},
    {nullptr, nullptr, "POSIX", "en", UiLanguage::French},
    {nullptr, nullptr, "C.UTF-8", "en:fr", UiLanguage::French},
    // LANGUAGE's first French or English entry wins over the locale's own language.
    {nullptr, nullptr, "fr_FR.UTF-8", "en_GB:fr", UiLanguage::English},
    {nullptr, nullptr, "en_US.UTF-8", "de:fr_CA:en", UiLanguage::French},
    {nullptr, nullptr, "en_US.UTF-8", "de:it", UiLanguage::English},
    {nullptr, nullptr, "de_DE.UTF-8", "::en", UiLanguage::English},
};

TEST(UiLanguage, FollowsTheLocaleVariablesInGettextsOrder) {
    for (const Case& c : kCases) {
        EXPECT_EQ(ppc::chooseUiLanguage(c.lcAll, c.lcMessages, c.lang, c.language), c.expected)
            << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)")
            << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "(unset)") << " LANG=" << (c.lang ? c.lang : "(unset)")
            << " LANGUAGE=" << (c.language ? c.language : "(unset)");
    }
}

}  // namespace
