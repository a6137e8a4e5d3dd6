#pragma once
// Painting: update regions, WM_PAINT, device contexts of windows, window regions and the
// window's picture.
//
// Every window keeps a persistent picture of its client area (its screen image, 32-bit pixels).
// A device context of a window (GetDC, BeginPaint) draws into that picture, and the desktop only
// copies from it: covering and uncovering a window never asks the program to paint. The program
// is asked (WM_PAINT) when part of the window becomes invalid: when it is first shown, when its
// client size changes, and when the program invalidates it. WM_PAINT is delivered from the event
// loop, once for all that became invalid, and never from inside the desktop's own painting.
//
// Group boxes and static controls draw on their parent (the class style CS_PARENTDC): their
// device contexts draw into the parent's picture, with the origin at the control's top-left
// corner.
#include "platform/user/types.h"

namespace user {

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, gdi::HRGN region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
// The bounding box of the update region; FALSE when nothing is invalid.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, gdi::HRGN region, UINT flags);
// Sends WM_PAINT at once when part of the window is invalid.
BOOL UpdateWindow(HWND hwnd);

// Clipped to the update region; sends WM_ERASEBKGND first when the invalidation asked for it.
gdi::HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// A device context of the client area (MM_TEXT, origin at the top-left corner); released with
// ReleaseDC, which shows what was drawn.
gdi::HDC GetDC(HWND hwnd);
gdi::HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, gdi::HDC dc);

// A context of the client area that the caller keeps for a run of drawings (as a window of a
// class with its own context has): each call hands back kept (or a new context when kept is null
// or gone) in the state a new context starts with, drawing into the window's picture as it is
// now. It is not counted among the contexts handed out; the caller deletes it with DeleteDC.
// ShowOwnDCDrawing(hwnd, dc) ends the drawing on it and shows what was drawn, as ReleaseDC does;
// until then the window is shown as the drawing grows whenever the application runs.
gdi::HDC GetOwnDC(HWND hwnd, gdi::HDC kept);
void ShowOwnDCDrawing(HWND hwnd, gdi::HDC dc);

// The window's shape: the system owns the region from then on (it is deleted with the window or
// the next region). Mouse input outside it goes to what lies beneath; null removes the shape.
int SetWindowRgn(HWND hwnd, gdi::HRGN region, BOOL redraw);
// A copy of the window's shape into region; ERROR when it has none.
int GetWindowRgn(HWND hwnd, gdi::HRGN region);

// The window's picture as a new bitmap the caller owns (client size, 32 bits; what a capture of
// the window on the screen would show of the window's own drawing, without its child windows).
gdi::HBITMAP CopyWindowImage(HWND hwnd);
// The window's picture as the desktop shows it: the window with all its child windows composed
// over it, as a new bitmap the caller owns.
gdi::HBITMAP CaptureWindow(HWND hwnd);
// A top-level window with its frame and caption as the desktop shows them: the window is raised,
// drawn, and the frame's area read from the screen, with the window's own picture over its client
// area. Null where the desktop draws no frame the program could read (no window manager, the
// offscreen platform), for a hidden or minimised window and for a child window.
gdi::HBITMAP CaptureWindowFrame(HWND hwnd);

// Number of window device contexts handed out and not yet released.
int CountWindowDCs();

}  // namespace user
