// user.reg on the host: reading it once, setting a damaged one aside, replacing it atomically.
#include "hive_store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "core/host_file.h"
#include "core/runtime.h"
#include "core/standard_error.h"
#include "hive_text.h"
#include "kernel/failure.h"
#include "kernel/fault_point.h"
#include "registry/run_state.h"

namespace ppc::registry {

namespace {

std::optional<LoadedHive>& loaded() {
    return areaState<RunState>().hive;
}

std::filesystem::path hiveFile(const std::filesystem::path& root) {
    return root / "user.reg";
}

LONG writeFailure(int hostError) {
    return hostError == ENOSPC || hostError == EDQUOT || hostError == EFBIG ? ERROR_DISK_FULL : ERROR_CANTWRITE;
}

// What reading user.reg found.
enum class HiveFile { Read, Missing, TooLarge, NotAFile };

// The whole file; false with the device's code when it cannot be read. A link, a pipe or a device
// in its place is neither followed nor waited on: it is no hive.
bool readHiveFile(const std::filesystem::path& file, std::string* bytes, HiveFile* found, LONG* error) {
    int hostError = 0;
    switch (readHostFile(file.c_str(), kMaxHiveBytes, bytes, &hostError, Links::Refuse)) {
        case HostFileRead::Read: *found = HiveFile::Read; return true;
        case HostFileRead::Missing: *found = HiveFile::Missing; return true;
        case HostFileRead::TooLarge: *found = HiveFile::TooLarge; return true;
        case HostFileRead::NotAFile: *found = HiveFile::NotAFile; return true;
        case HostFileRead::Failed: break;
    }
    *error = hostError == EACCES ? ERROR_ACCESS_DENIED : ERROR_CANTREAD;
    return false;
}

void setAside(const std::filesystem::path& file, const std::string& why) {
    std::filesystem::path bad = file;
    bad += ".bad";
    const std::string cannot = "vornik: " + file.string() + " cannot be read (" + why + ")";
    if (::rename(file.c_str(), bad.c_str()) == 0) {
        sayOnStandardError(cannot + "; it is set aside as " + bad.string() + " and the registry starts empty");
    } else {
        sayOnStandardError(cannot + " nor set aside (" + std::strerror(errno) + "); the registry starts empty");
    }
}

// The steps of an atomic replacement; on failure the temporary file is gone and user.reg intact.
LONG replaceHiveFile(const std::filesystem::path& root, const std::string& text, const trace::Site& site) {
    if (kernel::failNow("HiveWrite")) return static_cast<LONG>(GetLastError());
    HostReplacement how;
    how.preferredAside = "user.reg.tmp";
    how.mayRename = [] { return !kernel::failNow("HiveRename"); };
    int hostError = 0;
    switch (replaceHostFile(root.string(), "user.reg", text, how, &hostError)) {
        case HostReplaced::Done: return ERROR_SUCCESS;
        case HostReplaced::Stopped: return static_cast<LONG>(GetLastError());
        case HostReplaced::Failed: break;
    }
    const LONG code = writeFailure(hostError);
    if (trace::anyOn()) trace::noteHostReason(code, std::strerror(hostError));
    return kernel::refusal(code, "user.reg cannot be written", site);
}

bool storeUsable() {
    return runtime().deviceUsable && !runtime().deviceRoot.empty();
}

}  // namespace

const Key* currentHive(LONG* error, trace::Site site) {
    if (!storeUsable()) {
        *error = kernel::refusal(ERROR_ACCESS_DENIED, "the device folder cannot be used", site);
        return nullptr;
    }
    const std::filesystem::path& root = runtime().deviceRoot;
    std::optional<LoadedHive>& state = loaded();
    if (state && state->root == root) return &state->hive;

    const std::filesystem::path file = hiveFile(root);
    std::string bytes;
    HiveFile found = HiveFile::Read;
    if (!readHiveFile(file, &bytes, &found, error)) {
        kernel::refusal(*error, "user.reg cannot be read", site);
        return nullptr;
    }
    Key hive;
    std::string problem;
    if (found == HiveFile::TooLarge) setAside(file, "it is larger than a registry can be");
    else if (found == HiveFile::NotAFile) setAside(file, "it is not a regular file");
    else if (!parseHive(bytes, &hive, &problem)) setAside(file, problem);
    state = LoadedHive{root, std::move(hive)};
    return &state->hive;
}

LONG commitHive(Key next, trace::Site site) {
    if (!storeUsable()) return ERROR_ACCESS_DENIED;
    const std::filesystem::path& root = runtime().deviceRoot;
    const std::string text = writeHive(next);
    // A hive the next start would refuse to read is never written: the change is refused instead.
    if (text.size() > kMaxHiveBytes)
        return kernel::refusal(ERROR_NOT_ENOUGH_MEMORY, "user.reg would grow too large", site);
    const LONG result = replaceHiveFile(root, text, site);
    if (result != ERROR_SUCCESS) return result;
    loaded() = LoadedHive{root, std::move(next)};
    return ERROR_SUCCESS;
}

}  // namespace ppc::registry
