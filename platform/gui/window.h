#pragma once
// WINDOW: the base of the GUI class library's windows. Its DISPATCH routes the platform's
// messages to the named handlers: EXPOSE (WM_PAINT), RESIZE, MOVE, the mouse and key handlers,
// FOCUSCHANGE, ACTIVATE / DEACTIVATE, QUERYCLOSE and CLOSE (WM_CLOSE), TIMER (the timer of
// REGISTERTIMER), and the notifications of its controls: a click of a push button calls
// BUTTONCLICK, whose default calls the window's method named after the button (see late_bind.h);
// a changed edit calls EDITCHANGE, an edit's focus change EDITFOCUSCHANGE; a slider's move
// HORIZONTALSLIDE or VERTICALSLIDE, a scroll bar's HORIZONTALSCROLL or VERTICALSCROLL. WM_CTLCOLOR... gives a
// control its text colour and background when it has them.
//
// DRAW runs a drawing object with a device context of the window's canvas whose logical origin
// is the lower-left corner of the canvas area, y growing upward.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gui/draw_object.h"
#include "platform/gui/event.h"
#include "platform/gui/gui_window.h"
#include "platform/gui/icon.h"

class CONTROL;

class WINDOW : public GUIWINDOW {
 public:
  const char* CLASSNAME() const override { return "WINDOW"; }
  ~WINDOW() override;

  intptr_t DISPATCH(EVENT& e) override;

  virtual void RESIZE(RESIZEEVENT& e) { (void)e; }
  virtual void MOVE(MOVEEVENT& e) { (void)e; }
  virtual void MOUSEBUTTONDOWN(MOUSEEVENT& e) { (void)e; }
  virtual void MOUSEBUTTONUP(MOUSEEVENT& e) { (void)e; }
  virtual void MOUSEBUTTONDOUBLECLICK(MOUSEEVENT& e) { (void)e; }
  virtual void MOUSEMOVE(MOUSEEVENT& e) { (void)e; }
  virtual void KEYDOWN(KEYEVENT& e) { (void)e; }
  virtual void KEYUP(KEYEVENT& e) { (void)e; }
  virtual void FOCUSCHANGE(FOCUSCHANGEEVENT& e) { (void)e; }
  virtual void ACTIVATE(EVENT& e) { (void)e; }
  virtual void DEACTIVATE(EVENT& e) { (void)e; }
  // Asked before the window closes (close box, ENDWINDOW); FALSE keeps it open.
  virtual bool QUERYCLOSE(EVENT& e);
  // The window closes: after CLOSE it is destroyed.
  virtual void CLOSE(EVENT& e) { (void)e; }
  // The timer of REGISTERTIMER.
  virtual void TIMER() {}
  virtual void BUTTONCLICK(CONTROLEVENT& e);
  virtual void EDITCHANGE(CONTROLEVENT& e) { (void)e; }
  virtual void EDITFOCUSCHANGE(CONTROLEVENT& e) { (void)e; }
  virtual void HORIZONTALSCROLL(CONTROLEVENT& e) { (void)e; }
  virtual void VERTICALSCROLL(CONTROLEVENT& e) { (void)e; }
  // A slider of the window moved (every change of its thumb, and the end of a move).
  virtual void HORIZONTALSLIDE(SLIDEREVENT& e) { (void)e; }
  virtual void VERTICALSLIDE(SLIDEREVENT& e) { (void)e; }

  // Runs the object's DRAW with a y-up device context of the canvas.
  virtual void DRAW(DRAWOBJECT& object);
  // A TIMER event every given number of seconds (0 stops it); oneTime: only once.
  void REGISTERTIMER(int seconds, bool oneTime = false);
  // A close request (WM_CLOSE), which asks QUERYCLOSE.
  void ENDWINDOW();
  virtual bool ISICONIC() const;
  // Brings the window to the top of the window order.
  virtual void TOTOP();
  bool ISZOOMED() const;
  void ENABLEMAXBOX(bool on);
  void ENABLEMINBOX(bool on);
  void ENABLESYSTEMMENU(bool on);
  // The caption bar's icon.
  const std::shared_ptr<::ICON>& ICON() const { return _icon; }
  void SETICON(std::shared_ptr<::ICON> icon);

  void DESTROY() override;

  // The timer id of REGISTERTIMER (window timer 1 stays free for the program).
  static constexpr uint32_t REGISTEREDTIMER = 0x7FFE;

 protected:
  WINDOW() = default;
  // Makes the window of a class of the library (registered on first use) and links it.
  void CREATE(const char* className, uint32_t style, uint32_t exStyle, OBJECT* owner,
              user::HWND parent, int x, int y, int width, int height, const std::string& caption = {});

 private:
  // The canvas's own context of DRAW and the window it belongs to.
  void FREEDRAWDC();

  std::shared_ptr<::ICON> _icon;
  bool _timerOnce = false;
  user::HWND _drawWindow = nullptr;
  gdi::HDC _drawDC = nullptr;
};

// The library's window classes, registered on first use: "TsmTopAppWindow",
// "TsmChildAppWindow", "TsmShellWindow", "TsmDialogWindow", "TsmDataWindow", "TsmFormFrame",
// "TsmFormSurface". All use GUIWINDOWPROC.
void REGISTERGUICLASSES();
// Registers (once) the window class of a control the library draws itself: the platform's default
// procedure, the face colour as background. Returns the name.
const char* REGISTERCONTROLCLASS(const char* name);
