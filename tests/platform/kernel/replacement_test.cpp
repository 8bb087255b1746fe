// A file created anew is written aside and takes its name at its close: what each disposition leaves.
// Sources: the layer's own, for the program's need that a save never loses a game: a file created anew is written
// aside and takes its name at its close, as the device's store never shows a half-written file; the calls keep their
// documented answers.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <windows.h>

#include "core/faults.h"
#include "core/handle_table.h"
#include "core/host_file.h"
#include "core/utf.h"
#include "platform/kernel/device_root.h"

namespace {

using testing_support::DeviceRoot;
using testing_support::readFile;
using testing_support::writeFile;

constexpr const char16_t* kFile = u"\\Program Files\\Vornik\\case.dat";
constexpr const char* kFolder = "Program Files/Vornik";
const std::string kOlder = "older";
const std::string kOutside = "the user's own file";

enum class Target { Missing, File, ReadOnly, Link, Pipe };
enum class Ending { Closed, AfterAFailedWrite, NeverClosed };

// What stands at the name afterwards: the file's bytes, or "(missing)", "(link)", "(pipe)".
using Seen = const char*;

struct CreateCase {
    DWORD disposition;
    Target target;
    DWORD error;            // the last error after the call; the opening fails unless it is 0 or ERROR_ALREADY_EXISTS
    Seen closed;            // "new" written, then closed
    Seen afterFailedWrite;  // "new" written, a write failed, then closed
    Seen neverClosed;       // "new" written, and the process's handles dropped without a close
};

class Replacement : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(device.prepared()) << device.problem(); }

    std::filesystem::path host() const { return device / (std::string(kFolder) + "/case.dat"); }
    std::filesystem::path outsideFile() const { return device.outside() / "outside.txt"; }

    void place(Target target) {
        std::filesystem::remove(host());
        writeFile(outsideFile(), kOutside);
        switch (target) {
            case Target::Missing: break;
            case Target::File: writeFile(host(), kOlder); break;
            case Target::ReadOnly:
                writeFile(host(), kOlder);
                std::filesystem::permissions(host(), std::filesystem::perms::owner_read);
                break;
            case Target::Link: std::filesystem::create_symlink(outsideFile(), host()); break;
            case Target::Pipe: ASSERT_EQ(::mkfifo(host().c_str(), 0600), 0); break;
        }
    }

    std::string seen() const {
        struct stat status {};
        if (::lstat(host().c_str(), &status) != 0) return "(missing)";
        if (S_ISLNK(status.st_mode)) return "(link)";
        if (S_ISFIFO(status.st_mode)) return "(pipe)";
        return readFile(host());
    }

    // The folder's entries: nothing of the layer's may stay there once the handles are gone.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(device / kFolder))
            names.insert(entry.path().filename().string());
        return names;
    }

    DeviceRoot device;
};

