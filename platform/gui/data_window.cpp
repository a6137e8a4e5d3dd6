/*
 * Builds a form as three nested windows: the data window, a form frame that fills its client area,
 * and a surface inside the frame, which is the dialog made from the form's template. The surface's
 * object forwards paints, colour requests, scroll messages and control notifications to the data
 * window. The data window sizes the frame and the surface to its client area on each WM_SIZE.
 * Controls are found by walking the surface's children and mapping each handle back to its object,
 * both for field reads and writes by name and for the conditional-control set.
 */
#include "platform/gui/data_window.h"

#include <algorithm>

#include "platform/gui/control.h"
#include "platform/user/user.h"

FORMFRAME::FORMFRAME(DATAWINDOW* owner, user::HWND parent, int width, int height) {
  using namespace user;
  CREATE("TsmFormFrame", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, owner, parent, 0, 0, width, height);
}

FORMDIALOGWINDOW::FORMDIALOGWINDOW(FORMFRAME* owner, user::HWND surface) {
  _owner = owner;
  ATTACH(surface, user::DefWindowProcA);
}

// Null unless the owner is a FORMFRAME whose own owner is a DATAWINDOW; DISPATCH then falls back
// to plain window handling.
DATAWINDOW* FORMDIALOGWINDOW::DATAWINDOWOBJECT() const {
  auto* frame = dynamic_cast<FORMFRAME*>(_owner);
  return frame ? dynamic_cast<DATAWINDOW*>(frame->OWNER()) : nullptr;
}

