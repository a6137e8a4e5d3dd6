/*
 * Implements the shared base of the owner-drawn push buttons. FINISHINIT sets the owner-draw
 * styles, the hand cursor, the text colour and the caption, then calls SETFORM, which turns the
 * shape number into _WFORM and _NCORNER and gives the window a matching region. DISPATCH tracks
 * the pressed and focused states from mouse, key and focus messages and asks the subclass hook
 * STATEREPAINT to show each change. PAINTNEW paints into the window's own context in three clipped
 * layers: background, frames and focus ring inside the outer region, then the picture inside an
 * inner shape, then the caption. The bitmap and icon painters both end in the same two-pass masked
 * blit.
 */
#include "graphics/windows/owner_drawn_button.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/canvas/dc_scope.h"
#include "graphics/windows/classes.h"
#include "platform/gdi/gdi.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/late_bind.h"
#include "platform/gui/window.h"
#include "platform/sys/whole.h"
#include "platform/user/user.h"

namespace {

// The initializer runs during static initialization and registers PAINTNEW under that name. The
// bool exists only to force the call.
const bool buttonMethodsRegistered =
    DEFINEMETHODS<GOWNERDRAWNBUTTON>({{"PAINTNEW", &GOWNERDRAWNBUTTON::PAINTNEW}});

// A corner of a region or rounded rectangle never becomes negative.
int corner(int c) { return std::max(0, c); }

// The system colour with its red raised to at least 1 (a black text colour becomes 1, 0, 0).
COLOR systemColour(int index, bool raiseRed) {
  const gdi::COLORREF c = user::GetSysColor(index);
  const int red = gdi::GetRValue(c);
  return COLOR(raiseRed ? std::max(red, 1) : red, gdi::GetGValue(c), gdi::GetBValue(c));
}

}  // namespace

GOWNERDRAWNBUTTON::GOWNERDRAWNBUTTON(WINDOW* owner, CONTROLID id, std::optional<POINT> origin,
                                     std::optional<DIMENSION> size)
    : PUSHBUTTON(owner, id, origin, size) {}

// The qualified call runs this class's DESTROY, which passes straight on to PUSHBUTTON::DESTROY.
GOWNERDRAWNBUTTON::~GOWNERDRAWNBUTTON() { GOWNERDRAWNBUTTON::DESTROY(); }

void GOWNERDRAWNBUTTON::FINISHINIT(const USUAL& caption, const USUAL& eventName, const USUAL& shape) {
  // owner-drawn: the platform's button procedure paints nothing of the face
  SETSTYLE(user::BS_NOTIFY);
  SETSTYLE(user::BS_OWNERDRAW);
  SETSTYLE(user::WS_TABSTOP);
  SETSTYLE(user::WS_CHILD);
  SETEXSTYLE(user::WS_EX_TRANSPARENT);
  // _cursor owns the hand cursor. _PCURSOR only borrows its handle, which stays usable only as
  // long as _cursor lives.
  _cursor = std::make_unique<GCURHAND>();
  _PCURSOR = _cursor->HANDLE();
  SETTEXTCOLOR(systemColour(user::COLOR_BTNTEXT, true));
  const std::string text = caption.isString() ? caption.asString() : std::string();
  // A hyper label is made only when the owner has a method of the event's name. Then the caption
  // text travels in the label.
  if (eventName.isSymbol() && ISMETHOD(OWNER(), eventName.asSymbol()))
    SETHYPERLABEL(::HYPERLABEL(eventName.asSymbol(), text, "", ""));
  if (HYPERLABEL() == nullptr) SETCAPTION(text);
  // SETFORM comes last because it reads the size and builds the window region from it.
  SETFORM(shape);
}

