// The calls on names rather than open files: deleting, making folders, reading attributes.
#include <fcntl.h>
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
    if (!path.folder.valid()) return failWith(path.folderError, FALSE);
    // The device has no deletion share: a file cannot go while a handle has it open, nor while it
    // is being replaced.
    if (ppc::kernel::OpenFile::replacementOf(path.host)) return failWith(ERROR_SHARING_VIOLATION, FALSE);
    struct stat status {};
    if (!ppc::kernel::entryStatus(path.folder.get(), path.name, &status))
        return failWith(ppc::kernel::errorForPath(errno, path), FALSE);
    // Only the device's own files go: not a folder, a read-only file, nor a link or a pipe.
    if (!S_ISREG(status.st_mode) || !(status.st_mode & S_IWUSR)) return failWith(ERROR_ACCESS_DENIED, FALSE);
    if (ppc::kernel::OpenFile::isOpen(status.st_dev, status.st_ino)) return failWith(ERROR_SHARING_VIOLATION, FALSE);
    if (::unlinkat(path.folder.get(), path.name.c_str(), 0) != 0)
        return failWith(ppc::kernel::errorForPath(errno, path), FALSE);
    return TRUE;
}

BOOL WINAPI CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES /*securityAttributes*/) {
    if (ppc::kernel::failNow("CreateDirectoryW")) return FALSE;
    ppc::kernel::ResolvedPath path;
    DWORD error = 0;
    if (!ppc::kernel::resolveDevicePath(pathName, &path, &error)) return failWith(error, FALSE);
    if (path.isRoot || ppc::kernel::OpenFile::replacementOf(path.host)) return failWith(ERROR_ALREADY_EXISTS, FALSE);
    if (!path.folder.valid()) return failWith(path.folderError, FALSE);
    if (::mkdirat(path.folder.get(), path.name.c_str(), 0777) != 0) {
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
    if (!path.folder.valid()) return failWith(path.folderError, INVALID_FILE_ATTRIBUTES);
    if (path.isRoot) return FILE_ATTRIBUTE_DIRECTORY;
    int folder = path.folder.get();
    std::string name = path.name;
    // A file being replaced is, for the device, the one being written.
    if (const auto replacement = ppc::kernel::OpenFile::replacementOf(path.host)) {
        folder = replacement->folder();
        name = replacement->aside();
    }
    struct stat status {};
    if (!ppc::kernel::entryStatus(folder, name, &status))
        return failWith(ppc::kernel::errorForPath(errno, path), INVALID_FILE_ATTRIBUTES);
    if (S_ISDIR(status.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
    // A link, a pipe or a device is none of the device's files.
    if (!S_ISREG(status.st_mode)) return failWith(ERROR_ACCESS_DENIED, INVALID_FILE_ATTRIBUTES);
    return (status.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}
