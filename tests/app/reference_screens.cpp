// Reference screens: one in-process run of a tiny device program per look and language, kept for the process.
#include "reference_screens.h"

#include <aygshell.h>

#include <map>
#include <tuple>

#include "support/headless_run.h"
#include "support/png_file.h"
#include "support/temp_dir.h"
#include "support/test_program.h"

namespace app_test {

namespace {

// Draws what the layer shows for a message box, dialog bar, input panel or menu, and reports the
// first pixel where a program's snapshot departs from it. Each public check describes a look as a
// Wanted, cachedShot runs referenceMain headless the first time that look is asked for, and
// compare walks the part of the screen that matters. The request reaches the tiny program through
// the shared wanted() slot, which has to be filled before the run starts.
constexpr int NAVIGATION_BAR_HEIGHT = 26;
constexpr int WORK_AREA_BOTTOM = 294;
constexpr int INPUT_PANEL_TOP = WORK_AREA_BOTTOM - 80;
// Nothing the layer draws is this colour: what differs from it is the box.
constexpr COLORREF FILL = RGB(255, 0, 255);

enum class Look { Box, Dialog, InputPanel, Menu };

// What one reference run has to show. A box uses text, caption and type; a dialog uses the caption
// and okButton; a menu uses menuItems. The language applies to the run as a whole.
struct Wanted {
    Look look = Look::Box;
    BoxLook box;
    bool okButton = false;
    std::vector<std::u16string> menuItems;
};

// referenceMain and emptyDialogProc have fixed signatures, so they read the request from here.
// There is one slot, so reference runs must follow one another, not overlap.
Wanted& wanted() {
    static Wanted w;
    return w;
}

LRESULT CALLBACK fillProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

BOOL CALLBACK emptyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        SHINITDLGINFO info{
            SHIDIM_FLAGS, dialog,
            static_cast<DWORD>(SHIDIF_FULLSCREENNOMENUBAR | (wanted().okButton ? SHIDIF_DONEBUTTON : 0))};
        SHInitDialog(&info);
        SetWindowTextW(dialog, wanted().box.caption.c_str());
        return FALSE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

void showEmptyDialog(HWND owner) {
    DLGTEMPLATE dialogTemplate[4] = {};
    dialogTemplate[0].style = WS_POPUP;
    dialogTemplate[0].cx = 100;
    dialogTemplate[0].cy = 50;
    // The menu, class and title words that follow the header are zero: none.
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate, owner, emptyDialogProc, 0);
}

// Where the menu bar opens a popup: its bottom-left corner on the bar's top edge, at the left.
void showMenu(HWND owner) {
    HMENU popup = CreatePopupMenu();
    UINT id = 1;
    for (const std::u16string& item : wanted().menuItems) {
        // Separators take id 0 and do not use up a number: the items A, empty, B get the ids 1, 0
        // and 2.
        AppendMenuW(popup, item.empty() ? MF_SEPARATOR : MF_STRING, item.empty() ? 0 : id++, item.c_str());
    }
    TrackPopupMenuEx(popup, TPM_LEFTALIGN | TPM_BOTTOMALIGN, 0, WORK_AREA_BOTTOM, owner, nullptr);
    DestroyMenu(popup);
}

int WINAPI referenceMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    // The fill is the window's background, so pixels the layer leaves alone keep that colour and
    // drawnBounds can tell them apart.
    HBRUSH fill = CreateSolidBrush(FILL);
    test_program::registerClass(instance, u"Reference", fillProc, fill);
    HWND window = test_program::showMainWindow(instance, u"Reference", u"Reference", showCommand);
    // The box, dialog and menu calls are modal, so the message loop below is reached after they
    // close; raising the input panel does not wait.
    if (wanted().look == Look::Box) {
        MessageBoxW(window, wanted().box.text.c_str(), wanted().box.caption.c_str(), wanted().box.type);
    } else if (wanted().look == Look::Dialog) {
        showEmptyDialog(window);
    } else if (wanted().look == Look::Menu) {
        showMenu(window);
    } else {
        SIPINFO panel{};
        panel.cbSize = sizeof panel;
        panel.fdwFlags = SIPF_ON;
        SHSipInfo(SPI_SETSIPINFO, 0, &panel, 0);
    }
    test_program::runMessageLoop();
    DeleteObject(fill);
    return 0;
}

