// Face names to font files through fontconfig: "Tahoma" and "MS Sans Serif" become the closest
// installed sans face.
#include <fontconfig/fontconfig.h>
#include <pthread.h>

#include <map>
#include <tuple>

#include "core/side_thread.h"
#include "gdi/font_face.h"
#include "gdi/layer_gdi.h"

namespace ppc::gdi {

namespace {

// fontconfig reads its whole configuration and its caches on first use: milliseconds that a thread
// of its own spends while the display opens, instead of before the first text is drawn. Without
// that thread (it could not be made), the first match loads the configuration itself.
class ConfigurationLoader {
public:
    ~ConfigurationLoader() { wait(); }

    void start() {
        if (started_) return;
        started_ = true;
        running_ = startSideThread(&loader_, load, nullptr);
    }
    // Every call of fontconfig comes after this: the current configuration is then the loaded one.
    void wait() {
        if (running_) pthread_join(loader_, nullptr);
        running_ = false;
    }

private:
    static void* load(void*) {
        FcInit();
        return nullptr;
    }

    bool started_ = false;
    bool running_ = false;
    pthread_t loader_{};
};

ConfigurationLoader& configurationLoader() {
    static ConfigurationLoader loader;
    return loader;
}

struct Match {
    bool found = false;
    std::string file;
    int index = 0;
};

Match lookUp(const std::string& family, bool bold, bool italic) {
    configurationLoader().wait();
    Match match;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return match;
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // The device's faces are rarely installed here: let a sans face come before anything else.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* best = FcFontMatch(nullptr, pattern, &result);
    if (best) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(best, FC_FILE, 0, &file) == FcResultMatch && file) {
            match.found = true;
            match.file = reinterpret_cast<const char*>(file);
            if (FcPatternGetInteger(best, FC_INDEX, 0, &match.index) != FcResultMatch) match.index = 0;
        }
        FcPatternDestroy(best);
    }
    FcPatternDestroy(pattern);
    return match;
}

}  // namespace

void startFontConfiguration() {
    configurationLoader().start();
}

bool matchFontFile(const std::string& family, bool bold, bool italic, std::string* file, int* index) {
    static std::map<std::tuple<std::string, bool, bool>, Match> known;
    const auto key = std::make_tuple(family, bold, italic);
    auto found = known.find(key);
    if (found == known.end()) found = known.emplace(key, lookUp(family, bold, italic)).first;
    if (!found->second.found) return false;
    *file = found->second.file;
    *index = found->second.index;
    return true;
}

}  // namespace ppc::gdi
