// Writes the generated seeds of fuzz/corpus/: files the program and the layer write themselves,
// and the resources the build compiles. Usage: vornik_fuzz_seeds CORPUS_FOLDER
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <windows.h>

#include "core/utf.h"
#include "fuzz/temporary_folder.h"
#include "kernel/device_store.h"
#include "model/game_board.h"
#include "registry/hive_store.h"
#include "resources/embedded.h"
#include "resources/res_format.h"
#include "settings/settings_store.h"

extern "C" const unsigned char* vornik_fuzz_seed_resources(std::size_t* size);

namespace {

namespace fs = std::filesystem;
using ppc::resources::ResourceEntry;

constexpr WCHAR SAVE_PATH[] = u"\\Program Files\\Vornik\\Vornik.dta";

fs::path g_corpus;
fs::path g_device;

std::string readHost(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeSeed(const std::string& target, const std::string& name, std::string_view bytes) {
    const fs::path folder = g_corpus / target;
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "vornik_fuzz_seeds: cannot write %s\n", (folder / name).c_str());
        std::exit(1);
    }
}

void writeSeed(const std::string& target, const std::string& name, std::span<const unsigned char> bytes) {
    writeSeed(target, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Validated rows of a game played as a person plays it: pegs set one by one, then the row checked.
// A guess equal to the secret would end the game, and an ended game is never stored.
void playRows(GameBoard& board, WORD rows) {
    for (WORD k = 0; k < rows; ++k) {
        bool winning = true;
        while (winning) {
            winning = true;
            for (WORD hole = 0; hole < board.holeCount; ++hole) {
                const auto colour = static_cast<WORD>(std::rand() % board.colorCount);
                board.setPeg(hole, colour, nullptr);
                winning = winning && colour == board.secret->pegs[hole];
            }
        }
        board.validateRow(nullptr);
    }
}

// Every length the program writes: 3 to 5 holes, 0 to 9 rows validated.
void savedGames() {
    struct Rules {
        WORD holes;
        WORD colours;
        int noDuplicates;
    };
    for (const Rules rules : {Rules{3, 6, 1}, Rules{4, 7, 0}, Rules{5, 9, 1}}) {
        for (WORD rows = 0; rows < MAX_ROWS; ++rows) {
            GameBoard board(rules.colours, rules.holes, MAX_ROWS, rules.noDuplicates);
            playRows(board, rows);
            board.save(SAVE_PATH);
            const std::string bytes = readHost(g_device / "Program Files" / "Vornik" / "Vornik.dta");
            writeSeed("saved_game", "holes" + std::to_string(rules.holes) + "_rows" + std::to_string(rows) + ".dta",
                      bytes);
        }
    }
}

void setValue(HKEY key, const char16_t* name, DWORD type, const void* data, std::size_t size) {
    RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size));
}

