// Walking a folder without following its links, each entry said as what it is.
#include "folder_contents.h"

#include "support/temp_dir.h"

namespace faults_test {

namespace {

// The type comes from the entry itself, not a link's target, so only regular files are opened;
// reading a pipe could block.
std::string describe(const std::filesystem::path& entry) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(entry, error);
    switch (status.type()) {
        case std::filesystem::file_type::regular: return testing_support::readFile(entry);
        case std::filesystem::file_type::directory: return "(folder)";
        case std::filesystem::file_type::symlink:
            return "(link to " + std::filesystem::read_symlink(entry, error).string() + ")";
        case std::filesystem::file_type::fifo: return "(pipe)";
        default: return "(other)";
    }
}

}  // namespace

std::map<std::string, std::string> contentsOf(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code error;
    // A missing folder gives an empty map, just as an empty one does; a link to a folder gives
    // only the entry ".".
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, error))) {
        if (std::filesystem::exists(std::filesystem::symlink_status(folder, error))) files["."] = describe(folder);
        return files;
    }
    // By default the iterator lists linked folders without entering them; with the error code, a
    // failed step ends the loop instead of throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Purely textual: root/a/b under root becomes "a/b", with no link resolved.
        files[it->path().lexically_relative(folder).string()] = describe(it->path());
    }
    return files;
}

}  // namespace faults_test
