// The files of the layer's cache folder: the stamp of a file they remember, and their replacement.
#pragma once

#include <string>

namespace ppc::gdi {

// What tells a font file from what it was: its size and modification time.
struct FileStamp {
    long long size = 0;
    long long seconds = 0;
    long long nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of an absolute path to a regular file; false for anything else.
bool stampOf(const std::string& path, FileStamp* stamp);

// Replaces `name` in `folder` as every file of the layer is replaced (replaceHostFile), making the
// folder (and the one above) when missing. Without a flush: after a crash the file may be missing
// or empty, which only means asking FreeType or fontconfig once more. False when it cannot.
bool replaceCacheFile(const std::string& folder, const std::string& name, const std::string& bytes);

}  // namespace ppc::gdi
