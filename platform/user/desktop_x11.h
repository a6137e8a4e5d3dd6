#pragma once
// Inside the window layer only: what the layer asks of an X desktop directly, where Qt has no word
// for it: Qt's connection, the window manager's frame before a window maps, and the stacking order
// of the program's windows. Without X (the offscreen platform) every question has no answer.
#include <xcb/xcb.h>

#include <QMargins>
#include <QRect>
#include <vector>

class QWidget;
class QWindow;

namespace user::detail {

// Qt's connection to the X server and the screen's root window; no connection where the program
// does not run on X.
xcb_connection_t* XConnection();
xcb_window_t XRoot(xcb_connection_t* c);
xcb_atom_t XAtom(xcb_connection_t* c, const char* name);
// A window manager runs on the display once it names its check window on the root window.
bool XWindowManagerRuns(xcb_connection_t* c, xcb_window_t root);
// Whether the window manager says it supports the hint (_NET_SUPPORTED).
bool XSupports(xcb_connection_t* c, xcb_window_t root, const char* hint);
// Asks the window manager for the frame extents of the window (_NET_REQUEST_FRAME_EXTENTS): it
// answers by setting _NET_FRAME_EXTENTS on the window once it has dealt with the requests and
// events that reached it before, which is how the layer learns that it has. Not flushed.
void XRequestFrameExtents(xcb_connection_t* c, xcb_window_t root, xcb_window_t window);
// A window of the connection's own that the window manager never manages, whose property changes
// the connection hears: what the layer asks the frame extents of to sync with the window manager.
xcb_window_t XMakeProbe(xcb_connection_t* c, xcb_window_t root);

// The states the window manager has given a top-level window, as the X server has them now (Qt's
// window states: minimised for WM_STATE iconic, maximised for both _NET_WM_STATE maximized atoms,
// full screen). False without a window manager, or for a window it does not manage.
bool XWindowManagerStates(xcb_window_t window, int& states);

// Asks the window manager to minimise a top-level window (WM_CHANGE_STATE) or to bring it back (a
// map of the window), as Qt asks it. Not waited for.
void XAskMinimised(xcb_window_t window, bool minimised);

// Asks the window manager to call off the drag of a frame it runs (_NET_WM_MOVERESIZE_CANCEL): it
// puts the window back where the drag began. Nothing happens without a window manager that
// supports it.
void XCancelDesktopDrag(xcb_window_t window);

// The frame the window manager will draw around a top-level widget that is not mapped yet: it is
// asked (_NET_REQUEST_FRAME_EXTENTS) and its answer awaited, so that the window maps at the size
// the program gave it. False without a window manager that answers such a request.
bool AskDesktopFrame(QWidget& topLevel, QMargins& frame);

// The mouse buttons as the program's X events tell them so far: XInput's raw button events come in
// order with the others, whoever holds the pointer (a window manager dragging a frame grabs it), so
// a change the program hears after a release came after it, however late the program hears it.
// Followed from the first call on, on Qt's connection; `followed` is false where the server sends
// no such events.
struct XButtonEvents {
  bool followed = false;
  bool heard = false;         // the server sends them to the program (XInput 2.1, or one came)
  bool down = false;          // a mouse button is down
  unsigned long presses = 0;  // presses so far
};
const XButtonEvents& XButtonsInOrder();
// The geometry (as Qt's of the window on the desktop) the top-level window had when the press
// numbered `press` came, by the server's reports read before the press: Qt tells the window's
// changes only after it has read what came with them, the press included. False where that is
// not known (or X tells no presses).
bool XGeometryAtPress(const QWindow* window, unsigned long press, QRect& geometry);
// The press during which the server reported a new rectangle of the top-level window, among the
// reports since the last call for the window (the same answer again where none has come since);
// 0 where each came while no mouse button was down. In the order of the events: Qt tells the
// window's change only after it has read what came after the reports, a release or a press too.
// False where that is not known.
bool XPressOfNewReports(const QWindow* window, unsigned long& press);

// Returns once the window manager has dealt with the program's requests so far (at once without
// X or without a window manager); false when there was no window manager to wait for.
bool XSyncWithDesktop();

// The program's top-level widgets that show on the desktop, bottom to top as the desktop stacks
// them (empty without X).
std::vector<QWidget*> DesktopStacking();

}  // namespace user::detail