TEST_F(Replacement, EachDispositionOnEachTargetAndWhatStaysAfterEachEnding) {
    constexpr DWORD ALREADY = ERROR_ALREADY_EXISTS;
    // clang-format off
    const CreateCase cases[] = {
        {CREATE_ALWAYS,     Target::Missing,  0,                    "new",       "(missing)", "(missing)"},
        {CREATE_ALWAYS,     Target::File,     ALREADY,              "new",       "older",     "older"},
        {CREATE_ALWAYS,     Target::ReadOnly, ERROR_ACCESS_DENIED,  "older",     "older",     "older"},
        {CREATE_ALWAYS,     Target::Link,     ERROR_ACCESS_DENIED,  "(link)",    "(link)",    "(link)"},
        {CREATE_ALWAYS,     Target::Pipe,     ERROR_NOT_READY,      "(pipe)",    "(pipe)",    "(pipe)"},
        // The other dispositions change the file in place, as before.
        {CREATE_NEW,        Target::Missing,  0,                    "new",       "new",       "new"},
        {CREATE_NEW,        Target::File,     ERROR_FILE_EXISTS,    "older",     "older",     "older"},
        {CREATE_NEW,        Target::Link,     ERROR_FILE_EXISTS,    "(link)",    "(link)",    "(link)"},
        {OPEN_EXISTING,     Target::Missing,  ERROR_FILE_NOT_FOUND, "(missing)", "(missing)", "(missing)"},
        {OPEN_EXISTING,     Target::File,     0,                    "newer",     "newer",     "newer"},
        {OPEN_EXISTING,     Target::ReadOnly, ERROR_ACCESS_DENIED,  "older",     "older",     "older"},
        {OPEN_EXISTING,     Target::Link,     ERROR_ACCESS_DENIED,  "(link)",    "(link)",    "(link)"},
        {OPEN_EXISTING,     Target::Pipe,     ERROR_NOT_READY,      "(pipe)",    "(pipe)",    "(pipe)"},
        {OPEN_ALWAYS,       Target::Missing,  0,                    "new",       "new",       "new"},
        {OPEN_ALWAYS,       Target::File,     ALREADY,              "newer",     "newer",     "newer"},
        {OPEN_ALWAYS,       Target::Link,     ERROR_ACCESS_DENIED,  "(link)",    "(link)",    "(link)"},
        {TRUNCATE_EXISTING, Target::File,     0,                    "new",       "new",       "new"},
        {TRUNCATE_EXISTING, Target::Link,     ERROR_ACCESS_DENIED,  "(link)",    "(link)",    "(link)"},
        {TRUNCATE_EXISTING, Target::Pipe,     ERROR_NOT_READY,      "(pipe)",    "(pipe)",    "(pipe)"},
    };
    // clang-format on
    const std::set<std::string> before = entries();
    for (const CreateCase& test : cases) {
        for (const Ending ending : {Ending::Closed, Ending::AfterAFailedWrite, Ending::NeverClosed}) {
            SCOPED_TRACE(::testing::Message()
                         << "disposition " << test.disposition << ", target " << static_cast<int>(test.target)
                         << ", ending " << static_cast<int>(ending));
            place(test.target);
            SetLastError(0xABCD);
            HANDLE file = CreateFileW(kFile, GENERIC_READ | GENERIC_WRITE, 0, nullptr, test.disposition, 0, nullptr);
            EXPECT_EQ(GetLastError(), test.error);
            const bool opens = test.error == 0 || test.error == ERROR_ALREADY_EXISTS;
            ASSERT_EQ(file != INVALID_HANDLE_VALUE, opens);
            Seen expected = test.closed;
            if (opens) {
                DWORD written = 0;
                EXPECT_TRUE(WriteFile(file, "new", 3, &written, nullptr));
                if (ending == Ending::AfterAFailedWrite) {
                    ASSERT_TRUE(ppc::faults::configure("WriteFile=112"));
                    EXPECT_FALSE(WriteFile(file, "!", 1, &written, nullptr));
                    ppc::faults::clear();
                    expected = test.afterFailedWrite;
                }
                if (ending == Ending::NeverClosed) {
                    ppc::handles().clear();
                    expected = test.neverClosed;
                } else {
                    EXPECT_TRUE(CloseHandle(file));
                }
            }
            EXPECT_EQ(seen(), expected);
            EXPECT_EQ(readFile(outsideFile()), kOutside) << "nothing outside the device changes";
            std::set<std::string> now = entries();
            now.erase("case.dat");
            EXPECT_EQ(now, before) << "nothing left aside";
            if (test.target == Target::ReadOnly)
                std::filesystem::permissions(host(), std::filesystem::perms::owner_all);
        }
    }
}

