// The run time's string functions for the device's UTF-16 strings (lstr* and the wcs* overloads).
#include <windows.h>

#include "case_fold.h"
#include "core/utf.h"

namespace {

std::u16string_view view(const WCHAR* text) {
    return text ? std::u16string_view(text, ppc::length16(text)) : std::u16string_view();
}

int sign(int value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

int compareUnits(const WCHAR* first, const WCHAR* second) {
    return sign(view(first).compare(view(second)));
}

int compareFolded(const WCHAR* first, const WCHAR* second) {
    return ppc::kernel::compareIgnoringCase(view(first), view(second));
}

WCHAR* copy(WCHAR* destination, const WCHAR* source) {
    std::size_t i = 0;
    for (; source && source[i]; ++i) destination[i] = source[i];
    destination[i] = 0;
    return destination;
}

template <class Text>
Text* findFirst(Text* text, WCHAR unit) {
    for (;; ++text) {
        if (*text == unit) return text;
        if (*text == 0) return nullptr;
    }
}

template <class Text>
Text* findLast(Text* text, WCHAR unit) {
    Text* found = nullptr;
    for (;; ++text) {
        if (*text == unit) found = text;
        if (*text == 0) return found;
    }
}

}  // namespace

int WINAPI lstrlenW(LPCWSTR string) {
    return static_cast<int>(ppc::length16(string));
}

LPWSTR WINAPI lstrcpyW(LPWSTR destination, LPCWSTR source) {
    return destination ? copy(destination, source) : nullptr;
}

LPWSTR WINAPI lstrcpynW(LPWSTR destination, LPCWSTR source, int maxLength) {
    if (!destination || maxLength <= 0) return destination;
    int i = 0;
    for (; source && i + 1 < maxLength && source[i]; ++i) destination[i] = source[i];
    destination[i] = 0;
    return destination;
}

LPWSTR WINAPI lstrcatW(LPWSTR destination, LPCWSTR source) {
    if (!destination) return nullptr;
    copy(destination + ppc::length16(destination), source);
    return destination;
}

int WINAPI lstrcmpW(LPCWSTR first, LPCWSTR second) {
    return compareUnits(first, second);
}

int WINAPI lstrcmpiW(LPCWSTR first, LPCWSTR second) {
    return compareFolded(first, second);
}

std::size_t wcslen(const WCHAR* string) {
    return ppc::length16(string);
}

WCHAR* wcscpy(WCHAR* destination, const WCHAR* source) {
    return copy(destination, source);
}

WCHAR* wcsncpy(WCHAR* destination, const WCHAR* source, std::size_t count) {
    std::size_t i = 0;
    for (; i < count && source[i]; ++i) destination[i] = source[i];
    for (; i < count; ++i) destination[i] = 0;
    return destination;
}

WCHAR* wcscat(WCHAR* destination, const WCHAR* source) {
    copy(destination + ppc::length16(destination), source);
    return destination;
}

int wcscmp(const WCHAR* first, const WCHAR* second) {
    return compareUnits(first, second);
}

int _wcsicmp(const WCHAR* first, const WCHAR* second) {
    return compareFolded(first, second);
}

WCHAR* wcsrchr(WCHAR* string, WCHAR character) {
    return findLast(string, character);
}

const WCHAR* wcsrchr(const WCHAR* string, WCHAR character) {
    return findLast(string, character);
}

WCHAR* wcschr(WCHAR* string, WCHAR character) {
    return findFirst(string, character);
}

const WCHAR* wcschr(const WCHAR* string, WCHAR character) {
    return findFirst(string, character);
}
