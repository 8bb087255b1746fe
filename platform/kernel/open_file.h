// The object behind a file handle, and the process's open files as the sharing rules see them.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>

#include <windows.h>

#include "core/handle_table.h"
#include "core/trace.h"
#include "replacement.h"

namespace ppc::kernel {

// One opening of a file: its descriptor, what it may do and what it lets later openings do. It
// closes its descriptor when destroyed, whichever way its handle goes.
class OpenFile final : public Object {
public:
    OpenFile(int descriptor, DWORD access, DWORD share, dev_t device, ino_t inode,
             std::shared_ptr<Replacement> replacement = nullptr);
    ~OpenFile() override;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int descriptor() const { return descriptor_; }
    bool canRead() const { return (access_ & GENERIC_READ) != 0; }
    bool canWrite() const { return (access_ & GENERIC_WRITE) != 0; }

    // A write through this opening failed: a file being replaced keeps its older content.
    void writeFailed();
    // CloseHandle's part: the last opening of a file being replaced puts it in place. What it
    // answers is CloseHandle's error (ERROR_SUCCESS when all went well).
    DWORD close();

    // Whether a new opening of the file (device, inode) asking `access` and granting `share` is
    // compatible with every opening of it that is still alive.
    static bool sharingAllows(dev_t device, ino_t inode, DWORD access, DWORD share);
    static bool isOpen(dev_t device, ino_t inode);
    // The replacement under way of the file at `host` (its name compared as the device compares
    // names), which the name stands for until it is done; null when there is none.
    static std::shared_ptr<Replacement> replacementOf(const std::filesystem::path& host);

private:
    int descriptor_;
    DWORD access_;
    DWORD share_;
    dev_t device_;
    ino_t inode_;
    std::shared_ptr<Replacement> replacement_;
    // The live openings, linked through themselves so that no container outlives them at exit.
    OpenFile* previous_ = nullptr;
    OpenFile* next_ = nullptr;
};

// The opening behind a file handle; null with ERROR_INVALID_HANDLE as the last error otherwise.
OpenFile* openFileOf(HANDLE file, trace::Site site = {});

}  // namespace ppc::kernel
