// The cache file of fontconfig's answers: one line a request, read strictly, replaced by a rename.
#include "gdi/remembered_fonts.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "core/host_file.h"
#include "gdi/cache_file.h"

namespace ppc::gdi {

namespace {

// A program asks for a handful of faces: anything much larger is not a file of ours.
constexpr std::size_t kLargestFileBytes = 64 * 1024;
constexpr std::size_t kMostEntries = 64;
constexpr std::string_view kHeader = "vornik font files 1\n";
constexpr int kFields = 8;  // bold, italic, index, size, seconds, nanoseconds, family, path

constexpr const char* kCacheFileName = "fonts";

std::string cacheFile(const std::string& folder) {
    return folder + "/" + kCacheFileName;
}

// Whole decimal numbers from `lowest` to `highest`, nothing else.
bool readNumber(std::string_view text, long long lowest, long long highest, long long* number) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), *number);
    return failure == std::errc{} && end == text.data() + text.size() && *number >= lowest && *number <= highest;
}

// Text that fits between the file's separators and can be a face name or a path.
bool plainText(std::string_view text) {
    for (const char character : text) {
        if (static_cast<unsigned char>(character) < 0x20) return false;
    }
    return true;
}

bool split(std::string_view line, std::string_view (&fields)[kFields]) {
    for (int i = 0; i < kFields; ++i) {
        const std::size_t tab = i + 1 < kFields ? line.find('\t') : line.size();
        if (tab == std::string_view::npos) return false;
        fields[i] = line.substr(0, tab);
        line.remove_prefix(i + 1 < kFields ? tab + 1 : tab);
    }
    return true;
}

}  // namespace

void RememberedFonts::read() {
    entries_.clear();
    std::string bytes;
    if (folder_.empty() || readHostFile(cacheFile(folder_).c_str(), kLargestFileBytes, &bytes) != HostFileRead::Read)
        return;
    std::string_view text(bytes);
    if (!text.starts_with(kHeader)) return;
    text.remove_prefix(kHeader.size());
    std::map<FontRequest, Entry> read;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return;
        std::string_view fields[kFields];
        long long bold = 0, italic = 0, index = 0;
        Entry entry;
        if (!split(text.substr(0, end), fields) || !readNumber(fields[0], 0, 1, &bold) ||
            !readNumber(fields[1], 0, 1, &italic) || !readNumber(fields[2], 0, INT32_MAX, &index) ||
            !readNumber(fields[3], 0, INT64_MAX, &entry.stamp.size) ||
            !readNumber(fields[4], INT64_MIN, INT64_MAX, &entry.stamp.seconds) ||
            !readNumber(fields[5], 0, 999'999'999, &entry.stamp.nanoseconds) || !plainText(fields[6]) ||
            !plainText(fields[7]) || !fields[7].starts_with('/')) {
            return;
        }
        entry.file = FontFile{std::string(fields[7]), static_cast<int>(index)};
        const FontRequest request{std::string(fields[6]), bold == 1, italic == 1};
        if (!read.emplace(request, entry).second || read.size() > kMostEntries) return;
        text.remove_prefix(end + 1);
    }
    entries_ = std::move(read);
}

bool RememberedFonts::current(const Entry& entry) {
    FileStamp now;
    return stampOf(entry.file.path, &now) && now == entry.stamp;
}

bool RememberedFonts::find(const FontRequest& request, FontFile* file) const {
    const auto found = entries_.find(request);
    if (found == entries_.end() || !current(found->second)) return false;
    *file = found->second.file;
    return true;
}

bool RememberedFonts::allCurrent() const {
    if (entries_.empty()) return false;
    for (const auto& [request, entry] : entries_) {
        if (!current(entry)) return false;
    }
    return true;
}

bool RememberedFonts::remember(const FontRequest& request, const FontFile* file) {
    Entry entry;
    // What the file could not hold, or could not check again, is not remembered.
    if (!file || !plainText(request.family) || !plainText(file->path) || file->index < 0 ||
        !stampOf(file->path, &entry.stamp)) {
        return entries_.erase(request) > 0;
    }
    entry.file = *file;
    const auto found = entries_.find(request);
    if (found != entries_.end()) {
        if (found->second == entry) return false;
        found->second = entry;
        return true;
    }
    if (entries_.size() >= kMostEntries) return false;
    entries_.emplace(request, entry);
    return true;
}

std::vector<FontRequest> RememberedFonts::requests() const {
    std::vector<FontRequest> requests;
    for (const auto& [request, entry] : entries_) requests.push_back(request);
    return requests;
}

bool RememberedFonts::write() const {
    if (folder_.empty()) return false;
    std::string text(kHeader);
    for (const auto& [request, entry] : entries_) {
        text += std::to_string(request.bold) + '\t' + std::to_string(request.italic) + '\t' +
                std::to_string(entry.file.index) + '\t' + std::to_string(entry.stamp.size) + '\t' +
                std::to_string(entry.stamp.seconds) + '\t' + std::to_string(entry.stamp.nanoseconds) + '\t' +
                request.family + '\t' + entry.file.path + '\n';
    }
    return replaceCacheFile(folder_, kCacheFileName, text);
}

}  // namespace ppc::gdi
