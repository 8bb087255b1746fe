// The calls on an open file: reading, writing, the file pointer and the size.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include <windows.h>

#include "core/handle_table.h"
#include "failure.h"
#include "fault_point.h"
#include "host_errors.h"
#include "open_file.h"

namespace {

using ppc::kernel::failWith;
using ppc::kernel::OpenFile;

// The checks both transfers make, in the device's order; null, with the error set, when the call
// must fail. The count moved is 0 until something moves. A write refused here is a failed write
// all the same: a file being replaced through the handle keeps its older content.
OpenFile* transferTarget(ppc::faults::FaultName callName, HANDLE file, const void* buffer, DWORD count, LPDWORD moved,
                         LPOVERLAPPED overlapped, bool writing, ppc::trace::Site site = {}) {
    if (moved) *moved = 0;
    OpenFile* open = ppc::handles().get<OpenFile>(file, ppc::ObjectKind::File);
    const bool onRequest = ppc::kernel::failNow(callName);
    DWORD refused = ERROR_SUCCESS;
    if (onRequest) refused = GetLastError();
    else if (!open) refused = ERROR_INVALID_HANDLE;
    // The device has no overlapped input and output.
    else if (overlapped || (!buffer && count != 0)) refused = ERROR_INVALID_PARAMETER;
    else if (!(writing ? open->canWrite() : open->canRead())) refused = ERROR_ACCESS_DENIED;
    if (!onRequest && refused == ERROR_SUCCESS) return open;
    if (open && writing) open->writeFailed();
    // A fault on request has said so and set its code already.
    if (onRequest) return nullptr;
    if (!open) ppc::kernel::refuseHandle(refused, file, ppc::ObjectKind::File, site);
    else ppc::kernel::refuse(refused, nullptr, site);
    return nullptr;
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

BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped) {
    OpenFile* open = transferTarget("WriteFile", file, buffer, bytesToWrite, bytesWritten, overlapped, true);
    if (!open) return FALSE;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    DWORD done = 0;
    const bool moved = transferAll(bytesToWrite, &done, [&](DWORD offset, DWORD count) {
        return ::write(open->descriptor(), bytes + offset, count);
    });
    if (bytesWritten) *bytesWritten = done;
    if (moved && done == bytesToWrite) return TRUE;
    const DWORD error = moved ? ERROR_WRITE_FAULT : ppc::kernel::errorFromErrno(errno, ERROR_WRITE_FAULT);
    open->writeFailed();
    return failWith(error, FALSE);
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
    if (::fstat(open->descriptor(), &status) != 0)
        return failWith(ppc::kernel::errorFromErrno(errno), INVALID_FILE_SIZE);
    const auto size = S_ISREG(status.st_mode) ? static_cast<std::uint64_t>(status.st_size) : 0;
    if (fileSizeHigh) *fileSizeHigh = static_cast<DWORD>(size >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size);
}