void GOWNERDRAWNBUTTON::SETFORM(const USUAL& shape) {
  int f = 0;
  if (shape.isNumeric()) {
    const double v = shape.asFloat();
    // The value must equal an allowed number exactly, so 1.5, 3 or 4 all fall back to 0.
    for (int ok : {0, 1, 2, 5, 6})
      if (v == ok) f = ok;
  }
  _WFORM = uint16_t(f);
  const DIMENSION s = SIZE();
  switch (f) {
    case 0: _NCORNER = 10; break;
    case 6:
      // A capsule is a rounded rectangle whose corner is the shorter side. For example, 80 x 30
      // gives corner 30 and is stored as form 0.
      _NCORNER = std::min(s.WIDTH, s.HEIGHT);
      _WFORM = 0;
      break;
    case 2: {
      // square about the centre; half of an odd difference goes to whole()
      const POINT o = ORIGIN();
      if (s.WIDTH > s.HEIGHT) {
        // The button shrinks to a square and moves by half the difference. For example, 50 x 40
        // moves right by whole(5.0) and becomes 40 x 40.
        SETORIGIN(POINT(o.X + whole((s.WIDTH - s.HEIGHT) / 2.0), o.Y));
        SETSIZE(DIMENSION(s.HEIGHT, s.HEIGHT));
      } else if (s.WIDTH < s.HEIGHT) {
        SETORIGIN(POINT(o.X, o.Y + whole((s.HEIGHT - s.WIDTH) / 2.0)));
        SETSIZE(DIMENSION(s.WIDTH, s.WIDTH));
      }
      // A circle is then drawn and clipped as form 1, an ellipse in a square box.
      _WFORM = 1;
      break;
    }
    default: break;
  }
  const DIMENSION n = SIZE();
  const int w = n.WIDTH, h = n.HEIGHT;
  // The rounded and elliptic regions are built one pixel larger than the plain rectangle region,
  // to w + 1 and h + 1.
  gdi::HRGN rgn = _WFORM == 0   ? gdi::CreateRoundRectRgn(0, 0, w + 1, h + 1, corner(_NCORNER), corner(_NCORNER))
                  : _WFORM == 1 ? gdi::CreateEllipticRgn(0, 0, w + 1, h + 1)
                                : gdi::CreateRectRgn(0, 0, w, h);
  // from here the system owns the region
  if (HANDLE() != nullptr) user::SetWindowRgn(HANDLE(), rgn, user::TRUE);
  else gdi::DeleteObject(rgn);
}

gdi::HPEN GOWNERDRAWNBUTTON::FRAMEPEN(int colour, bool dotted, int width) {
  const gdi::COLORREF c = user::GetSysColor(colour);
  if (!dotted) return gdi::CreatePen(int(gdi::PS_SOLID), width, c);
  gdi::LOGBRUSH lb;
  lb.lbStyle = gdi::BS_SOLID;
  lb.lbColor = c;
  // The platform accepts PS_ALTERNATE only as a cosmetic pen of width 1, which is why the width
  // argument is ignored for dotted pens.
  return gdi::ExtCreatePen(gdi::PS_COSMETIC | gdi::PS_ALTERNATE, 1, &lb, 0, nullptr);
}

void GOWNERDRAWNBUTTON::DRAWSHAPE(gdi::HDC dc, int l, int t, int r, int b, int shrink) const {
  if (_WFORM == 0) {
    // For example, corner 10 with shrink 2 draws a 6-pixel corner. A shrink past the corner clamps
    // it to 0, which gives square corners.
    const int c = corner(_NCORNER - 2 * shrink);
    gdi::RoundRect(dc, l, t, r, b, c, c);
  } else if (_WFORM == 1) {
    gdi::Ellipse(dc, l, t, r, b);
  } else {
    gdi::Rectangle(dc, l, t, r, b);
  }
}

namespace {

// The ratio of the rounded rectangle's corner to its sides, and the two corner extents it gives.
void cornerExtents(int w, int h, int c, double& a, double& b) {
  double rho = 1.0;
  // When the width exceeds the corner, rho < 1. For example, w = 100 and c = 10 give rho = 0.9, so
  // a ≈ 11.1 and b = 9. When only the height exceeds it, rho > 1. When neither does, a = b = c.
  if (w > c) rho = double(w - c) / w;
  else if (h > c) rho = double(h) / double(h - c);
  a = c / rho;
  b = c * rho;
}

// The gap on each side between a circle of this diameter and the square inscribed in it, whose
// side is diameter / √2. For example, side 100 gives about 14.6.
double inscribedInset(double side) { return (side - std::sqrt(side * side / 2.0)) / 2.0; }

}  // namespace

