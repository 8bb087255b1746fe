// CreateFileW and the calls on an open file: reading, writing, the file pointer and the size.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string_view>

#include <windows.h>

#include "core/handle_table.h"
#include "device_path.h"
#include "failure.h"
#include "fault_point.h"
#include "host_errors.h"
#include "open_file.h"

namespace {

using ppc::kernel::failWith;
using ppc::kernel::OpenFile;

constexpr DWORD kGenericAll = 0x10000000;

// What the host must be asked for, given what the device was asked.
int hostAccessFlags(DWORD access) {
    const bool read = (access & GENERIC_READ) != 0;
    const bool write = (access & GENERIC_WRITE) != 0;
    if (read && write) return O_RDWR;
    return write ? O_WRONLY : O_RDONLY;
}

bool createsMissingFile(DWORD disposition) {
    return disposition == CREATE_NEW || disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
}

// The checks both transfers make, in the device's order; null, with the error set, when the call
// must fail. The count moved is 0 until something moves.
OpenFile* transferTarget(std::string_view callName, HANDLE file, const void* buffer, DWORD count, LPDWORD moved,
                         LPOVERLAPPED overlapped, bool writing) {
    if (moved) *moved = 0;
    if (ppc::kernel::failNow(callName)) return nullptr;
    OpenFile* open = ppc::kernel::openFileOf(file);
    if (!open) return nullptr;
    // The device has no overlapped input and output.
    if (overlapped || (!buffer && count != 0)) return failWith<OpenFile*>(ERROR_INVALID_PARAMETER, nullptr);
    if (!(writing ? open->canWrite() : open->canRead())) return failWith<OpenFile*>(ERROR_ACCESS_DENIED, nullptr);
    return open;
}

// Calls `move(offset, count)` until `count` bytes have moved or it moves none; false on a host
// failure, errno saying which. `done` is what moved either way.
template <class Move>
bool transferAll(DWORD count, DWORD* done, Move move) {
    while (*done < count) {
        const ssize_t moved = move(*done, count - *done);
        if (moved < 0 && errno == EINTR) continue;
        if (moved < 0) return false;
        if (moved == 0) return true;
        *done += static_cast<DWORD>(moved);
    }
    return true;
}

}  // namespace

