// CreateFileW: the five dispositions on the device store, a file created anew written aside.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include <windows.h>

#include "core/handle_table.h"
#include "core/host_file.h"
#include "device_path.h"
#include "failure.h"
#include "fault_point.h"
#include "host_errors.h"
#include "open_file.h"

namespace {

using ppc::kernel::failWith;
using ppc::kernel::OpenFile;
using ppc::kernel::Replacement;
using ppc::kernel::ResolvedPath;
using ppc::kernel::UniqueFd;

constexpr DWORD kGenericAll = 0x10000000;

// What the host must be asked for, given what the device was asked. A file that is emptied is
// opened for writing whatever the handle may do, since the emptying is the disposition's doing.
int hostAccessFlags(DWORD access, bool empties) {
    const bool read = (access & GENERIC_READ) != 0;
    const bool write = (access & GENERIC_WRITE) != 0 || empties;
    if (read && write) return O_RDWR;
    return write ? O_WRONLY : O_RDONLY;
}

bool createsMissingFile(DWORD disposition) {
    return disposition == CREATE_NEW || disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
}

// The device's store holds only files and folders: a pipe or a device must neither block the
// opening nor be read as a file, and a link is never followed. For writing, a pipe is a device
// that is not ready, as the device says of one that nobody reads.
DWORD refusalOf(const struct stat& status, DWORD access) {
    if (S_ISREG(status.st_mode)) return ERROR_SUCCESS;
    if (S_ISFIFO(status.st_mode) && (access & GENERIC_WRITE)) return ERROR_NOT_READY;
    return ERROR_ACCESS_DENIED;
}

// One opening on its way to becoming a handle.
struct Opening {
    UniqueFd descriptor;
    struct stat status {};
    bool existed = false;
    std::shared_ptr<Replacement> replacement;
};

struct Request {
    DWORD access;
    DWORD share;
    DWORD disposition;
    DWORD attributes;
};

// The entry `name` of `folder`, when it exists: a regular file, open without waiting and without
// following a link, that lets this request's access and sharing in.
DWORD openExisting(int folder, const std::string& name, const struct stat& found, const Request& request, bool empties,
                   Opening* opening) {
    if (const DWORD refused = refusalOf(found, request.access)) return refused;
    const int flags = hostAccessFlags(request.access, empties) | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    opening->descriptor = UniqueFd(::openat(folder, name.c_str(), flags));
    if (!opening->descriptor.valid()) return errno == ELOOP ? ERROR_ACCESS_DENIED : ppc::kernel::errorFromErrno(errno);
    opening->existed = true;
    struct stat& status = opening->status;
    if (::fstat(opening->descriptor.get(), &status) != 0) return ppc::kernel::errorFromErrno(errno);
    if (const DWORD refused = refusalOf(status, request.access)) return refused;
    // A read-only file refuses changes even to a host user who could make them.
    const bool changes = (request.access & GENERIC_WRITE) || empties;
    if (changes && !(status.st_mode & S_IWUSR)) return ERROR_ACCESS_DENIED;
    // Checked before anything is emptied: a refused opening leaves the file as it was.
    if (!OpenFile::sharingAllows(status.st_dev, status.st_ino, request.access, request.share))
        return ERROR_SHARING_VIOLATION;
    if (empties && ::ftruncate(opening->descriptor.get(), 0) != 0) return ppc::kernel::errorFromErrno(errno);
    return ERROR_SUCCESS;
}

// A new file `name` in `folder`, made now and only if nothing has the name.
DWORD createNew(int folder, const std::string& name, const Request& request, mode_t mode, Opening* opening) {
    const int flags = hostAccessFlags(request.access, false) | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    opening->descriptor = UniqueFd(::openat(folder, name.c_str(), flags, mode));
    if (!opening->descriptor.valid()) return ppc::kernel::errorFromErrno(errno);
    if (::fstat(opening->descriptor.get(), &opening->status) != 0) return ppc::kernel::errorFromErrno(errno);
    return ERROR_SUCCESS;
}

// CREATE_ALWAYS: the target checked as an opening of it would be, then a new file written aside
// that takes the target's name when it is closed. A target that other handles have open is emptied
// in place instead, so that they see the change as they would on the device.
DWORD replace(const ResolvedPath& path, const Request& request, Opening* opening) {
    const int folder = path.folder.get();
    struct stat found {};
    mode_t mode = (request.attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    if (ppc::kernel::entryStatus(folder, path.name, &found)) {
        if (const DWORD refused = refusalOf(found, request.access)) return refused;
        if (!(found.st_mode & S_IWUSR)) return ERROR_ACCESS_DENIED;
        if (!OpenFile::sharingAllows(found.st_dev, found.st_ino, request.access, request.share))
            return ERROR_SHARING_VIOLATION;
        if (OpenFile::isOpen(found.st_dev, found.st_ino))
            return openExisting(folder, path.name, found, request, true, opening);
        opening->existed = true;
        mode = found.st_mode & 0777;
    } else if (errno != ENOENT) {
        return ppc::kernel::errorFromErrno(errno);
    }
    UniqueFd replacementFolder(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!replacementFolder.valid()) return ppc::kernel::errorFromErrno(errno);
    // What a killed run left aside goes now; something else at the aside name (a folder) only
    // sends the file to a fresh one.
    ppc::AsideFile aside = ppc::createAsideFile(folder, path.host.parent_path().string(), path.name,
                                                ppc::kernel::asideName(path.name),
                                                hostAccessFlags(request.access, false), mode);
    if (aside.descriptor < 0) return ppc::kernel::errorFromErrno(errno);
    opening->descriptor = UniqueFd(aside.descriptor);
    if (::fstat(opening->descriptor.get(), &opening->status) != 0) {
        ::unlinkat(folder, aside.name.c_str(), 0);
        return ppc::kernel::errorFromErrno(errno);
    }
    // The older file's permissions go on; a new one's are the umask's.
    if (opening->existed) ::fchmod(opening->descriptor.get(), mode);
    opening->replacement = std::make_shared<Replacement>(std::move(replacementFolder), path.name, std::move(aside.name),
                                                         path.host);
    return ERROR_SUCCESS;
}

// While a file is being replaced its name stands for the aside file: every disposition treats
// that as the existing file, and an opening of it joins the replacement.
DWORD openBeingReplaced(std::shared_ptr<Replacement> replacement, const Request& request, Opening* opening) {
    if (request.disposition == CREATE_NEW) return ERROR_FILE_EXISTS;
    struct stat found {};
    if (!ppc::kernel::entryStatus(replacement->folder(), replacement->aside(), &found))
        return ppc::kernel::errorFromErrno(errno);
    const bool empties = request.disposition == CREATE_ALWAYS || request.disposition == TRUNCATE_EXISTING;
    const DWORD result = openExisting(replacement->folder(), replacement->aside(), found, request, empties, opening);
    if (result == ERROR_SUCCESS) opening->replacement = std::move(replacement);
    return result;
}

DWORD openFor(const ResolvedPath& path, const Request& request, Opening* opening) {
    if (!path.folder.valid()) return path.folderError;
    if (auto replacement = OpenFile::replacementOf(path.host))
        return openBeingReplaced(std::move(replacement), request, opening);
    if (request.disposition == CREATE_ALWAYS) return replace(path, request, opening);
    struct stat found {};
    if (ppc::kernel::entryStatus(path.folder.get(), path.name, &found)) {
        if (request.disposition == CREATE_NEW) return ERROR_FILE_EXISTS;
        return openExisting(path.folder.get(), path.name, found, request, request.disposition == TRUNCATE_EXISTING,
                            opening);
    }
    if (errno != ENOENT || !createsMissingFile(request.disposition)) return ppc::kernel::errorForPath(errno, path);
    const mode_t mode = (request.attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    const DWORD created = createNew(path.folder.get(), path.name, request, mode, opening);
    return created == ERROR_ALREADY_EXISTS ? ERROR_FILE_EXISTS : created;
}

}  // namespace

HANDLE WINAPI CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                          LPSECURITY_ATTRIBUTES /*securityAttributes*/, DWORD creationDisposition,
                          DWORD flagsAndAttributes, HANDLE /*templateFile*/) {
    if (ppc::kernel::failNow("CreateFileW")) return INVALID_HANDLE_VALUE;
    if (desiredAccess & kGenericAll) desiredAccess |= GENERIC_READ | GENERIC_WRITE;
    if (shareMode & ~static_cast<DWORD>(FILE_SHARE_READ | FILE_SHARE_WRITE) || creationDisposition < CREATE_NEW ||
        creationDisposition > TRUNCATE_EXISTING ||
        (creationDisposition == TRUNCATE_EXISTING && !(desiredAccess & GENERIC_WRITE))) {
        return failWith(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    }
    ResolvedPath path;
    DWORD error = 0;
    if (!ppc::kernel::resolveDevicePath(fileName, &path, &error)) return failWith(error, INVALID_HANDLE_VALUE);
    if (path.isRoot) return failWith(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);

    const Request request{desiredAccess, shareMode, creationDisposition, flagsAndAttributes};
    Opening opening;
    error = openFor(path, request, &opening);
    if (error != ERROR_SUCCESS) return failWith(error, INVALID_HANDLE_VALUE);
    auto open = std::make_unique<OpenFile>(opening.descriptor.release(), desiredAccess, shareMode,
                                           opening.status.st_dev, opening.status.st_ino,
                                           std::move(opening.replacement));
    HANDLE handle = ppc::handles().insert(ppc::ObjectKind::File, std::move(open));
    if (!handle) return failWith(ERROR_TOO_MANY_OPEN_FILES, INVALID_HANDLE_VALUE);
    const bool reportsExisting = creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS;
    SetLastError(opening.existed && reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}
