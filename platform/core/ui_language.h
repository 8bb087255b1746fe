// The language of the device's user interface, chosen from the player's language and locale variables.
#pragma once

namespace ppc {

enum class UiLanguage { French, English };

// LANGUAGE's colon list, when set, is walked to its first "fr" or "en", whatever the locale (C
// included). Without one, the locale decides: the first non-empty of LC_ALL, LC_MESSAGES and LANG.
// French for a French locale, for "C", "POSIX", "C.<codeset>" and for no locale at all (the
// program's own language); English for any other, since a player who reads neither reads English
// far more often. Null stands for an unset variable.
UiLanguage chooseUiLanguage(const char* lcAll, const char* lcMessages, const char* lang, const char* language);

// chooseUiLanguage on the process's environment, read at each call.
UiLanguage uiLanguageFromEnvironment();

}  // namespace ppc
