/*
 * Measures and draws text in the context's font, or the stock system font when none is selected.
 * Faces are requested at the device size, so each width and metric is divided by the mapping's
 * scale to report logical units. TextOutA works in device space: it turns the escapement into a
 * baseline direction, places the text's box by the alignment, fills the box in OPAQUE mode,
 * renders glyph coverage with Qt into a mask and blends the text colour through the clip.
 */
#include "platform/gdi/text.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/font_face.h"

namespace gdi {

namespace {

constexpr double PI = 3.141592653589793;

std::shared_ptr<const Font> fontOf(const DC& d) {
  if (d.font) return d.font;
  return Lookup<Font>(GetStockObject(SYSTEM_FONT));
}

std::shared_ptr<const FontFace> faceOf(const DC& d) {
  // The scale's magnitude is used, so a y-up mapping with a negative scale gets the same face as
  // the same mapping without the flip.
  return fontOf(d)->face(std::abs(d.scaleY()));
}

QString textOf(const char* text, int length) {
  // A null text or a length of zero or less gives an empty string, which measures zero wide and
  // draws nothing.
  if (text == nullptr || length <= 0) return QString();
  return QString::fromUtf8(text, length);
}

}  // namespace

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size) {
  auto d = LookupDC(dc);
  if (!d || size == nullptr || length < 0 || (text == nullptr && length > 0)) return FALSE;
  auto face = faceOf(*d);
  const int w = face->textWidth(textOf(text, length));
  // The face measures in device pixels; for example, 120 device pixels at scaleX 2 come back as 60
  // logical units.
  size->cx = LONG(std::lround(w / std::abs(d->scaleX())));
  size->cy = LONG(std::lround(face->height() / std::abs(d->scaleY())));
  return TRUE;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* tm) {
  auto d = LookupDC(dc);
  if (!d || tm == nullptr) return FALSE;
  auto font = fontOf(*d);
  auto face = faceOf(*d);
  const double sy = std::abs(d->scaleY()), sx = std::abs(d->scaleX());
  *tm = TEXTMETRICA{};
  tm->tmAscent = LONG(std::lround(face->ascent / sy));
  tm->tmDescent = LONG(std::lround(face->descent / sy));
  // The height is summed from the rounded parts so that it always equals ascent plus descent.
  tm->tmHeight = tm->tmAscent + tm->tmDescent;
  tm->tmInternalLeading = LONG(std::lround(face->internalLeading / sy));
  tm->tmAveCharWidth = LONG(std::lround(face->aveCharWidth / sx));
  tm->tmMaxCharWidth = LONG(std::lround(face->maxCharWidth / sx));
  // A weight of 0 (FW_DONTCARE) or below reports as FW_NORMAL.
  tm->tmWeight = font->lf.lfWeight <= 0 ? FW_NORMAL : font->lf.lfWeight;
  tm->tmItalic = font->lf.lfItalic;
  tm->tmUnderlined = font->lf.lfUnderline;
  tm->tmStruckOut = font->lf.lfStrikeOut;
  tm->tmPitchAndFamily = font->lf.lfPitchAndFamily;
  tm->tmCharSet = font->lf.lfCharSet;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = '?';
  tm->tmBreakChar = ' ';
  tm->tmDigitizedAspectX = d->caps.logPixelsX;
  tm->tmDigitizedAspectY = d->caps.logPixelsY;
  return TRUE;
}

