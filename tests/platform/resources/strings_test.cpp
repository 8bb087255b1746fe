// LoadStringW: copies, truncation with its terminating zero, the pointer form and missing ids.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include <windows.h>

#include "res_builder.h"
#include "resources/module.h"
#include "test_resources.h"

using namespace resources_test;

namespace {

TEST(LoadString, CopiesTruncatesAndTerminates) {
    struct Case {
        UINT id;
        int bufferMax;
        int result;
        std::u16string text;
    };
    // clang-format off
    const Case cases[] = {
        {IDS_ONE,       16,  2, u"un"},
        {IDS_ONE,        3,  2, u"un"},
        {IDS_ONE,        2,  1, u"u"},
        {IDS_ONE,        1,  0, u""},
        {IDS_SUMMER,    16,  3, u"été"},
        {IDS_SEVENTEEN, 64,  8, u"dix-sept"},
        {IDS_LONG,      64, 24, u"une chaîne un peu longue"},
        {IDS_LONG,       9,  8, u"une chaî"},
    };
    // clang-format on
    for (const Case& c : cases) {
        WCHAR buffer[65];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(LoadStringW(testModule(), c.id, buffer, c.bufferMax), c.result) << c.id << " " << c.bufferMax;
        EXPECT_EQ(std::u16string(buffer), c.text) << c.id << " " << c.bufferMax;
        EXPECT_EQ(buffer[c.bufferMax], u'#') << "wrote past the buffer";
    }
}

TEST(LoadString, MissingStringsAnswerZeroAndAnEmptyBuffer) {
    struct Case {
        const char* what;
        UINT id;
        DWORD error;
    };
    // clang-format off
    const Case cases[] = {
        {"empty slot of a present block",       2, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"slot of another present block",      18, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"absent block",                      500, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"past the last id",              0x10000, ERROR_INVALID_PARAMETER},
    };
    // clang-format on
    for (const Case& c : cases) {
        WCHAR buffer[8] = u"xxxxxxx";
        SetLastError(0);
        EXPECT_EQ(LoadStringW(testModule(), c.id, buffer, 8), 0) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
        if (c.error != ERROR_INVALID_PARAMETER) {
            EXPECT_EQ(buffer[0], 0) << c.what;
        }
    }
}

TEST(LoadString, ZeroBufferSizeGivesAPointerToTheStringItself) {
    const WCHAR* text = nullptr;
    EXPECT_EQ(LoadStringW(testModule(), IDS_SEVENTEEN, reinterpret_cast<LPWSTR>(&text), 0), 8);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text, 8), u"dix-sept");
    const auto* inImage = reinterpret_cast<const unsigned char*>(text);
    EXPECT_GE(inImage, testImage().data());
    EXPECT_LT(inImage, testImage().data() + testImage().size());
}

TEST(LoadString, BadArgumentsAndModules) {
    WCHAR buffer[4];
    SetLastError(0);
    EXPECT_EQ(LoadStringW(testModule(), IDS_ONE, nullptr, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    SetLastError(0);
    EXPECT_EQ(LoadStringW(testModule(), IDS_ONE, buffer, -1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    SetLastError(0);
    EXPECT_EQ(LoadStringW(reinterpret_cast<HINSTANCE>(0x4321), IDS_ONE, buffer, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(LoadString, AShortBlockIsNotReadPastItsEnd) {
    // A block announcing 40 units that it does not hold, then nothing for the later slots.
    std::vector<unsigned char> block;
    putWord(block, 40);
    putWord(block, u'a');
    const auto image = ResBuilder().add(6, 1, block).bytes;
    HINSTANCE module = ppc::resources::openModule(image);
    ASSERT_NE(module, nullptr);
    WCHAR buffer[8];
    EXPECT_EQ(LoadStringW(module, 0, buffer, 8), 0);
    EXPECT_EQ(LoadStringW(module, 5, buffer, 8), 0);
    ppc::resources::closeModule(module);
}

}  // namespace
