// Reading and writing the saved game: its path, the row records and the board's load and save.
#include "model/saved_game.h"

#include <bit>
#include <optional>

#include "model/game_board.h"
#include "model/peg_row.h"
#include "render/drawing_objects.h"

// The file's integers are little-endian and are moved as they lie in memory, as on the device.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr WCHAR SAVE_FILE_NAME[] = u"Vornik.dta";

// The header as read from the file, before anything of it is trusted.
struct SavedHeader {
    WORD colorCount = 0;
    WORD holeCount = 0;
    WORD rowCount = 0;
    int noDuplicates = 0;
    WORD currentRow = 0;
};

bool readHeader(HANDLE file, SavedHeader* header) {
    return readBlock(file, &header->colorCount, sizeof header->colorCount) &&
           readBlock(file, &header->holeCount, sizeof header->holeCount) &&
           readBlock(file, &header->rowCount, sizeof header->rowCount) &&
           readBlock(file, &header->noDuplicates, sizeof header->noDuplicates) &&
           readBlock(file, &header->currentRow, sizeof header->currentRow);
}

// What the board can hold: every file the program writes meets these limits.
bool headerFits(const SavedHeader& header, WORD boardRowCount) {
    return header.colorCount >= 1 && header.colorCount <= MAX_COLORS && header.holeCount >= 1 &&
           header.holeCount <= MAX_HOLES && header.rowCount == boardRowCount && header.currentRow < header.rowCount &&
           header.currentRow < MAX_ROWS;
}

bool recordFits(const PegRow& record, const SavedHeader& header) {
    if (record.holeCount != header.holeCount) return false;
    for (WORD i = 0; i < record.holeCount; ++i) {
        if (record.pegs[i] >= header.colorCount) return false;
    }
    return record.misplaced + record.wellPlaced <= record.holeCount;
}

// The fields that a record carries; the row's place on screen stays its own.
void takeRecord(PegRow* row, const PegRow& record) {
    row->holeCount = record.holeCount;
    for (WORD i = 0; i < record.holeCount; ++i) row->pegs[i] = record.pegs[i];
    row->misplaced = record.misplaced;
    row->wellPlaced = record.wellPlaced;
}

}  // namespace

void buildSavePath(WCHAR* path) {
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A failed or truncated answer has no whole directory to put the file in.
    if (length == 0 || length >= MAX_PATH) {
        path[0] = 0;
        return;
    }
    placeSaveFileName(path);
}

void placeSaveFileName(WCHAR* path) {
    path[MAX_PATH - 1] = 0;
    WCHAR* backslash = wcsrchr(path, u'\\');
    WCHAR* name = backslash ? backslash + 1 : path;
    const std::size_t room = MAX_PATH - static_cast<std::size_t>(name - path);
    if (wcslen(SAVE_FILE_NAME) + 1 > room) {
        path[0] = 0;
        return;
    }
    wcscpy(name, SAVE_FILE_NAME);
}

bool readBlock(HANDLE file, void* buffer, DWORD byteCount) {
    DWORD moved = 0;
    return ReadFile(file, buffer, byteCount, &moved, nullptr) != FALSE && moved == byteCount;
}

bool writeBlock(HANDLE file, const void* buffer, DWORD byteCount) {
    DWORD moved = 0;
    return WriteFile(file, buffer, byteCount, &moved, nullptr) != FALSE && moved == byteCount;
}

bool PegRow::readRecord(HANDLE file) {
    WORD storedHoleCount = 0;
    if (!readBlock(file, &storedHoleCount, sizeof storedHoleCount)) return false;
    // More holes than the row has room for would be read past pegs.
    if (storedHoleCount > MAX_HOLES) return false;
    holeCount = storedHoleCount;
    return readBlock(file, pegs, static_cast<DWORD>(sizeof pegs[0] * holeCount)) &&
           readBlock(file, &misplaced, sizeof misplaced) && readBlock(file, &wellPlaced, sizeof wellPlaced);
}

void PegRow::writeRecord(HANDLE file) const {
    // The first failed write ends the record.
    static_cast<void>(writeBlock(file, &holeCount, sizeof holeCount) &&
                      writeBlock(file, pegs, static_cast<DWORD>(sizeof pegs[0] * holeCount)) &&
                      writeBlock(file, &misplaced, sizeof misplaced) &&
                      writeBlock(file, &wellPlaced, sizeof wellPlaced));
}

bool GameBoard::load(LPCWSTR path) {
    if (!isBuilt()) return false;
    HANDLE file = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;

    // Everything is read and checked aside first: a damaged file leaves the board as it was
    // built, so that the owner's new game starts clean. Record 0 is the secret, record k + 1
    // guess row k.
    SavedHeader header;
    std::optional<PegRow> records[MAX_ROWS + 1];
    bool readable = readHeader(file, &header) && headerFits(header, rowCount);
    for (WORD k = 0; readable && k <= header.currentRow; ++k) {
        records[k].emplace(static_cast<WORD>(0));
        readable = records[k]->readRecord(file) && recordFits(*records[k], header);
    }
    CloseHandle(file);
    if (!readable) return false;

    colorCount = header.colorCount;
    holeCount = header.holeCount;
    noDuplicates = header.noDuplicates;
    currentRow = header.currentRow;
    takeRecord(secret, *records[0]);
    for (WORD k = 0; k < currentRow; ++k) takeRecord(rows[k], *records[k + 1]);
    for (WORD k = currentRow; k < rowCount; ++k) rows[k]->reset(holeCount);
    return true;
}

void GameBoard::save(LPCWSTR path) const {
    if (!isBuilt()) return;
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;

    // Each write is attempted whatever became of the one before.
    writeBlock(file, &colorCount, sizeof colorCount);
    writeBlock(file, &holeCount, sizeof holeCount);
    writeBlock(file, &rowCount, sizeof rowCount);
    writeBlock(file, &noDuplicates, sizeof noDuplicates);
    writeBlock(file, &currentRow, sizeof currentRow);
    secret->writeRecord(file);
    for (WORD k = 0; k < currentRow && k < rowCount; ++k) rows[k]->writeRecord(file);
    CloseHandle(file);
}