void GOWNERDRAWNBUTTON::CAPTIONMARGINS(int w, int h, bool multiLine, int& mx, int& my) const {
  // A single-line caption, or any multi-line caption on a rectangle, keeps 2-pixel margins.
  mx = my = 2;
  if (!multiLine) return;
  if (_WFORM == 1) {
    // For example, a 100-pixel-wide ellipse gives mx = whole(1 + 14.6).
    mx = whole(1 + inscribedInset(w));
    my = whole(1 + inscribedInset(h));
  } else if (_WFORM == 0) {
    double a, b;
    cornerExtents(w, h, _NCORNER, a, b);
    mx = whole(1 + inscribedInset(a));
    my = whole(1 + inscribedInset(b));
  }
}

GOWNERDRAWNBUTTON::PLACEMENT GOWNERDRAWNBUTTON::PLACEPICTURE(int bw, int bh, int n) const {
  const DIMENSION s = SIZE();
  const int w = s.WIDTH, h = s.HEIGHT;
  if (_LSTRETCH) {
    double x = n, y = n;
    if (_LFITSHAPE && _WFORM == 1) {
      // The inset follows the shape's curve, starting 2 pixels closer to the edge than the plain
      // inset n.
      x = n - 2 + inscribedInset(w);
      y = n - 2 + inscribedInset(h);
    } else if (_LFITSHAPE && _WFORM == 0) {
      double a, b;
      cornerExtents(w, h, _NCORNER, a, b);
      x = n - 2 + inscribedInset(a);
      y = n - 2 + inscribedInset(b);
    }
    const int ix = whole(x), iy = whole(y);
    // A stretched picture fills the face minus the inset on each side and always reads the whole
    // bitmap.
    return PLACEMENT{ix, iy, w - 2 * ix, h - 2 * iy, 0, 0, bw, bh};
  }
  // centred in its own size; a picture larger than the area shows its middle part
  const int dx = whole(((w - 2 * n) - bw) / 2.0), dy = whole(((h - 2 * n) - bh) / 2.0);
  const int pw = std::min(w - 2 * n, bw), ph = std::min(h - 2 * n, bh);
  return PLACEMENT{n + std::max(dx, 0), n + std::max(dy, 0), pw, ph, std::max(-dx, 0), std::max(-dy, 0), pw, ph};
}

namespace {

// The two passes that draw a picture through its mask: the mask with SRCAND, the picture (black
// where transparent) with SRCINVERT; where the mask is white the face stays as it was.
void blitMasked(gdi::HDC dc, const GOWNERDRAWNBUTTON::PLACEMENT& p, bool stretch, gdi::HDC mask,
                gdi::HDC picture, int bw, int bh) {
  // The order matters. SRCAND first blacks out the face where the picture goes and keeps it where
  // the mask is white. SRCINVERT then XORs the picture, which is black on the transparent parts,
  // into those black pixels.
  for (auto [src, rop] : {std::pair{mask, gdi::SRCAND}, std::pair{picture, gdi::SRCINVERT}}) {
    if (stretch) gdi::StretchBlt(dc, p.x, p.y, p.w, p.h, src, 0, 0, bw, bh, rop);
    else gdi::BitBlt(dc, p.x, p.y, p.w, p.h, src, p.sx, p.sy, rop);
  }
}

}  // namespace

