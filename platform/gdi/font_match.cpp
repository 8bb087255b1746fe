// Face names to font files through fontconfig: "Tahoma" and "MS Sans Serif" become the closest
// installed sans face, remembered in the layer's cache folder for the next start.
#include "gdi/font_match.h"

#include "core/side_process.h"
#include "core/side_thread.h"
#include "gdi/font_face.h"
#include "gdi/fontconfig_library.h"
#include "gdi/layer_gdi.h"

namespace ppc::gdi {

namespace {

const fontconfig::Library* g_fontconfig = nullptr;

// fontconfig reads its whole configuration and its caches on first use: milliseconds, spent on the
// side thread, after the first frame or on the one start that needs it.
bool loadConfiguration() {
    if (!g_fontconfig) g_fontconfig = fontconfig::load(nullptr);
    return g_fontconfig && g_fontconfig->Init();
}

// Its configuration and caches let go; loading them again starts over.
void releaseConfiguration() {
    if (g_fontconfig) g_fontconfig->Fini();
}

bool lookUp(const FontRequest& request, FontFile* file) {
    const fontconfig::Library* fc = g_fontconfig;
    if (!fc) return false;
    FcPattern* pattern = fc->PatternCreate();
    if (!pattern) return false;
    if (!request.family.empty())
        fc->PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    // The device's faces are rarely installed here: let a sans face come before anything else.
    fc->PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    fc->PatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc->PatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    fc->PatternAddBool(pattern, FC_SCALABLE, FcTrue);
    fc->ConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc->DefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* best = fc->FontMatch(nullptr, pattern, &result);
    bool found = false;
    if (best) {
        FcChar8* path = nullptr;
        if (fc->PatternGetString(best, FC_FILE, 0, &path) == FcResultMatch && path) {
            found = true;
            file->path = reinterpret_cast<const char*>(path);
            if (fc->PatternGetInteger(best, FC_INDEX, 0, &file->index) != FcResultMatch) file->index = 0;
        }
        fc->PatternDestroy(best);
    }
    fc->PatternDestroy(pattern);
    return found;
}

// The process's, not a run's: its answers are the host's font files (gdi/run_state.h).
FontMatcher& processMatcher() {
    static FontMatcher matcher(fontconfigSource());
    return matcher;
}

}  // namespace

FontSource fontconfigSource() {
    return FontSource{loadConfiguration, lookUp, releaseConfiguration};
}

FontMatcher::~FontMatcher() {
    finish();
}

void FontMatcher::start(const std::string& cacheFolder) {
    if (started_) return;
    started_ = true;
    remembered_ = RememberedFonts(cacheFolder);
    remembered_.read();
    checked_ = remembered_;
    if (remembered_.allCurrent()) return;
    pending_ = true;
    running_ = startSideThread(&thread_, askOnSideThread, this);
}

void FontMatcher::joinSideThread() {
    if (!pending_) return;
    if (running_) pthread_join(thread_, nullptr);
    else askOnSideThread(this);
    running_ = false;
    pending_ = false;
}

void FontMatcher::finish(int milliseconds) {
    joinSideThread();
    if (child_ > 0 && waitForSideProcess(child_, milliseconds)) child_ = 0;
}

bool FontMatcher::prepareHere() {
    if (!prepared_) prepared_ = !source_.prepare || source_.prepare();
    return prepared_;
}

void FontMatcher::askRemembered() {
    if (!prepareHere()) return;
    bool changed = false;
    for (const FontRequest& request : checked_.requests()) {
        if (!asked_.insert(request).second) continue;
        FontFile file;
        const bool found = source_.lookUp(request, &file);
        changed = checked_.remember(request, found ? &file : nullptr) || changed;
    }
    if (changed) checked_.write();
}

void* FontMatcher::askOnSideThread(void* argument) {
    static_cast<FontMatcher*>(argument)->askRemembered();
    return nullptr;
}

void FontMatcher::askInChild(void* argument) {
    static_cast<FontMatcher*>(argument)->askRemembered();
}

void FontMatcher::recheck() {
    if (!started_ || rechecked_) return;
    rechecked_ = true;
    joinSideThread();
    // Never prepared here: the check's memory, and the library itself, stay out of this process.
    if (!prepared_ && !checked_.requests().empty() && startSideProcess(&child_, askInChild, this)) return;
    askRemembered();
    if (prepared_ && source_.release) source_.release();
    prepared_ = false;
}

std::optional<FontFile> FontMatcher::answer(const FontRequest& request) {
    FontFile file;
    if (remembered_.find(request, &file)) return file;
    // Every call of the source on this thread comes after the side thread's.
    joinSideThread();
    if (checked_.find(request, &file)) return file;
    if (!prepareHere()) return std::nullopt;
    const bool found = source_.lookUp(request, &file);
    asked_.insert(request);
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
    rememberGlyphsIn(cacheFolder);
    processMatcher().start(cacheFolder);
}

void recheckFontConfiguration() {
    keepRenderedGlyphs();
    processMatcher().recheck();
}

void finishFontConfiguration() {
    keepRenderedGlyphs();
    processMatcher().finish();
}

bool matchFontFile(const std::string& family, bool bold, bool italic, std::string* file, int* index) {
    FontFile found;
    if (!processMatcher().match(FontRequest{family, bold, italic}, &found)) return false;
    *file = found.path;
    *index = found.index;
    return true;
}

}  // namespace ppc::gdi
