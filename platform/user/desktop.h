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
// The mouse button held on a border or the caption and released: between the two, the steps of
// UserResizeWindow and UserMoveWindow are one drag however long the machine takes between them,
// and the release ends it at once. Without a hold a drag ends after DRAG_QUIET_MS without a step
// once no mouse button is down on the desktop, as the desktop tells the end of a drag through its
// frame.
void UserHoldDrag(HWND hwnd);
void UserReleaseDrag(HWND hwnd);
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
// A double click: press, release, the second press (a double click) and its release.
void UserDoubleClick(HWND hwnd, int x, int y);
// The mouse enters the window and moves to the point.
void UserMouseMove(HWND hwnd, int x, int y);
// The mouse rests on the window's centre long enough for its tooltip.
void UserRestMouse(HWND hwnd);
// A key pressed and released on the window that has the focus (or on hwnd when given).
void UserKeyDown(HWND hwnd, WPARAM virtualKey);
void UserKeyUp(HWND hwnd, WPARAM virtualKey);
void UserTypeText(HWND hwnd, const char* utf8);

// Shortcut keys: while UserKeyDown holds VK_SHIFT, VK_CONTROL or VK_MENU (until its UserKeyUp),
// the keys pressed carry that modifier.

// The menu bar of a top-level window: a click on the title of the popup at a position (false when
// it did not open: a grayed popup stays shut), the mouse moved onto an item of the open popup, a
// click on an item of the open popup, and Escape until the menu has closed.
bool UserOpenMenu(HWND hwnd, int position);
void UserHoverMenuItem(HWND hwnd, UINT id);
void UserChooseMenuItem(HWND hwnd, UINT id);
void UserCloseMenu(HWND hwnd);
// A click on the tool-bar button of a command; false when the window shows none.
bool UserClickToolButton(HWND hwnd, UINT id);

// A screenshot of the window as the desktop shows it (its child windows composed over it; a
// top-level window with its menu bar, tool bar and an open menu),
// written as a PNG file; false when the file could not be written.
bool SaveWindowScreenshot(HWND hwnd, const char* file);

// The quiet time after the last step of a border drag or move that ends it (WM_EXITSIZEMOVE).
constexpr int DRAG_QUIET_MS = 200;

}  // namespace user
