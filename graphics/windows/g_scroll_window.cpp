#include "graphics/windows/g_scroll_window.h"

#include <algorithm>

#include "platform/sys/whole.h"

namespace {

// A size argument in pixels; empty when it is not a number above 0.
int32_t pixelSizeArgument(const USUAL& v) {
  if (!v.isNumeric()) return 0;
  const double d = v.asFloat();
  if (!(d > 0)) return 0;
  return whole(d);
}

}  // namespace

GSCROLLWINDOW::GSCROLLWINDOW(OBJECT* owner, USUAL width, USUAL height)
    : GAPPWINDOW<CHILDAPPWINDOW>(owner, true) {
  const DIMENSION visible = VISIBLESIZE();
  const int32_t w = pixelSizeArgument(width), h = pixelSizeArgument(height);
  _NVIRTWIDTH = w > 0 ? w : visible.WIDTH;
  _NVIRTHEIGHT = h > 0 ? h : visible.HEIGHT;
  _NDEVICETYP = 0;
  if (HANDLE() != nullptr) MAKEGRAPHICS(0, nullptr, _NVIRTWIDTH, _NVIRTHEIGHT);
  _LSIZING = false;
  _LPAINTED = false;
  _NLASTVSCROLL = 0;
  _NLASTHSCROLL = 0;
}

GSCROLLWINDOW::~GSCROLLWINDOW() { GSCROLLWINDOW::DESTROY(); }

int32_t GSCROLLWINDOW::OFFSETOF(int64_t distance, int value) {
  if (distance <= 0) return 0;
  return whole(double(distance * value) / 100.0);
}

void GSCROLLWINDOW::TOGGLESCROLLBARS() {
  const DIMENSION visible = VISIBLESIZE();
  TOGGLEBAR(false, _NVIRTWIDTH > visible.WIDTH);
  TOGGLEBAR(true, _NVIRTHEIGHT > visible.HEIGHT);
}

void GSCROLLWINDOW::TOGGLEBAR(bool vertical, bool needed) {
  WINDOWSCROLLBAR*& bar = vertical ? _OVSCROLLBAR : _OHSCROLLBAR;
  if (needed) {
    if (bar == nullptr) {
      bar = vertical ? ENABLEVERTICALSCROLL(true) : ENABLEHORIZONTALSCROLL(true);
      if (bar != nullptr) bar->SETTHUMBPOSITION(vertical ? 100 : 0);
    }
    if (bar != nullptr) bar->SHOW();
  } else if (bar != nullptr) {
    bar = vertical ? ENABLEVERTICALSCROLL(false) : ENABLEHORIZONTALSCROLL(false);
    if (_OGRAPHICS != nullptr) (vertical ? _OGRAPHICS->_NSCROLLOFFSY : _OGRAPHICS->_NSCROLLOFFSX) = 0;
    (vertical ? _NLASTVSCROLL : _NLASTHSCROLL) = 0;
  }
}

void GSCROLLWINDOW::RESIZE(RESIZEEVENT& e) {
  GAPPWINDOW<CHILDAPPWINDOW>::RESIZE(e);
  TOGGLESCROLLBARS();
}

void GSCROLLWINDOW::HORIZONTALSCROLL(CONTROLEVENT& e) {
  GAPPWINDOW<CHILDAPPWINDOW>::HORIZONTALSCROLL(e);
  SCROLLBY(e, false);
}

void GSCROLLWINDOW::VERTICALSCROLL(CONTROLEVENT& e) {
  GAPPWINDOW<CHILDAPPWINDOW>::VERTICALSCROLL(e);
  SCROLLBY(e, true);
}

void GSCROLLWINDOW::SCROLLBY(CONTROLEVENT& e, bool vertical) {
  auto* s = dynamic_cast<SCROLLEVENT*>(&e);
  if (s == nullptr || !s->ISWINDOWSCROLL() || s->TYPE() == SCROLLEVENT::SCROLLEND) return;
  // the vertical value counts from the top: 100 minus the thumb position
  const int value = vertical ? 100 - s->POSITION() : s->POSITION();
  int32_t& last = vertical ? _NLASTVSCROLL : _NLASTHSCROLL;
  if (value == last || _OGRAPHICS == nullptr) return;
  const DIMENSION visible = VISIBLESIZE();
  if (vertical)
    _OGRAPHICS->_NSCROLLOFFSY = OFFSETOF(int64_t(_NVIRTHEIGHT) - visible.HEIGHT, value);
  else
    _OGRAPHICS->_NSCROLLOFFSX = OFFSETOF(int64_t(_NVIRTWIDTH) - visible.WIDTH, value);
  _OGRAPHICS->INTERNREFRESH(BOUNDINGBOX(POINT(0, 0), visible));
  last = value;
}

void GSCROLLWINDOW::FULLCLIP() {
  const DIMENSION visible = VISIBLESIZE();
  _OGRAPHICS->SETCLIPREGION(0, 0, std::max(_NVIRTWIDTH, visible.WIDTH),
                            std::max(_NVIRTHEIGHT, visible.HEIGHT), 0);
}

