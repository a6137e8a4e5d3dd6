#include "graphics/windows/g_trans_group_box.h"

#include <algorithm>

#include "graphics/canvas/dc_scope.h"
#include "graphics/windows/classes.h"
#include "graphics/windows/intern.h"
#include "platform/gdi/gdi.h"
#include "platform/gui/data_window.h"
#include "platform/gui/late_bind.h"
#include "platform/user/user.h"

namespace {
const bool groupBoxMethodsRegistered =
    DEFINEMETHODS<GTRANSGROUPBOX>({{"PAINTNEW", &GTRANSGROUPBOX::PAINTNEW}});
}  // namespace

GTRANSGROUPBOX::GTRANSGROUPBOX(WINDOW* owner, CONTROLID id, std::optional<POINT> origin,
                               std::optional<DIMENSION> size, const USUAL&)
    : GROUPBOX(owner, id, origin, size) {
  const DIMENSION s = SIZE();
  _NBOXWIDTH = s.WIDTH;
  _NBOXHEIGHT = s.HEIGHT;
  // The window keeps the whole rectangle, where the platform the box was designed for shrinks it
  // to one pixel at the top-left corner: it lets the mouse through and shows nothing of its own,
  // and an expose of any part of the frame reaches it.
  SETSTYLE(user::BS_OWNERDRAW);
  SETSTYLE(user::WS_CHILD);
  _PCAPTIONFONT = DEFAULTCAPTIONFONT();
}

GTRANSGROUPBOX::~GTRANSGROUPBOX() { GTRANSGROUPBOX::DESTROY(); }

void GTRANSGROUPBOX::DESTROY() {
  if (_PCAPTIONFONT != nullptr) {
    gdi::DeleteObject(_PCAPTIONFONT);  // the stock font: no effect
    _PCAPTIONFONT = nullptr;
  }
  GROUPBOX::DESTROY();
}

void GTRANSGROUPBOX::PAINTNEW() {
  if (HANDLE() == nullptr) return;
  // the box draws on its owner's canvas, origin at the box's top-left corner
  gdi::HDC dc = user::GetDC(HANDLE());
  if (dc == nullptr) return;
  const std::string caption = CAPTION();
  {
    DCSCOPE scope(dc);
    scope.BKMODE(gdi::TRANSPARENT);
    scope.ROP2(gdi::R2_COPYPEN);
    scope.SELECT(_PCAPTIONFONT);
    gdi::SIZE ext{};
    const char* measured = caption.empty() ? "" : caption.c_str();
    gdi::GetTextExtentPoint32A(dc, measured, int(caption.size()), &ext);
    if (caption.empty()) {
      gdi::TEXTMETRICA tm;
      gdi::GetTextMetricsA(dc, &tm);
      ext.cy = tm.tmHeight;
    }
    const int t = ext.cx, m = ext.cy / 2, w = _NBOXWIDTH, h = _NBOXHEIGHT;
    // the top line leaves a gap of 4 pixels on each side of the caption, which begins at x 10
    auto pass = [&](int colour, int d) {
      DCSCOPE line(dc);
      line.SELECT(gdi::CreatePen(int(gdi::PS_SOLID), 1, user::GetSysColor(colour)), true);
      gdi::MoveToEx(dc, 1 - d, m + 1 - d, nullptr);
      if (!caption.empty()) {
        gdi::LineTo(dc, 6, m + 1 - d);
        gdi::MoveToEx(dc, 14 + t, m + 1 - d, nullptr);
      }
      gdi::LineTo(dc, w - d, m + 1 - d);
      gdi::LineTo(dc, w - d, h + 1 - d);
      gdi::LineTo(dc, 1 - d, h + 1 - d);
      gdi::LineTo(dc, 1 - d, m + 1 - d);
    };
    pass(user::COLOR_BTNHIGHLIGHT, 0);
    pass(user::COLOR_BTNSHADOW, 1);
    // a box whose text colour was never set writes its caption in the button-text colour
    const gdi::COLORREF colour = TEXTCOLOR() ? TEXTCOLOR()->COLORREF() : user::GetSysColor(user::COLOR_BTNTEXT);
    scope.TEXTCOLOR(colour);
    scope.TEXTALIGN(0);
    if (!caption.empty()) gdi::TextOutA(dc, 10, 0, caption.c_str(), int(caption.size()));
  }
  user::ReleaseDC(HANDLE(), dc);
}

void GTRANSGROUPBOX::PAINTCLEAR() {
  WINDOW* owner = OWNERWINDOW();
  if (owner == nullptr || HANDLE() == nullptr) return;
  user::HWND parent = owner->HANDLE();
  if (auto* data = dynamic_cast<DATAWINDOW*>(owner); data && data->FORMWINDOW()) parent = data->FORMWINDOW()->HANDLE();
  // the caption strip: 30 pixels, or the caption's height when its font is taller
  int strip = 30;
  if (gdi::HDC dc = user::GetDC(HANDLE())) {
    {
      DCSCOPE scope(dc);
      scope.SELECT(_PCAPTIONFONT);
      gdi::TEXTMETRICA tm;
      if (gdi::GetTextMetricsA(dc, &tm)) strip = std::max(strip, int(tm.tmHeight));
    }
    user::ReleaseDC(HANDLE(), dc);
  }
  user::RECT r{0, 0, _NBOXWIDTH, strip};
  user::MapWindowPoints(HANDLE(), parent, reinterpret_cast<user::POINT*>(&r), 2);
  user::InvalidateRect(parent, &r, user::TRUE);
}

void GTRANSGROUPBOX::EXPOSE(EXPOSEEVENT* e) {
  PAINTNEW();
  GROUPBOX::EXPOSE(e);
}

intptr_t GTRANSGROUPBOX::DISPATCH(EVENT& e) {
  switch (e.MESSAGE) {
    case user::WM_SETTEXT:
      // the old caption is wiped from the owner before the new text is set
      PAINTCLEAR();
      REPAINT();
      break;
    case user::WM_SETFONT: {
      // the caption's own font: the assigned font (or the one the message names) without smoothing
      gdi::LOGFONTA lf;
      bool have = false;
      if (const ::FONT* f = FONT()) {
        lf = GETLOGFONTSTRUCT(*f);
        have = true;
      } else if (e.WPARAM != 0) {
        have = gdi::GetObjectA(reinterpret_cast<gdi::HGDIOBJ>(e.WPARAM), sizeof lf, &lf) != 0;
      }
      if (have) {
        gdi::DeleteObject(_PCAPTIONFONT);
        lf.lfQuality = gdi::NONANTIALIASED_QUALITY;
        _PCAPTIONFONT = gdi::CreateFontIndirectA(&lf);
      }
      break;
    }
    case user::WM_SIZE:
    case user::WM_MOVE:
    case user::WM_ENABLE: REPAINT(); break;
    case user::WM_ERASEBKGND:
      EVENTRETURNVALUE = 1;
      return 1;
    default:
      // a repaint of the owner's canvas repaints the box (quietly: no sound on every repaint)
      if (ISGWMPAINTNEW(e.MESSAGE, e.WPARAM)) REPAINT();
      break;
  }
  return GROUPBOX::DISPATCH(e);
}
