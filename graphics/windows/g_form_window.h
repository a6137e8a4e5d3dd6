#pragma once
// The data and dialog graphics windows (GDATAWINDOW, GDIALOGWINDOW): forms whose background is a
// drawing canvas and whose fixed texts, check boxes and radio buttons are drawn transparently over
// it. They follow the repaint protocol of the graphics windows with these differences: the
// procedure of the window that holds the controls is replaced (DATAWINPROC, DIALOGWINPROC) so that
// static-coloured controls get a hollow brush and the canvas under them is restored just before
// they draw; a check box or radio button whose check changes is redrawn on GWM_CONTROLCHANGED;
// activation of the frame, restore and maximise repaint; after a full repaint every visible
// control redraws itself, its own child windows first.
#include "graphics/windows/graphics_window.h"
#include "platform/gdi/object.h"
#include "platform/gui/buttons.h"
#include "platform/gui/data_window.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/edits.h"
#include "platform/gui/fixed_controls.h"
#include "platform/user/user.h"

// The transparency state of a graphics form (read by the window procedures and by the enabling
// of text controls).
class GFORMSTATE {
 public:
  virtual ~GFORMSTATE() = default;
  gdi::HBRUSH _PTRANSBRUSH = nullptr;  // the stock hollow brush given to transparent controls
  bool _LTRANSPARENT = true;           // controls are drawn transparently over the canvas
  bool _LBACKGROUNDCOLOR = true;       // fixed images and scroll bars take the canvas colour
  bool _LHASFOCUS = true;              // TRUE after ACTIVATE, FALSE after DEACTIVATE
};

// The window procedure of the window that holds a graphics form's controls: every message first
// goes to the procedure of the window's class; colour requests of static-coloured controls are
// then answered for transparency. form: the graphics form that owns the window, or null.
intptr_t FORMWINPROC(user::HWND hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam,
                     GUIWINDOW* form);

template <class BASE>
class GFORMWINDOW : public GWINDOW<BASE>, public GFORMSTATE {
 public:
  using GWINDOW<BASE>::GWINDOW;
  const char* CLASSNAME() const override { return "GFORMWINDOW"; }
  ~GFORMWINDOW() override { GFORMWINDOW::DESTROY(); }

  static constexpr bool ISDATAWINDOW = std::is_base_of_v<DATAWINDOW, BASE>;

  // Sets the two switches (a missing or non-logical argument counts as TRUE) and repaints a
  // visible window.
  void SETTRANSPARENT(const USUAL& transparent = NIL, const USUAL& backgroundColor = NIL) {
    _LTRANSPARENT = transparent.isLogic() ? transparent.asLogic() : true;
    _LBACKGROUNDCOLOR = backgroundColor.isLogic() ? backgroundColor.asLogic() : true;
    if (this->ISVISIBLE()) this->REPAINT();
  }

  void ACTIVATE(EVENT& e) override {
    _LHASFOCUS = true;
    BASE::ACTIVATE(e);
  }
  void DEACTIVATE(EVENT& e) override {
    _LHASFOCUS = false;
    BASE::DEACTIVATE(e);
  }

  // After the form's own POSTINIT: fixed texts leave their text to the platform's static control,
  // and check boxes and radio buttons are drawn transparently.
  void POSTINIT() override {
    BASE::POSTINIT();
    if (GWRUNTIMEVERSION >= 27)
      FOREACHCHILDCONTROL(this->CANVASHANDLE(), [](user::HWND, GUIWINDOW& c) {
        if (auto* t = dynamic_cast<FIXEDTEXT*>(&c)) t->LUSEDRAWTEXT = false;
      });
    // the desktop's style is always a themed one here
    FOREACHCHILDCONTROL(this->CANVASHANDLE(), [](user::HWND, GUIWINDOW& c) {
      if (dynamic_cast<CHECKBOX*>(&c) || dynamic_cast<RADIOBUTTON*>(&c))
        c.SETEXSTYLE(user::WS_EX_TRANSPARENT, true);
    });
  }

  virtual void PAINTNEW() {
    if constexpr (ISDATAWINDOW) DISABLESCROLLBARS();
    if (!this->BEGINFULLREPAINT()) return;
    if (!this->ISICONIC()) this->PAINT();
    FOREACHCHILDCONTROL(this->CANVASHANDLE(), [](user::HWND h, GUIWINDOW& c) {
      if (!c.ISVISIBLE()) return;
      redrawControl(h);
      if (dynamic_cast<SLIDER*>(&c)) user::SendMessageA(h, user::WM_SIZE, 0, 0);
    });
  }

