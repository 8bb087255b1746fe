// The three game settings, kept in the current user's registry between runs.
#pragma once

#include <windows.h>

extern WORD g_holeCount;
extern WORD g_colorCount;
// Nonzero: the secret is drawn without repeated colours.
extern int g_noDuplicates;

// Once at start-up, before the first game; a value that is missing or out of range takes its
// default.
void loadSettings();
// Once at a normal end.
void saveSettings();

// `buffer` is 4 bytes of the caller's; true when the value was read into it.
bool readSettingValue(LPCWSTR name, DWORD* buffer);
bool writeSettingValue(LPCWSTR name, DWORD value);

unsigned int getHoleCount();
unsigned int getColorCount();
int getNoDuplicates();
