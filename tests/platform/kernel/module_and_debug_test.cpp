// GetModuleFileNameW, debug output, the tick count and the last error.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <windows.h>

#include "core/handle_table.h"

namespace {

constexpr std::u16string_view kExecutable = u"\\Program Files\\Vornik\\Vornik.exe";

std::u16string terminated(std::u16string_view text) {
    return std::u16string(text) + u'\0';
}

// The program's need: it lives at \Program Files\Vornik\Vornik.exe. Documented: a short buffer is truncated and
// terminated, with ERROR_INSUFFICIENT_BUFFER.
TEST(ModuleFileName, TheProgramLivesInItsFolderAndAShortBufferTruncates) {
    ASSERT_EQ(kExecutable.size(), 32u);
    // clang-format off
    const struct {
        DWORD size;
        DWORD answer;
        std::u16string bufferStart;
        DWORD error;  // 0: left as it was
    } cases[] = {
        {MAX_PATH, 32, terminated(kExecutable),               0},
        {33,       32, terminated(kExecutable),               0},
        {32,       32, terminated(kExecutable.substr(0, 31)), ERROR_INSUFFICIENT_BUFFER},
        {1,         1, terminated(u""),                       ERROR_INSUFFICIENT_BUFFER},
        {0,         0, u"#",                                  ERROR_INSUFFICIENT_BUFFER},
    };
    // clang-format on
    for (const auto& test : cases) {
        SCOPED_TRACE(test.size);
        WCHAR buffer[MAX_PATH];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        SetLastError(0);
        EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, test.size), test.answer);
        EXPECT_EQ(std::u16string(buffer, test.bufferStart.size()), test.bufferStart);
        EXPECT_EQ(GetLastError(), test.error);
    }
}

TEST(ModuleFileName, OnlyModulesHaveAFileName) {
    WCHAR buffer[MAX_PATH];
    HANDLE module = ppc::handles().insert(ppc::ObjectKind::Module, std::make_unique<ppc::Object>());
    EXPECT_EQ(GetModuleFileNameW(static_cast<HMODULE>(module), buffer, MAX_PATH), 32u);
    HANDLE brush = ppc::handles().insert(ppc::ObjectKind::Brush, std::make_unique<ppc::Object>());
    EXPECT_EQ(GetModuleFileNameW(static_cast<HMODULE>(brush), buffer, MAX_PATH), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    ppc::handles().clear();
}

// The layer's choice: debug output goes to standard error, in UTF-8.
TEST(DebugOutput, TheTextReachesStandardErrorInUtf8AsItIs) {
    ::testing::internal::CaptureStderr();
    OutputDebugStringW(u"Échec de l'écriture");
    OutputDebugStringW(nullptr);
    OutputDebugStringW(u" : 5\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Échec de l'écriture : 5\n");
}

TEST(TickCount, NeverGoesBackAcrossASleep) {
    const DWORD before = GetTickCount();
    Sleep(2);
    Sleep(0);
    EXPECT_LT(GetTickCount() - before, 0x80000000u) << "went back";
}

TEST(LastError, IsWhatWasLastSet) {
    SetLastError(ERROR_DISK_FULL);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    SetLastError(0xDEADBEEF);
    EXPECT_EQ(GetLastError(), 0xDEADBEEFu);
}

}  // namespace