TEST_F(Replacement, ReadsSeeWhatWasWrittenWhileTheNameKeepsTheOlderFileUntilTheClose) {
    place(Target::File);
    HANDLE file = CreateFileW(kFile, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD moved = 0;
    ASSERT_TRUE(WriteFile(file, "replaced", 8, &moved, nullptr));
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
    char back[16] = {};
    EXPECT_TRUE(ReadFile(file, back, sizeof back, &moved, nullptr));
    EXPECT_EQ(std::string(back, moved), "replaced");
    EXPECT_EQ(GetFileSize(file, nullptr), 8u);
    EXPECT_EQ(seen(), kOlder) << "on the host, until the close";

    // For the device the name is the file being written: it exists, is open and cannot go.
    HANDLE reader = CreateFileW(u"\\PROGRAM FILES\\vornik\\CASE.DAT", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(ReadFile(reader, back, sizeof back, &moved, nullptr));
    EXPECT_EQ(std::string(back, moved), "replaced");
    EXPECT_EQ(CreateFileW(kFile, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << "its opening shares no writing";
    EXPECT_EQ(CreateFileW(kFile, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_FALSE(DeleteFileW(kFile));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(CreateDirectoryW(kFile, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(GetFileAttributesW(kFile), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));

    // The last of its openings to close puts it in place.
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(seen(), kOlder) << "the reader still has it open";
    EXPECT_TRUE(CloseHandle(reader));
    EXPECT_EQ(seen(), "replaced");
    EXPECT_EQ(entries(), std::set<std::string>{"case.dat"});
}

TEST_F(Replacement, ANewFileBeingWrittenExistsForTheDeviceOnly) {
    place(Target::Missing);
    HANDLE file = CreateFileW(kFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileAttributesW(kFile), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(CreateFileW(kFile, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(seen(), "(missing)");
    CloseHandle(file);
    EXPECT_EQ(seen(), "");
}

TEST_F(Replacement, ATargetThatOthersHaveOpenIsEmptiedInPlaceSoThatTheySeeIt) {
    place(Target::File);
    constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE reader = CreateFileW(kFile, GENERIC_READ, shareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    HANDLE writer = CreateFileW(kFile, GENERIC_WRITE, shareAll, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    DWORD moved = 0;
    ASSERT_TRUE(WriteFile(writer, "in", 2, &moved, nullptr));
    char back[8] = {};
    EXPECT_TRUE(ReadFile(reader, back, sizeof back, &moved, nullptr));
    EXPECT_EQ(std::string(back, moved), "in");
    CloseHandle(writer);
    CloseHandle(reader);
    EXPECT_EQ(seen(), "in");
}

TEST_F(Replacement, TheReplacedFileKeepsItsPermissionsAndItsHostName) {
    writeFile(device / (std::string(kFolder) + "/Mixed.Case"), kOlder);
    std::filesystem::permissions(device / (std::string(kFolder) + "/Mixed.Case"), std::filesystem::perms(0640));
    HANDLE file = CreateFileW(u"\\program files\\vornik\\MIXED.CASE", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                              nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_EQ(entries(), std::set<std::string>{"Mixed.Case"});
    struct stat status {};
    ASSERT_EQ(::stat((device / (std::string(kFolder) + "/Mixed.Case")).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(status.st_size, 0);
}

TEST_F(Replacement, TheLayersOwnNamesAreRefusedToTheDevice) {
    writeFile(device / ".vornik-lock", "");
    for (const char16_t* name : {u"\\.vornik-lock", u"\\Program Files\\Vornik\\.vornik-new-case.dat",
                                 u"\\.VORNIK-anything", u"\\.vornik-folder\\file.dat"}) {
        SCOPED_TRACE(ppc::toUtf8(name));
        EXPECT_EQ(CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        EXPECT_FALSE(DeleteFileW(name));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        EXPECT_EQ(GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        EXPECT_FALSE(CreateDirectoryW(name, nullptr));
    }
    EXPECT_TRUE(std::filesystem::exists(device / ".vornik-lock"));
    EXPECT_FALSE(std::filesystem::exists(device / ".VORNIK-anything"));
}

TEST_F(Replacement, WhatAKilledRunLeftAsideIsReplacedEvenALink) {
    place(Target::File);
    // Left by a run killed during its save, and a link planted there: neither is written through.
    writeFile(device / (std::string(kFolder) + "/.vornik-new-case.dat"), "half");
    HANDLE file = CreateFileW(kFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD moved = 0;
    ASSERT_TRUE(WriteFile(file, "whole", 5, &moved, nullptr));
    CloseHandle(file);
    EXPECT_EQ(seen(), "whole");

    std::filesystem::create_symlink(outsideFile(), device / (std::string(kFolder) + "/.vornik-new-case.dat"));
    file = CreateFileW(kFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(WriteFile(file, "again", 5, &moved, nullptr));
    CloseHandle(file);
    EXPECT_EQ(seen(), "again");
    EXPECT_EQ(readFile(outsideFile()), kOutside);
    EXPECT_EQ(entries(), std::set<std::string>{"case.dat"});
}

// Something that is no file of ours at the aside name (a folder, a pipe) never stops a save: the
// file goes aside under a fresh name, said once, and what stood there stays. What killed runs left
// under fresh names goes.
TEST_F(Replacement, AnAsideNameTakenByAFolderOrAPipeSendsTheFileToAFreshName) {
    const std::filesystem::path aside = device / (std::string(kFolder) + "/.vornik-new-case.dat");
    const struct {
        const char* what;
        std::function<void()> place;
        std::filesystem::file_type stays;
    } cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(aside); }, std::filesystem::file_type::directory},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(aside.c_str(), 0600), 0); }, std::filesystem::file_type::fifo},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        place(Target::File);
        test.place();
        writeFile(device / (std::string(kFolder) + "/.vornik-new~Ab12Cd~case.dat"), "left by a killed run");
        ppc::forgetAsideNamesSaid();
        testing::internal::CaptureStderr();
        for (const std::string text : {"first", "second"}) {
            HANDLE file = CreateFileW(kFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
            DWORD moved = 0;
            ASSERT_TRUE(WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &moved, nullptr));
            EXPECT_TRUE(CloseHandle(file));
            EXPECT_EQ(seen(), text);
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("\"" + aside.string() + "\" is " + test.what), std::string::npos) << said;
        EXPECT_EQ(std::filesystem::symlink_status(aside).type(), test.stays);
        EXPECT_EQ(entries(), (std::set<std::string>{"case.dat", ".vornik-new-case.dat"}));
        std::filesystem::remove(aside);
    }
}

TEST_F(Replacement, ALinkPutAtTheNameBeforeTheCloseIsNotReplaced) {
    place(Target::File);
    HANDLE file = CreateFileW(kFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD moved = 0;
    ASSERT_TRUE(WriteFile(file, "new", 3, &moved, nullptr));
    std::filesystem::remove(host());
    std::filesystem::create_symlink(outsideFile(), host());
    SetLastError(0);
    EXPECT_FALSE(CloseHandle(file)) << "the file could not be put in place: the close says so";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(seen(), "(link)");
    EXPECT_EQ(readFile(outsideFile()), kOutside);
    EXPECT_EQ(entries(), std::set<std::string>{"case.dat"});
}

TEST_F(Replacement, AFolderOfThePathThatIsALinkIsNotFollowedOutOfTheRoot) {
    std::filesystem::create_directory(device.outside() / "elsewhere");
    writeFile(device.outside() / "elsewhere/case.dat", kOutside);
    std::filesystem::create_directory_symlink(device.outside() / "elsewhere", device / "Linked");
    for (const DWORD disposition : {CREATE_ALWAYS, OPEN_EXISTING, OPEN_ALWAYS, CREATE_NEW}) {
        EXPECT_EQ(CreateFileW(u"\\Linked\\case.dat", GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr),
                  INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    EXPECT_FALSE(DeleteFileW(u"\\linked\\case.dat"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(CreateDirectoryW(u"\\Linked\\Inner", nullptr));
    EXPECT_EQ(GetFileAttributesW(u"\\Linked\\case.dat"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(readFile(device.outside() / "elsewhere/case.dat"), kOutside);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(device.outside() / "elsewhere"), {}), 1);
}

}  // namespace
