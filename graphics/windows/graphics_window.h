#pragma once
// What the graphics windows share: a window of the GUI class library that is a drawing surface
// (device type 0) with a GRAPHICS canvas on its canvas area, the repaint state of the repaint
// protocol, the window timer 1 with its hook TIMEREVENT, and the drawing hook PAINT.
//
// GWINDOW<BASE> is the common base of GTOPAPPWINDOW and GCHILDAPPWINDOW (g_app_window.h) and of
// GDATAWINDOW and GDIALOGWINDOW (g_form_window.h); each decides in its PAINTNEW and EXPOSE when the
// subclass's PAINT runs.
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "graphics/canvas/graphics.h"
#include "graphics/canvas/surface.h"
#include "graphics/windows/classes.h"
#include "graphics/windows/intern.h"
#include "platform/gdi/gdi.h"
#include "platform/gui/app_window.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"

// The repaint state of a graphics window.
class GREPAINTSTATE {
 public:
  virtual ~GREPAINTSTATE() = default;
  int32_t _NLASTWIDTH = -1;    // canvas-area size at the last size-triggered full repaint
  int32_t _NLASTHEIGHT = -1;
  uint32_t _DWTIMERMSEC = 0;   // interval of window timer 1; 0 = no timer
  bool _LSIZING = false;       // the user drags a border
};

template <class BASE>
class GWINDOW : public BASE, public SURFACE, public GREPAINTSTATE {
 public:
  template <class... A>
  explicit GWINDOW(A&&... args) : BASE(std::forward<A>(args)...) {
    if (GWRUNTIMEVERSION == 0) INITFUNCTION();
    INSTALLCONTROLEXTENSIONS();
  }
  ~GWINDOW() override { GWINDOW::DESTROY(); }
  const char* CLASSNAME() const override { return "GWINDOW"; }

  // the surface is the window
  BOUNDINGBOX CANVASAREA() const override { return BASE::CANVASAREA(); }
  // The window keeps the clip of its context between drawings (OWNCLIPDRAW). What a held drawing
  // put into the backing bitmap is shown first, so the window gets every drawing in its order.
  void DRAW(DRAWOBJECT& object) override {
    if (this->_OGRAPHICS != nullptr && !this->_OGRAPHICS->_AHELDBOXES.empty()) this->_OGRAPHICS->SHOWHELDDRAWING();
    OWNCLIPDRAW keep(object, _PCLIPREGION,
                     this->_OGRAPHICS != nullptr ? this->_OGRAPHICS->_PALIVE : nullptr);
    BASE::DRAW(keep);
  }
  void SETBACKGROUND(const BRUSH& brush) override { BASE::SETBACKGROUND(brush); }
  bool ISSHELLORSCROLLWINDOW() const override { return std::is_base_of_v<SHELLWINDOW, BASE>; }

  // Saving the window as it shows on the screen: a context on a snapshot of the canvas window with
  // its child windows composed over it (what a capture of the screen would read), or of the whole
  // window with the frame and caption the desktop drew (none where nobody draws a frame).
  gdi::HDC GETCLIENTDC() override { return snapshotDC(user::CaptureWindow(this->CANVASHANDLE())); }
  gdi::HDC GETWINDOWDC() override { return snapshotDC(user::CaptureWindowFrame(this->HANDLE())); }
  void RELEASEDC(gdi::HDC dc) override {
    for (auto it = _snapshots.begin(); it != _snapshots.end(); ++it)
      if (it->dc == dc) {
        gdi::SelectObject(dc, it->old);
        gdi::DeleteDC(dc);
        gdi::DeleteObject(it->bitmap);
        _snapshots.erase(it);
        return;
      }
  }
  DIMENSION OUTERSIZE() const override { return BASE::SIZE(); }
  user::HWND WINDOWHANDLE() const override { return this->HANDLE(); }

