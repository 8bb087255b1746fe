// Conformance of the file calls on the device store: dispositions, paths, sharing, transfers.
// Sources: documented behaviour, unless a test says otherwise; an error code that the call's documentation does not
// name is the layer's choice, the system code that means that failure.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

#include "core/handle_table.h"
#include "core/runtime.h"
#include "core/utf.h"
#include "kernel/close_handle.h"
#include "platform/kernel/device_root.h"

namespace {

using testing_support::DeviceRoot;
using testing_support::readFile;
using testing_support::writeFile;

constexpr const char16_t* kSaveFile = u"\\Program Files\\Vornik\\Vornik.dta";
constexpr const char* kSaveHostFile = "Program Files/Vornik/Vornik.dta";

HANDLE openFile(const char16_t* path, DWORD access, DWORD share, DWORD disposition) {
    return CreateFileW(path, access, share, nullptr, disposition, 0, nullptr);
}

std::string readAll(HANDLE file) {
    std::string bytes(4096, '\0');
    DWORD moved = 0;
    EXPECT_TRUE(ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &moved, nullptr));
    bytes.resize(moved);
    return bytes;
}

class FileCalls : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(device.prepared()) << device.problem(); }
    DeviceRoot device;
};

TEST_F(FileCalls, WhatIsWrittenIsReadBack) {
    const std::string game(
        "\x06\x00\x04\x00\x0A\x00\x01\x00\x00\x00\x00\x00"
        "\x04\x00\x02\x00\x05\x00\x00\x00\x03\x00\x00\x00\x00\x00",
        26);
    ASSERT_EQ(game.size(), 26u);
    HANDLE file = openFile(kSaveFile, GENERIC_WRITE, 0, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, game.data(), 26, &written, nullptr));
    EXPECT_EQ(written, 26u);
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(readFile(device / kSaveHostFile), game);

    file = openFile(kSaveFile, GENERIC_READ, 0, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(file, nullptr), 26u);
    char back[26] = {};
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(file, back, 26, &read, nullptr));
    EXPECT_EQ(read, 26u);
    EXPECT_EQ(std::string(back, 26), game);
    EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FileCalls, AShortReadAtTheEndSucceedsWithTheCountMoved) {
    writeFile(device / kSaveHostFile, std::string(12, 'h'));
    HANDLE file = openFile(kSaveFile, GENERIC_READ, 0, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[26];
    DWORD read = 99;
    EXPECT_TRUE(ReadFile(file, buffer, 26, &read, nullptr));
    EXPECT_EQ(read, 12u);
    read = 99;
    EXPECT_TRUE(ReadFile(file, buffer, 2, &read, nullptr));
    EXPECT_EQ(read, 0u);
    CloseHandle(file);
}

struct DispositionCase {
    DWORD disposition;
    bool fileExists;
    bool opens;
    DWORD error;               // the last error after the call
    const char* contentAfter;  // null: no file afterwards
};

TEST_F(FileCalls, EachDispositionTreatsAnExistingAndAMissingFileAsDocumented) {
    // clang-format off
    const DispositionCase cases[] = {
        {CREATE_NEW,        false, true,  ERROR_SUCCESS,           ""},
        {CREATE_NEW,        true,  false, ERROR_FILE_EXISTS,       "old"},
        {CREATE_ALWAYS,     false, true,  ERROR_SUCCESS,           ""},
        {CREATE_ALWAYS,     true,  true,  ERROR_ALREADY_EXISTS,    ""},
        {OPEN_EXISTING,     false, false, ERROR_FILE_NOT_FOUND,    nullptr},
        {OPEN_EXISTING,     true,  true,  ERROR_SUCCESS,           "old"},
        {OPEN_ALWAYS,       false, true,  ERROR_SUCCESS,           ""},
        {OPEN_ALWAYS,       true,  true,  ERROR_ALREADY_EXISTS,    "old"},
        {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND,    nullptr},
        {TRUNCATE_EXISTING, true,  true,  ERROR_SUCCESS,           ""},
        {0,                 true,  false, ERROR_INVALID_PARAMETER, "old"},
        {6,                 true,  false, ERROR_INVALID_PARAMETER, "old"},
    };
    // clang-format on
    for (const DispositionCase& test : cases) {
        SCOPED_TRACE("disposition " + std::to_string(test.disposition) +
                     (test.fileExists ? ", existing" : ", missing"));
        const auto host = device / "Program Files/Vornik/case.dat";
        std::filesystem::remove(host);
        if (test.fileExists) writeFile(host, "old");
        SetLastError(0xABCD);
        HANDLE file = openFile(u"\\Program Files\\Vornik\\case.dat", GENERIC_READ | GENERIC_WRITE, 0, test.disposition);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, test.opens);
        EXPECT_EQ(GetLastError(), test.error);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        EXPECT_EQ(std::filesystem::exists(host), test.contentAfter != nullptr);
        if (test.contentAfter) {
            EXPECT_EQ(readFile(host), test.contentAfter);
        }
    }
}