void GOWNERDRAWNBUTTON::PAINTBMP(gdi::HDC dc, int inset) {
  auto* bitmap = dynamic_cast<::BITMAP*>(IMAGE());
  if (bitmap == nullptr || bitmap->HANDLE() == nullptr) return;
  gdi::BITMAP bm;
  // A bitmap whose description cannot be read or has no pixels paints nothing.
  if (gdi::GetObjectA(bitmap->HANDLE(), sizeof bm, &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0) return;
  const int bw = bm.bmWidth, bh = bm.bmHeight;
  // the bitmap's pixels, rows top to bottom
  std::vector<uint32_t> px(std::size_t(bw) * std::size_t(bh));
  gdi::BITMAPINFO info{};
  info.bmiHeader.biWidth = bw;
  // A negative height asks for rows top to bottom, so px[0] is the top-left pixel.
  info.bmiHeader.biHeight = -bh;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  if (gdi::GetDIBits(dc, bitmap->HANDLE(), 0, gdi::UINT(bh), px.data(), &info, gdi::DIB_RGB_COLORS) == 0) return;
  // the mask is white where the bitmap has the colour of its top-left pixel, black elsewhere
  const uint32_t transparent = px[0] & 0xFFFFFFu;
  std::vector<uint32_t> maskPx(px.size());
  for (std::size_t i = 0; i < px.size(); ++i) maskPx[i] = (px[i] & 0xFFFFFFu) == transparent ? 0xFFFFFFu : 0u;
  gdi::HBITMAP mask = gdi::CreateBitmap(bw, bh, 1, 32, maskPx.data());
  gdi::HBITMAP prepared = gdi::CreateCompatibleBitmap(dc, bw, bh);
  gdi::HDC memB = gdi::CreateCompatibleDC(dc), memM = gdi::CreateCompatibleDC(dc), memP = gdi::CreateCompatibleDC(dc);
  {
    DCSCOPE b(memB), m(memM), p(memP);
    m.SELECT(mask, true);
    p.SELECT(prepared, true);
    // the caller's bitmap may be selected elsewhere; then there is nothing to read
    if (b.SELECT(bitmap->HANDLE())) {
      // the picture with black where the transparent colour was
      gdi::BitBlt(memP, 0, 0, bw, bh, memM, 0, 0, gdi::NOTSRCCOPY);
      gdi::BitBlt(memP, 0, 0, bw, bh, memB, 0, 0, gdi::SRCAND);
      blitMasked(dc, PLACEPICTURE(bw, bh, inset), _LSTRETCH, memM, memP, bw, bh);
    }
  }
  // The memory contexts are deleted only after the scopes have ended, so the scopes have already
  // undone their selections.
  gdi::DeleteDC(memB);
  gdi::DeleteDC(memM);
  gdi::DeleteDC(memP);
}

void GOWNERDRAWNBUTTON::PAINTICON(gdi::HDC dc, int inset) {
  auto* icon = dynamic_cast<::ICON*>(IMAGE());
  if (icon == nullptr || icon->HANDLE() == nullptr) return;
  user::ICONINFO ii;
  // GetIconInfo supplies the icon's mask and colour bitmaps, and the placement uses the mask's
  // size.
  if (!user::GetIconInfo(icon->HANDLE(), &ii)) return;
  gdi::BITMAP bm;
  gdi::GetObjectA(ii.hbmMask, sizeof bm, &bm);
  gdi::HDC memM = gdi::CreateCompatibleDC(dc), memC = gdi::CreateCompatibleDC(dc);
  {
    DCSCOPE m(memM), c(memC);
    m.SELECT(ii.hbmMask, true);
    c.SELECT(ii.hbmColor, true);
    blitMasked(dc, PLACEPICTURE(bm.bmWidth, bm.bmHeight, inset), _LSTRETCH, memM, memC, bm.bmWidth, bm.bmHeight);
  }
  gdi::DeleteDC(memM);
  gdi::DeleteDC(memC);
}

void GOWNERDRAWNBUTTON::PAINTNEW() {
  if (HANDLE() == nullptr) return;
  // The face is painted through the window's own context from GetDC, outside any paint cycle, and
  // the context is released at the end.
  gdi::HDC dc = user::GetDC(HANDLE());
  if (dc == nullptr) return;
  const std::string caption = CAPTION();
  {
    DCSCOPE scope(dc);
    scope.BKMODE(gdi::TRANSPARENT);
    scope.ROP2(gdi::R2_COPYPEN);
    const uint32_t style = GETSTYLE();
    const bool flat = style & user::BS_FLAT, multi = style & user::BS_MULTILINE;
    const bool bitmapFlag = style & user::BS_BITMAP, iconFlag = style & user::BS_ICON;
    const DIMENSION s = SIZE();
    const int w = s.WIDTH, h = s.HEIGHT, c = _NCORNER;

    gdi::HRGN outer = OUTERREGION(w, h);
    // The face is painted in layers, each under its own clip.
    gdi::SelectClipRgn(dc, outer);
    PAINTBACKGROUND(dc);
    // A bitmap outside the frame lines is painted before the frames, so the frame lines lie over
    // it.
    if (bitmapFlag && !_LIMAGEINSIDE && dynamic_cast<::BITMAP*>(IMAGE())) PAINTBMP(dc, 2);
    PAINTFRAMES(dc, flat);
    if (_LFOCUSED) PAINTFOCUSRING(dc, flat);
    // SelectClipRgn keeps a copy of the region, so the region can be freed while the clip stays in
    // effect.
    gdi::DeleteObject(outer);
    gdi::SelectClipRgn(dc, nullptr);

    auto innerRegion = [&]() {
      // The inner shape lies 4 pixels in, and its corner shrinks by 8 so the curve follows the
      // outer one.
      if (_WFORM == 0) return gdi::CreateRoundRectRgn(4, 4, w - 3, h - 3, corner(c - 8), corner(c - 8));
      if (_WFORM == 1) return gdi::CreateEllipticRgn(4, 4, w - 3, h - 3);
      return gdi::CreateRectRgn(4, 4, w - 4, h - 4);
    };
    // With the bitmap flag set and the image outside the frames, this branch is skipped and the
    // icon branch below is still tried.
    if (bitmapFlag && _LIMAGEINSIDE) {
      // an icon under the bitmap flag is not looked for
      if (dynamic_cast<::BITMAP*>(IMAGE())) {
        gdi::HRGN inner = innerRegion();
        gdi::SelectClipRgn(dc, inner);
        PAINTBMP(dc, 6);
        gdi::DeleteObject(inner);
        gdi::SelectClipRgn(dc, nullptr);
      }
    } else if (iconFlag && dynamic_cast<::ICON*>(IMAGE())) {
      gdi::HRGN inner = innerRegion();
      gdi::SelectClipRgn(dc, inner);
      PAINTICON(dc, 6);
      gdi::DeleteObject(inner);
      gdi::SelectClipRgn(dc, nullptr);
    }

    if (!caption.empty()) {
      // The caption is clipped 3 pixels inside the shape, with the corner shrunk by 6.
      gdi::HRGN clip = _WFORM == 0   ? gdi::CreateRoundRectRgn(3, 3, w - 2, h - 2, corner(c - 6), corner(c - 6))
                       : _WFORM == 1 ? gdi::CreateEllipticRgn(3, 3, w - 2, h - 2)
                                     : gdi::CreateRectRgn(3, 3, w - 3, h - 3);
      gdi::SelectClipRgn(dc, clip);
      DCSCOPE captionScope(dc);
      captionScope.SELECT(CAPTIONFONT());
      const bool enabled = ISENABLED();
      const bool shadow = enabled && TEXTCOLOR() != nullptr && CAPTIONSHADOW();
      gdi::COLORREF colour = user::GetSysColor(user::COLOR_GRAYTEXT);
      if (enabled && TEXTCOLOR() != nullptr)
        colour = shadow ? (TEXTCOLOR()->COLORREF() ^ 0xFFFFFFu) : TEXTCOLOR()->COLORREF();
      captionScope.TEXTCOLOR(colour);
      int mx, my;
      CAPTIONMARGINS(w, h, multi, mx, my);
      gdi::UINT format = user::DT_CENTER | user::DT_VCENTER | user::DT_WORDBREAK | user::DT_NOPREFIX;
      if (!multi) format |= user::DT_SINGLELINE;
      user::RECT layout{mx, my, w - mx, h - my};
      // DT_CALCRECT only measures the text: it returns the height and changes layout but draws
      // nothing.
      const int th = user::DrawTextA(dc, caption.c_str(), -1, &layout, format | user::DT_CALCRECT);
      // The text is centred vertically by hand. For example, h = 30 and th = 13 give top = 15 - 6
      // = 9.
      const int top = whole(h / 2.0 - (th >> 1));
      user::RECT text{mx, top, w - mx, top + th};
      // A pressed button shows its caption shifted 1 pixel right and down.
      if (_LPRESSED) user::OffsetRect(&text, 1, 1);
      user::DrawTextA(dc, caption.c_str(), -1, &text, format);
      if (shadow) {
        // the caption in its colour over a copy in the inverse colour, one pixel up and left
        user::OffsetRect(&text, 1, 1);
        gdi::SetTextColor(dc, TEXTCOLOR()->COLORREF());
        user::DrawTextA(dc, caption.c_str(), -1, &text, format);
      }
      gdi::DeleteObject(clip);
      gdi::SelectClipRgn(dc, nullptr);
    }
  }
  // The context is released after the DCSCOPE has ended and restored its state.
  user::ReleaseDC(HANDLE(), dc);
}

void GOWNERDRAWNBUTTON::EXPOSE(EXPOSEEVENT* e) {
  // The face is painted before the base class handles the expose.
  PAINTNEW();
  PUSHBUTTON::EXPOSE(e);
}

intptr_t GOWNERDRAWNBUTTON::DISPATCH(EVENT& e) {
  const user::HWND h = HANDLE();
  switch (e.MESSAGE) {
    case user::WM_NCHITTEST:
      // the hand is this button's own cursor: the other windows of its class keep theirs
      user::SetCursor(_PCURSOR);
      break;
    case user::WM_LBUTTONUP:
      _LPRESSED = false;
      STATEREPAINT();
      break;
    case user::WM_LBUTTONDOWN:
      _LPRESSED = true;
      if (FOCUSBEFOREREPAINT()) {
        user::SetFocus(h);
        STATEREPAINT();
      } else {
        STATEREPAINT();
        user::SetFocus(h);
      }
      break;
    case user::WM_KEYUP:
      if (_LFOCUSED && e.WPARAM == user::VK_RETURN) {
        // the owner's method runs before the released look shows
        if (OBJECT* owner = OWNER(); ISMETHOD(owner, NAMESYM())) SEND(owner, NAMESYM());
        // After the owner's method runs, the window may be gone or this object may hold another
        // handle. Then nothing more is touched and the base class is skipped.
        if (!user::IsWindow(h) || HANDLE() != h) return 0;  // the method closed the button
        _LPRESSED = false;
        STATEREPAINT();
      }
      break;
    case user::WM_KEYDOWN:
      if (_LFOCUSED && e.WPARAM == user::VK_RETURN) {
        _LPRESSED = true;
        STATEREPAINT();
      }
      break;
    case user::WM_SETFOCUS:
      _LFOCUSED = true;
      STATEREPAINT();
      break;
    case user::WM_KILLFOCUS:
      _LFOCUSED = false;
      STATEREPAINT();
      break;
    case user::WM_SETTEXT:
    case user::WM_SIZE:
    case user::WM_MOVE:
    case user::WM_ENABLE:
      STATEREPAINT();
      break;
    case user::WM_ERASEBKGND:
      // the background is never erased
      EVENTRETURNVALUE = 1;
      return 1;
    default:
      if (ISGWMPAINTNEW(e.MESSAGE, e.WPARAM)) {
        STATEREPAINT();
      } else {
        intptr_t r = 0;
        // After OWNMESSAGE the message still goes on to PUSHBUTTON::DISPATCH below.
        OWNMESSAGE(e, r);
      }
      break;
  }
  return PUSHBUTTON::DISPATCH(e);
}

void GOWNERDRAWNBUTTON::DESTROY() { PUSHBUTTON::DESTROY(); }