HANDLE WINAPI CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                          LPSECURITY_ATTRIBUTES /*securityAttributes*/, DWORD creationDisposition,
                          DWORD flagsAndAttributes, HANDLE /*templateFile*/) {
    if (ppc::kernel::failNow("CreateFileW")) return INVALID_HANDLE_VALUE;
    if (desiredAccess & kGenericAll) desiredAccess |= GENERIC_READ | GENERIC_WRITE;
    if (shareMode & ~static_cast<DWORD>(FILE_SHARE_READ | FILE_SHARE_WRITE) ||
        creationDisposition < CREATE_NEW || creationDisposition > TRUNCATE_EXISTING ||
        (creationDisposition == TRUNCATE_EXISTING && !(desiredAccess & GENERIC_WRITE))) {
        return failWith(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    }
    ppc::kernel::ResolvedPath path;
    DWORD error = 0;
    if (!ppc::kernel::resolveDevicePath(fileName, &path, &error)) return failWith(error, INVALID_HANDLE_VALUE);
    if (path.isRoot) return failWith(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);

    // The device's store holds only files and folders: a pipe or a device placed in the root
    // (or reached through a link) must neither block the opening nor be read as a file.
    const int accessFlags = hostAccessFlags(desiredAccess) | O_CLOEXEC | O_NONBLOCK;
    const mode_t mode = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    bool created = false;
    int descriptor = -1;
    if (creationDisposition == CREATE_NEW) {
        descriptor = ::open(path.host.c_str(), accessFlags | O_CREAT | O_EXCL, mode);
        if (descriptor < 0 && errno == EEXIST) return failWith(ERROR_FILE_EXISTS, INVALID_HANDLE_VALUE);
        created = descriptor >= 0;
    } else {
        descriptor = ::open(path.host.c_str(), accessFlags);
        if (descriptor < 0 && errno == ENOENT && createsMissingFile(creationDisposition)) {
            descriptor = ::open(path.host.c_str(), accessFlags | O_CREAT | O_EXCL, mode);
            created = descriptor >= 0;
        }
    }
    if (descriptor < 0) return failWith(ppc::kernel::errorForPath(errno, path), INVALID_HANDLE_VALUE);

    const bool empties = creationDisposition == CREATE_ALWAYS || creationDisposition == TRUNCATE_EXISTING;
    struct stat status {};
    // Only regular files are files; a read-only file refuses changes even to a host user who could
    // make them.
    const bool changes = (desiredAccess & GENERIC_WRITE) || empties;
    const bool refused = ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
                         (!created && changes && !(status.st_mode & S_IWUSR));
    if (refused) {
        ::close(descriptor);
        return failWith(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    }
    // Checked before anything is emptied: a refused opening leaves the file as it was.
    if (!OpenFile::sharingAllows(status.st_dev, status.st_ino, desiredAccess, shareMode)) {
        ::close(descriptor);
        return failWith(ERROR_SHARING_VIOLATION, INVALID_HANDLE_VALUE);
    }
    // Emptying is the disposition's doing, so a handle without write access empties too.
    const auto empty = [&] {
        return (desiredAccess & GENERIC_WRITE) ? ::ftruncate(descriptor, 0) : ::truncate(path.host.c_str(), 0);
    };
    if (!created && empties && empty() != 0) {
        error = ppc::kernel::errorFromErrno(errno);
        ::close(descriptor);
        return failWith(error, INVALID_HANDLE_VALUE);
    }
    auto open = std::make_unique<OpenFile>(descriptor, desiredAccess, shareMode, status.st_dev, status.st_ino);
    HANDLE handle = ppc::handles().insert(ppc::ObjectKind::File, std::move(open));
    if (!handle) return failWith(ERROR_TOO_MANY_OPEN_FILES, INVALID_HANDLE_VALUE);
    const bool reportsExisting = creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS;
    SetLastError(!created && reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped) {
    OpenFile* open = transferTarget("ReadFile", file, buffer, bytesToRead, bytesRead, overlapped, false);
    if (!open) return FALSE;
    auto* bytes = static_cast<unsigned char*>(buffer);
    DWORD done = 0;
    const bool moved = transferAll(bytesToRead, &done, [&](DWORD offset, DWORD count) {
        return ::read(open->descriptor(), bytes + offset, count);
    });
    if (bytesRead) *bytesRead = done;
    // The end of the file makes a short read, not a failure.
    return moved ? TRUE : failWith(ppc::kernel::errorFromErrno(errno, ERROR_READ_FAULT), FALSE);
}

BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                      LPOVERLAPPED overlapped) {
    OpenFile* open = transferTarget("WriteFile", file, buffer, bytesToWrite, bytesWritten, overlapped, true);
    if (!open) return FALSE;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    DWORD done = 0;
    const bool moved = transferAll(bytesToWrite, &done, [&](DWORD offset, DWORD count) {
        return ::write(open->descriptor(), bytes + offset, count);
    });
    if (bytesWritten) *bytesWritten = done;
    if (!moved) return failWith(ppc::kernel::errorFromErrno(errno, ERROR_WRITE_FAULT), FALSE);
    return done == bytesToWrite ? TRUE : failWith(ERROR_WRITE_FAULT, FALSE);
}

DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod) {
    if (ppc::kernel::failNow("SetFilePointer")) return INVALID_SET_FILE_POINTER;
    OpenFile* open = ppc::kernel::openFileOf(file);
    if (!open) return INVALID_SET_FILE_POINTER;
    std::int64_t move = distance;
    if (distanceHigh) {
        const std::uint64_t high = static_cast<std::uint32_t>(*distanceHigh);
        move = static_cast<std::int64_t>((high << 32) | static_cast<std::uint32_t>(distance));
    }
    std::int64_t base = 0;
    if (moveMethod == FILE_CURRENT) {
        base = ::lseek(open->descriptor(), 0, SEEK_CUR);
    } else if (moveMethod == FILE_END) {
        struct stat status {};
        base = ::fstat(open->descriptor(), &status) == 0 ? status.st_size : -1;
    } else if (moveMethod != FILE_BEGIN) {
        return failWith(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    }
    if (base < 0) return failWith(ppc::kernel::errorFromErrno(errno), INVALID_SET_FILE_POINTER);
    std::int64_t target = 0;
    if (__builtin_add_overflow(base, move, &target)) return failWith(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    if (target < 0) return failWith(ERROR_NEGATIVE_SEEK, INVALID_SET_FILE_POINTER);
    // Without the high half the answer is 32 bits, and its all-ones value means a failure.
    if (!distanceHigh && target >= static_cast<std::int64_t>(INVALID_SET_FILE_POINTER))
        return failWith(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
    if (::lseek(open->descriptor(), target, SEEK_SET) < 0)
        return failWith(ppc::kernel::errorFromErrno(errno), INVALID_SET_FILE_POINTER);
    if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<std::uint64_t>(target) >> 32);
    // A valid low half may be all ones; the cleared error tells it from a failure.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(target);
}

DWORD WINAPI GetFileSize(HANDLE file, LPDWORD fileSizeHigh) {
    if (ppc::kernel::failNow("GetFileSize")) return INVALID_FILE_SIZE;
    OpenFile* open = ppc::kernel::openFileOf(file);
    if (!open) return INVALID_FILE_SIZE;
    struct stat status {};
    if (::fstat(open->descriptor(), &status) != 0) return failWith(ppc::kernel::errorFromErrno(errno), INVALID_FILE_SIZE);
    const auto size = S_ISREG(status.st_mode) ? static_cast<std::uint64_t>(status.st_size) : 0;
    if (fileSizeHigh) *fileSizeHigh = static_cast<DWORD>(size >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size);
}
