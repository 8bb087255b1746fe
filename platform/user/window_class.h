// Registered window classes: the program's own and the system's (controls, the layer's windows).
#pragma once

#include <memory>
#include <string>

#include <windows.h>

#include "core/trace.h"

namespace ppc::user {

struct WindowClass {
    std::u16string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    bool system = false;
};

// The class a CreateWindowExW names (a string, compared without case, or an atom), or null with
// ERROR_CANNOT_FIND_WND_CLASS. The program's classes win over the system's of the same name.
std::shared_ptr<WindowClass> findClass(LPCWSTR name, trace::Site site = {});

}  // namespace ppc::user