BOOL TextOutA(HDC dc, int x, int y, const char* text, int length) {
  auto d = LookupDC(dc);
  if (!d || length < 0 || (text == nullptr && length > 0)) return FALSE;
  if (d->recording()) d->record({CALLKIND::TEXTOUTA, {x, y}, {}, std::string(text ? text : "", length)});
  auto font = fontOf(*d);
  auto face = faceOf(*d);
  const QString s = textOf(text, length);
  const double w = face->textWidth(s);
  const double asc = face->ascent, desc = face->descent;

  // Baseline direction: the escapement turns (1, 0) towards logical -y; the mapping carries it to
  // the device, where it has the screen angle alpha (counterclockwise).
  const double esc = font->lf.lfEscapement / 10.0 * PI / 180.0;
  // For example, escapement 900 with scales (1, 1) gives (0, -1), straight up an MM_TEXT screen;
  // with scaleY -1 it gives (0, 1), down the screen.
  double bx = std::cos(esc) * d->scaleX(), by = -std::sin(esc) * d->scaleY();
  // Normalising makes each later offset along the baseline a count of device pixels, whatever the
  // scale.
  const double bl = std::hypot(bx, by);
  bx /= bl;
  by /= bl;
  const double downX = -by, downY = bx;  // the baseline turned a quarter clockwise on screen

  const bool updateCP = (d->textAlign & TA_UPDATECP) != 0;
  const POINT ref = d->toDevice(updateCP ? d->current : POINT{x, y});
  // TA_CENTER must be tested before TA_RIGHT, since a centred alignment also carries the right
  // bit.
  const UINT h = d->textAlign & TA_CENTER;  // TA_CENTER covers TA_RIGHT's bit
  const UINT v = d->textAlign & TA_BASELINE;
  const double u = h == TA_CENTER ? w / 2 : h == TA_RIGHT ? w : 0;
  // This is the reference point's offset below the baseline: TA_TOP puts the baseline asc pixels
  // below the reference, and TA_BOTTOM puts it desc pixels above.
  const double vv = v == TA_BASELINE ? 0 : v == TA_BOTTOM ? desc : -asc;
  const double ox = ref.x - u * bx - vv * downX, oy = ref.y - u * by - vv * downY;

  if (updateCP) {
    // the current position moves along the baseline by the text's width
    const POINT end{LONG(std::lround(ref.x + (h == TA_LEFT ? w : h == TA_RIGHT ? -w : 0) * bx)),
                    LONG(std::lround(ref.y + (h == TA_LEFT ? w : h == TA_RIGHT ? -w : 0) * by))};
    // This happens before the drawable and clip checks, so the current position moves even when
    // nothing is painted.
    d->current = d->toLogical(end);
  }
  if (!d->drawable() || s.isEmpty()) return TRUE;
  const Target t = d->target();
  const Clip clip = d->clipArea();
  if (clip.box.left >= clip.box.right || clip.box.top >= clip.box.bottom) return TRUE;

  auto corner = [&](double cu, double cv) {
    return PointD{ox + cu * bx + cv * downX, oy + cu * by + cv * downY};
  };
  // The box runs from the ascent above the baseline to the descent below it, turned with the
  // baseline.
  const Contour box{corner(0, -asc), corner(w, -asc), corner(w, desc), corner(0, desc)};
  if (d->bkMode == OPAQUE) {
    SpanList back;
    // It is scanned as a polygon, so a turned baseline fills a turned rectangle.
    ScanContours({box}, ALTERNATE, clip.box, back);
    PaintSpans(t, clip, back, Ink::solid(SwapRB(d->bkColor)), R2_COPYPEN);
  }

  // Glyph coverage from Qt, drawn into a mask around the text's box.
  const double margin = std::max(4.0, (asc + desc) / 2);
  double minX = box[0].x, maxX = box[0].x, minY = box[0].y, maxY = box[0].y;
  for (const PointD& c : box) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  const int left = std::max(int(std::floor(minX - margin)), int(clip.box.left));
  const int top = std::max(int(std::floor(minY - margin)), int(clip.box.top));
  const int right = std::min(int(std::ceil(maxX + margin)), int(clip.box.right));
  const int bottom = std::min(int(std::ceil(maxY + margin)), int(clip.box.bottom));
  if (left >= right || top >= bottom) return TRUE;
  QImage mask(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  {
    QPainter p(&mask);
    const bool smooth = font->lf.lfQuality != NONANTIALIASED_QUALITY &&
                        font->lf.lfQuality != DRAFT_QUALITY;
    p.setRenderHint(QPainter::TextAntialiasing, smooth);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.setFont(face->qfont);
    p.setPen(Qt::black);
    // The text is stretched along its own baseline, then turned, then moved into the mask's
    // coordinates.
    p.translate(ox - left, oy - top);
    p.rotate(std::atan2(by, bx) * 180.0 / PI);
    p.scale(face->stretch, 1.0);
    p.drawText(QPointF(0, 0), s);
  }
  const uint32_t ink = SwapRB(d->textColor);
  for (int yy = top; yy < bottom; ++yy) {
    const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(yy - top));
    uint32_t* row = t.row(yy);
    clip.each(yy, left, right, [&](int a, int z) {
      for (int xx = a; xx < z; ++xx) {
        const unsigned alpha = qAlpha(m[xx - left]);
        if (alpha == 0) continue;
        // Full coverage stores the ink directly; partial coverage mixes each colour byte, and the
        // top byte of the result is left 0.
        if (alpha == 255) {
          row[xx] = ink;
          continue;
        }
        const uint32_t dst = row[xx];
        uint32_t out = 0;
        for (int sh = 0; sh < 24; sh += 8) {
          const unsigned c = (ink >> sh) & 0xFF, b = (dst >> sh) & 0xFF;
          // Adding 127 rounds to the nearest value: ink 255 over 0 at alpha 128 gives 32767 / 255
          // = 128.
          out |= ((c * alpha + b * (255 - alpha) + 127) / 255) << sh;
        }
        row[xx] = out;
      }
    });
  }
  return TRUE;
}

}  // namespace gdi
