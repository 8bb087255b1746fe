// The logging window class and the headless screen behind the window layer's tests.
#include "window_test_fixture.h"

#include <cstdlib>
#include <map>

#include "controls/controls.h"
#include "core/runtime.h"
#include "core/utf.h"
#include "user/layer_windows.h"
#include "user/run_state.h"

namespace user_testing {

namespace {

constexpr const WCHAR* kLoggedClass = u"LoggedWindow";

struct Entry {
    HWND window;
    UINT message;
};

struct LogState {
    std::vector<Entry> entries;
    std::map<HWND, std::string> names;
    Override override;
    HWND main = nullptr;
};

LogState& logState() {
    static LogState state;
    return state;
}

LRESULT CALLBACK loggedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LogState& log = logState();
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        log.names[window] = create->lpszName ? ppc::toUtf8(create->lpszName) : "?";
        if (!create->hwndParent && !log.main) log.main = window;
    }
    if (message < 0x0390 || message > 0x03FF) log.entries.push_back(Entry{window, message});
    if (log.override) {
        if (const auto answer = log.override(window, message, wParam, lParam)) return *answer;
    }
    if (message == WM_DESTROY && window == log.main) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

std::string messageName(UINT message) {
    static const std::map<UINT, std::string> names = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_GETTEXT, "WM_GETTEXT"},
        {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_DRAWITEM, "WM_DRAWITEM"},
        {WM_MEASUREITEM, "WM_MEASUREITEM"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_INITMENUPOPUP, "WM_INITMENUPOPUP"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
        {WM_CTLCOLORBTN, "WM_CTLCOLORBTN"},
    };
    const auto found = names.find(message);
    if (found != names.end()) return found->second;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", message);
    return hex;
}

void WindowLayerTest::SetUp() {
    const char* font = std::getenv("VORNIK_FONT");
    ppc::runtime().fontFile = font ? font : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    restartLayer();
}

void WindowLayerTest::restartLayer() {
    ppc::user::tearDown();
    // As the start-up does, which these tests skip.
    ppc::controls::registerControlClasses();
    logState() = LogState{};
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = loggedProc;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kLoggedClass;
    ASSERT_NE(RegisterClassW(&windowClass), 0);
}

void WindowLayerTest::TearDown() {
    ppc::user::tearDown();
    ppc::display::close();
    logState() = LogState{};
}

void WindowLayerTest::openScreen(std::vector<ppc::display::ScriptCommand> script) {
    ppc::display::Options options;
    options.backend = ppc::display::BackendKind::Headless;
    options.script = std::move(script);
    options.scriptName = "test";
    std::string error;
    ASSERT_TRUE(ppc::display::open(options, &error)) << error;
    ppc::user::startWindowLayer();
}

HWND WindowLayerTest::makeWindow(const std::string& name, DWORD style, int x, int y, int width, int height, HWND parent,
                                 DWORD exStyle, HMENU id) {
    const std::u16string title = ppc::fromUtf8(name);
    return CreateWindowExW(exStyle, kLoggedClass, title.c_str(), style, x, y, width, height, parent, id, nullptr,
                           nullptr);
}

void WindowLayerTest::overrideMessages(Override override) {
    logState().override = std::move(override);
}

void WindowLayerTest::runMessageLoop() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void WindowLayerTest::pumpPending() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) break;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::vector<std::string> WindowLayerTest::logged(const std::set<UINT>& which) const {
    std::vector<std::string> lines;
    for (const Entry& entry : logState().entries) {
        if (!which.empty() && !which.count(entry.message)) continue;
        lines.push_back(nameOf(entry.window) + " " + messageName(entry.message));
    }
    return lines;
}

void WindowLayerTest::clearLog() {
    logState().entries.clear();
}

std::string WindowLayerTest::nameOf(HWND window) const {
    const auto found = logState().names.find(window);
    return found != logState().names.end() ? found->second : "?";
}

std::uint32_t WindowLayerTest::screenPixel(int x, int y) {
    return ppc::display::screen().at(x, y);
}

bool drawnAsDefaultButton(HWND button) {
    RECT r{};
    GetWindowRect(button, &r);
    return ppc::display::screen().at(r.left + 1, (r.top + r.bottom) / 2) == pixel(0, 0, 0);
}

}  // namespace user_testing
