// Refused calls on the trace channel: one line each with VORNIK_TRACE on, nothing with it off.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <windows.h>

#include "core/faults.h"
#include "core/handle_table.h"
#include "core/trace.h"
#include "platform/kernel/device_root.h"

namespace {

using testing_support::DeviceRoot;
using testing_support::writeFile;

struct BrushStandIn : ppc::Object {};

struct RefusalCase {
    const char* what;
    // Makes one refused call, given "\f.dat" open in `file`; answers the handle of a closed file.
    std::function<void(HANDLE file, HANDLE closed)> call;
    DWORD code;
    std::string line;
};

TEST(RefusalTrace, EachRefusedCallIsOneLineWithTheTraceOnAndNothingWithItOff) {
    char buffer[4];
    DWORD count = 0;
    HANDLE brush = nullptr;
    // clang-format off
    const RefusalCase cases[] = {
        {"a closed file's handle", [&](HANDLE, HANDLE closed) { ReadFile(closed, buffer, 1, &count, nullptr); },
         ERROR_INVALID_HANDLE, "vornik: trace kernel: ReadFile: the handle of a file that is gone (6)\n"},
        {"a brush's handle for a file", [&](HANDLE, HANDLE) { GetFileSize(brush, nullptr); },
         ERROR_INVALID_HANDLE, "vornik: trace kernel: GetFileSize: the handle of a brush, not of a file (6)\n"},
        {"no handle at all", [](HANDLE, HANDLE) { CloseHandle(reinterpret_cast<HANDLE>(0x7f0000)); },
         ERROR_INVALID_HANDLE, "vornik: trace kernel: CloseHandle: not a handle the layer gave out (6)\n"},
        {"a parameter, said by the code's own text",
         [](HANDLE file, HANDLE) { SetFilePointer(file, 0, nullptr, 7); },
         ERROR_INVALID_PARAMETER, "vornik: trace kernel: SetFilePointer: one of the parameters is wrong (87)\n"},
        {"the host's own reason",
         [](HANDLE, HANDLE) { CreateDirectoryW(u"\\f.dat", nullptr); },
         ERROR_ALREADY_EXISTS,
         "vornik: trace kernel: CreateDirectoryW: a file that already exists cannot be created "
         "(the host says: File exists) (183)\n"},
        {"a fault on request",
         [](HANDLE file, HANDLE) { ppc::faults::configure("GetFileSize=30"); GetFileSize(file, nullptr); },
         ERROR_READ_FAULT, "vornik: trace kernel: GetFileSize: made to fail by VORNIK_FAIL (30)\n"},
    };
    // clang-format on
    for (const RefusalCase& c : cases) {
        for (const bool traced : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (traced ? ", traced" : ", untraced"));
            DeviceRoot device;
            ASSERT_TRUE(device.prepared()) << device.problem();
            writeFile(device / "f.dat", "abc");
            HANDLE file = CreateFileW(u"\\f.dat", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            HANDLE closed = CreateFileW(u"\\g.dat", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ASSERT_TRUE(file != INVALID_HANDLE_VALUE && CloseHandle(closed));
            brush = ppc::handles().insert(ppc::ObjectKind::Brush, std::make_unique<BrushStandIn>());
            ppc::trace::enable(traced ? ppc::trace::kAllAreas : 0);
            testing::internal::CaptureStderr();
            c.call(file, closed);
            const std::string said = testing::internal::GetCapturedStderr();
            ppc::trace::enable(0);
            EXPECT_EQ(GetLastError(), c.code);
            EXPECT_EQ(said, traced ? c.line : "");
        }
    }
}

// Only the areas named are traced: the kernel's refusals say nothing under "user,gdi".
TEST(RefusalTrace, AnAreaNotNamedSaysNothing) {
    DeviceRoot device;
    ppc::trace::enable(ppc::trace::parseAreas("user,gdi", nullptr));
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetFileSize(reinterpret_cast<HANDLE>(0x7f0000), nullptr), INVALID_FILE_SIZE);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ppc::trace::enable(0);
}

}  // namespace