  void EXPOSE(EXPOSEEVENT* e) override {
    BASE::EXPOSE(e);
    if (this->EXPOSEBYSIZE([this] { PAINTNEW(); }) || e == nullptr) return;
    const BOUNDINGBOX area = e->EXPOSEDAREA();
    this->_OGRAPHICS->INTERNREFRESH(area);
    // the canvas under a text control is restored by the window procedure when it asks for
    // its colours
    FOREACHCHILDCONTROL(this->CANVASHANDLE(), [&area](user::HWND h, GUIWINDOW& c) {
      if (c.ISVISIBLE() && CONTROLSHARESAREA(c, area)) redrawControl(h);
    });
  }

  intptr_t DISPATCH(EVENT& e) override {
    intptr_t result = BASE::DISPATCH(e);
    switch (e.MESSAGE) {
      case user::WM_SIZING:
        this->_LSIZING = true;
        if (GWRUNTIMEVERSION >= 27) result = 0;
        break;
      case user::WM_EXITSIZEMOVE:
        if constexpr (ISDATAWINDOW) {
          if (auto* s = this->FORMWINDOW()) {
            user::SetWindowPos(s->HANDLE(), nullptr, 0, 0, 0, 0,
                               user::SWP_NOSIZE | user::SWP_NOZORDER | user::SWP_NOACTIVATE);
          }
        }
        // also the end of a plain move repaints (from the backing bitmap: the size is the same)
        this->REPAINT();
        this->_LSIZING = false;
        break;
      case user::WM_NCACTIVATE:
        if (e.WPARAM != 0) this->REPAINT();
        break;
      case user::WM_SYSCOMMAND:
        if (e.WPARAM == user::SC_RESTORE || e.WPARAM == user::SC_MAXIMIZE) this->REPAINT();
        break;
      case user::WM_ERASEBKGND:
      case user::WM_PAINT: result = 1; break;
      default:
        if (ISGWMCONTROLCHANGED(e.MESSAGE, e.WPARAM)) {
          const auto control = reinterpret_cast<user::HWND>(e.LPARAM);
          // a control with the keyboard focus keeps its look (and its focus frame) as it is
          if (user::GetFocus() != control && user::IsWindowVisible(control))
            user::RedrawWindow(control, nullptr, nullptr, user::RDW_INVALIDATE | user::RDW_FRAME);
        } else {
          this->TIMERMESSAGE(e);
        }
        break;
    }
    return result;
  }

  void DESTROY() override {
    if (_PTRANSBRUSH != nullptr) {
      gdi::DeleteObject(_PTRANSBRUSH);  // the stock brush: no effect
      _PTRANSBRUSH = nullptr;
    }
    GWINDOW<BASE>::DESTROY();
  }

  // The data window shows no scroll bars however small it becomes.
  void DISABLESCROLLBARS() {
    if constexpr (ISDATAWINDOW) {
      if (auto* frame = this->FORMFRAMEOBJECT()) {
        frame->RESETMINSIZE();
        frame->SBCREATE = false;
      }
    }
  }

 protected:
  // INIT after the base class's: the window procedure of the window that holds the controls,
  // the canvas with its background colour, the hollow brush and the repaint state.
  void MAKEFORM(user::WNDPROC proc, int backgroundColour) {
    if constexpr (ISDATAWINDOW) {
      this->VIEWFORM();
      this->AUTOSCROLL = false;
    }
    if (this->HANDLE() == nullptr) return;
    user::SetWindowLongA(this->CANVASHANDLE(), user::GWL_WNDPROC, reinterpret_cast<user::LONG_PTR>(proc));
    this->MAKECANVAS();
    if (this->_OGRAPHICS) this->_OGRAPHICS->SETBACKGROUNDCOLOR(backgroundColour);
    _PTRANSBRUSH = static_cast<gdi::HBRUSH>(gdi::GetStockObject(gdi::NULL_BRUSH));
    this->_NLASTWIDTH = -1;
    this->_NLASTHEIGHT = -1;
    this->_LSIZING = false;
    _LTRANSPARENT = _LBACKGROUNDCOLOR = _LHASFOCUS = true;
  }

 private:
  static void redrawControl(user::HWND h) {
    const unsigned flags = user::RDW_INVALIDATE | user::RDW_ERASE | user::RDW_FRAME;
    for (user::HWND c = user::GetWindow(h, user::GW_CHILD); c != nullptr; c = user::GetWindow(c, user::GW_HWNDNEXT))
      user::RedrawWindow(c, nullptr, nullptr, flags);
    user::RedrawWindow(h, nullptr, nullptr, flags);
  }
};
