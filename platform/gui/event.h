#pragma once
// Events of the GUI class library: one message of the platform as a window's DISPATCH receives
// it (MESSAGE, WPARAM, LPARAM), and the kinds that read it for the named handlers. Positions
// count y upward from the lower-left corner of the window's canvas area.
#include <cstdint>

#include "platform/gui/point.h"
#include "platform/sys/usual.h"
#include "platform/user/types.h"

class CONTROL;

class EVENT : public OBJECT {
 public:
  EVENT(user::HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam, OBJECT* window)
      : HWND(hwnd), MESSAGE(message), WPARAM(wParam), LPARAM(lParam), WINDOW(window) {}
  const char* CLASSNAME() const override { return "EVENT"; }

  user::HWND HWND;
  uint32_t MESSAGE;
  uintptr_t WPARAM;
  intptr_t LPARAM;
  OBJECT* WINDOW;  // the object the event was dispatched to
};

// The rectangle of the window's canvas area that became invalid.
class EXPOSEEVENT : public EVENT {
 public:
  EXPOSEEVENT(const EVENT& e, BOUNDINGBOX area) : EVENT(e), _area(area) {}
  const char* CLASSNAME() const override { return "EXPOSEEVENT"; }
  BOUNDINGBOX EXPOSEDAREA() const { return _area; }

 private:
  BOUNDINGBOX _area;
};

// WM_SIZE: the new size of the client area; the kind (restored, minimised, maximised).
class RESIZEEVENT : public EVENT {
 public:
  explicit RESIZEEVENT(const EVENT& e) : EVENT(e) {}
  const char* CLASSNAME() const override { return "RESIZEEVENT"; }
  DIMENSION SIZE() const {
    return DIMENSION(user::LOWORD(uintptr_t(LPARAM)), user::HIWORD(uintptr_t(LPARAM)));
  }
};

class MOVEEVENT : public EVENT {
 public:
  explicit MOVEEVENT(const EVENT& e) : EVENT(e) {}
  const char* CLASSNAME() const override { return "MOVEEVENT"; }
};

// Mouse messages: the position in the window's canvas (y upward) and the buttons and keys held.
class MOUSEEVENT : public EVENT {
 public:
  MOUSEEVENT(const EVENT& e, int32_t canvasHeight) : EVENT(e), _height(canvasHeight) {}
  const char* CLASSNAME() const override { return "MOUSEEVENT"; }
  POINT POSITION() const {
    return POINT(user::GET_X_LPARAM(LPARAM), _height - 1 - user::GET_Y_LPARAM(LPARAM));
  }
  bool ISLEFTBUTTON() const { return (WPARAM & user::MK_LBUTTON) != 0 || MESSAGE == user::WM_LBUTTONUP; }
  bool ISRIGHTBUTTON() const { return (WPARAM & user::MK_RBUTTON) != 0 || MESSAGE == user::WM_RBUTTONUP; }
  bool ISSHIFTBUTTON() const { return (WPARAM & user::MK_SHIFT) != 0; }
  bool ISCONTROLBUTTON() const { return (WPARAM & user::MK_CONTROL) != 0; }

 private:
  int32_t _height;
};

class KEYEVENT : public EVENT {
 public:
  explicit KEYEVENT(const EVENT& e) : EVENT(e) {}
  const char* CLASSNAME() const override { return "KEYEVENT"; }
  uint32_t KEYCODE() const { return uint32_t(WPARAM); }
};

class FOCUSCHANGEEVENT : public EVENT {
 public:
  explicit FOCUSCHANGEEVENT(const EVENT& e) : EVENT(e) {}
  const char* CLASSNAME() const override { return "FOCUSCHANGEEVENT"; }
  bool GOTFOCUS() const { return MESSAGE == user::WM_SETFOCUS; }
};

// A notification of a control to its owner (a click, a change of an edit's text, a focus change
// of an edit, a move of a slider).
class CONTROLEVENT : public EVENT {
 public:
  CONTROLEVENT(const EVENT& e, CONTROL* control) : EVENT(e), _control(control) {}
  const char* CLASSNAME() const override { return "CONTROLEVENT"; }
  CONTROL* CONTROLOBJECT() const { return _control; }
  uint32_t NOTIFICATION() const { return user::HIWORD(WPARAM); }
  // EDITFOCUSCHANGE: whether the edit got the focus.
  bool GOTFOCUS() const { return NOTIFICATION() == user::EN_SETFOCUS; }

 private:
  CONTROL* _control;
};

// A move of a slider (WM_HSCROLL / WM_VSCROLL from a track bar): the kind of move as the slider
// reports it (TB_LINEUP ... TB_ENDTRACK) and the thumb's position.
class SLIDEREVENT : public CONTROLEVENT {
 public:
  SLIDEREVENT(const EVENT& e, CONTROL* control, int position)
      : CONTROLEVENT(e, control), _position(position) {}
  const char* CLASSNAME() const override { return "SLIDEREVENT"; }
  int SCROLLTYPE() const { return int(user::LOWORD(WPARAM)); }
  int POSITION() const { return _position; }

 private:
  int _position;
};

// A move of a scroll bar (WM_HSCROLL / WM_VSCROLL from a scroll bar control): the kind of move as
// a type code (0 only for the end of a scroll action, when the user lets the bar go), the new
// thumb position, and whether the bar is one of the window's own scroll bars.
class SCROLLEVENT : public CONTROLEVENT {
 public:
  static constexpr int SCROLLEND = 0, SCROLLLINE = 1, SCROLLPAGE = 2, SCROLLTHUMB = 3,
                       SCROLLTOEDGE = 4;
  SCROLLEVENT(const EVENT& e, CONTROL* control, int position, bool windowScroll)
      : CONTROLEVENT(e, control), _position(position), _window(windowScroll) {}
  const char* CLASSNAME() const override { return "SCROLLEVENT"; }
  int TYPE() const {
    switch (int(user::LOWORD(WPARAM))) {
      case user::SB_LINEUP:
      case user::SB_LINEDOWN: return SCROLLLINE;
      case user::SB_PAGEUP:
      case user::SB_PAGEDOWN: return SCROLLPAGE;
      case user::SB_THUMBPOSITION:
      case user::SB_THUMBTRACK: return SCROLLTHUMB;
      case user::SB_TOP:
      case user::SB_BOTTOM: return SCROLLTOEDGE;
      default: return SCROLLEND;
    }
  }
  int POSITION() const { return _position; }
  bool ISWINDOWSCROLL() const { return _window; }

 private:
  int _position;
  bool _window;
};
