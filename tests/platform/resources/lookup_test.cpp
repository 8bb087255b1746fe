// FindResourceW and its companions as the platform's tables describe them, its choice of language included.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

#include "core/faults.h"
#include "res_builder.h"
#include "resources/module.h"
#include "support/ui_language_for.h"
#include "test_resources.h"

using namespace resources_test;
using testing_support::UiLanguageFor;

namespace {

TEST(FindResource, FindsByOrdinalNameAndNumberString) {
    struct Case {
        const char* what;
        LPCWSTR name;
        LPCWSTR type;
        DWORD error;  // 0: found
    };
    const Case cases[] = {
        {"dialog by ordinal", MAKEINTRESOURCEW(IDD_SAMPLE), RT_DIALOG, 0},
        {"menu by ordinal", MAKEINTRESOURCEW(IDM_SAMPLE), RT_MENU, 0},
        {"bitmap by its name", u"SampleRgb", RT_BITMAP, 0},
        {"bitmap by its name in capitals", u"SAMPLERGB", RT_BITMAP, 0},
        {"bitmap by its name in small letters", u"samplergb", RT_BITMAP, 0},
        {"bitmap by a number string", u"#20", RT_BITMAP, 0},
        {"dialog by number strings", u"#100", u"#5", 0},
        {"named type", MAKEINTRESOURCEW(IDR_SAMPLE_BAR), u"SHMENUBAR", 0},
        {"named type in small letters", MAKEINTRESOURCEW(IDR_SAMPLE_BAR), u"shmenubar", 0},
        {"icon group", MAKEINTRESOURCEW(IDI_SAMPLE), RT_GROUP_ICON, 0},
        {"missing name", MAKEINTRESOURCEW(999), RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"ordinal is not a name", u"#21", RT_BITMAP, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"name is not an ordinal", u"#1x", RT_BITMAP, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"missing type", MAKEINTRESOURCEW(IDD_SAMPLE), RT_ACCELERATOR, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"missing named type", MAKEINTRESOURCEW(IDR_SAMPLE_BAR), u"TOOLBAR", ERROR_RESOURCE_TYPE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        HRSRC found = FindResourceW(testModule(), c.name, c.type);
        EXPECT_EQ(found == nullptr, c.error != 0) << c.what;
        if (c.error != 0) {
            EXPECT_EQ(GetLastError(), c.error) << c.what;
        }
    }
}

TEST(FindResource, TheSameResourceGivesTheSameHandle) {
    HRSRC first = FindResourceW(testModule(), MAKEINTRESOURCEW(IDD_SAMPLE), RT_DIALOG);
    EXPECT_EQ(FindResourceW(testModule(), u"#100", RT_DIALOG), first);
    EXPECT_NE(FindResourceW(testModule(), MAKEINTRESOURCEW(IDM_SAMPLE), RT_MENU), first);
}

TEST(FindResource, LoadedDataIsTheResourceInPlace) {
    HRSRC bar = FindResourceW(testModule(), MAKEINTRESOURCEW(IDR_SAMPLE_BAR), u"SHMENUBAR");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(SizeofResource(testModule(), bar), 6u);
    HGLOBAL loaded = LoadResource(testModule(), bar);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(LockResource(loaded), loaded);
    const auto* words = static_cast<const unsigned char*>(loaded);
    const unsigned char expected[] = {0x90, 0x01, 0x01, 0x00, 0x07, 0x00};
    EXPECT_EQ(std::memcmp(words, expected, sizeof expected), 0);
    EXPECT_GE(words, testImage().data());
    EXPECT_LE(words + 6, testImage().data() + testImage().size());
}

TEST(FindResource, HandlesAreCheckedAndModuleMustMatch) {
    HRSRC dialog = FindResourceW(testModule(), MAKEINTRESOURCEW(IDD_SAMPLE), RT_DIALOG);
    ASSERT_NE(dialog, nullptr);
    struct Case {
        const char* what;
        HMODULE module;
        HRSRC resource;
    };
    // clang-format off
    const Case cases[] = {
        {"no resource",                   testModule(),                      nullptr},
        {"a module handle as a resource", testModule(),                      reinterpret_cast<HRSRC>(testModule())},
        {"another module's resource",     ppc::resources::mainModule(),      dialog},
        {"a forged module",               reinterpret_cast<HMODULE>(0x1234), dialog},
    };
    // clang-format on
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(SizeofResource(c.module, c.resource), 0u) << c.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE)) << c.what;
        SetLastError(0);
        EXPECT_EQ(LoadResource(c.module, c.resource), nullptr) << c.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE)) << c.what;
    }
    SetLastError(0);
    EXPECT_EQ(FindResourceW(reinterpret_cast<HMODULE>(0x1234), MAKEINTRESOURCEW(1), RT_DIALOG), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(FindResource, ClosingAModuleEndsItsHandles) {
    const unsigned char data[] = {1, 2, 3};
    const auto image = ResBuilder().add(10, 1, data).bytes;
    HINSTANCE module = ppc::resources::openModule(image);
    ASSERT_NE(module, nullptr);
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), RT_RCDATA);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(SizeofResource(module, resource), 3u);
    ppc::resources::closeModule(module);
    SetLastError(0);
    EXPECT_EQ(SizeofResource(module, resource), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(1), RT_RCDATA), nullptr);
}

