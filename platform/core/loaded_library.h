// Libraries loaded with dlopen when first needed, so that the executable neither links nor maps them
// before then: their calls found by name, once a process, and kept for the life of the process.
#pragma once

#include <string>

namespace ppc {

// Opens a library and finds its symbols, keeping the first problem met.
class SymbolFinder {
public:
    // `file` is the runtime library's name (never a development symlink); `what` names it in errors.
    SymbolFinder(const char* file, const char* what);

    // Sets `call` to the symbol's address; a missing one is the finder's problem.
    template <class Call>
    void find(Call& call, const char* symbol) {
        call = reinterpret_cast<Call>(address(symbol));
    }
    const std::string& problem() const { return problem_; }

private:
    void* address(const char* symbol);

    void* handle_ = nullptr;
    std::string file_;
    std::string problem_;
};

// The calls of a library, loaded on the first call and kept; null, with why in *error, when the
// library or one of its calls is missing. `Calls` is one table of calls a type, whose
// visit(each) calls each(member, symbol) for every call.
template <class Calls>
const Calls* loadedLibrary(const char* file, const char* what, std::string* error) {
    struct Loaded {
        Calls calls{};
        std::string problem;
    };
    static const Loaded loaded = [&] {
        Loaded found;
        SymbolFinder finder(file, what);
        if (finder.problem().empty()) {
            found.calls.visit([&](auto& call, const char* symbol) { finder.find(call, symbol); });
        }
        found.problem = finder.problem();
        return found;
    }();
    if (!loaded.problem.empty() && error) *error = loaded.problem;
    return loaded.problem.empty() ? &loaded.calls : nullptr;
}

}  // namespace ppc
