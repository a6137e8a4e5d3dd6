#pragma once
// Internal functions of the graphics windows.
#include <memory>
#include <utility>

#include "platform/gdi/types.h"
#include "platform/gui/draw_object.h"
#include "platform/gui/gui_window.h"
#include "platform/gui/point.h"

// The caption font the owner-drawn controls start with: the stock GUI font, or the system font
// where that is not available.
gdi::HFONT DEFAULTCAPTIONFONT();

// Whether the control's rectangle (its ORIGIN and SIZE) and the area overlap; rectangles that only
// touch along an edge do not.
bool CONTROLSHARESAREA(const GUIWINDOW& control, const BOUNDINGBOX& area);

// Draws an object on a window that keeps the clip of its context between drawings. The window's
// context is made anew for every drawing: the clip kept in `clip` (a region owned by the window,
// null for none) is selected into it first, and the clip the drawing leaves is kept afterwards.
// So a clip set on the window lasts like the one set on its backing bitmap, and both passes of a
// drawing show the same pixels. A drawing that lets the application run meanwhile may see the
// window deleted: `alive` (the canvas's life flag, which the window's end turns FALSE) tells, and
// then nothing of the window is touched afterwards.
class OWNCLIPDRAW : public DRAWOBJECT {
 public:
  OWNCLIPDRAW(DRAWOBJECT& object, gdi::HRGN& clip, std::shared_ptr<bool> alive = nullptr)
      : object_(object), clip_(clip), alive_(std::move(alive)) {}
  OWNCLIPDRAW& DRAW() override;

 private:
  DRAWOBJECT& object_;
  gdi::HRGN& clip_;
  std::shared_ptr<bool> alive_;
};

#include "platform/user/window.h"

// Calls visit(handle, object) for each direct child window of the window, in the platform's
// order (GW_CHILD, then GW_HWNDNEXT). A child window without an object of the GUI library (a
// window some other code made) is passed over: the controls after it still take part.
template <class F>
void FOREACHCHILDCONTROL(user::HWND parent, F&& visit) {
  for (user::HWND h = user::GetWindow(parent, user::GW_CHILD); h != nullptr;) {
    const user::HWND next = user::GetWindow(h, user::GW_HWNDNEXT);
    if (GUIWINDOW* o = GUIWINDOW::OBJECTOFHANDLE(h)) visit(h, *o);
    h = next;
  }
}