void GSCROLLWINDOW::EXPOSE(EXPOSEEVENT* e) {
  CHILDAPPWINDOW::EXPOSE(e);
  if (_LSIZING || _OGRAPHICS == nullptr) return;
  if (_OGRAPHICS->_PREFRESHMEMDC == nullptr || !_LPAINTED) {
    PAINTNEW(NIL, NIL);
    return;
  }
  if (e == nullptr) return;
  const DIMENSION visible = VISIBLESIZE();
  // The thumbs follow the offsets; an offset beyond the greatest one of a grown window is cut back
  // to it. A bar without a scrollable distance stands at its start with the offset 0.
  if (_OHSCROLLBAR != nullptr) {
    const int64_t distance = int64_t(_NVIRTWIDTH) - visible.WIDTH;
    int32_t thumb = 0;
    if (distance <= 0) {
      _OGRAPHICS->_NSCROLLOFFSX = 0;
    } else {
      thumb = whole(double(_OGRAPHICS->_NSCROLLOFFSX) * 100.0 / double(distance));
      if (thumb > 100) {
        thumb = 100;
        _OGRAPHICS->_NSCROLLOFFSX = int32_t(distance);
      }
    }
    _OHSCROLLBAR->SETTHUMBPOSITION(thumb);
    _NLASTHSCROLL = thumb;
  }
  if (_OVSCROLLBAR != nullptr) {
    const int64_t distance = int64_t(_NVIRTHEIGHT) - visible.HEIGHT;
    int32_t thumb = 100;
    if (distance <= 0) {
      _OGRAPHICS->_NSCROLLOFFSY = 0;
    } else {
      thumb = whole(100.0 - double(_OGRAPHICS->_NSCROLLOFFSY) * 100.0 / double(distance));
      if (thumb <= 0) {
        thumb = 0;
        _OGRAPHICS->_NSCROLLOFFSY = int32_t(distance);
      }
    }
    _OVSCROLLBAR->SETTHUMBPOSITION(thumb);
    _NLASTVSCROLL = 100 - thumb;
  }
  FULLCLIP();
  _OGRAPHICS->INTERNREFRESH(e->EXPOSEDAREA());
  ERASEOUTSIDE();
}

void GSCROLLWINDOW::PAINTNEW(USUAL width, USUAL height) {
  if (_OGRAPHICS == nullptr) return;
  bool newSize = false;
  const int32_t w = pixelSizeArgument(width), h = pixelSizeArgument(height);
  if (w > 0 && w != _NVIRTWIDTH) {
    _NVIRTWIDTH = w;
    _OGRAPHICS->_NWIDTH = w;
    newSize = true;
  }
  if (h > 0 && h != _NVIRTHEIGHT) {
    _NVIRTHEIGHT = h;
    _OGRAPHICS->_NHEIGHT = h;
    newSize = true;
  }
  // A new size is kept even when the window is too small to paint now: the next expose paints it.
  if (newSize) {
    _LPAINTED = false;
    TOGGLESCROLLBARS();
    if (_OHSCROLLBAR != nullptr) _OHSCROLLBAR->SETTHUMBPOSITION(0);
    if (_OVSCROLLBAR != nullptr) _OVSCROLLBAR->SETTHUMBPOSITION(100);
    _OGRAPHICS->_NSCROLLOFFSX = 0;
    _OGRAPHICS->_NSCROLLOFFSY = 0;
    _NLASTHSCROLL = 0;
    _NLASTVSCROLL = 0;
  }
  const DIMENSION visible = VISIBLESIZE();
  if (visible.WIDTH <= 10 || visible.HEIGHT <= 10) return;
  if (newSize) FULLCLIP();
  _OGRAPHICS->INTERNSETDEVPAR();
  if (ISICONIC() || !ISVISIBLE()) return;
  PAINT();
  _LPAINTED = true;
  // PAINT drew on the window unscrolled: the window shows the visible part at the offsets again,
  // scrolled or not, so that it always shows what the backing bitmap holds there
  SHOWVISIBLE();
}

void GSCROLLWINDOW::SHOWVISIBLE() {
  _OGRAPHICS->INTERNREFRESH(BOUNDINGBOX(POINT(0, 0), VISIBLESIZE()));
  ERASEOUTSIDE();
}

void GSCROLLWINDOW::ERASEOUTSIDE() {
  const DIMENSION visible = VISIBLESIZE();
  if (visible.WIDTH <= _NVIRTWIDTH && visible.HEIGHT <= _NVIRTHEIGHT) return;
  const user::HWND h = CANVASHANDLE();
  const gdi::HDC dc = user::GetDC(h);
  if (dc == nullptr) return;
  // device rows count from the top: the canvas holds the top-left _NVIRTWIDTH x _NVIRTHEIGHT
  gdi::HRGN outside = gdi::CreateRectRgn(0, 0, visible.WIDTH, visible.HEIGHT);
  gdi::HRGN canvas = gdi::CreateRectRgn(0, 0, _NVIRTWIDTH, _NVIRTHEIGHT);
  gdi::CombineRgn(outside, outside, canvas, gdi::RGN_DIFF);
  // a clip region counts in device pixels: those of the context's picture, which for a window
  // drawn on its parent's picture begin at the viewport origin
  gdi::POINT origin{0, 0};
  gdi::GetViewportOrgEx(dc, &origin);
  gdi::OffsetRgn(outside, origin.x, origin.y);
  gdi::SelectClipRgn(dc, outside);
  user::SendMessageA(h, user::WM_ERASEBKGND, reinterpret_cast<user::WPARAM>(dc), 0);
  gdi::DeleteObject(canvas);
  gdi::DeleteObject(outside);
  user::ReleaseDC(h, dc);
}

void GSCROLLWINDOW::DESTROY() {
  FREEGRAPHICS();
  _OHSCROLLBAR = nullptr;
  _OVSCROLLBAR = nullptr;
  GAPPWINDOW<CHILDAPPWINDOW>::DESTROY();
}
