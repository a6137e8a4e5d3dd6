#pragma once
// The desktop's common dialogs as the platform offers them: open and save file (OPENFILENAMEA),
// font (CHOOSEFONTA), colour (CHOOSECOLORA) and folder. They are Qt's own dialogs (not the
// desktop's native ones, so that they look and behave alike everywhere), modal to the owner, in
// the desktop's language, and answered by the dialog seam (standard_dialog.h) in tests.
//
// File dialogs: paths are full and use "/". FILEMUSTEXIST, PATHMUSTEXIST and OVERWRITEPROMPT are
// enforced with a message box (replacing is a Yes/No question; No keeps the dialog open). Filters
// match regardless of case. A proposed name "." or one with "*" or "?" leaves the name field
// empty; a start folder that does not exist opens its nearest existing parent.
#include <cstdint>
#include <string>

#include "platform/gdi/types.h"
#include "platform/user/types.h"

namespace comdlg {

using user::BOOL;
using user::FALSE;
using user::LONG;
using user::TRUE;
using user::DWORD;
using user::HWND;
using user::LPARAM;
using user::UINT;
using user::WPARAM;

constexpr DWORD OFN_READONLY = 0x1, OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4,
                OFN_NOCHANGEDIR = 0x8, OFN_SHOWHELP = 0x10, OFN_ENABLEHOOK = 0x20,
                OFN_ALLOWMULTISELECT = 0x200, OFN_PATHMUSTEXIST = 0x800,
                OFN_FILEMUSTEXIST = 0x1000, OFN_EXPLORER = 0x80000, OFN_ENABLESIZING = 0x800000;
constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF, FNERR_BUFFERTOOSMALL = 0x3003;
constexpr UINT CDN_FIRST = UINT(-601), CDN_HELP = CDN_FIRST - 4;

using LPOFNHOOKPROC = uintptr_t (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEA {
  DWORD lStructSize = sizeof(OPENFILENAMEA);
  HWND hwndOwner = nullptr;
  const char* lpstrFilter = nullptr;  // pairs "name\0patterns\0", ended by "\0"
  DWORD nFilterIndex = 0;             // 1-based; 0 the first
  char* lpstrFile = nullptr;          // in: the proposed name; out: the result
  DWORD nMaxFile = 0;
  char* lpstrFileTitle = nullptr;
  DWORD nMaxFileTitle = 0;
  const char* lpstrInitialDir = nullptr;
  const char* lpstrTitle = nullptr;
  DWORD Flags = 0;
  const char* lpstrDefExt = nullptr;
  LPOFNHOOKPROC lpfnHook = nullptr;
};

// What a file dialog tells its hook with WM_NOTIFY: the notification (CDN_HELP when the user
// pressed the Help button, which the dialog shows with OFN_SHOWHELP) and the dialog's set-up.
struct NMHDR {
  HWND hwndFrom = nullptr;
  uintptr_t idFrom = 0;
  UINT code = 0;
};
struct OFNOTIFYA {
  NMHDR hdr;
  OPENFILENAMEA* lpOFN = nullptr;
  char* pszFile = nullptr;
};

// TRUE when the user chose; the result in lpstrFile: one full path, or with OFN_ALLOWMULTISELECT
// and several files the folder and the names, NUL-separated and ended by an empty string
// (OFN_EXPLORER), else separated by blanks. A result longer than nMaxFile fails
// (FNERR_BUFFERTOOSMALL).
BOOL GetOpenFileNameA(OPENFILENAMEA* ofn);
BOOL GetSaveFileNameA(OPENFILENAMEA* ofn);
// The error of the last common dialog (0 after success or Cancel).
DWORD CommDlgExtendedError();

// The platform's version: major in the low byte, minor in the next (this platform: 6.1).
DWORD GetVersion();

}  // namespace comdlg

namespace comdlg {

constexpr DWORD CF_SCREENFONTS = 0x1, CF_INITTOLOGFONTSTRUCT = 0x40, CF_SCRIPTSONLY = 0x400,
                CF_LIMITSIZE = 0x2000, CF_FIXEDPITCHONLY = 0x4000, CF_TTONLY = 0x40000;

struct CHOOSEFONTA {
  DWORD lStructSize = sizeof(CHOOSEFONTA);
  HWND hwndOwner = nullptr;
  gdi::HDC hDC = nullptr;
  gdi::LOGFONTA* lpLogFont = nullptr;  // the starting font (CF_INITTOLOGFONTSTRUCT), then the choice
  int iPointSize = 0;                  // the chosen size in tenths of a point
  DWORD Flags = 0;
  gdi::COLORREF rgbColors = 0;
  LPARAM lCustData = 0;
  void* lpfnHook = nullptr;
  const char* lpTemplateName = nullptr;
  void* hInstance = nullptr;
  char* lpszStyle = nullptr;
  uint16_t nFontType = 0;
  int nSizeMin = 0;  // with CF_LIMITSIZE: the sizes (points) that can be chosen
  int nSizeMax = 0;
};

// TRUE when the user confirmed a font: the LOGFONT holds it (its height for 96 pixels per inch,
// negative: the character height). A confirmed unchanged choice gives the starting values back.
// Sizes outside nSizeMin-nSizeMax (CF_LIMITSIZE) cannot be chosen: a box says so and the dialog
// stays open.
BOOL ChooseFontA(CHOOSEFONTA* cf);

// The colour dialog: TRUE and the chosen colour, or FALSE.
BOOL ChooseColor(HWND owner, gdi::COLORREF start, gdi::COLORREF* chosen);
// The folder dialog: TRUE and the chosen folder (full path, its case kept), or FALSE.
BOOL ChooseFolder(HWND owner, const std::string& caption, const std::string& start, std::string* chosen);

}  // namespace comdlg
