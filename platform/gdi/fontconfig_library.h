// fontconfig loaded when a face must be matched, so that a start that knows its font files maps none of it.
#pragma once

#include <fontconfig/fontconfig.h>

#include <string>

namespace ppc::gdi::fontconfig {

// Every fontconfig call the layer makes, laid out by hand: clang-format cannot lay out a macro list.
// clang-format off
#define VORNIK_FONTCONFIG_CALLS(CALL)                                                                    \
    CALL(ConfigSubstitute) CALL(DefaultSubstitute) CALL(Fini) CALL(FontMatch) CALL(Init)                 \
    CALL(PatternAddBool) CALL(PatternAddInteger) CALL(PatternAddString) CALL(PatternCreate)              \
    CALL(PatternDestroy) CALL(PatternGetInteger) CALL(PatternGetString)
// clang-format on

struct Library {
#define VORNIK_FONTCONFIG_MEMBER(name) decltype(&Fc##name) name = nullptr;
    VORNIK_FONTCONFIG_CALLS(VORNIK_FONTCONFIG_MEMBER)
#undef VORNIK_FONTCONFIG_MEMBER

    template <class Each>
    void visit(Each&& each) {
#define VORNIK_FONTCONFIG_VISIT(name) each(name, "Fc" #name);
        VORNIK_FONTCONFIG_CALLS(VORNIK_FONTCONFIG_VISIT)
#undef VORNIK_FONTCONFIG_VISIT
    }
};

// The runtime library (libfontconfig.so.1), loaded on the first call and kept for the life of the
// process. Null, with why in *error, when it or one of its calls is missing.
const Library* load(std::string* error);

}  // namespace ppc::gdi::fontconfig
