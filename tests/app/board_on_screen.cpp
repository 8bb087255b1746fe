// Reading the board off a snapshot: cells compared with the program's bitmaps, lines by pixels.
#include "board_on_screen.h"

#include <array>
#include <cstdio>

#include "render/drawing_objects.h"
#include "resource.h"

namespace app_test {

namespace {

constexpr int PEG_SIZE = 20;
constexpr int MARKER_SIZE = 16;
constexpr int ROW_MARKER_X = 2;
constexpr int SWATCH_WIDTH = 40;
constexpr int SWATCH_HEIGHT = 20;

// A bitmap of the program's resources, read pixel by pixel through the layer.
ppc::Surface loadPicture(WORD id) {
    HBITMAP bitmap = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    ppc::Surface picture(info.bmWidth, info.bmHeight);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ displaced = SelectObject(dc, bitmap);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            picture.at(x, y) = ppc::pixelFromColorRef(GetPixel(dc, x, y));
        }
    }
    SelectObject(dc, displaced);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return picture;
}

struct Pictures {
    std::array<ppc::Surface, MAX_COLORS> pegs;
    ppc::Surface emptyHole = loadPicture(IDB_EMPTY_HOLE);
    ppc::Surface wellPlaced = loadPicture(IDB_MARK_WELL_PLACED);
    ppc::Surface misplaced = loadPicture(IDB_MARK_MISPLACED);
    Pictures() {
        const WORD ids[MAX_COLORS] = {IDB_PEG_WHITE, IDB_PEG_BLACK, IDB_PEG_YELLOW, IDB_PEG_RED,   IDB_PEG_PINK,
                                      IDB_PEG_BLUE,  IDB_PEG_GREEN, IDB_PEG_GREY,   IDB_PEG_ORANGE};
        for (int i = 0; i < MAX_COLORS; ++i) pegs[i] = loadPicture(ids[i]);
    }
};

const Pictures& pictures() {
    static const Pictures loaded;
    return loaded;
}

// Whether the shot shows the top-left `size` x `size` pixels of `picture` at (x, y).
bool shows(const ppc::Surface& shot, int x, int y, const ppc::Surface& picture, int size) {
    if (picture.width < size || picture.height < size) return false;
    for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) {
            if (!shot.contains(x + dx, y + dy) || shot.at(x + dx, y + dy) != picture.at(dx, dy)) return false;
        }
    }
    return true;
}

bool isBlack(const ppc::Surface& shot, int x, int y) {
    return shot.contains(x, y) && shot.at(x, y) == 0x000000;
}

}  // namespace

const std::uint32_t BACKGROUND = colourOf(BACKGROUND_COLOR);

std::uint32_t colourOf(COLORREF colour) {
    return ppc::pixelFromColorRef(colour);
}

std::string pixelHex(const ppc::Surface& shot, int x, int y) {
    if (!shot.contains(x, y)) return "outside";
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", shot.at(x, y));
    return text;
}

std::string pegsAt(const ppc::Surface& shot, int top, int holeCount) {
    std::string seen;
    for (int hole = 0; hole < holeCount; ++hole) {
        const int left = holeLeft(hole);
        char cell = '?';
        if (shows(shot, left, top, pictures().emptyHole, PEG_SIZE)) cell = '_';
        for (int colour = 0; colour < MAX_COLORS; ++colour) {
            if (shows(shot, left, top, pictures().pegs[colour], PEG_SIZE)) cell = static_cast<char>('0' + colour);
        }
        seen += cell;
    }
    return seen;
}

std::string markersAt(const ppc::Surface& shot, int top, int holeCount) {
    std::string seen;
    for (int cell = 0; cell < holeCount; ++cell) {
        const int left = 4 + 24 * holeCount + 4 + 20 * cell;
        if (shows(shot, left, top, pictures().misplaced, MARKER_SIZE)) {
            seen += 'w';
        } else if (shows(shot, left, top, pictures().wellPlaced, MARKER_SIZE)) {
            seen += 'b';
        } else if (onlyBackground(shot, RECT{left, top, left + 20, top + 20})) {
            seen += '.';
        } else {
            seen += '?';
        }
    }
    return seen;
}

int rowMarkerAt(const ppc::Surface& shot) {
    int found = -1;
    for (int row = 0; row <= GUESS_ROWS; ++row) {
        int black = 0;
        for (int y = rowTop(row); y < rowTop(row) + PEG_SIZE; ++y) black += isBlack(shot, ROW_MARKER_X, y);
        if (black == 0) continue;
        if (black != PEG_SIZE || found != -1) return -2;
        found = row;
    }
    return found;
}

std::string keyCursorAt(const ppc::Surface& shot, int holeCount, int rows) {
    constexpr int FRAME = PEG_SIZE + 2;
    std::string found = "none";
    for (int row = 0; row < rows; ++row) {
        for (int hole = 0; hole < holeCount; ++hole) {
            const int left = holeLeft(hole) - 1, top = rowTop(row) - 1;
            int black = 0;
            for (int i = 0; i < FRAME - 1; ++i) {
                black += isBlack(shot, left + i, top) + isBlack(shot, left + FRAME - 1, top + i) +
                         isBlack(shot, left + 1 + i, top + FRAME - 1) + isBlack(shot, left, top + 1 + i);
            }
            if (black == 0) continue;
            if (black != 4 * (FRAME - 1) || found != "none") return "broken";
            found = "row " + std::to_string(row) + " hole " + std::to_string(hole);
        }
    }
    return found;
}

bool separatorShown(const ppc::Surface& shot, int holeCount) {
    const int right = 4 + 24 * holeCount;
    for (int x = 4; x < right; ++x) {
        if (!isBlack(shot, x, SEPARATOR_Y)) return false;
    }
    return !isBlack(shot, 3, SEPARATOR_Y) && !isBlack(shot, right + 1, SEPARATOR_Y);
}

bool onlyBackground(const ppc::Surface& shot, RECT area) {
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (!shot.contains(x, y) || shot.at(x, y) != BACKGROUND) return false;
        }
    }
    return true;
}

std::vector<int> swatchesAt(const ppc::Surface& shot, POINT corner) {
    std::vector<int> colours;
    for (int k = 0;; ++k) {
        const POINT centre = swatchCentre(corner, k);
        if (!shot.contains(centre.x, centre.y)) break;
        int found = -1;
        for (int colour = 0; colour < MAX_COLORS; ++colour) {
            if (shot.at(centre.x, centre.y) == colourOf(PEG_COLORS[colour])) found = colour;
        }
        // A swatch is outlined in black on its four sides.
        const int top = corner.y + 1 + SWATCH_HEIGHT * k;
        if (found < 0 || !isBlack(shot, centre.x, top) || !isBlack(shot, corner.x + 1, centre.y)) break;
        colours.push_back(found);
    }
    return colours;
}

POINT paletteCorner(POINT tap, int colorCount) {
    const int width = SWATCH_WIDTH + 2;
    const int height = SWATCH_HEIGHT * colorCount + 2;
    return POINT{tap.x + width > 240 ? 240 - width : tap.x, tap.y + height > 320 ? 320 - height : tap.y};
}

POINT swatchCentre(POINT corner, int colour) {
    return POINT{corner.x + 1 + SWATCH_WIDTH / 2, corner.y + 1 + SWATCH_HEIGHT * colour + SWATCH_HEIGHT / 2};
}

}  // namespace app_test