intptr_t FORMDIALOGWINDOW::DISPATCH(EVENT& e) {
  using namespace user;
  DATAWINDOW* d = DATAWINDOWOBJECT();
  if (d == nullptr) return WINDOW::DISPATCH(e);
  switch (e.MESSAGE) {
    case WM_PAINT: {
      // the surface's paint is the data window's expose
      RECT r;
      // Read before BeginPaint, which validates the update region and would leave this rectangle
      // empty.
      GetUpdateRect(e.HWND, &r, FALSE);
      PAINTSTRUCT ps;
      BeginPaint(e.HWND, &ps);
      EXPOSEEVENT x(e, d->BOXOFRECT(r));
      d->EXPOSE(&x);
      EndPaint(e.HWND, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR: {
      // The new event names the data window as its WINDOW but keeps the surface's handle, so the
      // data window's handlers take these messages as their own.
      EVENT forwarded(e.HWND, e.MESSAGE, e.WPARAM, e.LPARAM, d);
      return d->DISPATCH(forwarded);
    }
    default: return WINDOW::DISPATCH(e);
  }
}

DATAWINDOW::DATAWINDOW(OBJECT* owner, const RESOURCEID& resource, int id) : _controlId(id) {
  using namespace user;
  REGISTERGUICLASSES();
  DLGTEMPLATE fallback;
  // A numeric id is looked up by its decimal text, so id 101 finds the template named "101"; with
  // no template the form gets an empty fallback of 200 x 100 dialog units.
  const DLGTEMPLATE* t = resource.ISNUMBER() ? FindDialogTemplate(std::to_string(resource.ID()))
                                             : FindDialogTemplate(resource.NAME());
  if (t == nullptr) {
    fallback.name = resource.NAME();
    fallback.cx = 200;
    fallback.cy = 100;
    t = &fallback;
  }
  const RECT px = MapDialogUnits(*t, RECT{0, 0, t->cx, t->cy});
  auto* w = dynamic_cast<WINDOW*>(owner);
  // Inside a window that has a canvas, the form is a child of that canvas at (0, 0); otherwise it
  // is a top-level window placed by the platform.
  if (w != nullptr && w->CANVASHANDLE() != nullptr) {
    CREATE("TsmDataWindow", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
           owner, w->CANVASHANDLE(), 0, 0, px.right, px.bottom);
  } else {
    CREATE("TsmDataWindow", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, owner, nullptr,
           CW_USEDEFAULT, CW_USEDEFAULT, px.right, px.bottom);
  }
  if (_hwnd == nullptr) return;
  // the client area takes the template's size
  const user::SIZE extra = GetFrameExtra(_hwnd);
  // SetWindowPos takes the outer size, so the frame's extra is added: a 300 x 200 client with 8 x
  // 31 extra asks for 308 x 231.
  SetWindowPos(_hwnd, nullptr, 0, 0, px.right + extra.cx, px.bottom + extra.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(_hwnd, &client);
  _frame = std::make_unique<FORMFRAME>(this, _hwnd, client.right, client.bottom);
  DLGTEMPLATE form = *t;
  // The template's pop-up frame bits are dropped, so the dialog becomes a borderless, visible
  // child placed at the frame's corner.
  form.style = (form.style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU)) | WS_CHILD | WS_VISIBLE;
  form.x = 0;
  form.y = 0;
  const HWND surface = CreateDialogFromTemplate(form, _frame->HANDLE(), "TsmFormSurface");
  // Only a created dialog gets an object; without one, CANVASHANDLE returns the data window's own
  // handle.
  if (surface != nullptr) _surface = std::make_unique<FORMDIALOGWINDOW>(_frame.get(), surface);
  layout();
}

DATAWINDOW::~DATAWINDOW() { DATAWINDOW::DESTROY(); }

user::HWND DATAWINDOW::CANVASHANDLE() const { return _surface ? _surface->HANDLE() : _hwnd; }

// The size is the frame's client area, else the data window's, else 0 x 0; the origin is always
// (0, 0).
BOUNDINGBOX DATAWINDOW::CANVASAREA() const {
  user::RECT r{};
  if (_frame) GetClientRect(_frame->HANDLE(), &r);
  else if (_hwnd) GetClientRect(_hwnd, &r);
  return BOUNDINGBOX(::POINT(0, 0), DIMENSION(r.right, r.bottom));
}

void DATAWINDOW::layout() {
  using namespace user;
  if (_hwnd == nullptr || !_frame) return;
  RECT r;
  GetClientRect(_hwnd, &r);
  MoveWindow(_frame->HANDLE(), 0, 0, r.right, r.bottom, TRUE);
  if (_surface) {
    // the surface fills the frame; a surface that was moved keeps its place until it is put
    // back to (0, 0)
    RECT s;
    // GetWindowRect gives screen coordinates and MoveWindow wants the frame's client coordinates,
    // so the corner is converted before it is kept.
    GetWindowRect(_surface->HANDLE(), &s);
    user::POINT p{s.left, s.top};
    ScreenToClient(_frame->HANDLE(), &p);
    MoveWindow(_surface->HANDLE(), p.x, p.y, r.right, r.bottom, TRUE);
  }
}

// Every border bit is cleared first, so each call sets one kind outright; a negative kind gives no
// border, and any kind above 2 acts as 2.
void DATAWINDOW::ENABLEBORDER(int kind) {
  using namespace user;
  const uint32_t all = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_BORDER | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  SETSTYLE(all, false);
  if (kind == 1) SETSTYLE(WS_BORDER, true);
  else if (kind >= 2) SETSTYLE(all & ~WS_BORDER, true);
}

intptr_t DATAWINDOW::DISPATCH(EVENT& e) {
  using namespace user;
  if (e.HWND == _hwnd) {
    if (e.MESSAGE == WM_PAINT) return DEFAULT(e);  // the surface exposes the canvas
    // The relayout runs first, and the message still goes on to WINDOW::DISPATCH afterwards.
    if (e.MESSAGE == WM_SIZE) layout();
    // given the focus itself (as on each activation of the window it stands in), the form hands
    // it on to the control that had it last, so a late activation by the desktop does not take
    // the keyboard from the button the user was on; the surface that holds the controls and its
    // frame are no controls (the surface has the focus after the control that had it went)
    if (e.MESSAGE == WM_SETFOCUS) {
      const HWND last = LastFocusWithin(_hwnd);
      const bool control = last != nullptr && last != CANVASHANDLE() && !(_frame && last == _frame->HANDLE());
      if (control && IsWindowVisible(last) && IsWindowEnabled(last)) {
        SetFocus(last);
        return 0;
      }
    }
  }
  return WINDOW::DISPATCH(e);
}

// Surface first, then frame, then the data window itself, so children go before the window that
// holds them.
void DATAWINDOW::DESTROY() {
  if (_surface) _surface->DESTROY();
  if (_frame) _frame->DESTROY();
  WINDOW::DESTROY();
}

void DATAWINDOW::REGISTERCONDITIONALCONTROLS(CONTROL* control) {
  // Handles are kept rather than pointers, so a control that is gone no longer maps to a CONTROL
  // and is passed over; a control without a window is not added.
  if (control == nullptr || control->HANDLE() == nullptr) return;
  if (std::find(_conditional.begin(), _conditional.end(), control->HANDLE()) != _conditional.end()) return;
  _conditional.push_back(control->HANDLE());
}

void DATAWINDOW::DISABLECONDITIONALCONTROLS() {
  // the set is copied: a control's handling may change it
  const std::vector<user::HWND> set = _conditional;
  for (user::HWND h : set)
    if (auto* c = dynamic_cast<CONTROL*>(OBJECTOFHANDLE(h))) c->DISABLE();
}

void DATAWINDOW::ENABLECONDITIONALCONTROLS() {
  const std::vector<user::HWND> set = _conditional;
  for (user::HWND h : set)
    if (auto* c = dynamic_cast<CONTROL*>(OBJECTOFHANDLE(h))) c->ENABLE();
}

CONTROL* DATAWINDOW::CONTROLOFNAME(const SYMBOL& name) const {
  using namespace user;
  const HWND parent = CANVASHANDLE();
  if (parent == nullptr) return nullptr;
  // Only direct children of the canvas are searched, in the platform's child order; when two
  // controls share a name, the first one found wins.
  for (HWND h = GetWindow(parent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
    if (auto* c = dynamic_cast<CONTROL*>(OBJECTOFHANDLE(h)); c != nullptr && c->NAMESYM() == name) return c;
  return nullptr;
}

USUAL DATAWINDOW::FIELDGET(const SYMBOL& field) const {
  const CONTROL* c = CONTROLOFNAME(field);
  return c ? USUAL(c->TEXTVALUE()) : USUAL();
}

void DATAWINDOW::FIELDPUT(const SYMBOL& field, const USUAL& value) {
  CONTROL* c = CONTROLOFNAME(field);
  if (c == nullptr) return;
  // NIL empties the control's text; any other value is written as asString gives it.
  c->SETTEXTVALUE(value.isString() ? value.asString() : value.isNil() ? std::string() : value.asString());
}
