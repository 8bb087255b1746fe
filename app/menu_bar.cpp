// Building the menu bar from its resource, then its image strip and its three image buttons.
#include "app/menu_bar.h"

#include <aygshell.h>
#include <commctrl.h>

#include "app/error_box.h"
#include "app/game_state.h"
#include "resource.h"

namespace {

constexpr int TOOLBAR_IMAGE_COUNT = 3;
constexpr int TOOLBAR_IMAGE_SIZE = 16;

// Image i of the strip for the i-th button: the bar has no images of its own before it.
TBBUTTON imageButton(int image, int command) {
    TBBUTTON button{};
    button.iBitmap = image;
    button.idCommand = command;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = TBSTYLE_BUTTON;
    button.dwData = 0;
    button.iString = 0;
    return button;
}

}  // namespace

void createMenuBar(HWND window) {
    SHMENUBARINFO info{};
    info.cbSize = SHMENUBARINFO_DEVICE_SIZE;
    info.hwndParent = window;
    info.dwFlags = 0;
    info.nToolBarId = IDR_MENUBAR;
    info.hInstRes = g_hInstance;
    info.nBmpId = 0;
    info.cBmpImages = 0;
    if (!SHCreateMenuBar(&info)) {
        showErrorBox(GetLastError(), u"SHCreateMenuBar", window);
        PostQuitMessage(0);
    }

    // With no menu bar these steps fail too, and say so the same way.
    if (CommandBar_AddBitmap(info.hwndMB, g_hInstance, IDB_TOOLBAR, TOOLBAR_IMAGE_COUNT, TOOLBAR_IMAGE_SIZE,
                             TOOLBAR_IMAGE_SIZE) == -1) {
        showErrorBox(GetLastError(), u"AddBitmap", window);
    }

    const TBBUTTON buttons[TOOLBAR_IMAGE_COUNT] = {
        imageButton(0, IDM_NEW_GAME),
        imageButton(1, IDM_VALIDATE),
        imageButton(2, IDM_GIVE_UP),
    };
    if (SendMessageW(info.hwndMB, TB_ADDBUTTONS, TOOLBAR_IMAGE_COUNT, reinterpret_cast<LPARAM>(buttons)) == 0) {
        showErrorBox(GetLastError(), u"AddButtons", window);
    }
}
