// The screen tests' program, written as a device program: its own class, window, palette and boxes.
#include "screen_program.h"

#include <cstdio>

#include "support/test_program.h"

namespace screen_program {

namespace {

constexpr int kSwatches = 9;
HMENU g_palette = nullptr;
bool g_printTaps = true;

void fillCell(HDC dc, int left, int top, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT cell{left, top, left + 20, top + 20};
    FillRect(dc, &cell, brush);
    DeleteObject(brush);
}

void onPaint(HWND window) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    fillCell(dc, kBlackLeft, kBlackTop, RGB(0, 0, 0));
    EndPaint(window, &ps);
}

void openPalette(HWND window, int x, int y) {
    POINT at{x, y};
    ClientToScreen(window, &at);
    const int picked = TrackPopupMenuEx(g_palette, TPM_RETURNCMD, at.x, at.y, window, nullptr);
    record().palettePicks.push_back(picked);
    if (picked < 100) return;
    HDC dc = GetDC(window);
    fillCell(dc, kCellLeft, kCellTop, swatchColour(picked - 100));
    ReleaseDC(window, dc);
}

void onStylusDown(HWND window, int x, int y) {
    ++record().stylusDowns;
    if (g_printTaps) {
        std::printf("down %d %d\n", x, y);
        std::fflush(stdout);
    }
    if (x < kPaletteColumnsEnd) {
        openPalette(window, x, y);
    } else if (x < kQuestionColumnsEnd) {
        record().boxAnswers.push_back(MessageBoxW(window, u"Abandonner ?", u"Vornik", MB_ICONQUESTION | MB_YESNO));
    } else {
        record().boxAnswers.push_back(MessageBoxW(window, u"Vous avez gagné", u"Vornik", MB_OK));
    }
}

LRESULT CALLBACK mainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: onPaint(window); return 0;
        case WM_LBUTTONDOWN: onStylusDown(window, LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_MEASUREITEM: {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            item->itemWidth = 40;
            item->itemHeight = 20;
            return 0;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            HBRUSH brush = CreateSolidBrush(swatchColour(static_cast<int>(item->itemData)));
            FillRect(item->hDC, &item->rcItem, brush);
            DeleteObject(brush);
            return 0;
        }
        case WM_CLOSE:
            ++record().closes;
            DestroyWindow(window);
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

void setTapPrinting(bool on) {
    g_printTaps = on;
}

Record& record() {
    static Record r;
    return r;
}

int WINAPI screenProgramMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    record() = Record{};
    HBRUSH background = CreateSolidBrush(kBackground);
    if (!test_program::registerClass(instance, u"Essai", mainProc, background)) return 1;
    g_palette = CreatePopupMenu();
    for (int i = 0; i < kSwatches; ++i) {
        InsertMenuW(g_palette, 0xFFFFFFFF, MF_BYPOSITION | MF_OWNERDRAW, static_cast<UINT_PTR>(100 + i),
                    reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(i)));
    }
    if (!test_program::showMainWindow(instance, u"Essai", u"Essai", showCommand)) return 16;
    const int exitCode = test_program::runMessageLoop();
    DestroyMenu(g_palette);
    DeleteObject(background);
    return exitCode;
}

}  // namespace screen_program