std::string utf16WithByteOrderMark(const std::string& text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : ppc::fromUtf8(text)) {
        if (unit == u'\n') bytes += std::string("\r\0", 2);
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// The program's own settings as it saves them, then a hive with every form the file can take.
void hives() {
    const fs::path file = g_device / "user.reg";
    g_holeCount = 4;
    g_colorCount = 8;
    g_noDuplicates = 0;
    saveSettings();
    writeSeed("hive", "settings.reg", readHost(file));

    HKEY key = nullptr;
    DWORD disposition = 0;
    RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Essais\\Formes", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                    nullptr, &key, &disposition);
    const char16_t text[] = u"Texte avec \"guillemets\", \\ et accents é";
    setValue(key, u"Texte", REG_SZ, text, sizeof text);
    setValue(key, nullptr, REG_SZ, u"défaut", sizeof u"défaut");
    const char16_t several[] = u"un\0deux\0";
    setValue(key, u"Plusieurs", REG_MULTI_SZ, several, sizeof several);
    setValue(key, u"Étendu", REG_EXPAND_SZ, u"%HOME%", sizeof u"%HOME%");
    std::vector<BYTE> binary(100);
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<BYTE>(i * 7);
    setValue(key, u"Binaire", REG_BINARY, binary.data(), binary.size());
    const DWORD number = 0xDEADBEEF;
    setValue(key, u"Nombre", REG_DWORD, &number, sizeof number);
    setValue(key, u"Vide", REG_BINARY, nullptr, 0);
    RegCloseKey(key);
    RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Essais\\Vide", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                    nullptr, &key, &disposition);
    RegCloseKey(key);
    const std::string mixed = readHost(file);
    writeSeed("hive", "forms.reg", mixed);
    writeSeed("hive", "forms_utf16.reg", utf16WithByteOrderMark(mixed));
}

void scripts() {
    writeSeed("script", "play.script",
              "# A row placed and checked, the palette, the options typed in, a snapshot.\n"
              "tap 14 39\ntap 35 110\ntap 38 39\ntap 59 150\ntap 62 39\ntap 83 190\n"
              "tap 84 307\n\npress Menu\npress Options\nkey Backspace\ntype 8\nkey Tab\ntype 4\n"
              "press ok\nsnapshot shot.png\npress Menu\npress Quitter\n");
    writeSeed("script", "every_command.script",
              "tap 0 0\r\ntap 239 319\r\n   press Nouvelle partie\r\npress A propos de Vornik\r\n"
              "type 123 abc é\r\nkey Enter\r\nkey Escape\r\nkey Tab\r\nkey Shift+Tab\r\nkey Backspace\r\n"
              "key Up\r\nkey Down\r\nkey Left\r\nkey Right\r\n\t# comment\r\nsnapshot  two spaces.png\r\nclose\r\n");
    writeSeed("script", "bad_line.script", "tap 10 10\nkey Enter\ntap 240 10\ntap 1 1\n");
    writeSeed("script", "letter_keys.script", "key A\nkey H\nkey Z\nkey Ctrl+H\nkey h\n");
}

// The script of a person's play: taps on the holes of a row and the palette that each opens,
// then the check-mark button; the geometry of the board and the palette on the screen.
class Play {
public:
    Play& tap(int x, int y) {
        text_ += "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
        return *this;
    }
    Play& line(const std::string& command) {
        text_ += command + "\n";
        return *this;
    }
    Play& peg(int row, int hole, int colour, int colours) {
        const int x = 4 + 24 * hole + 10, y = 26 + 3 + 24 * row + 10;
        const int height = 20 * colours + 2;
        const int left = x + 42 > 240 ? 240 - 42 : x, top = y + height > 320 ? 320 - height : y;
        return tap(x, y).tap(left + 21, top + 1 + 20 * colour + 10);
    }
    Play& row(int row, const std::vector<int>& pegs, int colours) {
        for (std::size_t hole = 0; hole < pegs.size(); ++hole) peg(row, static_cast<int>(hole), pegs[hole], colours);
        return tap(84, 307);
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Whole games as a person plays them, some with the layer's calls failing on request.
void programScripts() {
    Play game;
    for (int k = 0; k < 10; ++k) game.row(k, {k % 6, (k + 1) % 6, (k + 2) % 6}, 6);
    game.line("press OK").tap(60, 307).line("press Menu").line("press Quitter");
    writeSeed("program", "ten_rows.script", game.text());

    Play settings;
    settings.line("press Menu").line("press Options").line("type 9").line("key Tab").line("type 5");
    settings.line("press Sans Doublons").line("press ok").tap(60, 307).row(0, {8, 7, 6, 5, 4}, 9);
    settings.line("press Menu").line("press Options").line("type 12").line("press ok").line("press OK");
    settings.line("key Escape").line("press Menu").line("press A propos de Vornik").line("press ok");
    writeSeed("program", "options_and_about.script", settings.text());

    Play questions;
    questions.row(0, {0, 0, 1}, 6).tap(60, 307).line("press Non").tap(108, 307).line("press Oui");
    questions.tap(108, 307).tap(60, 307).peg(0, 0, 2, 6).tap(14, 39).line("key Escape").line("close");
    writeSeed("program", "questions.script", questions.text());

    // The hint and the check mark until the game is won, then the hint on the finished game.
    Play hints;
    for (int k = 0; k < 10; ++k) hints.line("key H").line("key Enter");
    hints.line("key H").line("key Ctrl+H");
    writeSeed("program", "hints.script", hints.text());

    const char* faults[] = {"!new#5=8",           "!CreateFileW=5",        "!RegOpenKeyExW#2=2",
                            "!SHCreateMenuBar=8", "!TrackPopupMenuEx#1=8", "!DialogBoxIndirectParamW=1400"};
    for (std::size_t i = 0; i < std::size(faults); ++i)
        writeSeed("program", "fault" + std::to_string(i) + ".script", std::string(faults[i]) + "\n" + questions.text());
}

struct Wanted {
    const char* target;
    const char* name;
    bool (*matches)(const ResourceEntry&);
};

bool isDialog(const ResourceEntry& entry) {
    return entry.type.isOrdinal && entry.type.ordinal == 5;
}
bool isMenu(const ResourceEntry& entry) {
    return entry.type.isOrdinal && entry.type.ordinal == 4;
}
// A menu bar's description is RCDATA under a number; the seeds' other raw data has a name.
bool isMenuBar(const ResourceEntry& entry) {
    return entry.type.isOrdinal && entry.type.ordinal == 10 && entry.name.isOrdinal;
}

// The whole image, then each template, menu and menu bar description in it. A translation of a
// resource named already adds its language to the name.
void resources(const std::string& prefix, const unsigned char* image, std::size_t size) {
    std::vector<ResourceEntry> entries;
    if (!image || !ppc::resources::parseResImage({image, size}, &entries)) {
        std::fprintf(stderr, "vornik_fuzz_seeds: the %s resources cannot be read\n", prefix.c_str());
        std::exit(1);
    }
    writeSeed("res", prefix + ".res", std::span(image, size));
    const Wanted wanted[] = {
        {"dialog_template", ".dlg", isDialog}, {"menu", ".menu", isMenu}, {"menu_bar", ".mbar", isMenuBar}};
    std::set<std::string> written;
    for (const ResourceEntry& entry : entries) {
        for (const Wanted& kind : wanted) {
            if (!kind.matches(entry)) continue;
            const std::string id = entry.name.isOrdinal ? std::to_string(entry.name.ordinal)
                                                        : ppc::toUtf8(entry.name.text);
            std::string name = prefix + "_" + id;
            if (!written.insert(kind.target + name).second) {
                char language[8];
                std::snprintf(language, sizeof language, "_%04x", entry.language);
                name += language;
            }
            writeSeed(kind.target, name + kind.name, entry.data);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vornik_fuzz_seeds CORPUS_FOLDER\n");
        return 2;
    }
    g_corpus = argv[1];
    g_device = fuzz::temporaryFolder() / "device";
    std::string problem;
    if (!ppc::kernel::prepareDeviceStore(g_device, &problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    std::srand(1);
    savedGames();
    hives();
    scripts();
    programScripts();
    std::size_t size = 0;
    const unsigned char* image = vornik_embedded_resources(&size);
    resources("vornik", image, size);
    image = vornik_fuzz_seed_resources(&size);
    resources("seeds", image, size);
    std::printf("seeds written in %s\n", g_corpus.c_str());
    return 0;
}
