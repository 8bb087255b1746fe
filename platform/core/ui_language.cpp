// Choosing French or English from the language and locale variables, without the C library's locale:
// a machine that never generated the English locale still gets English when the player asks for it.
#include "core/ui_language.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace ppc {

namespace {

bool isSet(const char* value) {
    return value && *value;
}

// "en_GB.UTF-8@euro" -> "en".
std::string_view languageOf(std::string_view locale) {
    return locale.substr(0, locale.find_first_of("_.@"));
}

bool isCLocale(std::string_view locale) {
    return locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.";
}

std::optional<UiLanguage> known(std::string_view language) {
    if (language == "fr") return UiLanguage::French;
    if (language == "en") return UiLanguage::English;
    return std::nullopt;
}

}  // namespace

UiLanguage chooseUiLanguage(const char* lcAll, const char* lcMessages, const char* lang, const char* language) {
    if (isSet(language)) {
        std::string_view list(language);
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            if (const auto chosen = known(languageOf(list.substr(0, colon)))) return *chosen;
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    const char* locale = isSet(lcAll) ? lcAll : isSet(lcMessages) ? lcMessages : isSet(lang) ? lang : nullptr;
    if (!locale || isCLocale(locale)) return UiLanguage::French;
    return known(languageOf(locale)).value_or(UiLanguage::English);
}

UiLanguage uiLanguageFromEnvironment() {
    return chooseUiLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"),
                            std::getenv("LANGUAGE"));
}

}  // namespace ppc
