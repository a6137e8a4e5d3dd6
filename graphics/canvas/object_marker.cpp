/*
 * Turns the canvas's marker size into pixel arm lengths, then draws the marker of the canvas's
 * kind on each pass's context. For each pass, a MARKERBRUSH, a solid pen of the marker line width
 * (not for kind 1) and the raster mode are set. The pen and raster mode are put back when the
 * shape is done, and the brush when the pass ends.
 */
#include "graphics/canvas/object_marker.h"

#include <algorithm>

#include "graphics/canvas/functions.h"
#include "graphics/canvas/canvas_state.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/whole.h"

namespace {

// The ends are summed in 64 bits, so a centre plus an arm does not wrap before DEVICESUM takes it.
void line(gdi::HDC dc, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  gdi::MoveToEx(dc, DEVICESUM(x0), DEVICESUM(y0), nullptr);
  gdi::LineTo(dc, DEVICESUM(x1), DEVICESUM(y1));
}

}  // namespace

MARKERARMS MARKERARMSOF(const CANVASSTATE& g, bool wholeSize) {
  const double h = g._FMARKERSIZE / 2.0;  // points
  // Half the size in points becomes pixels per axis: a size of 12 at 96 pixels per inch gives h =
  // 6 and rx = 96 x 6 / 72 = 8.
  const double rx = g._NPIXPROINCHX * h / 72.0, ry = g._NPIXPROINCHY * h / 72.0;
  // The diagonal arm is 0.707 of the straight one (not 1/sqrt 2), so a square marker is the
  // square inscribed in the circle of the same size to the pixel the callers expect.
  const double dx = rx * 0.707, dy = ry * 0.707;
  const double k = wholeSize ? 2.0 : 1.0;
  MARKERARMS a;
  // Each arm is held to at least one pixel, so a tiny size still shows a mark; with rx = 8 the
  // three-ray kinds scale it by 2 to 16 before rounding.
  a.A = std::max(whole(k * rx), 1);
  a.B = std::max(whole(k * ry), 1);
  a.C = std::max(whole(k * dx), 1);
  a.D = std::max(whole(k * dy), 1);
  return a;
}

void DRAWMARKERSHAPE(gdi::HDC dc, int32_t kind, int32_t x, int32_t y, const MARKERARMS& m,
                     uint32_t colour) {
  const int64_t X = x, Y = y, A = m.A, B = m.B, C = m.C, D = m.D;
  switch (kind) {
    case 1: gdi::SetPixelV(dc, x, y, colour); break;
    case 2:
    case 4:
      line(dc, X - A, Y, X + A, Y);
      line(dc, X, Y - B, X, Y + B);
      // Kind 2 stops at the plus; kind 4 goes on to add the diagonal cross of kind 3, which makes
      // the star.
      if (kind == 2) break;
      [[fallthrough]];
    case 3:
      line(dc, X - C, Y + D, X + C, Y - D);
      line(dc, X + C, Y + D, X - C, Y - D);
      break;
    case 5:
    case 6:
      // Kinds 5 and 6 draw the same ellipse; only the brush MARKERBRUSH selected tells the filled
      // circle from the hollow one.
      gdi::Ellipse(dc, DEVICESUM(X - A), DEVICESUM(Y - B), DEVICESUM(X + A), DEVICESUM(Y + B));
      break;
    case 7:
    case 8:
      // Columns X - C to X + C and rows Y - D to Y + D: the platform leaves out the right column
      // and the lowest row of the rectangle it is given.
      gdi::Rectangle(dc, DEVICESUM(X - C), DEVICESUM(Y - D - 1), DEVICESUM(X + C + 1),
                     DEVICESUM(Y + D));
      break;
    case 9: line(dc, X - A, Y, X + A, Y); break;
    case 10: line(dc, X, Y - B, X, Y + B); break;
    case 11:
      // Each ray of the three-ray kinds starts at the centre and uses the whole-size arms DRAW
      // asked for.
      line(dc, X, Y, X - C, Y + D);
      line(dc, X, Y, X - C, Y - D);
      line(dc, X, Y, X - A, Y);
      break;
    case 12:
      line(dc, X, Y, X + C, Y + D);
      line(dc, X, Y, X + C, Y - D);
      line(dc, X, Y, X + A, Y);
      break;
    case 13:
      line(dc, X, Y, X - C, Y - D);
      line(dc, X, Y, X + C, Y - D);
      line(dc, X, Y, X, Y - B);
      break;
    case 14:
      line(dc, X, Y, X - C, Y + D);
      line(dc, X, Y, X + C, Y + D);
      line(dc, X, Y, X, Y + B);
      break;
    // Any other kind draws nothing, though DRAW has still selected the pen and brush for the pass.
    default: break;
  }
}

MARKERBRUSH::MARKERBRUSH(gdi::HDC dc, int32_t kind, uint32_t fillColour) : dc_(dc) {
  // Kinds below 5 leave the context's brush in place and selected_ false, so the destructor
  // restores nothing.
  if (kind < 5) return;
  // Only kinds 6 and 8 make a brush; the other kinds from 5 on select the stock hollow brush,
  // which the destructor never deletes.
  if (kind == 6 || kind == 8) brush_ = gdi::CreateSolidBrush(fillColour);
  const gdi::HBRUSH use =
      brush_ != nullptr ? brush_ : gdi::HBRUSH(gdi::GetStockObject(gdi::NULL_BRUSH));
  old_ = gdi::SelectObject(dc_, use);
  selected_ = true;
}

MARKERBRUSH::~MARKERBRUSH() {
  // The old brush goes back before the made brush is deleted, so no brush is deleted while it is
  // still selected.
  if (selected_ && old_ != nullptr) gdi::SelectObject(dc_, old_);
  if (brush_ != nullptr) gdi::DeleteObject(brush_);
}

OBJECTMARKER& OBJECTMARKER::INIT(CANVASSTATE* owner, double x, double y) {
  _OOWNER = owner;
  _FX = x;
  _FY = y;
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTMARKER& OBJECTMARKER::DRAW() {
  const CANVASSTATE& g = *_OOWNER;
  const int32_t kind = g._NMARKERSURF;
  const int32_t x = g.DEVICEX(_FX), y = g.DEVICEY(_FY);
  // Kinds 11 to 14 get whole-size arms; every other kind gets half-size arms.
  const MARKERARMS arms = MARKERARMSOF(g, kind >= 11 && kind <= 14);
  for (int pass = 1; pass <= 2; ++pass) {
    const gdi::HDC dc = SELECTDRAWDC(pass);
    if (dc == nullptr) break;
    // The brush guard lives until the end of the pass, so it restores the brush after the pen
    // below has been put back and deleted.
    MARKERBRUSH brush(dc, kind, g._NFILLCOLOR);
    gdi::HPEN pen = nullptr, oldPen = nullptr;
    // Kind 1 sets its one pixel directly, so it needs no pen.
    if (kind != 1) {
      pen = gdi::CreatePen(int(gdi::PS_SOLID), g._NMARKERLINEWIDTH, g._NLINECOLOR);
      oldPen = gdi::SelectObject(dc, pen);
    }
    const int oldRop = gdi::SetROP2(dc, g._NRASTERMODE);
    DRAWMARKERSHAPE(dc, kind, x, y, arms, g._NLINECOLOR);
    gdi::SetROP2(dc, oldRop);
    if (pen != nullptr) {
      if (oldPen != nullptr) gdi::SelectObject(dc, oldPen);
      gdi::DeleteObject(pen);
    }
  }
  return *this;
}
