#pragma once
// Keyboard focus, mouse capture, cursors and icons.
//
// Focus: SetFocus sends WM_KILLFOCUS to the window that loses it and WM_SETFOCUS to the one that
// gets it (wParam the other window); the layer keeps the focus window itself, so it is the same
// whether or not the desktop has activated the top-level window.
//
// Cursors: a window shows the cursor of its class until it sets one of its own: SetCursor while
// the window handles a mouse message (WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, button messages)
// makes that cursor the window's own, for that window alone.
//
// Icons: a colour picture with a mask (white where transparent), as GetIconInfo gives them.
// Named cursors and icons of the program are registered once (the program's resources).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/user/types.h"

namespace user {

HWND SetFocus(HWND hwnd);
HWND GetFocus();
// The window inside hwnd (a descendant) that last had the keyboard focus, if it is still there;
// a form given the focus itself hands it on to this control, as a dialog does.
HWND LastFocusWithin(HWND hwnd);
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
// Bit 0x8000 set while the key is down (VK_SHIFT, VK_CONTROL, VK_MENU, VK_LBUTTON ...).
int16_t GetKeyState(int virtualKey);

// The mouse cursor's position on the screen (where the last mouse event put it); FALSE when no
// mouse event has come yet. The deepest visible window under a screen point (null: none).
BOOL GetCursorPos(POINT* point);
HWND WindowFromPoint(POINT point);

// Tooltips: a window with a tooltip text shows it when the mouse rests on it; just before it
// shows, its parent gets WM_NOTIFY with wParam = the window's id. "" removes the tooltip.
void SetWindowToolTip(HWND hwnd, const std::string& text);
std::string GetWindowToolTip(HWND hwnd);

// A Help button: the Enter key never presses it (there, Enter presses the dialog's default button,
// or does nothing without one); a click and the space bar still do.
void SetHelpButton(HWND button);
BOOL IsHelpButton(HWND button);

// ---- cursors
// module null: a stock cursor (IDC_ARROW ...); otherwise the named cursor of the program.
HCURSOR LoadCursorA(void* module, const char* name);
HCURSOR LoadStockCursor(uintptr_t id);
// Pixels 0xAARRGGBB (alpha 0 transparent), rows top to bottom.
HCURSOR CreateCursorFromPixels(int width, int height, const uint32_t* pixels, int hotX, int hotY);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The cursor the window shows now (its own one, else its class's).
HCURSOR GetWindowCursor(HWND hwnd);
BOOL DestroyCursor(HCURSOR cursor);
// Size and hot spot of a cursor.
BOOL GetCursorInfo(HCURSOR cursor, int* width, int* height, int* hotX, int* hotY);
void RegisterCursorResource(const std::string& name, int width, int height,
                            const std::vector<uint32_t>& pixels, int hotX, int hotY);

// ---- icons
// module null: a stock icon (IDI_QUESTION ...); otherwise the named icon of the program.
HICON LoadIconA(void* module, const char* name);
HICON LoadStockIcon(uintptr_t id);
// The named icon (or a stock one when name is a number below 65536) at the given size (0: the
// system icon size).
HICON LoadIconSized(void* module, const char* name, int width, int height);
HICON CreateIconFromPixels(int width, int height, const uint32_t* pixels);
HICON CopyIcon(HICON icon);
BOOL DestroyIcon(HICON icon);
// Fresh copies of the icon's mask and colour bitmaps; the caller deletes both.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
BOOL GetIconSize(HICON icon, int* width, int* height);
void RegisterIconResource(const std::string& name, int width, int height,
                          const std::vector<uint32_t>& pixels);
// Number of icons and cursors made and not yet destroyed (stock ones not counted).
int CountIconsAndCursors();

// The name argument of LoadCursorA / LoadIconA for a resource number.
inline const char* MAKEINTRESOURCEA(uintptr_t id) { return reinterpret_cast<const char*>(id); }
inline bool IS_INTRESOURCE(const char* name) { return (reinterpret_cast<uintptr_t>(name) >> 16) == 0; }

}  // namespace user
