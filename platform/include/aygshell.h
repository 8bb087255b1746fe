// The Pocket PC shell: menu bar, dialog set-up and the soft input panel.
#pragma once

#include "windows.h"

// SHInitDialog.
#define SHIDIM_FLAGS 0x0001
#define SHIDIF_DONEBUTTON 0x0001
#define SHIDIF_SIZEDLG 0x0002
#define SHIDIF_SIZEDLGFULLSCREEN 0x0004
#define SHIDIF_SIPDOWN 0x0008
#define SHIDIF_FULLSCREENNOMENUBAR 0x0010
#define SHIDIF_EMPTYMENU 0x0020

// SHCreateMenuBar.
#define SHCMBF_EMPTYBAR 0x0001
#define SHCMBF_COLORBK 0x0008
#define SHCMBF_HMENU 0x0010

// SHSipInfo.
#define SPI_SETSIPINFO 224
#define SPI_GETSIPINFO 225
#define SIPF_OFF 0x00000000
#define SIPF_ON 0x00000001
#define SIPF_DOCKED 0x00000002

#ifdef RC_INVOKED
// A menu bar's description is raw data to the resource compiler: SHCreateMenuBar finds it
// as RT_RCDATA under the bar's nToolBarId.
#define SHMENUBAR RCDATA
#else

typedef struct tagSHINITDLGINFO {
    DWORD dwMask;
    HWND hDlg;
    DWORD dwFlags;
} SHINITDLGINFO, *PSHINITDLGINFO;

// 36 bytes on the 32-bit device; the layer accepts that size as well as its own.
typedef struct tagSHMENUBARINFO {
    DWORD cbSize;
    HWND hwndParent;
    DWORD dwFlags;
    UINT nToolBarId;
    HINSTANCE hInstRes;
    int nBmpId;
    int cBmpImages;
    HWND hwndMB;
    COLORREF clrBk;
} SHMENUBARINFO, *PSHMENUBARINFO;

// 48 bytes on the 32-bit device; the layer accepts that size as well as its own.
typedef struct tagSIPINFO {
    DWORD cbSize;
    DWORD fdwFlags;
    RECT rcVisibleDesktop;
    RECT rcSipRect;
    DWORD dwImDataSize;
    void* pvImData;
} SIPINFO, *PSIPINFO;

#define SHMENUBARINFO_DEVICE_SIZE 36
#define SIPINFO_DEVICE_SIZE 48

BOOL WINAPI SHInitDialog(PSHINITDLGINFO info);
BOOL WINAPI SHCreateMenuBar(SHMENUBARINFO* info);
BOOL WINAPI SHSipInfo(UINT action, UINT parameter, PVOID data, UINT winIni);

#endif  // RC_INVOKED
