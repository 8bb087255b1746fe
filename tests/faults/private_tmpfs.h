// A small tmpfs of the test's own, seen only by the test and the programs it starts: a disk to fill.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace faults_test {

class PrivateTmpfs {
public:
    // Mounts a tmpfs of `bytes` on `folder` (made when missing) in a mount namespace of this
    // process, which its children inherit: as root, or in a user namespace of its own otherwise.
    // Where / is no mount point (a chroot), `folder` is first bound onto itself and made private.
    PrivateTmpfs(const std::filesystem::path& folder, std::size_t bytes);
    ~PrivateTmpfs();
    PrivateTmpfs(const PrivateTmpfs&) = delete;
    PrivateTmpfs& operator=(const PrivateTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    // Why it could not be mounted.
    const std::string& why() const { return why_; }
    // It cannot be had on this system, whoever runs the test: a mount there would be seen
    // outside the test.
    bool unavailableHere() const { return unavailableHere_; }

    // Fills the file system with one file until only `pages` pages are free; false, with why(),
    // when that cannot be done exactly.
    bool fillLeaving(std::size_t pages);
    // Removes that file.
    void makeRoom();
    std::size_t freePages() const;

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    bool boundOnItself_ = false;
    bool unavailableHere_ = false;
    std::string why_;
};

}  // namespace faults_test
