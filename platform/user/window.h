#pragma once
// Windows: classes, creation and destruction, the parent/child tree, geometry, styles, texts and
// the link to the object of the GUI class library that belongs to a window.
//
// A window class names a window procedure, a class style, a cursor and a background brush. The
// layer brings the control classes "BUTTON", "STATIC", "EDIT", "LISTBOX", "SCROLLBAR",
// "msctls_trackbar32", "msctls_statusbar32", "msctls_progress32", "SysListView32" (report view)
// and "MDICLIENT" (class names compare without regard to case); every other class is registered by
// its program and gets a window whose client area shows the window's own picture (what is drawn
// through its device contexts).
//
// Geometry: a child window's position is its outer rectangle's top-left corner in its parent's
// client area; a top-level window's is on the screen. Children are kept in creation order, which
// is the order GetWindow(GW_CHILD) / GetWindow(GW_HWNDNEXT) walk.
#include <string>

#include "platform/user/types.h"

namespace user {

struct WNDCLASSA {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  HCURSOR hCursor = nullptr;
  gdi::HBRUSH hbrBackground = nullptr;  // the class keeps its own copy of the brush's colour
  const char* lpszClassName = nullptr;
};

// Registers a class; FALSE when the name is taken or the description incomplete.
BOOL RegisterClassA(const WNDCLASSA* cls);
BOOL GetClassInfoA(const char* className, WNDCLASSA* cls);

// x, y, width, height: the outer rectangle (CW_USEDEFAULT for a top-level window's default).
// id: the control identifier of a child window. A child window (WS_CHILD) needs a parent; a
// top-level window may name an owner as parent. WS_VISIBLE shows the window at once. The class
// procedure receives WM_CREATE before the call returns; -1 from it destroys the window again.
constexpr int CW_USEDEFAULT = int(0x80000000);
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* text, DWORD style, int x,
                     int y, int width, int height, HWND parent, int id, void* param = nullptr);
// Sends WM_DESTROY to the window and then to its children (depth first), kills their timers and
// removes them; messages to them go nowhere from then on.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND hwnd);
// The top-level window that holds the window (the window itself for a top-level one).
HWND GetTopLevel(HWND hwnd);

// SW_HIDE, SW_SHOW..., SW_MINIMIZE, SW_MAXIMIZE, SW_RESTORE. Returns whether it was visible.
BOOL ShowWindow(HWND hwnd, int cmd);
// Visible: the window and all its ancestors are shown.
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);  // sends WM_ENABLE; returns whether it was disabled
BOOL IsWindowEnabled(HWND hwnd);

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
// Outer rectangle in screen coordinates; client rectangle (0, 0, width, height).
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
// Converts points from one window's client coordinates to another's (null: the screen).
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// The outer size less the client size (caption, frame and menu), in pixels.
SIZE GetFrameExtra(HWND hwnd);

LONG_PTR GetWindowLongA(HWND hwnd, int index);
// GWL_STYLE and GWL_EXSTYLE take effect at once (caption and frame of a top-level window,
// the kind of a button); GWL_WNDPROC returns the procedure it replaces.
LONG_PTR SetWindowLongA(HWND hwnd, int index, LONG_PTR value);
uintptr_t GetClassLongA(HWND hwnd, int index);
uintptr_t SetClassLongA(HWND hwnd, int index, uintptr_t value);
int GetClassNameA(HWND hwnd, char* buffer, int size);
std::string GetClassName(HWND hwnd);

// Texts are UTF-8. SetWindowTextA sends WM_SETTEXT; GetWindowTextA copies at most size - 1 bytes.
BOOL SetWindowTextA(HWND hwnd, const char* text);
int GetWindowTextA(HWND hwnd, char* buffer, int size);
int GetWindowTextLengthA(HWND hwnd);
std::string GetWindowText(HWND hwnd);

// The wide calls: texts and class names in UTF-16, up to a terminating zero. A window made by
// CreateWindowExW is a Unicode window (IsWindowUnicode). GetWindowTextW copies at most size - 1
// characters and a terminating zero, and answers the number copied; GetWindowTextLengthW counts
// the UTF-16 characters of the text.
using WCHAR = char16_t;
HWND CreateWindowExW(DWORD exStyle, const WCHAR* className, const WCHAR* text, DWORD style, int x,
                     int y, int width, int height, HWND parent, int id, void* param = nullptr);
BOOL SetWindowTextW(HWND hwnd, const WCHAR* text);
int GetWindowTextW(HWND hwnd, WCHAR* buffer, int size);
int GetWindowTextLengthW(HWND hwnd);
BOOL IsWindowUnicode(HWND hwnd);

// The object of the GUI class library that belongs to the window (null when none).
void SetWindowObject(HWND hwnd, void* object);
void* GetWindowObject(HWND hwnd);

// Number of live windows (tests prove that windows are destroyed with their owners).
int CountWindows();

}  // namespace user
