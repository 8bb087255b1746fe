// Fuzz target: any bytes as Vornik.dta, loaded through the file calls into a board just built.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "fuzz/temporary_folder.h"
#include "kernel/device_store.h"
#include "model/game_board.h"
#include "model/saved_game.h"
#include "render/drawing_objects.h"

namespace {

constexpr WCHAR SAVE_PATH[] = u"\\Program Files\\Vornik\\Vornik.dta";
constexpr WCHAR COPY_PATH[] = u"\\Program Files\\Vornik\\Copie.dta";
constexpr WORD BOARD_TOP = 3;

std::filesystem::path hostFile(const char* name) {
    return fuzz::temporaryFolder() / "device" / "Program Files" / "Vornik" / name;
}

// Everything a board holds, to tell whether a refused file left it exactly as it was built.
std::vector<int> imageOf(const GameBoard& board) {
    std::vector<int> image = {board.colorCount, board.holeCount, board.rowCount, board.noDuplicates,
                              board.currentRow, board.top,       board.revealed};
    const auto addRow = [&image](const PegRow& row) {
        image.insert(image.end(), row.pegs, row.pegs + MAX_HOLES);
        image.insert(image.end(), {row.holeCount, row.misplaced, row.wellPlaced, row.top});
    };
    addRow(*board.secret);
    for (WORD k = 0; k < board.rowCount; ++k) addRow(*board.rows[k]);
    return image;
}

bool isEmpty(const PegRow& row) {
    for (WORD i = 0; i < row.holeCount; ++i) {
        if (row.pegs[i] != EMPTY_PEG) return false;
    }
    return row.misplaced == 0 && row.wellPlaced == 0;
}

bool pegsBelow(const PegRow& row, WORD colorCount) {
    for (WORD i = 0; i < row.holeCount; ++i) {
        if (row.pegs[i] >= colorCount) return false;
    }
    return true;
}

// What the rest of the program relies on in a resumed game.
void expectPlayable(const GameBoard& board) {
    fuzz::expect(board.colorCount >= 1 && board.colorCount <= MAX_COLORS, "colour count out of range");
    fuzz::expect(board.holeCount >= 1 && board.holeCount <= MAX_HOLES, "hole count out of range");
    fuzz::expect(board.rowCount == MAX_ROWS && board.currentRow < MAX_ROWS, "rows out of range");
    fuzz::expect(board.revealed == 0 && board.top == BOARD_TOP, "the board's own fields were taken");
    fuzz::expect(board.secret->holeCount == board.holeCount, "the secret's holes");
    fuzz::expect(pegsBelow(*board.secret, board.colorCount), "a secret peg beyond the colours");
    for (WORD k = 0; k < board.rowCount; ++k) {
        const PegRow& row = *board.rows[k];
        fuzz::expect(row.holeCount == board.holeCount, "a row of other holes than the board's");
        if (k < board.currentRow) {
            fuzz::expect(pegsBelow(row, board.colorCount), "a validated peg beyond the colours");
            fuzz::expect(row.misplaced + row.wellPlaced <= row.holeCount, "a score above the holes");
        } else {
            fuzz::expect(isEmpty(row), "a row from the current one on holds pegs or a score");
        }
    }
}

std::string readHost(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string problem;
    fuzz::expect(ppc::kernel::prepareDeviceStore(fuzz::temporaryFolder() / "device", &problem),
                 "a usable device folder");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(hostFile("Vornik.dta"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        fuzz::expect(static_cast<bool>(out.flush()), "the input written as the saved game");
    }
    // As the owner builds it from the default settings before it tries the file.
    GameBoard board(6, 3, MAX_ROWS, 1);
    board.layout(BOARD_TOP);
    const std::vector<int> built = imageOf(board);
    if (!board.load(SAVE_PATH)) {
        fuzz::expect(imageOf(board) == built, "a refused file changed the board");
        return 0;
    }
    expectPlayable(board);
    // Saved again, the game is the file's own bytes, up to where the game ends.
    board.save(COPY_PATH);
    const std::string saved = readHost(hostFile("Copie.dta"));
    const std::size_t length = 12 + (board.currentRow + 1u) * (6u + 2u * board.holeCount);
    fuzz::expect(saved.size() == length && length <= size, "the game saved again has another length");
    fuzz::expect(std::memcmp(saved.data(), data, length) == 0, "the game saved again has other bytes");
    return 0;
}