  // The drawing hook: subclasses draw their whole picture through _OGRAPHICS.
  virtual void PAINT() {}
  // The timer hook: window timer 1 ticked (the interval in milliseconds).
  virtual void TIMEREVENT(uint32_t milliseconds) { (void)milliseconds; }
  // Starts window timer 1 with the interval (above 0), or stops it. A negative interval stops it
  // too, where the platform's unsigned conversion would start a timer of 49 days.
  void SETTIMER(int64_t milliseconds) {
    _DWTIMERMSEC = milliseconds > 0 ? uint32_t(std::min<int64_t>(milliseconds, 0x7FFFFFFF)) : 0;
    if (this->HANDLE() == nullptr) return;
    if (_DWTIMERMSEC > 0) user::SetTimer(this->HANDLE(), 1, _DWTIMERMSEC);
    else user::KillTimer(this->HANDLE(), 1);
  }

  // Releases the canvas, stops window timer 1 (whoever started it) and destroys the window.
  void DESTROY() override {
    FREEGRAPHICS();
    SETTIMER(0);
    while (!_snapshots.empty()) RELEASEDC(_snapshots.front().dc);
    if (_PCLIPREGION != nullptr) {
      gdi::DeleteObject(_PCLIPREGION);
      _PCLIPREGION = nullptr;
    }
    BASE::DESTROY();
  }

 protected:
  // The canvas on the window, made when the window exists.
  void MAKECANVAS() {
    if (this->HANDLE() != nullptr && _OGRAPHICS == nullptr) MAKEGRAPHICS(0);
  }
  // Steps 1 to 3 of every full repaint: the drawing area follows the canvas area (the backing
  // bitmap is built anew when its size changed); an area of 10 pixels or less in either
  // direction paints nothing; otherwise drawing is clipped to the whole area. True: go on.
  bool BEGINFULLREPAINT() {
    if (_OGRAPHICS == nullptr) return false;
    _OGRAPHICS->INTERNSETDEVPAR();
    const DIMENSION d = _OGRAPHICS->_ODIM;
    if (d.WIDTH <= 10 || d.HEIGHT <= 10) return false;
    _OGRAPHICS->SETCLIPREGION(0, 0, d.WIDTH, d.HEIGHT, 0);
    return true;
  }
  // Steps 1 to 4 of every expose: true when the expose ran a full repaint (a new size, no
  // backing bitmap) or must stop here (a border drag runs).
  template <class F>
  bool EXPOSEBYSIZE(F&& paintNew) {
    if (_LSIZING) return true;
    const BOUNDINGBOX ca = CANVASAREA();
    if (_OGRAPHICS == nullptr || _OGRAPHICS->_PREFRESHMEMDC == nullptr ||
        ca.WIDTH() != _NLASTWIDTH || ca.HEIGHT() != _NLASTHEIGHT) {
      paintNew();
      _NLASTWIDTH = ca.WIDTH();
      _NLASTHEIGHT = ca.HEIGHT();
      return true;
    }
    return false;
  }
  // Window timer 1 reaches TIMEREVENT while an interval is set.
  void TIMERMESSAGE(const EVENT& e) {
    if (e.MESSAGE == user::WM_TIMER && e.WPARAM == 1 && _DWTIMERMSEC > 0) TIMEREVENT(_DWTIMERMSEC);
  }

 private:
  struct SNAPSHOT {
    gdi::HDC dc;
    gdi::HBITMAP bitmap;
    gdi::HBITMAP old;
  };
  std::vector<SNAPSHOT> _snapshots;
  // a memory context on a snapshot, released with RELEASEDC
  gdi::HDC snapshotDC(gdi::HBITMAP shot) {
    if (shot == nullptr) return nullptr;
    gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
    _snapshots.push_back({dc, shot, gdi::SelectObject(dc, shot)});
    return dc;
  }
  gdi::HRGN _PCLIPREGION = nullptr;  // the clip of the window's context; null for none
};
