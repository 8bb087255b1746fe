// A file created anew while an older one keeps its name: written aside, put in its place at the end.
#pragma once

#include <filesystem>
#include <string>

#include <windows.h>

#include "unique_fd.h"

namespace ppc::kernel {

// The aside file's name for a file, in the same folder, among the layer's own names; when
// something that is no file of ours holds it, the aside file takes a fresh name (createAsideFile).
std::string asideName(const std::string& hostName);

// A CREATE_ALWAYS that is not yet in place. Its openings share it; the last one to close puts the
// aside file in place of the target when every write succeeded, and removes it otherwise, so that
// a failed write, a kill or a full disk leaves the older file whole.
class Replacement {
public:
    // `aside` is the name the aside file was created under, in `folder`.
    Replacement(UniqueFd folder, std::string target, std::string aside, std::filesystem::path targetHost)
        : folder_(std::move(folder)),
          target_(std::move(target)),
          aside_(std::move(aside)),
          targetHost_(std::move(targetHost)) {}
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    int folder() const { return folder_.get(); }
    const std::string& aside() const { return aside_; }
    const std::filesystem::path& targetHost() const { return targetHost_; }

    // A write through one of its openings failed: the target must stay as it was.
    void writeFailed() { failed_ = true; }
    // At the last close, the aside file open as `descriptor`, which it closes: after a failed write
    // it is removed (the write already said so); otherwise it is put in place of the target as
    // every file of the layer is (placeAsideFile). ERROR_SUCCESS, or why the file could not be put
    // in place, the aside file removed then too.
    DWORD finish(int descriptor);

private:
    UniqueFd folder_;
    std::string target_;
    std::string aside_;
    std::filesystem::path targetHost_;
    bool failed_ = false;
    bool finished_ = false;
};

}  // namespace ppc::kernel
