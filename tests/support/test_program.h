// What the tests' small programs share, written as a device program writes it: the main window's
// class and window, and the message loop.
#pragma once

#include <windows.h>

namespace test_program {

// Registers `className` for `instance`, its windows drawn by `procedure` on `background`.
inline bool registerClass(HINSTANCE instance, LPCWSTR className, WNDPROC procedure, HBRUSH background) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = className;
    return RegisterClassW(&windowClass) != 0;
}

// The main window of that class, filling the work area, shown as WinMain was asked to and
// painted; null when it cannot be made.
inline HWND showMainWindow(HINSTANCE instance, LPCWSTR className, LPCWSTR title, int showCommand) {
    HWND window = CreateWindowExW(0, className, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!window) return nullptr;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return window;
}

// Translates and dispatches until the quit message; answers its code.
inline int runMessageLoop() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace test_program