TEST_F(FileCalls, AReadOnlyFileCanBeReadButNotWrittenNorDeleted) {
    writeFile(device / "locked.dat", "keep");
    std::filesystem::permissions(device / "locked.dat", std::filesystem::perms::owner_read);
    for (const DWORD disposition : {OPEN_EXISTING, CREATE_ALWAYS, OPEN_ALWAYS}) {
        EXPECT_EQ(openFile(u"\\locked.dat", GENERIC_WRITE, 0, disposition), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    EXPECT_FALSE(DeleteFileW(u"\\locked.dat"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    HANDLE file = openFile(u"\\locked.dat", GENERIC_READ, 0, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(readAll(file), "keep");
    CloseHandle(file);
}

// The program's need: nothing planted in the device folder, a pipe or a link to a device, holds the program up or
// feeds it bytes that are no game.
TEST_F(FileCalls, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    // A pipe at the save path would block an opening for reading until a writer came; a link to
    // a device would read or swallow bytes that are no game.
    ASSERT_EQ(::mkfifo((device / kSaveHostFile).c_str(), 0600), 0);
    EXPECT_EQ(openFile(kSaveFile, GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // For writing, a pipe that nobody reads is a device that is not ready.
    EXPECT_EQ(openFile(kSaveFile, GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_READY));
    std::filesystem::create_symlink("/dev/zero", device / "zero.dat");
    for (const DWORD disposition : {OPEN_EXISTING, CREATE_ALWAYS}) {
        EXPECT_EQ(openFile(u"\\zero.dat", GENERIC_READ | GENERIC_WRITE, 0, disposition), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
}

TEST_F(FileCalls, CreateAlwaysEmptiesTheFileWhateverTheAccess) {
    writeFile(device / "a.dat", "old");
    HANDLE file = openFile(u"\\a.dat", GENERIC_READ, 0, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(readAll(file), "");
    CloseHandle(file);
}

TEST_F(FileCalls, TruncateExistingNeedsWriteAccess) {
    writeFile(device / "a.dat", "old");
    EXPECT_EQ(openFile(u"\\a.dat", GENERIC_READ, 0, TRUNCATE_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(readFile(device / "a.dat"), "old");
}

struct PathCase {
    const char16_t* devicePath;
    DWORD error;           // 0: the file is made
    const char* hostFile;  // where, below the root
};

// The layer's choice: a device path is a path below the device folder ('/' as '\', '.' and '..' inside it, doubled
// separators), and one that would leave it is refused. Documented: the characters a name may not hold, MAX_PATH.
TEST_F(FileCalls, DevicePathsMapIntoTheRootOrAreRefused) {
    const std::u16string tooLong = u"\\" + std::u16string(MAX_PATH - 1, u'a');
    const PathCase cases[] = {
        {u"\\top.txt", 0, "top.txt"},
        {u"relative.txt", 0, "relative.txt"},
        {u"/Program Files/Vornik/slashes.txt", 0, "Program Files/Vornik/slashes.txt"},
        {u"\\PROGRAM FILES\\vornik\\Case.TXT", 0, "Program Files/Vornik/Case.TXT"},
        {u"\\Program Files\\.\\Vornik\\..\\Vornik\\dots.txt", 0, "Program Files/Vornik/dots.txt"},
        {u"\\\\Program Files\\\\double.txt", 0, "Program Files/double.txt"},
        {u"\\Missing\\file.txt", ERROR_PATH_NOT_FOUND, nullptr},
        {u"", ERROR_PATH_NOT_FOUND, nullptr},
        {u"\\", ERROR_ACCESS_DENIED, nullptr},
        {u"\\..\\escape.txt", ERROR_BAD_PATHNAME, nullptr},
        {u"..\\escape.txt", ERROR_BAD_PATHNAME, nullptr},
        {u"\\Program Files\\..\\..\\escape.txt", ERROR_BAD_PATHNAME, nullptr},
        {u"/../device/escape.txt", ERROR_BAD_PATHNAME, nullptr},
        {u"a<b", ERROR_INVALID_NAME, nullptr},
        {u"a>b", ERROR_INVALID_NAME, nullptr},
        {u"a:b", ERROR_INVALID_NAME, nullptr},
        {u"a\"b", ERROR_INVALID_NAME, nullptr},
        {u"a|b", ERROR_INVALID_NAME, nullptr},
        {u"a?b", ERROR_INVALID_NAME, nullptr},
        {u"a*b", ERROR_INVALID_NAME, nullptr},
        {u"a\x01"
         "b",
         ERROR_INVALID_NAME, nullptr},
        {tooLong.c_str(), ERROR_FILENAME_EXCED_RANGE, nullptr},
    };
    for (const PathCase& test : cases) {
        SCOPED_TRACE(ppc::toUtf8(test.devicePath));
        HANDLE file = openFile(test.devicePath, GENERIC_WRITE, 0, CREATE_ALWAYS);
        if (test.error == 0) {
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
            CloseHandle(file);
            EXPECT_TRUE(std::filesystem::is_regular_file(device / test.hostFile));
        } else {
            EXPECT_EQ(file, INVALID_HANDLE_VALUE);
            EXPECT_EQ(GetLastError(), test.error);
        }
    }
    // Nothing reached the host outside the root, and no second "program files" was made.
    EXPECT_FALSE(std::filesystem::exists(device.outside() / "escape.txt"));
    EXPECT_FALSE(std::filesystem::exists(device / "escape.txt"));
    EXPECT_FALSE(std::filesystem::exists(device / "PROGRAM FILES"));
    EXPECT_FALSE(std::filesystem::exists(device / "Missing"));
}

// Documented: the device's file names are kept as written and compared without case.
TEST_F(FileCalls, AnExistingFileIsFoundWhateverTheCaseOfItsName) {
    writeFile(device / kSaveHostFile, "saved");
    HANDLE file = openFile(u"\\program files\\VORNIK\\vornik.DTA", GENERIC_READ, 0, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(readAll(file), "saved");
    CloseHandle(file);
    // Writing through another case replaces that file rather than making a second one.
    file = openFile(u"\\PROGRAM FILES\\Vornik\\VORNIK.dta", GENERIC_WRITE, 0, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_EQ(readFile(device / kSaveHostFile), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(device / "Program Files/Vornik"), {}), 1);
}

struct SharingCase {
    DWORD firstAccess, firstShare, secondAccess, secondShare;
    bool secondOpens;
};

TEST_F(FileCalls, ASecondOpeningMustFitTheFirstOnesSharing) {
    constexpr DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE;
    // clang-format off
    const SharingCase cases[] = {
        {R,     0,       R,     0,       false},
        {R,     SR,      R,     SR,      true},
        {R,     SR,      W,     SR | SW, false},
        {W,     SR | SW, R,     SR,      false},
        {R,     SR | SW, W,     SR | SW, true},
        {W,     0,       R,     SR | SW, false},
        {R | W, SR | SW, R | W, SR | SW, true},
    };
    // clang-format on
    writeFile(device / "shared.dat", "content");
    for (const SharingCase& test : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << test.firstAccess << "/" << test.firstShare << " then "
                                          << test.secondAccess << "/" << test.secondShare);
        HANDLE first = openFile(u"\\shared.dat", test.firstAccess, test.firstShare, OPEN_EXISTING);
        ASSERT_NE(first, INVALID_HANDLE_VALUE);
        HANDLE second = openFile(u"\\SHARED.DAT", test.secondAccess, test.secondShare, OPEN_EXISTING);
        EXPECT_EQ(second != INVALID_HANDLE_VALUE, test.secondOpens);
        if (second == INVALID_HANDLE_VALUE) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        } else CloseHandle(second);
        CloseHandle(first);
    }
}

TEST_F(FileCalls, ARefusedOpeningLeavesTheFileAloneUntilTheFirstHandleCloses) {
    writeFile(device / kSaveHostFile, "saved");
    HANDLE reader = openFile(kSaveFile, GENERIC_READ, 0, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_EQ(openFile(kSaveFile, GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(DeleteFileW(kSaveFile));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(readFile(device / kSaveHostFile), "saved");
    CloseHandle(reader);
    HANDLE writer = openFile(kSaveFile, GENERIC_WRITE, 0, CREATE_ALWAYS);
    EXPECT_NE(writer, INVALID_HANDLE_VALUE);
    CloseHandle(writer);
    EXPECT_TRUE(DeleteFileW(kSaveFile));
}

// Documented: a failed write answers FALSE with the count written. The program's need: the older file stays whole,
// since a file created anew takes its name only at its close, so that a save never loses the game.
TEST_F(FileCalls, ADiskFullWriteAnswersFalseWithTheCountWrittenAndLeavesTheOlderFile) {
    const std::string older(40, 'o');
    writeFile(device / kSaveHostFile, older);
    HANDLE file = openFile(kSaveFile, GENERIC_WRITE, 0, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // A file size limit makes the host answer as a full disk does.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string bytes(150, 'x');
    DWORD written = 0;
    const BOOL result = WriteFile(file, bytes.data(), 150, &written, nullptr);
    const DWORD error = GetLastError();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(result);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_EQ(written, 100u);
    EXPECT_TRUE(CloseHandle(file)) << "the write said it failed; the close has nothing to add";
    EXPECT_EQ(readFile(device / kSaveHostFile), older);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(device / "Program Files/Vornik"), {}), 1)
        << "nothing left aside";
}

TEST_F(FileCalls, TransfersRefuseWhatTheHandleCannotDo) {
    writeFile(device / "a.dat", "abc");
    constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE reader = openFile(u"\\a.dat", GENERIC_READ, shareAll, OPEN_EXISTING);
    HANDLE writer = openFile(u"\\a.dat", GENERIC_WRITE, shareAll, OPEN_EXISTING);
    HANDLE closed = openFile(u"\\b.dat", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
    ASSERT_TRUE(reader != INVALID_HANDLE_VALUE && writer != INVALID_HANDLE_VALUE && closed != INVALID_HANDLE_VALUE);
    CloseHandle(closed);
    HANDLE foreign = ppc::handles().insert(ppc::ObjectKind::Brush, std::make_unique<ppc::Object>());
    OVERLAPPED overlapped{};
    char buffer[4] = {};
    DWORD moved = 0;
    const struct {
        const char* what;
        std::function<BOOL()> call;
        DWORD error;
    } cases[] = {
        {"write on a reading handle", [&] { return WriteFile(reader, "x", 1, &moved, nullptr); }, ERROR_ACCESS_DENIED},
        {"read on a writing handle", [&] { return ReadFile(writer, buffer, 1, &moved, nullptr); }, ERROR_ACCESS_DENIED},
        {"read on a closed handle", [&] { return ReadFile(closed, buffer, 1, &moved, nullptr); }, ERROR_INVALID_HANDLE},
        {"read on a brush", [&] { return ReadFile(foreign, buffer, 1, &moved, nullptr); }, ERROR_INVALID_HANDLE},
        {"write on INVALID_HANDLE_VALUE", [&] { return WriteFile(INVALID_HANDLE_VALUE, "x", 1, &moved, nullptr); },
         ERROR_INVALID_HANDLE},
        {"read into no buffer", [&] { return ReadFile(reader, nullptr, 1, &moved, nullptr); }, ERROR_INVALID_PARAMETER},
        {"overlapped read", [&] { return ReadFile(reader, buffer, 1, &moved, &overlapped); }, ERROR_INVALID_PARAMETER},
        {"size of a closed handle", [&] { return BOOL(GetFileSize(closed, nullptr) != INVALID_FILE_SIZE); },
         ERROR_INVALID_HANDLE},
        {"closing a closed handle", [&] { return CloseHandle(closed); }, ERROR_INVALID_HANDLE},
        {"closing a brush", [&] { return CloseHandle(foreign); }, ERROR_INVALID_HANDLE},
        {"closing NULL", [&] { return CloseHandle(nullptr); }, ERROR_INVALID_HANDLE},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        moved = 7;
        SetLastError(0);
        EXPECT_FALSE(test.call());
        EXPECT_EQ(GetLastError(), test.error);
    }
    EXPECT_EQ(readFile(device / "a.dat"), "abc");
    CloseHandle(reader);
    CloseHandle(writer);
}

// The layer's own: how CloseHandle reaches the objects of other areas.
TEST_F(FileCalls, CloseHandleHandsOtherKindsToTheirCloser) {
    static int closedCount = 0;
    ppc::kernel::setHandleCloser(ppc::ObjectKind::Icon, [](HANDLE object) -> BOOL {
        ++closedCount;
        return ppc::handles().remove(object, ppc::ObjectKind::Icon) != nullptr;
    });
    HANDLE icon = ppc::handles().insert(ppc::ObjectKind::Icon, std::make_unique<ppc::Object>());
    EXPECT_TRUE(CloseHandle(icon));
    EXPECT_EQ(closedCount, 1);
    EXPECT_EQ(ppc::handles().kindOf(icon), ppc::ObjectKind{});
    ppc::kernel::setHandleCloser(ppc::ObjectKind::Icon, nullptr);
}

struct PointerCase {
    LONG distance;
    bool withHigh;
    LONG high;
    DWORD method;
    DWORD answer;
    LONG highAfter;
    DWORD error;
};

TEST_F(FileCalls, SetFilePointerMovesFromEachOriginAndRefusesBeforeTheStart) {
    writeFile(device / "ten.dat", "0123456789");
    HANDLE file = openFile(u"\\ten.dat", GENERIC_READ, 0, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // clang-format off
    const PointerCase cases[] = {
        { 4, false,  0, FILE_BEGIN,   4,                        0, ERROR_SUCCESS},
        {-2, false,  0, FILE_CURRENT, 2,                        0, ERROR_SUCCESS},
        { 0, false,  0, FILE_END,     10,                       0, ERROR_SUCCESS},
        {-3, false,  0, FILE_END,     7,                        0, ERROR_SUCCESS},
        { 5, false,  0, FILE_END,     15,                       0, ERROR_SUCCESS},
        {-1, false,  0, FILE_BEGIN,   INVALID_SET_FILE_POINTER, 0, ERROR_NEGATIVE_SEEK},
        { 0, false,  0, 3,            INVALID_SET_FILE_POINTER, 0, ERROR_INVALID_PARAMETER},
        { 1, true,   1, FILE_BEGIN,   1,                        1, ERROR_SUCCESS},
        {-1, true,  -1, FILE_END,     9,                        0, ERROR_SUCCESS},
        { 3, true,   0, FILE_BEGIN,   3,                        0, ERROR_SUCCESS},
    };
    // clang-format on
    for (const PointerCase& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.distance << " from " << test.method);
        LONG high = test.high;
        SetLastError(0xABCD);
        EXPECT_EQ(SetFilePointer(file, test.distance, test.withHigh ? &high : nullptr, test.method), test.answer);
        EXPECT_EQ(GetLastError(), test.error);
        if (test.withHigh) {
            EXPECT_EQ(high, test.highAfter);
        }
    }
    // The last move left the pointer at 3: reading goes on from there.
    char buffer[3];
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(file, buffer, 3, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "345");
    CloseHandle(file);
}

TEST_F(FileCalls, NamesAreDeletedMadeAndDescribed) {
    writeFile(device / "file.dat", "x");
    std::filesystem::create_directory(device / "Folder");
    const struct {
        const char* what;
        std::function<bool()> call;
        DWORD error;
    } cases[] = {
        {"delete a missing file", [] { return DeleteFileW(u"\\missing.dat") != FALSE; }, ERROR_FILE_NOT_FOUND},
        {"delete in a missing folder", [] { return DeleteFileW(u"\\Nowhere\\x.dat") != FALSE; }, ERROR_PATH_NOT_FOUND},
        {"delete a folder", [] { return DeleteFileW(u"\\folder") != FALSE; }, ERROR_ACCESS_DENIED},
        {"delete a file", [] { return DeleteFileW(u"\\FILE.dat") != FALSE; }, 0},
        {"make a folder", [] { return CreateDirectoryW(u"\\Folder\\Inner", nullptr) != FALSE; }, 0},
        {"make it again", [] { return CreateDirectoryW(u"\\FOLDER\\inner", nullptr) != FALSE; }, ERROR_ALREADY_EXISTS},
        {"make the root", [] { return CreateDirectoryW(u"\\", nullptr) != FALSE; }, ERROR_ALREADY_EXISTS},
        {"make in a missing folder", [] { return CreateDirectoryW(u"\\Nowhere\\x", nullptr) != FALSE; },
         ERROR_PATH_NOT_FOUND},
        {"attributes of a folder", [] { return GetFileAttributesW(u"\\folder\\inner") == FILE_ATTRIBUTE_DIRECTORY; },
         0},
        {"attributes of the root", [] { return GetFileAttributesW(u"\\") == FILE_ATTRIBUTE_DIRECTORY; }, 0},
        {"attributes of a missing file", [] { return GetFileAttributesW(u"\\file.dat") != INVALID_FILE_ATTRIBUTES; },
         ERROR_FILE_NOT_FOUND},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        SetLastError(0);
        EXPECT_EQ(test.call(), test.error == 0);
        EXPECT_EQ(GetLastError(), test.error);
    }
    EXPECT_FALSE(std::filesystem::exists(device / "file.dat"));
    EXPECT_TRUE(std::filesystem::is_directory(device / "Folder/Inner"));
    writeFile(device / "plain.dat", "x");
    EXPECT_EQ(GetFileAttributesW(u"\\plain.dat"), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    std::filesystem::permissions(device / "plain.dat", std::filesystem::perms::owner_read);
    EXPECT_EQ(GetFileAttributesW(u"\\plain.dat"), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
}

// The layer's choice: a store that cannot be used fails every call with ERROR_ACCESS_DENIED and touches nothing.
TEST_F(FileCalls, AnUnusableStoreFailsEveryCallAndTouchesNothing) {
    writeFile(device / kSaveHostFile, "saved");
    ppc::runtime().deviceUsable = false;
    EXPECT_EQ(openFile(kSaveFile, GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(openFile(u"\\new.dat", GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(DeleteFileW(kSaveFile));
    EXPECT_FALSE(CreateDirectoryW(u"\\Folder", nullptr));
    EXPECT_EQ(GetFileAttributesW(kSaveFile), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ppc::runtime().deviceUsable = true;
    EXPECT_EQ(readFile(device / kSaveHostFile), "saved");
    EXPECT_FALSE(std::filesystem::exists(device / "new.dat"));
    EXPECT_FALSE(std::filesystem::exists(device / "Folder"));
}

}  // namespace