ppc::Surface referenceShot(const Wanted& look) {
    testing_support::TempDir folder;
    const std::string file = (folder / "reference.png").string();
    wanted() = look;
    testing_support::runHeadless(referenceMain, {ppc::display::snapshot(file)}, folder / "device", look.box.language);
    ppc::Surface shot;
    testing_support::readPng(file, &shot);
    return shot;
}

const ppc::Surface& cachedShot(const Wanted& look) {
    using Key =
        std::tuple<int, std::u16string, std::u16string, UINT, ppc::UiLanguage, bool, std::vector<std::u16string>>;
    static std::map<Key, ppc::Surface> shots;
    // The key repeats all the fields of Wanted and its BoxLook. A field added there must be added
    // here too, or two different looks would share one picture.
    const Key key{static_cast<int>(look.look), look.box.text, look.box.caption, look.box.type,
                  look.box.language,           look.okButton, look.menuItems};
    auto found = shots.find(key);
    if (found == shots.end()) found = shots.emplace(key, referenceShot(look)).first;
    return found->second;
}

std::string compare(const ppc::Surface& shot, const ppc::Surface& reference, RECT area) {
    if (reference.width != 240 || shot.width != 240) return "no snapshot to compare";
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (shot.at(x, y) != reference.at(x, y)) {
                return "differs from the reference at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return "";
}

// What the reference draws over its fill in the work area; empty when nothing.
RECT drawnBounds(const ppc::Surface& reference) {
    const std::uint32_t fill = ppc::pixelFromColorRef(FILL);
    // Starts inside out, left 240 and right 0, so a picture with nothing drawn ends with left >=
    // right, which the callers test. A lone pixel at (10, 50) gives left 10, top 50, right 11 and
    // bottom 51, the far edges being exclusive.
    RECT bounds{240, WORK_AREA_BOTTOM, 0, NAVIGATION_BAR_HEIGHT};
    for (int y = NAVIGATION_BAR_HEIGHT; y < WORK_AREA_BOTTOM; ++y) {
        for (int x = 0; x < 240; ++x) {
            if (reference.at(x, y) == fill) continue;
            bounds.left = std::min<LONG>(bounds.left, x);
            bounds.right = std::max<LONG>(bounds.right, x + 1);
            bounds.top = std::min<LONG>(bounds.top, y);
            bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
        }
    }
    return bounds;
}

}  // namespace

std::string inputPanelDifference(const ppc::Surface& shot, ppc::UiLanguage language) {
    BoxLook device;
    device.language = language;
    const ppc::Surface& reference = cachedShot(Wanted{Look::InputPanel, device, false, {}});
    return compare(shot, reference, RECT{0, INPUT_PANEL_TOP, 240, WORK_AREA_BOTTOM});
}

std::string boxDifference(const ppc::Surface& shot, const BoxLook& box) {
    const ppc::Surface& reference = cachedShot(Wanted{Look::Box, box, false, {}});
    if (reference.width != 240) return "the reference box could not be drawn";
    // The area comes from the reference, because outside its box the reference shows fill where
    // the program shows its own window.
    const RECT bounds = drawnBounds(reference);
    if (bounds.left >= bounds.right) return "the reference shows no box";
    // The caption is drawn in the bar, above the area that drawnBounds searches, so it needs a
    // comparison of its own.
    const std::string bar = compare(shot, reference, RECT{0, 0, 240, NAVIGATION_BAR_HEIGHT});
    if (!bar.empty()) return "navigation bar " + bar;
    const std::string inside = compare(shot, reference, bounds);
    return inside.empty() ? "" : "box " + inside;
}

std::string menuDifference(const ppc::Surface& shot, const std::vector<std::u16string>& items) {
    const ppc::Surface& reference = cachedShot(Wanted{Look::Menu, BoxLook{}, false, items});
    if (reference.width != 240) return "the reference menu could not be drawn";
    const RECT bounds = drawnBounds(reference);
    if (bounds.left >= bounds.right) return "the reference shows no menu";
    const std::string inside = compare(shot, reference, bounds);
    return inside.empty() ? "" : "menu " + inside;
}

std::string navigationBarDifference(const ppc::Surface& shot, const std::u16string& title, bool okButton) {
    // The dialog look ignores text and type; fixed values keep one cache entry for a given title
    // and button choice.
    const ppc::Surface& reference = cachedShot(Wanted{Look::Dialog, BoxLook{u"", title, MB_OK}, okButton, {}});
    return compare(shot, reference, RECT{0, 0, 240, NAVIGATION_BAR_HEIGHT});
}

}  // namespace app_test
