// Core services: files, the module path, errors, debug output, the tick count and strings.
#pragma once

#ifndef RC_INVOKED

#include <cstdarg>
#include <cstdlib>

#include "types.h"

// CreateFileW access, sharing, disposition and attributes.
#define GENERIC_READ 0x80000000L
#define GENERIC_WRITE 0x40000000L
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

HANDLE WINAPI CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                          LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition, DWORD flagsAndAttributes,
                          HANDLE templateFile);
BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped);
BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped);
DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod);
DWORD WINAPI GetFileSize(HANDLE file, LPDWORD fileSizeHigh);
BOOL WINAPI CloseHandle(HANDLE object);
BOOL WINAPI DeleteFileW(LPCWSTR fileName);
BOOL WINAPI CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes);
DWORD WINAPI GetFileAttributesW(LPCWSTR fileName);

DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName);

DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD errorCode);

DWORD WINAPI GetTickCount();
void WINAPI Sleep(DWORD milliseconds);
void WINAPI OutputDebugStringW(LPCWSTR outputString);

int WINAPI MulDiv(int number, int numerator, int denominator);

// FormatMessageW flags.
#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000

DWORD WINAPI FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size,
                            va_list* arguments);

// At most 1024 characters are written, as on the device.
int wsprintfW(LPWSTR output, LPCWSTR format, ...);
int wvsprintfW(LPWSTR output, LPCWSTR format, va_list arguments);

// Wide-string functions of the run time, for the device's UTF-16 strings.
int WINAPI lstrlenW(LPCWSTR string);
LPWSTR WINAPI lstrcpyW(LPWSTR destination, LPCWSTR source);
LPWSTR WINAPI lstrcpynW(LPWSTR destination, LPCWSTR source, int maxLength);
LPWSTR WINAPI lstrcatW(LPWSTR destination, LPCWSTR source);
int WINAPI lstrcmpW(LPCWSTR first, LPCWSTR second);
int WINAPI lstrcmpiW(LPCWSTR first, LPCWSTR second);

std::size_t wcslen(const WCHAR* string);
WCHAR* wcscpy(WCHAR* destination, const WCHAR* source);
WCHAR* wcsncpy(WCHAR* destination, const WCHAR* source, std::size_t count);
WCHAR* wcscat(WCHAR* destination, const WCHAR* source);
int wcscmp(const WCHAR* first, const WCHAR* second);
int _wcsicmp(const WCHAR* first, const WCHAR* second);
WCHAR* wcsrchr(WCHAR* string, WCHAR character);
const WCHAR* wcsrchr(const WCHAR* string, WCHAR character);
WCHAR* wcschr(WCHAR* string, WCHAR character);
const WCHAR* wcschr(const WCHAR* string, WCHAR character);

// The program's entry point, which the layer calls.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand);

#endif  // RC_INVOKED
