#pragma once
// Inside the window layer only: the rectangle a change of state brings.
//
// A change of the minimised/maximised state moves and sizes a top-level window, and the desktop
// delivers the new rectangle after the change, as late as a busy machine makes it: what it
// delivers is the state's, not a drag of the user's. The window settles into its new state until
// the desktop has said that it delivered all of it:
// - on X the window manager sets the new state before it moves and sizes the window, so after each
//   change it is asked for the frame extents of a window of ours; it answers after the requests
//   and events before, so the rectangle it gave has come to the program before its answer;
// - without X (the offscreen platform) the platform reports to the window's QWindow each state
//   the program set, after the rectangle it gave the window for it.
// An answer that comes while a geometry change of the window is dealt with (its WM_SIZE runs the
// events) ends the settling only after that change, whose move follows its resize.
#include "platform/user/types.h"
#include "platform/user/wnd.h"

namespace user::detail {

// Whether the window still settles into a change of its state: a change of its rectangle now is
// the state's, not the user's.
inline bool Settling(const Wnd& w) { return w.stateAnswersDue > 0 || w.settlesAfterChange; }

// A change of the window's state: it settles until the desktop has delivered what the change
// brings. Without X a change the platform reports (rather than one the program made) has come
// with its rectangle already.
void SettleIntoState(Wnd& w);

// A state change (maximise, restore) resizes the window, and the desktop may deliver the resize
// before it reports the new state: the window's own record of its state tells them apart.
bool StateChanged(Wnd& w);

// Marks a geometry change of the window as being dealt with: an answer of the desktop that comes
// meanwhile ends the settling only after the change.
class GeometryRun {
 public:
  explicit GeometryRun(HWND hwnd);
  ~GeometryRun();
  GeometryRun(const GeometryRun&) = delete;
  GeometryRun& operator=(const GeometryRun&) = delete;

 private:
  HWND hwnd_;
};

}  // namespace user::detail
