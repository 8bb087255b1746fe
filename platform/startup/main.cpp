// The process's entry: prepares the layer, then runs the program's WinMain.
#include <windows.h>

int main() {
    static WCHAR commandLine[] = u"";
    return WinMain(nullptr, nullptr, commandLine, SW_SHOW);
}
