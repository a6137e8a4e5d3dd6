#include "platform/gdi/draw.h"

#include <cmath>

#include "platform/gdi/brush.h"
#include "platform/gdi/curves.h"
#include "platform/gdi/pen.h"

namespace gdi {

Contour DevicePoints(const DC& dc, const POINT* points, int count) {
  Contour c;
  c.reserve(std::size_t(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) {
    const POINT p = dc.toDevice(points[i]);
    c.push_back(PointD{double(p.x), double(p.y)});
  }
  return c;
}

namespace {

// ROP2 codes whose result does not depend on the destination: painting a pixel twice with them
// gives what painting it once gives.
bool overwrites(int rop2) {
  return rop2 == R2_BLACK || rop2 == R2_NOTCOPYPEN || rop2 == R2_COPYPEN || rop2 == R2_WHITE ||
         rop2 < R2_BLACK || rop2 > R2_WHITE;
}

void coverArea(const ShapeJob& job, const RECT& box, SpanList& area) {
  ScanContours(job.cover, job.fillMode, box, area);
  auto plot = [&](int x, int y, long long) { area.add(y, x, x + 1); };
  for (const Contour& c : job.cover) {
    const std::size_t n = c.size();
    if (n == 0) continue;
    if (n == 1) {
      WalkLine(int(c[0].x), int(c[0].y), int(c[0].x), int(c[0].y), true, box, plot);
      continue;
    }
    for (std::size_t i = 0; i < n; ++i) {
      const PointD a = c[i], b = c[(i + 1) % n];
      WalkLine(int(a.x), int(a.y), int(b.x), int(b.y), false, box, plot);
    }
  }
  area.normalize();
}

// The pen strokes the very contours the brush covers (closed, same points).
bool strokesTheCover(const ShapeJob& job) {
  if (job.stroke.size() != job.cover.size()) return false;
  for (std::size_t i = 0; i < job.cover.size(); ++i) {
    const Figure& f = job.stroke[i];
    const Contour& c = job.cover[i];
    if (!f.closed || f.points.size() != c.size()) return false;
    for (std::size_t k = 0; k < c.size(); ++k)
      if (f.points[k].x != c[k].x || f.points[k].y != c[k].y) return false;
  }
  return true;
}

// Every figure the pen strokes is closed (a rectangle, an ellipse, a polygon, a pie, a chord).
bool closedStrokes(const ShapeJob& job) {
  if (job.stroke.empty()) return false;
  for (const Figure& f : job.stroke)
    if (!f.closed) return false;
  return true;
}

}  // namespace

bool DrawBox(DC& dc, const RECT& box) {
  if (!dc.drawable()) return true;
  const PenSpec pen = ResolvePen(dc, dc.pen.get());
  const int rop = dc.rop2;
  if (!pen.null && !(pen.thin && pen.solid() && overwrites(rop))) return false;
  const bool outline = !pen.null;
  // a pen's outline leaves out nothing only from two pixels each way on
  if (outline && (box.right - box.left < 2 || box.bottom - box.top < 2)) return false;
  const Target t = dc.target();
  const Clip clip = dc.clipArea();
  if (clip.box.left >= clip.box.right || clip.box.top >= clip.box.bottom) return true;
  Ink brush;
  if (dc.brush) brush = dc.brush->ink(dc.bkColor, dc.bkMode);
  auto run = [&](int y, int x0, int x1, const Ink& ink) {
    clip.each(y, x0, x1, [&](int a, int b) { PaintRun(t, y, a, b, ink, rop); });
  };
  if (!outline) {
    // the inside of the box's outline: one column and one row less
    if (brush.kind != Ink::NONE)
      for (int y = box.top; y < box.bottom - 1; ++y) run(y, box.left, box.right - 1, brush);
    return true;
  }
  // the brush inside the outline, the pen's pixels over the box's edge (an overwriting mix
  // leaves each pixel as its last paint made it)
  if (brush.kind != Ink::NONE)
    for (int y = box.top + 1; y < box.bottom - 1; ++y) run(y, box.left + 1, box.right - 1, brush);
  const Ink ink = Ink::solid(pen.color);
  run(box.top, box.left, box.right, ink);
  run(box.bottom - 1, box.left, box.right, ink);
  for (int y = box.top + 1; y < box.bottom - 1; ++y) {
    run(y, box.left, box.left + 1, ink);
    run(y, box.right - 1, box.right, ink);
  }
  return true;
}

void DrawShape(DC& dc, const ShapeJob& job) {
  if (!dc.drawable()) return;
  const Target t = dc.target();
  const Clip clip = dc.clipArea();
  if (clip.box.left >= clip.box.right || clip.box.top >= clip.box.bottom) return;
  const PenSpec pen = ResolvePen(dc, dc.pen.get());
  Ink brush;
  if (job.fill && dc.brush) brush = dc.brush->ink(dc.bkColor, dc.bkMode);
  const bool hasFill = brush.kind != Ink::NONE && !job.cover.empty();
  const int rop = dc.rop2;

  if (!pen.null && pen.thin && (!hasFill || (overwrites(rop) && pen.solid()))) {
    // The pen paints over the brush; with an overwriting mix the result is the same as leaving
    // the pen's pixels out of the brush, and no pixel sets need to be built. When the pen
    // strokes exactly the outline the brush would cover, the brush needs only the interior.
    // Without a brush every segment mixes on its own: a pixel two segments cross is mixed
    // twice (an XOR line that crosses itself restores the crossing).
    if (hasFill) {
      if (strokesTheCover(job)) {
        // the runs keep to the clip's box: without a clip region a copied solid brush only stores
        if (clip.region == nullptr && brush.kind == Ink::SOLID &&
            (rop == R2_COPYPEN || rop < R2_BLACK || rop > R2_WHITE)) {
          const uint32_t colour = brush.color & 0xFFFFFF;
          ScanContoursEach(job.cover, job.fillMode, clip.box, [&](int y, int x0, int x1) {
            FillRun(t.row(y) + x0, std::size_t(x1 - x0), colour);
          });
        } else {
          ScanContoursEach(job.cover, job.fillMode, clip.box, [&](int y, int x0, int x1) {
            clip.each(y, x0, x1, [&](int a, int b) { PaintRun(t, y, a, b, brush, rop); });
          });
        }
      } else {
        SpanList area;
        coverArea(job, clip.box, area);
        PaintSpans(t, clip, area, brush, rop);
      }
    }
    // the line walk keeps to the clip's box: without a clip region a copying pen only stores
    const bool store = clip.region == nullptr && (rop == R2_COPYPEN || rop < R2_BLACK || rop > R2_WHITE);
    for (const Figure& f : job.stroke) {
      if (store) {
        WalkThinFigure(pen, f, clip.box, [&](int x, int y, bool on) {
          if (on) {
            t.row(y)[x] = pen.color;
          } else if (pen.paintGaps) {
            t.row(y)[x] = pen.back;
          }
        });
        continue;
      }
      WalkThinFigure(pen, f, clip.box, [&](int x, int y, bool on) {
        if (on) {
          PaintPixel(t, clip, x, y, pen.color, rop);
        } else if (pen.paintGaps) {
          PaintPixel(t, clip, x, y, pen.back, rop);
        }
      });
    }
    return;
  }

  if (pen.null && job.insideWithoutPen) {
    // a rectangle fills one column and one row less than with a pen
    if (hasFill) {
      ScanContoursEach(job.cover, job.fillMode, clip.box, [&](int y, int x0, int x1) {
        clip.each(y, x0, x1, [&](int a, int b) { PaintRun(t, y, a, b, brush, rop); });
      });
    }
    return;
  }

  SpanList area;
  if (hasFill) {
    if (!pen.null && !pen.thin && closedStrokes(job)) {
      // a wide pen: the brush fills inside the line the pen runs along and the pen covers the
      // rest, so nothing of the brush shows outside the pen's round corners
      std::vector<Contour> inside;
      for (const Figure& f : job.stroke) inside.push_back(f.points);
      ScanContours(inside, job.fillMode, clip.box, area);
      area.normalize();
    } else {
      coverArea(job, clip.box, area);
    }
  }

  if (pen.null) {
    if (hasFill) PaintSpans(t, clip, area, brush, rop);
    return;
  }

  SpanList on, gaps;
  if (pen.thin) {
    for (const Figure& f : job.stroke) {
      WalkThinFigure(pen, f, clip.box, [&](int x, int y, bool isOn) {
        (isOn ? on : gaps).add(y, x, x + 1);
      });
    }
    on.normalize();
    gaps.normalize();
    gaps = SpanList::combine(gaps, on, RGN_DIFF);
  } else {
    for (const Figure& f : job.stroke) WidenFigure(pen, f, clip.box, on);
    on.normalize();
  }
  if (hasFill) {
    area = SpanList::combine(area, on, RGN_DIFF);
    area = SpanList::combine(area, gaps, RGN_DIFF);
    PaintSpans(t, clip, area, brush, rop);
  }
  PaintSpans(t, clip, on, Ink::solid(pen.color), rop);
  if (pen.paintGaps) PaintSpans(t, clip, gaps, Ink::solid(pen.back), rop);
}

}  // namespace gdi
