// Face names to font files through fontconfig: "Tahoma" and "MS Sans Serif" become the closest
// installed sans face, remembered in the layer's cache folder for the next start.
#include "gdi/font_match.h"

#include <fontconfig/fontconfig.h>

#include "core/side_thread.h"
#include "gdi/font_face.h"
#include "gdi/layer_gdi.h"

namespace ppc::gdi {

namespace {

// fontconfig reads its whole configuration and its caches on first use: milliseconds that the side
// thread spends instead of the program's.
void loadConfiguration() {
    FcInit();
}

bool lookUp(const FontRequest& request, FontFile* file) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    if (!request.family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    // The device's faces are rarely installed here: let a sans face come before anything else.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* best = FcFontMatch(nullptr, pattern, &result);
    bool found = false;
    if (best) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(best, FC_FILE, 0, &path) == FcResultMatch && path) {
            found = true;
            file->path = reinterpret_cast<const char*>(path);
            if (FcPatternGetInteger(best, FC_INDEX, 0, &file->index) != FcResultMatch) file->index = 0;
        }
        FcPatternDestroy(best);
    }
    FcPatternDestroy(pattern);
    return found;
}

FontMatcher& processMatcher() {
    static FontMatcher matcher(fontconfigSource());
    return matcher;
}

}  // namespace

FontSource fontconfigSource() {
    return FontSource{loadConfiguration, lookUp};
}

void FontMatcher::start(const std::string& cacheFolder) {
    if (started_) return;
    started_ = true;
    remembered_ = RememberedFonts(cacheFolder);
    remembered_.read();
    checked_ = remembered_;
    pending_ = true;
    running_ = startSideThread(&thread_, askAgain, this);
}

void FontMatcher::finish() {
    if (!pending_) return;
    if (running_) pthread_join(thread_, nullptr);
    else askAgain(this);
    running_ = false;
    pending_ = false;
}

void* FontMatcher::askAgain(void* argument) {
    auto* self = static_cast<FontMatcher*>(argument);
    if (self->source_.prepare) self->source_.prepare();
    bool changed = false;
    for (const FontRequest& request : self->checked_.requests()) {
        FontFile file;
        const bool found = self->source_.lookUp(request, &file);
        changed = self->checked_.remember(request, found ? &file : nullptr) || changed;
    }
    if (changed) self->checked_.write();
    return nullptr;
}

std::optional<FontFile> FontMatcher::answer(const FontRequest& request) {
    FontFile file;
    if (remembered_.find(request, &file)) return file;
    // Every call of fontconfig on this thread comes after the side thread's.
    finish();
    if (checked_.find(request, &file)) return file;
    const bool found = source_.lookUp(request, &file);
    if (checked_.remember(request, found ? &file : nullptr)) checked_.write();
    if (!found) return std::nullopt;
    return file;
}

bool FontMatcher::match(const FontRequest& request, FontFile* file) {
    auto known = known_.find(request);
    if (known == known_.end()) known = known_.emplace(request, answer(request)).first;
    if (!known->second) return false;
    *file = *known->second;
    return true;
}

void startFontConfiguration(const std::string& cacheFolder) {
    processMatcher().start(cacheFolder);
}

bool matchFontFile(const std::string& family, bool bold, bool italic, std::string* file, int* index) {
    FontFile found;
    if (!processMatcher().match(FontRequest{family, bold, italic}, &found)) return false;
    *file = found.path;
    *index = found.index;
    return true;
}

}  // namespace ppc::gdi
