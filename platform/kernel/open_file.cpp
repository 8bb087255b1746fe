// Openings of files and the sharing check between them, as the device enforces it in a process.
#include "open_file.h"

#include <unistd.h>

#include "case_fold.h"
#include "core/utf.h"
#include "failure.h"

namespace ppc::kernel {

namespace {

OpenFile* firstOpenFile = nullptr;

}  // namespace

OpenFile::OpenFile(int descriptor, DWORD access, DWORD share, dev_t device, ino_t inode,
                   std::shared_ptr<Replacement> replacement)
    : descriptor_(descriptor),
      access_(access),
      share_(share),
      device_(device),
      inode_(inode),
      replacement_(std::move(replacement)) {
    next_ = firstOpenFile;
    if (next_) next_->previous_ = this;
    firstOpenFile = this;
}

OpenFile::~OpenFile() {
    if (previous_) previous_->next_ = next_;
    else firstOpenFile = next_;
    if (next_) next_->previous_ = previous_;
    // A replacement whose last opening goes without CloseHandle is dropped with it.
    replacement_.reset();
    if (descriptor_ >= 0) ::close(descriptor_);
}

void OpenFile::writeFailed() {
    if (replacement_) replacement_->writeFailed();
}

DWORD OpenFile::close() {
    if (!replacement_ || replacement_.use_count() > 1) return ERROR_SUCCESS;
    const DWORD result = replacement_->finish(descriptor_);
    descriptor_ = -1;  // closed by the replacement
    replacement_.reset();
    return result;
}

bool OpenFile::sharingAllows(dev_t device, ino_t inode, DWORD access, DWORD share) {
    for (const OpenFile* open = firstOpenFile; open; open = open->next_) {
        if (open->device_ != device || open->inode_ != inode) continue;
        // Each side must grant what the other one does.
        if ((access & GENERIC_READ) && !(open->share_ & FILE_SHARE_READ)) return false;
        if ((access & GENERIC_WRITE) && !(open->share_ & FILE_SHARE_WRITE)) return false;
        if ((open->access_ & GENERIC_READ) && !(share & FILE_SHARE_READ)) return false;
        if ((open->access_ & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)) return false;
    }
    return true;
}

bool OpenFile::isOpen(dev_t device, ino_t inode) {
    for (const OpenFile* open = firstOpenFile; open; open = open->next_) {
        if (open->device_ == device && open->inode_ == inode) return true;
    }
    return false;
}

std::shared_ptr<Replacement> OpenFile::replacementOf(const std::filesystem::path& host) {
    const std::u16string name = fromUtf8(host.string());
    for (const OpenFile* open = firstOpenFile; open; open = open->next_) {
        if (open->replacement_ && equalsIgnoringCase(fromUtf8(open->replacement_->targetHost().string()), name))
            return open->replacement_;
    }
    return nullptr;
}

OpenFile* openFileOf(HANDLE file, trace::Site site) {
    OpenFile* open = handles().get<OpenFile>(file, ObjectKind::File);
    if (!open) refuseHandle(ERROR_INVALID_HANDLE, file, ObjectKind::File, site);
    return open;
}

}  // namespace ppc::kernel
