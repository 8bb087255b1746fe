// A fixture for the dialog manager's tests: dialogs from built templates, a procedure that logs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "dialog_template_builder.h"
#include "display/display.h"
#include "window_test_fixture.h"

namespace dialog_testing {

// The test procedure's say on a message: an answer stops the default (which ends the dialog on
// IDOK and IDCANCEL and answers FALSE to the rest).
using Handler = std::function<std::optional<BOOL>(HWND, UINT, WPARAM, LPARAM)>;

class DialogTest : public user_testing::WindowLayerTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Between two cases of one test: the screen closed, the layer and the log reset.
    void restart() {
        TearDown();
        SetUp();
    }

    // Runs a dialog of `shape` modally over `owner`, the script feeding it; answers its result.
    INT_PTR runDialog(const DialogShape& shape, std::vector<ppc::display::ScriptCommand> script, HWND owner = nullptr,
                      LPARAM initParam = 0);
    void handle(Handler handler);

    // "dialog WM_X" for each message the procedure saw that is in `which` (all when empty).
    std::vector<std::string> seen(const std::vector<UINT>& which = {}) const;
    // The ids of the commands (WM_COMMAND with BN_CLICKED, not a field's notifications) the procedure saw.
    std::vector<int> commands() const;
    // The dialog being run (the last one made).
    HWND dialog() const;

    // A control of the dialog being run.
    HWND item(int id) const { return GetDlgItem(dialog(), id); }
};

// A message's name for the logs, the dialog messages among them.
std::string dialogMessageName(UINT message);

// Items for the templates of these tests.
ItemShape editItem(WORD id, short x, short y, const std::u16string& text = u"", DWORD extra = WS_TABSTOP | WS_BORDER);
ItemShape buttonItem(WORD id, short x, short y, const std::u16string& text, DWORD extra = WS_TABSTOP);

}  // namespace dialog_testing
