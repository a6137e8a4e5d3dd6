#pragma once
// Inside the window layer only: the user's drags of a window's frame, as the program hears them
// (WM_ENTERSIZEMOVE, WM_SIZING or WM_MOVING at each step, WM_EXITSIZEMOVE at the end). The desktop
// reports only the window's new rectangles: a drag begins with the first change that is the
// user's, and ends after a quiet time without a step once no mouse button is down.
//
// On X the program may hear the server's reports of a window's change late, together with the
// presses and releases that came after them, so a change is told by the order of the server's
// reports and of the mouse buttons, not by the button the program reads last: a change is the
// user's drag when it came while a button was down, and belongs to the drag of the press it came
// with; once that button has come up or another press has come, the drag is over.
// A disabled top-level window takes no drag of its frame: the drag is called off, and what it
// changed is undone.
#include <QRect>

#include "platform/user/types.h"
#include "platform/user/wnd.h"

namespace user::detail {

// On X a drag of the frame is over once its button has come up or another press has come, in the
// order of the events, so also where the program hears of the drag late: a change heard after that
// is no step of it (the window manager's last word on the drag, another program's placing, the
// next drag), and it is where the window stands: nothing asked during the drag is asked again.
// Without such events the quiet time ends a drag.
void EndDragOfEarlierPress(Wnd& w);

// The window manager's last word on a drag the buttons ended, heard after it: openbox gives the
// window the size of the drag's last step at the release, at the position the program asked for
// in the drag. That is no rectangle of the user's nor of another program's: what the program asked
// for in the drag is asked for again. Any other change after the drag (another program's placing,
// the next drag) stands. True where the change was that last word.
bool AskAgainAfterDrag(Wnd& w);

// Whether a change of the window rectangle came from the user rather than from the program, a
// change of the minimised/maximised state or another program. On X the user moves and sizes a
// window by dragging its frame with a mouse button down; a change that starts while none is down
// is another program's (a tool that arranges windows), made through the window manager.
bool UserChange(Wnd& w);

// A disabled top-level window takes no drag of its frame: the window manager is asked to call off
// a drag it runs, which puts the window back, and what the drag changed is undone (by a window
// manager that cannot call it off, at each step). The program's own changes move what it keeps.
// True when the change was the user's.
bool RefusedUserChange(Wnd& w);

// One step of a synthesised drag: the first step starts it, every step restarts the quiet time
// after which it ends. `before` is the outer rectangle before the step.
void DragStep(Wnd& w, bool sizing, const QRect& before);

// Ends a synthesised border drag or move of the window (WM_EXITSIZEMOVE), if one runs.
void EndSizeMove(HWND hwnd);

// A top-level window's client area in the X server's pixels: as the window shows it to the
// program (`asked`), and as the server has it (`shown`). False where the program is not on X.
bool ClientAreas(const Wnd& w, QRect& asked, QRect& shown);

}  // namespace user::detail
