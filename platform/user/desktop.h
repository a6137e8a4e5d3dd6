#pragma once
// What the user does at the desktop, as the desktop tells the program about it: dragging a
// border, moving a window by its caption, the caption buttons, clicks and keys. These calls act
// on the windows the way the window system does, bypassing the program's own calls, so the
// program sees exactly what a user's action would produce (a synthesised border drag, a
// WM_SYSCOMMAND, mouse and key messages). Tests drive windows through them.
#include "platform/user/types.h"

namespace user {

// A border drag to the new outer size (one step of a drag; further steps may follow).
void UserResizeWindow(HWND hwnd, int width, int height);
// A move by the caption to the new outer position.
void UserMoveWindow(HWND hwnd, int x, int y);
void UserMinimizeWindow(HWND hwnd);
void UserMaximizeWindow(HWND hwnd);
void UserRestoreWindow(HWND hwnd);
// The close box.
void UserCloseWindow(HWND hwnd);
// Activation of a top-level window (the frame becomes active).
void UserActivateWindow(HWND hwnd);
// A left click (press and release) at a point of the window's client area.
void UserClick(HWND hwnd, int x, int y);
void UserMouseDown(HWND hwnd, int x, int y);
void UserMouseUp(HWND hwnd, int x, int y);
// The mouse enters the window and moves to the point.
void UserMouseMove(HWND hwnd, int x, int y);
// A key pressed and released on the window that has the focus (or on hwnd when given).
void UserKeyDown(HWND hwnd, WPARAM virtualKey);
void UserKeyUp(HWND hwnd, WPARAM virtualKey);
void UserTypeText(HWND hwnd, const char* utf8);

// A screenshot of the window as the desktop shows it (its child windows composed over it),
// written as a PNG file; false when the file could not be written.
bool SaveWindowScreenshot(HWND hwnd, const char* file);

// The quiet time after the last step of a border drag or move that ends it (WM_EXITSIZEMOVE).
constexpr int DRAG_QUIET_MS = 200;

}  // namespace user
