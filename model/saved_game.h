// The saved game file beside the executable: its path and whole-block transfers.
#pragma once

#include <windows.h>

// Fills a buffer of MAX_PATH characters with the path of "Vornik.dta" beside the executable.
void buildSavePath(WCHAR* path);

// Replaces the file name at the end of a path held in a buffer of MAX_PATH characters with
// "Vornik.dta" (the whole path when it has no backslash). When the name would not fit, the
// buffer becomes the empty string, which no file operation accepts.
void placeSaveFileName(WCHAR* path);

// One transfer of exactly `byteCount` bytes; a short transfer is a failure.
bool readBlock(HANDLE file, void* buffer, DWORD byteCount);
bool writeBlock(HANDLE file, const void* buffer, DWORD byteCount);
