// The dialog tests' procedure, its log, and the dialogs it runs.
#include "dialog_test_fixture.h"

#include <algorithm>
#include <map>

#include "controls/controls.h"
#include "core/faults.h"

namespace dialog_testing {

namespace {

// Runs dialogs for the tests through one shared procedure, testProcedure, and keeps what it sees
// in a single static log. Each message is logged first, then offered to the installed handler, and
// then given a default that ends the dialog on IDOK or IDCANCEL. SetUp and TearDown replace the
// whole log, handler included, so a test calls handle() after SetUp or restart() and before
// runDialog(). The readers seen(), commands() and dialog() work during the run and after it, until
// the next reset.
struct ProcedureLog {
    std::vector<UINT> messages;
    std::vector<int> commands;
    Handler handler;
    HWND dialog = nullptr;
};

ProcedureLog& log() {
    static ProcedureLog l;
    return l;
}

BOOL CALLBACK testProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    ProcedureLog& l = log();
    // Messages such as WM_SETFONT can come before WM_INITDIALOG, so the first message of any kind
    // sets the handle. A later WM_INITDIALOG moves it to the newer dialog.
    if (message == WM_INITDIALOG || !l.dialog) l.dialog = dialog;
    l.messages.push_back(message);
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) l.commands.push_back(LOWORD(wParam));
    if (l.handler) {
        // An answer of FALSE still counts as an answer and skips the default; an empty optional
        // goes on to it.
        if (const std::optional<BOOL> answer = l.handler(dialog, message, wParam, lParam)) return *answer;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
        (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

std::string dialogMessageName(UINT message) {
    static const std::map<UINT, std::string> names = {
        {WM_INITDIALOG, "WM_INITDIALOG"},     {WM_SETFONT, "WM_SETFONT"},
        {WM_GETDLGCODE, "WM_GETDLGCODE"},     {WM_NOTIFY, "WM_NOTIFY"},
        {WM_VSCROLL, "WM_VSCROLL"},           {WM_CTLCOLORDLG, "WM_CTLCOLORDLG"},
        {WM_CTLCOLOREDIT, "WM_CTLCOLOREDIT"}, {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"},
        {DM_GETDEFID, "DM_GETDEFID"},
    };
    const auto found = names.find(message);
    return found != names.end() ? found->second : user_testing::messageName(message);
}

void DialogTest::SetUp() {
    WindowLayerTest::SetUp();
    log() = ProcedureLog{};
    ppc::controls::registerUpDownClass();
}

void DialogTest::TearDown() {
    // Cleared before the base class tears down, so no fault a test set is still armed during that
    // work.
    ppc::faults::clear();
    log() = ProcedureLog{};
    WindowLayerTest::TearDown();
}

INT_PTR DialogTest::runDialog(const DialogShape& shape, std::vector<ppc::display::ScriptCommand> script, HWND owner,
                              LPARAM initParam) {
    // With a screen already open, as when a test made an owner window first, `script` is ignored
    // and the earlier one goes on.
    if (!ppc::display::isOpen()) openScreen(std::move(script));
    // The template bytes stay alive for the whole dialog, since the modal call returns after it
    // has ended.
    const std::vector<unsigned char> bytes = buildTemplate(shape);
    return DialogBoxIndirectParamW(nullptr, asTemplate(bytes), owner, testProcedure, initParam);
}

void DialogTest::handle(Handler handler) {
    log().handler = std::move(handler);
}

std::vector<std::string> DialogTest::seen(const std::vector<UINT>& which) const {
    std::vector<std::string> lines;
    for (UINT message : log().messages) {
        if (which.empty() || std::find(which.begin(), which.end(), message) != which.end()) {
            lines.push_back("dialog " + dialogMessageName(message));
        }
    }
    return lines;
}

std::vector<int> DialogTest::commands() const {
    return log().commands;
}

HWND DialogTest::dialog() const {
    return log().dialog;
}

namespace {

ItemShape itemOf(WORD windowClass, WORD id, short x, short y, const std::u16string& text, DWORD style) {
    ItemShape item;
    // Callers pass just the styles that differ; the size is fixed at 40 by 12 dialog units.
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = x;
    item.y = y;
    item.cx = 40;
    item.cy = 12;
    item.id = id;
    item.windowClass = windowClass;
    item.title = text;
    return item;
}

}  // namespace

ItemShape editItem(WORD id, short x, short y, const std::u16string& text, DWORD extra) {
    return itemOf(kEdit, id, x, y, text, ES_AUTOHSCROLL | extra);
}

ItemShape buttonItem(WORD id, short x, short y, const std::u16string& text, DWORD extra) {
    return itemOf(kButton, id, x, y, text, extra);
}

}  // namespace dialog_testing
