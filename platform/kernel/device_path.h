// Device paths resolved inside the device root, with what the file calls need to name a failure.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>

#include <windows.h>

#include "unique_fd.h"

namespace ppc::kernel {

// The folders below the root are walked without following a link, so that no call reaches the
// host outside the root through one; the root's own path may hold links (it is the user's choice).
struct ResolvedPath {
    std::filesystem::path host;  // where it is on the host, for identity and messages
    UniqueFd folder;             // the folder that holds the last component (the root for the root)
    DWORD folderError = 0;       // why `folder` could not be had, when it is not valid
    std::string name;            // the last component's host name; empty for the root
    bool isRoot = false;         // the path names the root itself ("\")
    bool parentExists = false;   // the folder that holds the last component exists
};

// The checks of hostPath, then each existing component matched case-insensitively; the first
// missing one and those after it are taken as written. A name the layer keeps for itself
// (isLayerName) is refused with ERROR_ACCESS_DENIED.
bool resolveDevicePath(LPCWSTR devicePath, ResolvedPath* result, DWORD* error);

// The device's code for a host failure on `path`: a missing entry is ERROR_FILE_NOT_FOUND when its
// folder exists and ERROR_PATH_NOT_FOUND when it does not.
DWORD errorForPath(int hostError, const ResolvedPath& path);

// The entry `name` of `folder` as it is, a link not followed; false (errno set) when it is missing.
bool entryStatus(int folder, const std::string& name, struct stat* status);

// The layer's own files in the device folder (the lock, files being replaced) begin with this,
// in any case; the device's file calls never see them.
inline constexpr std::string_view kLayerPrefix = ".vornik-";
bool isLayerName(std::u16string_view component);

// The lock file of one device root, in the root.
inline constexpr char kLockFileName[] = ".vornik-lock";

}  // namespace ppc::kernel
