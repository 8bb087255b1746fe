// The noting window class and the headless screen with its chrome, for the shell's tests.
#include "shell_fixture.h"

#include <cstdlib>
#include <map>

#include "controls/controls.h"
#include "core/faults.h"
#include "core/runtime.h"
#include "core/utf.h"
#include "shell/chrome.h"
#include "user/layer_windows.h"
#include "user/run_state.h"

namespace shell_testing {

namespace {

constexpr const WCHAR* kNotingClass = u"NotingWindow";

struct Note {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct Notebook {
    std::vector<Note> notes;
    std::map<HWND, std::string> names;
    HWND first = nullptr;
};

Notebook& notebook() {
    static Notebook book;
    return book;
}

LRESULT CALLBACK notingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Notebook& book = notebook();
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        book.names[window] = ppc::toUtf8(create->lpszName);
        if (!book.first) book.first = window;
    }
    book.notes.push_back(Note{window, message, wParam, lParam});
    if (message == WM_DESTROY && window == book.first) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

std::string describe(const Note& note) {
    const std::string name = notebook().names.count(note.window) ? notebook().names[note.window] : "?";
    switch (note.message) {
        case WM_COMMAND:
            return name + " WM_COMMAND " + std::to_string(LOWORD(note.wParam)) + " " +
                   std::to_string(HIWORD(note.wParam)) + (note.lParam ? " from a window" : "");
        case WM_CHAR: return name + " WM_CHAR " + ppc::toUtf8(std::u16string(1, static_cast<char16_t>(note.wParam)));
        case WM_KEYDOWN: return name + " WM_KEYDOWN " + std::to_string(note.wParam);
        case WM_KEYUP: return name + " WM_KEYUP " + std::to_string(note.wParam);
        case WM_SETTINGCHANGE: return name + " WM_SETTINGCHANGE " + std::to_string(note.wParam);
        case WM_SIZE:
            return name + " WM_SIZE " + std::to_string(LOWORD(note.lParam)) + "x" + std::to_string(HIWORD(note.lParam));
        default: return name + " " + std::to_string(note.message);
    }
}

}  // namespace

void ShellTest::SetUp() {
    const char* font = std::getenv("VORNIK_FONT");
    ppc::runtime().fontFile = font ? font : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ppc::user::tearDown();
    // As the start-up does, which these tests skip.
    ppc::controls::registerControlClasses();
    notebook() = Notebook{};
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = notingProc;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kNotingClass;
    ASSERT_NE(RegisterClassW(&windowClass), 0);
}

void ShellTest::TearDown() {
    ppc::faults::clear();
    ppc::user::tearDown();
    ppc::display::close();
    notebook() = Notebook{};
}

void ShellTest::openScreen(std::vector<ppc::display::ScriptCommand> script) {
    ppc::display::Options options;
    options.backend = ppc::display::BackendKind::Headless;
    options.script = std::move(script);
    options.scriptName = "shell test";
    std::string error;
    ASSERT_TRUE(ppc::display::open(options, &error)) << error;
    ppc::user::startWindowLayer();
    ASSERT_TRUE(ppc::shell::createChrome());
}

HWND ShellTest::makeWindow(const std::string& name, DWORD style, int x, int y, int width, int height, HWND parent,
                           DWORD exStyle) {
    const std::u16string title = ppc::fromUtf8(name);
    return CreateWindowExW(exStyle, kNotingClass, title.c_str(), style, x, y, width, height, parent, nullptr, nullptr,
                           nullptr);
}

std::vector<std::string> ShellTest::notes(const std::set<UINT>& which) const {
    std::vector<std::string> lines;
    for (const Note& note : notebook().notes) {
        if (which.empty() || which.count(note.message)) lines.push_back(describe(note));
    }
    return lines;
}

void ShellTest::clearNotes() {
    notebook().notes.clear();
}

void ShellTest::pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) break;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void ShellTest::runUntilQuit() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::uint32_t ShellTest::screenPixel(int x, int y) {
    return ppc::display::screen().at(x, y);
}

RECT ShellTest::windowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

std::uint32_t sysColour(int index) {
    const COLORREF c = GetSysColor(index);
    return pixel(GetRValue(c), GetGValue(c), GetBValue(c));
}

std::string rectText(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

}  // namespace shell_testing
