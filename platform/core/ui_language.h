// The language of the device's user interface, chosen from the player's locale as gettext reads it.
#pragma once

namespace ppc {

enum class UiLanguage { French, English };

// The locale is the first non-empty of LC_ALL, LC_MESSAGES and LANG. "C", "POSIX" and "C.<codeset>"
// keep the device's own French; otherwise LANGUAGE's colon list is walked to its first "fr" or
// "en", and without one the locale's own language decides. Anything but English is French, the
// language every text has. Null stands for an unset variable.
UiLanguage chooseUiLanguage(const char* lcAll, const char* lcMessages, const char* lang, const char* language);

// chooseUiLanguage on the process's environment, read at each call.
UiLanguage uiLanguageFromEnvironment();

}  // namespace ppc
