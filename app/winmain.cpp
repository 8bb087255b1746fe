// The program's entry: start-up, the message loop and the exit steps, in their fixed order.
#include "app/winmain.h"

#include <commctrl.h>

#include <cstdlib>

#include "app/game_commands.h"
#include "app/game_state.h"
#include "app/keyboard_play.h"
#include "app/main_window.h"
#include "render/drawing_objects.h"
#include "resource.h"
#include "settings/resource_text.h"
#include "settings/settings_store.h"

namespace {

constexpr int EXIT_NO_CLASS = 1;
constexpr int EXIT_NO_WINDOW = 16;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    g_hInstance = instance;
    srand(GetTickCount());
    // The first game is built from the settings while the window is created.
    loadSettings();
    int exitCode = registerMainClass(instance);
    HWND window = exitCode == 0 ? createMainWindow(instance, showCommand) : nullptr;
    if (exitCode == 0 && !window) exitCode = EXIT_NO_WINDOW;
    if (exitCode != 0) {
        // Nothing is written back: the registry and the saved game stay as they were.
        MessageBoxW(nullptr, ResourceText(g_hInstance, IDS_INIT_FAILED), ResourceText(g_hInstance, IDS_ERROR_CAPTION),
                    MB_OK);
        return exitCode;
    }

    // Ctrl+N and Ctrl+Q; without the table the keys do nothing more, and the game goes on.
    HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCELERATORS));
    MSG message{};
    // A failed call (-1) would never end the loop; it cannot bring a message either.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The stylus used anywhere hides the keyboard's cursor, until the next key.
        if (message.message == WM_LBUTTONDOWN) hideKeyCursor(window);
        // A shortcut is the command itself, and no character follows it.
        if (accelerators && TranslateAcceleratorW(window, accelerators, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    // The game is closed while its board still exists, then the objects it drew with go, and
    // the settings written are those in force now, Options included.
    endGame(true);
    freeDrawingObjects();
    saveSettings();
    return static_cast<int>(message.wParam);
}

int registerMainClass(HINSTANCE instance) {
    InitCommonControls();
    // The background brush becomes the class's, so it must exist first.
    createBackgroundObjects();
    loadBoardBitmaps();
    WNDCLASSW windowClass{};
    windowClass.style = 0;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = g_backgroundBrush;
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = APP_NAME;
    return RegisterClassW(&windowClass) == 0 ? EXIT_NO_CLASS : 0;
}

HWND createMainWindow(HINSTANCE instance, int showCommand) {
    // WM_CREATE builds the menu bar and starts the first game before this returns.
    HWND window = CreateWindowExW(0, APP_NAME, APP_NAME, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!IsWindow(window)) return nullptr;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return window;
}
