// The usage text and the version, the only command-line arguments the layer reads.
#include "startup/command_line.h"

#include <string_view>

#include "core/ui_language.h"
#include "vornik_version_line.h"

namespace ppc::startup {

namespace {

constexpr std::string_view kFrenchUsage =
    "Utilisation : vornik [--help | --version]\n"
    "\n"
    "Vornik, jeu de code à pions de couleur. Le bouton gauche de la souris est\n"
    "le stylet ; chaque pion porte son numéro, la touche qui le place.\n"
    "\n"
    "Touches, pendant une partie :\n"
    "  Gauche, Droite    déplacer le curseur sur les trous de la rangée en cours\n"
    "  Début, Fin        premier, dernier trou\n"
    "  Haut, Bas         couleur suivante, précédente dans le trou du curseur\n"
    "  1 à 9             la couleur de ce numéro dans le trou, puis le trou suivant\n"
    "  Entrée            valider la rangée\n"
    "  H                 suggestion : la rangée reçoit le code le plus sûr\n"
    "  Ctrl+N            nouvelle partie\n"
    "  Ctrl+Q            quitter\n"
    "  F11               plein écran\n"
    "\n"
    "Dossier de l'appareil (partie en cours, réglages) : $VORNIK_DEVICE_DIR, sinon\n"
    "$XDG_DATA_HOME/vornik, c'est-à-dire ~/.local/share/vornik.\n"
    "\n"
    "Variables d'environnement :\n"
    "  VORNIK_DEVICE_DIR=DOSSIER           dossier de l'appareil\n"
    "  VORNIK_SCALE=1..16                  agrandissement de la fenêtre\n"
    "  VORNIK_DISPLAY=window|sdl           fenêtre X11 (défaut) ou fenêtre SDL2\n"
    "\n"
    "Langue : LANGUAGE=fr ou LANGUAGE=en choisit ; sinon le français pour une\n"
    "locale française ou C, l'anglais pour toute autre.\n"
    "\n"
    "Pour en savoir plus : man vornik\n";

constexpr std::string_view kEnglishUsage =
    "Usage: vornik [--help | --version]\n"
    "\n"
    "Vornik, a code-breaking game with coloured pegs. The left mouse button is the\n"
    "stylus; each peg carries its number, the key that places it.\n"
    "\n"
    "Keys, during a game:\n"
    "  Left, Right       move the cursor over the holes of the current row\n"
    "  Home, End         first, last hole\n"
    "  Up, Down          next, previous colour in the cursor's hole\n"
    "  1 to 9            that number's colour in the hole, then the next hole\n"
    "  Enter             check the row (the check-mark button)\n"
    "  H                 hint: the row takes the strongest code\n"
    "  Ctrl+N            New game (in the French game: Nouvelle partie)\n"
    "  Ctrl+Q            Quit (Quitter)\n"
    "  F11               full screen\n"
    "\n"
    "Device folder (the game in progress, the settings): $VORNIK_DEVICE_DIR,\n"
    "otherwise $XDG_DATA_HOME/vornik, that is ~/.local/share/vornik.\n"
    "\n"
    "Environment:\n"
    "  VORNIK_DEVICE_DIR=FOLDER            the device folder\n"
    "  VORNIK_SCALE=1..16                  the window's scaling factor\n"
    "  VORNIK_DISPLAY=window|sdl           an X11 window (default) or an SDL2 one\n"
    "\n"
    "Language: LANGUAGE=en or LANGUAGE=fr chooses; otherwise French for a French\n"
    "or C locale, English for any other.\n"
    "\n"
    "More: man vornik\n";

}  // namespace

std::optional<std::string> commandLineAnswer(int argc, const char* const* argv) {
    if (argc != 2) return std::nullopt;
    const std::string_view argument(argv[1]);
    if (argument == "--version") return std::string(VORNIK_VERSION_LINE);
    if (argument == "--help")
        return std::string(uiLanguageFromEnvironment() == UiLanguage::English ? kEnglishUsage : kFrenchUsage);
    return std::nullopt;
}

}  // namespace ppc::startup
