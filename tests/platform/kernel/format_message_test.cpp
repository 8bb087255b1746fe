// FormatMessageW with the system's texts: languages, sizes, unknown codes, flags, inserts.
// Sources: documented behaviour of FormatMessageW, unless a test says otherwise; the system's texts are the layer's
// own words in French and English, and the device's language is French (the program's need).
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

#include "core/utf.h"
#include "support/ui_language_for.h"

namespace {

constexpr DWORD kSystem = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
constexpr DWORD kDefaultLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);
constexpr DWORD kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

std::u16string systemText(DWORD code, DWORD flags = kSystem, DWORD size = 512, DWORD language = kDefaultLanguage) {
    std::vector<WCHAR> buffer(size + 1, u'#');
    const DWORD length = FormatMessageW(flags, nullptr, code, language, buffer.data(), size, nullptr);
    return length == 0 ? std::u16string() : std::u16string(buffer.data(), length);
}

// Every error code the layer's header declares, read from the header itself.
std::vector<std::pair<std::string, DWORD>> declaredErrorCodes() {
    std::ifstream header(VORNIK_ERRORS_HEADER);
    std::vector<std::pair<std::string, DWORD>> codes;
    for (std::string line; std::getline(header, line);) {
        std::istringstream words(line);
        std::string directive, name;
        unsigned long code = 0;
        if (words >> directive >> name >> code && directive == "#define")
            codes.emplace_back(name, static_cast<DWORD>(code));
    }
    return codes;
}

TEST(FormatMessage, AKnownCodeGivesItsFrenchTextWithItsLength) {
    WCHAR buffer[256];
    const DWORD length = FormatMessageW(kSystem, nullptr, ERROR_FILE_NOT_FOUND, kDefaultLanguage, buffer, 256, nullptr);
    EXPECT_EQ(std::u16string(buffer), u"Le fichier indiqué est introuvable.\r\n");
    EXPECT_EQ(length, std::u16string(buffer).size());
    // Without IGNORE_INSERTS, and in French asked by name, the same text.
    EXPECT_EQ(systemText(ERROR_FILE_NOT_FOUND, FORMAT_MESSAGE_FROM_SYSTEM), std::u16string(buffer));
    EXPECT_EQ(systemText(ERROR_FILE_NOT_FOUND, kSystem, 512, 0x040C), std::u16string(buffer));
}

// The layer's own: every code it declares has a text of one line in both languages.
TEST(FormatMessage, EveryCodeTheLayerDeclaresHasAFrenchTextAndAnEnglishOne) {
    const auto codes = declaredErrorCodes();
    ASSERT_GT(codes.size(), 40u);
    for (const auto& [name, code] : codes) {
        SCOPED_TRACE(name);
        const std::u16string french = systemText(code);
        const std::u16string english = systemText(code, kSystem, 512, kEnglish);
        for (const std::u16string& text : {french, english}) {
            ASSERT_GE(text.size(), 4u);
            EXPECT_EQ(text.substr(text.size() - 2), u"\r\n");
            EXPECT_EQ(text.find(u"\r\n"), text.size() - 2) << "one line";
        }
        EXPECT_NE(english, french);
        // The inserts are the same in both.
        EXPECT_EQ(english.find(u"%1") == std::u16string::npos, french.find(u"%1") == std::u16string::npos);
    }
}

// Zero, the system's choice, is the user's UI language; a language named is that language.
TEST(FormatMessage, TheLanguageAskedOrTheUsersOne) {
    constexpr const char16_t* french = u"Le fichier indiqué est introuvable.\r\n";
    constexpr const char16_t* english = u"The file given cannot be found.\r\n";
    // clang-format off
    const struct {
        ppc::UiLanguage user;
        DWORD language;
        const char16_t* text;
    } cases[] = {
        {ppc::UiLanguage::French,  0,                                                french},
        {ppc::UiLanguage::English, 0,                                                english},
        {ppc::UiLanguage::English, kDefaultLanguage,                                 english},
        {ppc::UiLanguage::English, MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT),    french},
        {ppc::UiLanguage::French,  kEnglish,                                         english},
        {ppc::UiLanguage::French,  MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK),     english},
        {ppc::UiLanguage::English, MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH),          french},
        {ppc::UiLanguage::English, MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH_CANADIAN), french},
    };
    // clang-format on
    for (const auto& c : cases) {
        testing_support::UiLanguageFor user(c.user);
        EXPECT_EQ(systemText(ERROR_FILE_NOT_FOUND, kSystem, 512, c.language), c.text)
            << (c.user == ppc::UiLanguage::English ? "English" : "French") << " user, language " << c.language;
    }
}

// Documented: an unknown code, a short buffer, a language without the text. The layer's choice: what the program never
// asks (an allocated buffer, a string source, a width limit) is refused with ERROR_INVALID_PARAMETER.
TEST(FormatMessage, FailuresSayWhy) {
    const std::u16string known = systemText(ERROR_ACCESS_DENIED);
    const auto exactSize = static_cast<DWORD>(known.size() + 1);
    const struct {
        const char* what;
        DWORD flags;
        DWORD code;
        DWORD size;
        DWORD language;
        DWORD error;
    } cases[] = {
        {"a code without text", kSystem, 0x1234, 512, kDefaultLanguage, ERROR_MR_MID_NOT_FOUND},
        {"a buffer one character short", kSystem, ERROR_ACCESS_DENIED, exactSize - 1, kDefaultLanguage,
         ERROR_INSUFFICIENT_BUFFER},
        {"an empty buffer", kSystem, ERROR_ACCESS_DENIED, 0, kDefaultLanguage, ERROR_INSUFFICIENT_BUFFER},
        {"no source flag", FORMAT_MESSAGE_IGNORE_INSERTS, ERROR_ACCESS_DENIED, 512, kDefaultLanguage,
         ERROR_INVALID_PARAMETER},
        {"an allocated buffer", kSystem | FORMAT_MESSAGE_ALLOCATE_BUFFER, ERROR_ACCESS_DENIED, 512, kDefaultLanguage,
         ERROR_INVALID_PARAMETER},
        {"a string source", FORMAT_MESSAGE_FROM_STRING, ERROR_ACCESS_DENIED, 512, kDefaultLanguage,
         ERROR_INVALID_PARAMETER},
        {"a width limit", kSystem | 80, ERROR_ACCESS_DENIED, 512, kDefaultLanguage, ERROR_INVALID_PARAMETER},
        {"German", kSystem, ERROR_ACCESS_DENIED, 512, 0x0407, ERROR_RESOURCE_LANG_NOT_FOUND},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        SetLastError(0);
        EXPECT_EQ(systemText(test.code, test.flags, test.size, test.language), u"");
        EXPECT_EQ(GetLastError(), test.error);
    }
    EXPECT_EQ(systemText(ERROR_ACCESS_DENIED, kSystem, exactSize), known);
}

// Documented with FORMAT_MESSAGE_IGNORE_INSERTS; the layer's choice without it, as there are no arguments.
TEST(FormatMessage, AnInsertSequenceIsCopiedAsItIs) {
    for (const DWORD flags : {kSystem, static_cast<DWORD>(FORMAT_MESSAGE_FROM_SYSTEM)}) {
        const std::u16string text = systemText(ERROR_BAD_FORMAT, flags);
        EXPECT_EQ(text.substr(0, 3), u"%1 ") << ppc::toUtf8(text);
    }
}

}  // namespace
