// Vornik's entry point: a stand-in until the game is built.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    return 0;
}
