// The calls on names rather than open files: deleting, making folders, reading attributes.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <windows.h>

#include "device_path.h"
#include "failure.h"
#include "fault_point.h"
#include "host_errors.h"
#include "open_file.h"

using ppc::kernel::failWith;

BOOL WINAPI DeleteFileW(LPCWSTR fileName) {
    if (ppc::kernel::failNow("DeleteFileW")) return FALSE;
    ppc::kernel::ResolvedPath path;
    DWORD error = 0;
    if (!ppc::kernel::resolveDevicePath(fileName, &path, &error)) return failWith(error, FALSE);
    if (path.isRoot) return failWith(ERROR_ACCESS_DENIED, FALSE);
    struct stat status {};
    if (::lstat(path.host.c_str(), &status) != 0) return failWith(ppc::kernel::errorForPath(errno, path), FALSE);
    if (S_ISDIR(status.st_mode) || !(status.st_mode & S_IWUSR)) return failWith(ERROR_ACCESS_DENIED, FALSE);
    // The device has no deletion share: a file cannot go while a handle has it open.
    struct stat target {};
    if (::stat(path.host.c_str(), &target) == 0 && ppc::kernel::OpenFile::isOpen(target.st_dev, target.st_ino))
        return failWith(ERROR_SHARING_VIOLATION, FALSE);
    if (::unlink(path.host.c_str()) != 0) return failWith(ppc::kernel::errorForPath(errno, path), FALSE);
    return TRUE;
}

BOOL WINAPI CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES /*securityAttributes*/) {
    if (ppc::kernel::failNow("CreateDirectoryW")) return FALSE;
    ppc::kernel::ResolvedPath path;
    DWORD error = 0;
    if (!ppc::kernel::resolveDevicePath(pathName, &path, &error)) return failWith(error, FALSE);
    if (path.isRoot) return failWith(ERROR_ALREADY_EXISTS, FALSE);
    if (::mkdir(path.host.c_str(), 0777) != 0) {
        // A missing parent is a missing path, whatever the last component is.
        error = errno == ENOENT ? ERROR_PATH_NOT_FOUND : ppc::kernel::errorFromErrno(errno);
        return failWith(error, FALSE);
    }
    return TRUE;
}

DWORD WINAPI GetFileAttributesW(LPCWSTR fileName) {
    if (ppc::kernel::failNow("GetFileAttributesW")) return INVALID_FILE_ATTRIBUTES;
    ppc::kernel::ResolvedPath path;
    DWORD error = 0;
    if (!ppc::kernel::resolveDevicePath(fileName, &path, &error)) return failWith(error, INVALID_FILE_ATTRIBUTES);
    struct stat status {};
    if (::stat(path.host.c_str(), &status) != 0)
        return failWith(ppc::kernel::errorForPath(errno, path), INVALID_FILE_ATTRIBUTES);
    if (S_ISDIR(status.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
    return (status.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}
