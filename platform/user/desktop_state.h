#pragma once
// Inside the window layer only: the minimised and maximised state of a top-level window on an X
// desktop with a window manager.
//
// The window manager keeps the state (WM_STATE, _NET_WM_STATE) and changes it as it gets to the
// requests of the program and of the user. Qt reads it when it gets to the window manager's notice
// and tells the window later, when the program may have asked for another state since (it asks
// while it minimises or restores its windows, in the events it lets run meanwhile), and it tells a
// state only when it differs from the one it read before. So the window follows the server itself:
// at every notice of a change to either property and at every report of Qt's, the state the server
// has now is compared with the state the program knows (the window's WS_MINIMIZE and WS_MAXIMIZE),
// and a difference reaches the program as a change the desktop made. A report of a state the
// window no longer has reaches the program not at all.
#include "platform/user/types.h"
#include "platform/user/wnd.h"

namespace user::detail {

// A report of Qt's that the state of a top-level window changed, made by the desktop rather than
// the program: the window takes the state the server has now (DeliverStateChange, where it differs
// from the state the program knows). False where there is no window manager to ask: Qt's report is
// all there is then.
bool FollowDesktopState(Wnd& w);

// Starts following the window manager's notices of state changes of the program's windows and
// the mouse buttons in the order of the events (once).
void FollowDesktopEvents();

// The program minimises a shown top-level window or brings it back from minimised: the window
// manager is asked, and the window has its new state once the window manager has dealt with the
// request (so that the program's next change never overtakes this one), as on the platform the
// program was written for. A window brought back waits first for the window manager to deal with
// what it was asked before (a minimise of the user's), or its map would come first and do nothing.
// Qt is not asked: it asks for no state it believes the window has already, from a report of the
// past. False where this does not apply (no window manager, another change of state): Qt asks.
bool AskDesktopMinimised(Wnd& w, bool minimised);

}  // namespace user::detail
