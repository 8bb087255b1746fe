// fontconfig's answers kept from one run to the next in the layer's cache folder, each with the size
// and modification time its file had then, so that a start can use them without asking fontconfig.
#pragma once

#include <compare>
#include <map>
#include <string>
#include <vector>

#include "gdi/cache_file.h"

namespace ppc::gdi {

// What a face is looked up by.
struct FontRequest {
    std::string family;  // UTF-8; empty for the default sans face
    bool bold = false;
    bool italic = false;
    auto operator<=>(const FontRequest&) const = default;
};

// A face of a font file, as fontconfig answers.
struct FontFile {
    std::string path;
    int index = 0;
    bool operator==(const FontFile&) const = default;
};

// The file "fonts" of a cache folder. It is outside input: what cannot be read whole and in form
// counts as nothing remembered.
class RememberedFonts {
public:
    RememberedFonts() = default;  // remembers nothing, writes nowhere
    explicit RememberedFonts(std::string folder) : folder_(std::move(folder)) {}

    // Replaces what is remembered with what the file holds.
    void read();
    // The remembered face for a request, when its file is still a regular file of the same size and
    // modification time.
    bool find(const FontRequest& request, FontFile* file) const;
    // True when something is remembered and every remembered file is as it was: a start may then
    // trust all of it.
    bool allCurrent() const;
    // Remembers fontconfig's answer for a request (null: it had none, which is forgotten) with its
    // file's size and time; true when that changes what is remembered.
    bool remember(const FontRequest& request, const FontFile* file);
    std::vector<FontRequest> requests() const;
    // Replaces the file atomically, making the folder (and the one above) when missing; false when
    // it cannot, which costs only the next start's time.
    bool write() const;

private:
    struct Entry {
        FontFile file;
        FileStamp stamp;
        bool operator==(const Entry&) const = default;
    };
    static bool current(const Entry& entry);

    std::string folder_;
    std::map<FontRequest, Entry> entries_;
};

}  // namespace ppc::gdi
