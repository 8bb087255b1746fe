// RegisterClassW and its companions, and the table of classes behind them.
#include "user/window_class.h"

#include <algorithm>
#include <vector>

#include "core/utf.h"
#include "kernel/case_fold.h"
#include "kernel/failure.h"
#include "kernel/fault_point.h"
#include "user/layer_windows.h"
#include "user/run_state.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

// The platform's limit on a class's or window's extra bytes.
constexpr int kMaxExtraBytes = 40;

ClassTable& table() {
    return areaState<RunState>().classes;
}

bool sameName(const WindowClass& windowClass, LPCWSTR name) {
    if (IS_INTRESOURCE(name)) return windowClass.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    return kernel::equalsIgnoringCase(windowClass.name, std::u16string_view(name, length16(name)));
}

std::shared_ptr<WindowClass> lookUp(LPCWSTR name, bool system) {
    for (const auto& windowClass : table().classes) {
        if (windowClass->system == system && sameName(*windowClass, name)) return windowClass;
    }
    return nullptr;
}

bool validClassName(LPCWSTR name) {
    return name != nullptr && (IS_INTRESOURCE(name) || name[0] != 0);
}

ATOM addClass(const WNDCLASSW& wc, bool system) {
    auto windowClass = std::make_shared<WindowClass>();
    windowClass->name.assign(wc.lpszClassName, length16(wc.lpszClassName));
    windowClass->atom = table().nextAtom++;
    windowClass->style = wc.style;
    windowClass->procedure = wc.lpfnWndProc;
    windowClass->classExtra = wc.cbClsExtra;
    windowClass->windowExtra = wc.cbWndExtra;
    windowClass->instance = wc.hInstance;
    windowClass->icon = wc.hIcon;
    windowClass->cursor = wc.hCursor;
    windowClass->background = wc.hbrBackground;
    windowClass->system = system;
    table().classes.push_back(windowClass);
    return windowClass->atom;
}

bool acceptableClass(const WNDCLASSW* wc) {
    return wc && wc->lpfnWndProc && validClassName(wc->lpszClassName) && !IS_INTRESOURCE(wc->lpszClassName) &&
           wc->cbClsExtra >= 0 && wc->cbClsExtra <= kMaxExtraBytes && wc->cbWndExtra >= 0 &&
           wc->cbWndExtra <= kMaxExtraBytes;
}

}  // namespace

bool registerSystemClass(const WNDCLASSW& windowClass) {
    if (!acceptableClass(&windowClass)) return false;
    if (!lookUp(windowClass.lpszClassName, true)) addClass(windowClass, true);
    return true;
}

bool registerLayerClass(LPCWSTR name, WNDPROC procedure, HBRUSH background) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    return registerSystemClass(windowClass);
}

std::shared_ptr<WindowClass> findClass(LPCWSTR name, trace::Site site) {
    if (!validClassName(name)) {
        kernel::refuse(ERROR_CANNOT_FIND_WND_CLASS, "no class name", site);
        return nullptr;
    }
    if (auto own = lookUp(name, false)) return own;
    if (auto system = lookUp(name, true)) return system;
    kernel::refuse(ERROR_CANNOT_FIND_WND_CLASS, "no class of that name", site);
    return nullptr;
}

}  // namespace ppc::user

using namespace ppc::user;

ATOM WINAPI RegisterClassW(const WNDCLASSW* windowClass) {
    if (ppc::kernel::failNow("RegisterClassW")) return 0;
    if (!acceptableClass(windowClass)) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER,
                            "a class without a procedure or a name, or with too many extra bytes");
        return 0;
    }
    if (lookUp(windowClass->lpszClassName, false)) {
        ppc::kernel::refuse(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    return addClass(*windowClass, false);
}

BOOL WINAPI UnregisterClassW(LPCWSTR className, HINSTANCE) {
    auto windowClass = validClassName(className) ? lookUp(className, false) : nullptr;
    if (!windowClass) {
        ppc::kernel::refuse(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    for (HWND window : allWindows()) {
        if (findWindow(window)->windowClass == windowClass) {
            ppc::kernel::refuse(ERROR_CLASS_HAS_WINDOWS);
            return FALSE;
        }
    }
    auto& classes = table().classes;
    classes.erase(std::remove(classes.begin(), classes.end(), windowClass), classes.end());
    return TRUE;
}

int WINAPI GetClassNameW(HWND window, LPWSTR className, int maxCount) {
    const Window* w = checkedWindow(window);
    if (!w) return 0;
    if (!className || maxCount <= 0) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no buffer");
        return 0;
    }
    const std::u16string& name = w->windowClass->name;
    const int count = std::min(static_cast<int>(name.size()), maxCount - 1);
    std::copy_n(name.data(), count, className);
    className[count] = 0;
    return count;
}
