// Preparing the device root, choosing it from the environment, and mapping device paths into it.
// Sources: the layer's own: where the device folder is on the host, how it is prepared and how device paths map into
// it.
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include <windows.h>

#include "core/runtime.h"
#include "core/utf.h"
#include "kernel/device_store.h"
#include "platform/kernel/device_root.h"

namespace {

using testing_support::DeviceRoot;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(DeviceStore, PreparingMakesAPrivateRootWithTheProgramsFolder) {
    DeviceRoot device;
    ASSERT_TRUE(device.prepared()) << device.problem();
    struct stat status {};
    ASSERT_EQ(::stat(device.root().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::is_directory(device / "Program Files/Vornik"));
    EXPECT_EQ(ppc::runtime().deviceRoot, device.root());
    EXPECT_TRUE(ppc::runtime().deviceUsable);
    // Again on the same root: nothing to do, still usable.
    std::string problem;
    EXPECT_TRUE(ppc::kernel::prepareDeviceStore(device.root(), &problem));
}

TEST(DeviceStore, AProgramFolderMadeByHandInAnotherCaseIsTheOneUsed) {
    TempDir host;
    std::filesystem::create_directories(host / "device/program files/VORNIK");
    std::string problem;
    ASSERT_TRUE(ppc::kernel::prepareDeviceStore(host / "device", &problem)) << problem;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(host / "device"), {}), 1);
    EXPECT_FALSE(std::filesystem::exists(host / "device/Program Files"));
}

TEST(DeviceStore, AnUnusableRootIsReportedInOneLineAndMarksTheStoreUnusable) {
    struct Case {
        const char* what;
        const char* fileInTheWay;  // below the host folder
        const char* fault;
        const char* root;  // below the host folder
    };
    // clang-format off
    const Case cases[] = {
        {"a file as the root",             "device",                      nullptr,         "device"},
        {"a file as Program Files",        "device/Program Files",        nullptr,         "device"},
        {"a file as the program's folder", "device/Program Files/Vornik", nullptr,         "device"},
        {"the DeviceStore fault",          nullptr,                       "DeviceStore=5", "device"},
    };
    // clang-format on
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TempDir host;
        if (test.fileInTheWay) writeFile(host / test.fileInTheWay, "in the way");
        if (test.fault) {
            ASSERT_TRUE(ppc::faults::configure(test.fault));
        }
        std::string problem;
        EXPECT_FALSE(ppc::kernel::prepareDeviceStore(host / test.root, &problem));
        ppc::faults::clear();
        EXPECT_FALSE(ppc::runtime().deviceUsable);
        EXPECT_EQ(problem.rfind("vornik: the device folder", 0), 0u) << problem;
        EXPECT_NE(problem.find("cannot be used"), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        // Its file calls then fail as on a device whose store is unusable.
        EXPECT_EQ(GetFileAttributesW(u"\\"), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
}

// Sets environment variables for one scope and puts the old values back.
class Environment {
public:
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DeviceStore, TheDefaultRootComesFromTheEnvironment) {
    // clang-format off
    const struct {
        const char* deviceDir;
        const char* dataHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/srv/device", "/data",         "/home/u", "/srv/device"},
        {nullptr,       "/data",         "/home/u", "/data/vornik"},
        {"",            "/data",         "/home/u", "/data/vornik"},
        {nullptr,       nullptr,         "/home/u", "/home/u/.local/share/vornik"},
        {nullptr,       "relative/data", "/home/u", "/home/u/.local/share/vornik"},
    };
    // clang-format on
    for (const auto& test : cases) {
        SCOPED_TRACE(test.expected);
        Environment environment;
        environment.set("VORNIK_DEVICE_DIR", test.deviceDir);
        environment.set("XDG_DATA_HOME", test.dataHome);
        environment.set("HOME", test.home);
        EXPECT_EQ(ppc::kernel::defaultDeviceRoot(), std::filesystem::path(test.expected));
    }
}

TEST(DeviceStore, TheCacheFolderComesFromTheEnvironmentAndNeverFromTheDeviceFolder) {
    // clang-format off
    const struct {
        const char* cacheHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/cache",         "/home/u", "/cache/vornik"},
        {nullptr,          "/home/u", "/home/u/.cache/vornik"},
        {"",               "/home/u", "/home/u/.cache/vornik"},
        {"relative/cache", "/home/u", "/home/u/.cache/vornik"},
    };
    // clang-format on
    for (const auto& test : cases) {
        SCOPED_TRACE(test.expected);
        Environment environment;
        environment.set("VORNIK_DEVICE_DIR", "/srv/device");
        environment.set("XDG_CACHE_HOME", test.cacheHome);
        environment.set("HOME", test.home);
        EXPECT_EQ(ppc::kernel::defaultCacheFolder(), test.expected);
    }
}

TEST(DeviceStore, HostPathMapsInsideTheRootOrSaysWhyNot) {
    DeviceRoot device;
    ASSERT_TRUE(device.prepared()) << device.problem();
    // clang-format off
    const struct {
        const char16_t* devicePath;
        DWORD error;
        const char* hostBelowRoot;
    } cases[] = {
        {u"\\program files\\vornik\\New.Dta", 0,                       "Program Files/Vornik/New.Dta"},
        {u"\\",                               0,                       ""},
        {u"\\a\\..",                          0,                       ""},
        {nullptr,                             ERROR_INVALID_PARAMETER, nullptr},
    };
    // clang-format on
    for (const auto& test : cases) {
        SCOPED_TRACE(test.devicePath ? ppc::toUtf8(test.devicePath) : "null");
        std::filesystem::path host;
        DWORD error = 0;
        const bool mapped = ppc::kernel::hostPath(test.devicePath, &host, &error);
        EXPECT_EQ(mapped, test.hostBelowRoot != nullptr);
        if (!test.hostBelowRoot) {
            EXPECT_EQ(error, test.error);
        } else if (mapped) {
            EXPECT_EQ(host, *test.hostBelowRoot ? device.root() / test.hostBelowRoot : device.root());
        }
    }
}

}  // namespace
