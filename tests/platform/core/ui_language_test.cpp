// The user interface language read from LANGUAGE and the locale variables: the order, C, the fallback.
// Sources: the layer's own.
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

// clang-format off
const Case kCases[] = {
    // No locale at all, or only empty variables: the program's own French.
    {nullptr,       nullptr,       nullptr,       nullptr,       UiLanguage::French},
    {"",            "",            "",            "",            UiLanguage::French},
    // The locale's language: French, English, and English for every other one.
    {nullptr,       nullptr,       "en_US.UTF-8", nullptr,       UiLanguage::English},
    {nullptr,       nullptr,       "fr_FR.UTF-8", nullptr,       UiLanguage::French},
    {nullptr,       nullptr,       "fr_CA",       nullptr,       UiLanguage::French},
    {nullptr,       nullptr,       "de_DE.UTF-8", nullptr,       UiLanguage::English},
    {nullptr,       nullptr,       "es_ES.UTF-8", nullptr,       UiLanguage::English},
    {nullptr,       nullptr,       "en",          nullptr,       UiLanguage::English},
    {nullptr,       nullptr,       "en_GB@euro",  nullptr,       UiLanguage::English},
    // LC_ALL, then LC_MESSAGES, then LANG; an empty one does not count.
    {"fr_FR.UTF-8", "en_US.UTF-8", "en_US.UTF-8", nullptr,       UiLanguage::French},
    {"",            "en_US.UTF-8", "fr_FR.UTF-8", nullptr,       UiLanguage::English},
    {nullptr,       "",            "de_DE.UTF-8", nullptr,       UiLanguage::English},
    {nullptr,       "fr_BE.UTF-8", "",            nullptr,       UiLanguage::French},
    // The C locale is the program's own French...
    {"C",           nullptr,       "en_US.UTF-8", nullptr,       UiLanguage::French},
    {nullptr,       nullptr,       "POSIX",       nullptr,       UiLanguage::French},
    {nullptr,       nullptr,       "C.UTF-8",     "",            UiLanguage::French},
    {nullptr,       "C.utf8",      nullptr,       nullptr,       UiLanguage::French},
    // ... but LANGUAGE, when set, decides under any locale, C included.
    {"C",           nullptr,       "fr_FR.UTF-8", "en",          UiLanguage::English},
    {nullptr,       nullptr,       "C.UTF-8",     "en:fr",       UiLanguage::English},
    {nullptr,       nullptr,       nullptr,       "en_GB",       UiLanguage::English},
    {nullptr,       nullptr,       "de_DE.UTF-8", "fr",          UiLanguage::French},
    // Its first French or English entry wins over the locale's own language.
    {nullptr,       nullptr,       "fr_FR.UTF-8", "en_GB:fr",    UiLanguage::English},
    {nullptr,       nullptr,       "en_US.UTF-8", "de:fr_CA:en", UiLanguage::French},
    {nullptr,       nullptr,       "de_DE.UTF-8", "::en",        UiLanguage::English},
    // A list naming neither leaves the choice to the locale.
    {nullptr,       nullptr,       "fr_FR.UTF-8", "de:it",       UiLanguage::French},
    {nullptr,       nullptr,       "de_DE.UTF-8", "de:it",       UiLanguage::English},
    {nullptr,       nullptr,       "C",           "de",          UiLanguage::French},
    {nullptr,       nullptr,       nullptr,       ":",           UiLanguage::French},
};
// clang-format on

TEST(UiLanguage, FollowsLanguageThenTheLocale) {
    for (const Case& c : kCases) {
        EXPECT_EQ(ppc::chooseUiLanguage(c.lcAll, c.lcMessages, c.lang, c.language), c.expected)
            << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)")
            << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "(unset)") << " LANG=" << (c.lang ? c.lang : "(unset)")
            << " LANGUAGE=" << (c.language ? c.language : "(unset)");
    }
}

}  // namespace
