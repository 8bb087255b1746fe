// Faults on request: every call of the area fails under its own name with the fault's code.
// Sources: the layer's own: faults on request (VORNIK_FAIL), each call failing with the code asked.
#include <functional>
#include <new>

#include <gtest/gtest.h>

#include <windows.h>

#include "core/faults.h"
#include "kernel/fault_point.h"
#include "platform/kernel/device_root.h"

namespace {

using testing_support::DeviceRoot;
using testing_support::writeFile;

constexpr DWORD kFaultCode = 0x1234;

struct FaultCase {
    const char* callName;
    // Runs the call on a file "\f.dat" holding "abc", opened in `file`; true when it succeeded.
    std::function<bool(HANDLE file)> call;
};

int formattedNumber(LPWSTR output, ...) {
    va_list arguments;
    va_start(arguments, output);
    const int length = wvsprintfW(output, u"%d", arguments);
    va_end(arguments);
    return length;
}

TEST(FaultPoints, EachCallFailsUnderItsOwnNameWithTheFaultsCode) {
    char buffer[8];
    DWORD count = 0;
    WCHAR text[MAX_PATH];
    const FaultCase cases[] = {
        {"CreateFileW",
         [](HANDLE) {
             HANDLE other = CreateFileW(u"\\g.dat", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
             return other != INVALID_HANDLE_VALUE && CloseHandle(other);
         }},
        {"ReadFile", [&](HANDLE file) { return ReadFile(file, buffer, 3, &count, nullptr) != FALSE; }},
        {"WriteFile", [&](HANDLE file) { return WriteFile(file, "x", 1, &count, nullptr) != FALSE; }},
        {"SetFilePointer", [](HANDLE file) { return SetFilePointer(file, 1, nullptr, FILE_BEGIN) == 1; }},
        {"GetFileSize", [](HANDLE file) { return GetFileSize(file, nullptr) == 3; }},
        {"CloseHandle", [](HANDLE file) { return CloseHandle(file) != FALSE; }},
        {"DeleteFileW", [](HANDLE file) { return CloseHandle(file) && DeleteFileW(u"\\f.dat"); }},
        {"CreateDirectoryW", [](HANDLE) { return CreateDirectoryW(u"\\Made", nullptr) != FALSE; }},
        {"GetFileAttributesW", [](HANDLE) { return GetFileAttributesW(u"\\f.dat") != INVALID_FILE_ATTRIBUTES; }},
        {"GetModuleFileNameW", [&](HANDLE) { return GetModuleFileNameW(nullptr, text, MAX_PATH) != 0; }},
        {"wsprintfW", [&](HANDLE) { return wsprintfW(text, u"%d", 57) == 2 && text[0] == u'5'; }},
        {"wvsprintfW", [&](HANDLE) { return formattedNumber(text, 57) == 2 && text[0] == u'5'; }},
        {"FormatMessageW",
         [&](HANDLE) {
             return FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, text, MAX_PATH,
                                   nullptr) != 0;
         }},
    };
    for (const FaultCase& test : cases) {
        SCOPED_TRACE(test.callName);
        for (const bool faulty : {false, true}) {
            DeviceRoot device;
            ASSERT_TRUE(device.prepared()) << device.problem();
            writeFile(device / "f.dat", "abc");
            HANDLE file = CreateFileW(u"\\f.dat", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
            if (faulty) {
                ASSERT_TRUE(ppc::faults::configure(std::string(test.callName) + "=0x1234"));
            }
            SetLastError(0);
            EXPECT_EQ(test.call(file), !faulty);
            if (faulty) {
                EXPECT_EQ(GetLastError(), kFaultCode);
            }
        }
    }
}

TEST(FaultPoints, ANumberedFaultFailsOnlyThatCall) {
    ASSERT_TRUE(ppc::faults::configure("GetFileSize#2=0x57"));
    SetLastError(0);
    EXPECT_FALSE(ppc::kernel::failNow("GetFileSize"));
    EXPECT_TRUE(ppc::kernel::failNow("GetFileSize"));
    EXPECT_EQ(GetLastError(), 0x57u);
    EXPECT_FALSE(ppc::kernel::failNow("GetFileSize"));
    EXPECT_FALSE(ppc::kernel::failNow("ReadFile"));
    ppc::faults::clear();
}

struct Board {
    int holes[5] = {};
};

// Keeps the compiler from leaving out an allocation whose result nothing reads.
Board* volatile lastBoard = nullptr;

TEST(FaultPoints, TheNewFaultMakesNonThrowingNewAnswerNull) {
    ASSERT_TRUE(ppc::faults::configure("new#2=8"));
    lastBoard = new (std::nothrow) Board;
    Board* first = lastBoard;
    lastBoard = new (std::nothrow) Board;
    Board* second = lastBoard;
    int* array = new (std::nothrow) int[16];
    ppc::faults::clear();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(array, nullptr);
    delete first;
    delete[] array;
    ASSERT_TRUE(ppc::faults::configure("new=8"));
    int* refused = new (std::nothrow) int[16];
    ppc::faults::clear();
    EXPECT_EQ(refused, nullptr);
}

}  // namespace