TEST(FindResource, AModuleWithoutResourcesSaysSo) {
    const auto image = ResBuilder().bytes;
    HINSTANCE module = ppc::resources::openModule(image);
    ASSERT_NE(module, nullptr);
    SetLastError(0);
    EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(1), RT_DIALOG), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
    ppc::resources::closeModule(module);
}

// The layer's own: faults on request.
TEST(FindResource, FailsOnRequest) {
    ASSERT_TRUE(ppc::faults::configure("FindResourceW#2=1814"));
    EXPECT_NE(FindResourceW(testModule(), MAKEINTRESOURCEW(IDD_SAMPLE), RT_DIALOG), nullptr);
    SetLastError(0);
    EXPECT_EQ(FindResourceW(testModule(), MAKEINTRESOURCEW(IDD_SAMPLE), RT_DIALOG), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_NE(FindResourceW(testModule(), MAKEINTRESOURCEW(IDD_SAMPLE), RT_DIALOG), nullptr);
    ppc::faults::clear();
}

constexpr WORD kEnglishUs = 0x0409, kEnglishUk = 0x0809, kFrench = 0x040C, kCanadianFrench = 0x0C0C, kNeutral = 0x0000,
               kGerman = 0x0407;
constexpr WORD kNone = 0xFFFF;

// Documented: the user's language first, then its sublanguages and neutral. The layer's choice: then French, the
// device's own language, then any.
TEST(FindResource, TheUsersLanguageFirstThenNeutralThenFrenchThenAny) {
    using ppc::UiLanguage;
    struct Case {
        UiLanguage user;
        std::vector<WORD> present;  // in the file's order
        WORD found;
    };
    // clang-format off
    const Case cases[] = {
        {UiLanguage::French,  {kFrench},                       kFrench},
        {UiLanguage::French,  {kNeutral},                      kNeutral},
        {UiLanguage::French,  {kEnglishUs},                    kEnglishUs},
        {UiLanguage::French,  {kGerman},                       kGerman},
        {UiLanguage::French,  {kEnglishUs, kFrench},           kFrench},
        {UiLanguage::French,  {kEnglishUs, kNeutral},          kNeutral},
        {UiLanguage::French,  {kNeutral, kFrench},             kFrench},
        {UiLanguage::French,  {kEnglishUs, kNeutral, kFrench}, kFrench},
        {UiLanguage::French,  {kEnglishUs, kCanadianFrench},   kCanadianFrench},
        {UiLanguage::French,  {kCanadianFrench, kFrench},      kFrench},
        {UiLanguage::French,  {},                              kNone},
        {UiLanguage::English, {kEnglishUs},                    kEnglishUs},
        {UiLanguage::English, {kEnglishUk},                    kEnglishUk},
        {UiLanguage::English, {kEnglishUk, kEnglishUs},        kEnglishUs},
        {UiLanguage::English, {kFrench, kNeutral, kEnglishUk}, kEnglishUk},
        {UiLanguage::English, {kNeutral},                      kNeutral},
        {UiLanguage::English, {kFrench, kNeutral},             kNeutral},
        {UiLanguage::English, {kFrench},                       kFrench},
        {UiLanguage::English, {kGerman, kFrench},              kFrench},
        {UiLanguage::English, {kGerman},                       kGerman},
        {UiLanguage::English, {},                              kNone},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each copy's data is its own language; another name of the type is always there.
        ResBuilder builder;
        const unsigned char other[] = {0, 0};
        builder.add(10, 2, other, kFrench);
        for (WORD language : c.present) {
            builder.add(10, 1, testing_support::wordBytes({language}), language);
        }
        HINSTANCE module = ppc::resources::openModule(builder.bytes);
        ASSERT_NE(module, nullptr);
        UiLanguageFor user(c.user);
        SetLastError(0);
        HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), RT_RCDATA);
        WORD found = kNone;
        if (resource) {
            const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(module, resource)));
            found = static_cast<WORD>(bytes[0] | (bytes[1] << 8));
        } else {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
        }
        std::string present;
        for (WORD language : c.present) present += std::to_string(language) + " ";
        EXPECT_EQ(found, c.found) << (c.user == UiLanguage::English ? "English" : "French")
                                  << " user, present: " << present;
        ppc::resources::closeModule(module);
    }
}

// The program's need: a French device, English only when the player's settings ask for it.
TEST(UiLanguage, TheUsersIsEnglishOnlyWhenAskedAndTheSystemsIsFrench) {
    EXPECT_EQ(GetUserDefaultUILanguage(), kFrench);
    EXPECT_EQ(GetSystemDefaultUILanguage(), kFrench);
    UiLanguageFor english(ppc::UiLanguage::English);
    EXPECT_EQ(GetUserDefaultUILanguage(), kEnglishUs);
    EXPECT_EQ(GetSystemDefaultUILanguage(), kFrench);
}

TEST(ModuleHandle, NullIsTheExecutableAndNamesAreUnknown) {
    EXPECT_EQ(GetModuleHandleW(nullptr), ppc::resources::mainModule());
    // The executable's own resources are found through a null module as well.
    EXPECT_NE(FindResourceW(nullptr, MAKEINTRESOURCEW(IDD_EXECUTABLE), RT_DIALOG), nullptr);
    SetLastError(0);
    EXPECT_EQ(GetModuleHandleW(u"coredll.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

}  // namespace
