#include "platform/gui/dialog_window.h"

#include "platform/user/user.h"

void REGISTERLIBRARYTEMPLATES() {
  using namespace user;
  static bool done = false;
  if (done) return;
  done = true;
  DLGTEMPLATE t;
  t.name = "IDD_DEFDLG2";
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.cx = 186;
  t.cy = 95;
  RegisterDialogTemplate(t);
}

DIALOGWINDOW::DIALOGWINDOW(OBJECT* owner, const RESOURCEID& resource, bool modal) : _modal(modal) {
  using namespace user;
  REGISTERGUICLASSES();
  REGISTERLIBRARYTEMPLATES();
  _owner = owner;
  DLGTEMPLATE fallback;
  const DLGTEMPLATE* t = resource.ISNUMBER() ? FindDialogTemplate(std::to_string(resource.ID()))
                                             : FindDialogTemplate(resource.NAME());
  if (t == nullptr) {
    fallback.name = resource.NAME();
    fallback.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    fallback.cx = 200;
    fallback.cy = 100;
    t = &fallback;
  }
  DLGTEMPLATE own = *t;
  own.style &= ~WS_VISIBLE;
  auto* w = dynamic_cast<GUIWINDOW*>(owner);
  const HWND parent = w == nullptr ? nullptr : (own.style & WS_CHILD) ? w->CANVASHANDLE() : w->HANDLE();
  const HWND h = CreateDialogFromTemplate(own, parent, "TsmDialogWindow");
  if (h != nullptr) ATTACH(h, DefWindowProcA);
}

DIALOGWINDOW::~DIALOGWINDOW() { DIALOGWINDOW::DESTROY(); }

void DIALOGWINDOW::SHOW(int showMode) {
  using namespace user;
  if (_hwnd == nullptr) return;
  if (!_modal) {
    ShowWindow(_hwnd, showMode);
    return;
  }
  if (_running) return;
  auto* owner = dynamic_cast<GUIWINDOW*>(_owner);
  const HWND ownerTop = owner ? GetTopLevel(owner->HANDLE()) : nullptr;
  const bool disabled = ownerTop != nullptr && IsWindowEnabled(ownerTop);
  if (disabled) EnableWindow(ownerTop, FALSE);
  RESULT = 0;
  _running = true;
  // the control the dialog gave the focus while it was built keeps it (the language dialog's
  // list); otherwise the first control that takes the focus gets it, as the platform's dialogs do
  const HWND placed = LastFocusWithin(_hwnd);
  ShowWindow(_hwnd, showMode == SW_HIDE ? SW_SHOW : showMode);
  if (placed != nullptr && IsWindowEnabled(placed) && IsWindowVisible(placed)) {
    SetFocus(placed);
  } else {
    for (HWND c = GetWindow(_hwnd, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
      if ((GetWindowLongA(c, GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(c) && IsWindowVisible(c)) {
        SetFocus(c);
        break;
      }
  }
  const int loop = int(reinterpret_cast<intptr_t>(_hwnd) & 0x7FFFFFFF);
  RunModalLoop(loop);
  _running = false;
  // a quit of the program ended the dialog as a Cancel would
  if (QuitPending(nullptr)) ShowWindow(_hwnd, SW_HIDE);
  if (disabled && IsWindow(ownerTop)) EnableWindow(ownerTop, TRUE);
  // the owner is active again when the dialog's call returns, as the platform's dialogs leave it
  if (IsWindow(ownerTop)) SetActiveWindow(ownerTop);
}

void DIALOGWINDOW::ENDDIALOG(intptr_t result) {
  RESULT = result;
  if (_hwnd == nullptr) return;
  ShowWindow(_hwnd, user::SW_HIDE);
  if (_running) user::QuitModalLoop(int(reinterpret_cast<intptr_t>(_hwnd) & 0x7FFFFFFF));
}

intptr_t DIALOGWINDOW::DISPATCH(EVENT& e) {
  using namespace user;
  // the Cancel of a modal dialog that has no Cancel button of its own (Escape) closes it, as the
  // close box does
  if (e.MESSAGE == WM_COMMAND && LOWORD(e.WPARAM) == IDCANCEL && e.LPARAM == 0 && _modal) {
    SendMessageA(_hwnd, WM_CLOSE, 0, 0);
    return 0;
  }
  if (e.MESSAGE == WM_CLOSE && _modal) {
    // closing a modal dialog ends it with 0
    if (QUERYCLOSE(e)) ENDDIALOG(0);
    return 0;
  }
  return WINDOW::DISPATCH(e);
}

void DIALOGWINDOW::DESTROY() {
  if (_running) ENDDIALOG(RESULT);
  WINDOW::DESTROY();
}
