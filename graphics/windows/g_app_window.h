#pragma once
// The repaint protocol of the top-level and child graphics windows (GTOPAPPWINDOW,
// GCHILDAPPWINDOW): a full repaint (PAINTNEW) runs the subclass's PAINT and makes the visible child
// controls repaint themselves; an ordinary expose copies the exposed rectangle back from the
// canvas's backing bitmap and runs PAINT only when the canvas-area size differs from the one at
// the last size-triggered repaint or no backing bitmap exists; during a border drag nothing is
// painted and one repaint follows its end; restoring and maximising repaint.
#include "graphics/windows/graphics_window.h"
#include "platform/gui/late_bind.h"
#include "platform/user/user.h"

template <class BASE>
class GAPPWINDOW : public GWINDOW<BASE> {
 public:
  using GWINDOW<BASE>::GWINDOW;
  const char* CLASSNAME() const override { return "GAPPWINDOW"; }

  // Full repaint of the window and its child controls.
  virtual void PAINTNEW() {
    if (!this->BEGINFULLREPAINT()) return;
    if (!this->ISICONIC() && this->ISVISIBLE()) this->PAINT();
    // the children repaint even when the window itself did not (iconic or hidden)
    FOREACHCHILDCONTROL(this->HANDLE(), [](user::HWND h, GUIWINDOW& c) {
      if (!c.ISVISIBLE()) return;
      if (ISMETHOD(&c, "PAINTNEW")) user::SendMessageA(h, GWM_PAINTNEW, GWM_PAINTNEW_WPARAM, 0);
      else user::RedrawWindow(h, nullptr, nullptr, user::RDW_INVALIDATE | user::RDW_ERASE | user::RDW_FRAME);
    });
  }

  void EXPOSE(EXPOSEEVENT* e) override {
    BASE::EXPOSE(e);
    if (this->EXPOSEBYSIZE([this] { PAINTNEW(); }) || e == nullptr) return;
    const BOUNDINGBOX area = e->EXPOSEDAREA();
    this->_OGRAPHICS->INTERNREFRESH(area);
    FOREACHCHILDCONTROL(this->HANDLE(), [this, &area](user::HWND h, GUIWINDOW& c) {
      if (!c.ISVISIBLE() || !CONTROLSHARESAREA(c, area)) return;
      if (ISMETHOD(&c, "PAINTNEW")) {
        user::SendMessageA(h, GWM_PAINTNEW, GWM_PAINTNEW_WPARAM, 0);
      } else if (ISTEXTCONTROLOFCANVAS(c)) {
        if (this->_OGRAPHICS) this->_OGRAPHICS->INTERNREFRESH(BOUNDINGBOX(c.ORIGIN(), c.SIZE()));
        user::RedrawWindow(h, nullptr, nullptr, user::RDW_INVALIDATE | user::RDW_ERASE | user::RDW_FRAME);
      }
    });
  }

  intptr_t DISPATCH(EVENT& e) override {
    const intptr_t result = BASE::DISPATCH(e);
    switch (e.MESSAGE) {
      case user::WM_SIZING: this->_LSIZING = true; break;
      case user::WM_EXITSIZEMOVE:
        // a plain move ends the same way, but set no flag and repaints nothing
        if (this->_LSIZING) this->REPAINT();
        this->_LSIZING = false;
        break;
      case user::WM_SYSCOMMAND:
        if (e.WPARAM == user::SC_RESTORE || e.WPARAM == user::SC_MAXIMIZE) this->REPAINT();
        break;
      default: this->TIMERMESSAGE(e); break;
    }
    return result;
  }

 protected:
  // A fixed text, radio button or check box: the canvas under it is restored before it redraws.
  static bool ISTEXTCONTROLOFCANVAS(GUIWINDOW& c);
};

#include "platform/gui/buttons.h"
#include "platform/gui/fixed_controls.h"

template <class BASE>
bool GAPPWINDOW<BASE>::ISTEXTCONTROLOFCANVAS(GUIWINDOW& c) {
  return dynamic_cast<FIXEDTEXT*>(&c) != nullptr || dynamic_cast<RADIOBUTTON*>(&c) != nullptr ||
         dynamic_cast<CHECKBOX*>(&c) != nullptr;
}
