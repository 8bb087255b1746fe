// Device paths resolved inside the device root, with what the file calls need to name a failure.
#pragma once

#include <filesystem>

#include <windows.h>

namespace ppc::kernel {

struct ResolvedPath {
    std::filesystem::path host;
    bool isRoot = false;        // the path names the root itself ("\")
    bool parentExists = false;  // the folder that holds the last component exists
};

// The checks of hostPath, then each existing component matched case-insensitively; the first
// missing one and those after it are taken as written.
bool resolveDevicePath(LPCWSTR devicePath, ResolvedPath* result, DWORD* error);

// The device's code for a host failure on `path`: a missing entry is ERROR_FILE_NOT_FOUND when its
// folder exists and ERROR_PATH_NOT_FOUND when it does not.
DWORD errorForPath(int hostError, const ResolvedPath& path);

}  // namespace ppc::kernel
