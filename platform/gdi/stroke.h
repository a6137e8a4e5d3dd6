#pragma once
// How a pen draws a figure (a polyline, open or closed) in device pixels.
//
// Thin pens (cosmetic pens of width 0 or 1, geometric pens one device pixel wide or less) walk
// the one-pixel line rule segment by segment; every segment leaves out its last pixel, so joined
// segments share no pixel and a closed figure ends where it began. Their dash pattern runs on
// across the segments of one figure. Cosmetic dashes count pixels (DASH 18/6, DOT 3/3, ...) and
// their gaps take the background colour in OPAQUE mode; a thin geometric pen counts its pattern
// in pixels of its width (DASH 3/1, ...) and never paints its gaps, and with a round or square
// end cap an open figure keeps its last pixel.
//
// Wide pens are outlines of their own: a band of the pen width along every segment, joins
// (round, bevel, miter up to ten half-widths) and end caps (flat at the end point, square half a
// width beyond it, round a disc), all filled together, so overlaps are covered once. Wide
// cosmetic pens are solid with round caps and joins. Geometric dashes are multiples of the width;
// with a round or square cap each dash is shortened and each gap lengthened by one width, which
// the caps give back; a dotted pattern so left with dots of no length shows only some of them.
// A dash that begins at a vertex, or runs over one, takes the join there.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/gdi/raster.h"

namespace gdi {

class Pen;
class DC;

struct PenSpec {
  bool null = true;
  bool thin = true;
  uint32_t color = 0;      // pixel
  uint32_t back = 0;       // pixel of the gaps
  bool paintGaps = false;  // thin cosmetic dashes in OPAQUE mode
  bool lastPixel = false;  // thin geometric pen with a round or square end cap
  std::vector<int> dashes; // thin pens: run lengths in pixels; empty = solid
  double width = 1;        // wide pens: device width
  UINT cap = PS_ENDCAP_ROUND, join = PS_JOIN_ROUND;
  std::vector<double> wideDashes;  // wide pens: run lengths in device pixels (after the cap rule)
  bool insideFrame = false;        // wide PS_INSIDEFRAME pen

  bool solid() const { return dashes.empty() && wideDashes.empty(); }
};

// The pen as it draws in the context: widths through the context's mapping, gaps by its
// background mode and colour.
PenSpec ResolvePen(const DC& dc, const Pen* pen);

struct Figure {
  Contour points;
  bool closed = false;
  bool withLast = false;  // an open figure that keeps its end pixel with every pen (an arc in a path)
};

// Walks a thin pen along a figure: plot(x, y, on) for each pixel inside box, on = false for the
// pixels of a dash gap.
template <class F>
void WalkThinFigure(const PenSpec& pen, const Figure& f, const RECT& box, F&& plot) {
  const std::size_t n = f.points.size();
  if (n == 0) return;
  auto ix = [&](std::size_t i) { return int(f.points[i % n].x); };
  auto iy = [&](std::size_t i) { return int(f.points[i % n].y); };
  long long period = 0;
  for (int d : pen.dashes) period += d;
  long long run = 0;  // pixels walked before this segment
  const std::size_t segments = f.closed ? n : n - 1;
  bool moves = false;
  for (std::size_t s = 0; s < segments && !moves; ++s)
    moves = ix(s) != ix(s + 1) || iy(s) != iy(s + 1);
  if (!moves) {
    // a figure that never leaves its point: a line with a cap shows that pixel; a closed one (a
    // box one pixel small) is a run of lines that each leave out their end, so shows nothing
    if (pen.lastPixel || f.withLast)
      WalkLine(ix(0), iy(0), ix(0), iy(0), true, box, [&](int x, int y, long long) { plot(x, y, true); });
    return;
  }
  for (std::size_t s = 0; s < segments; ++s) {
    const bool withLast = !f.closed && s + 1 == segments && (pen.lastPixel || f.withLast);
    const int x0 = ix(s), y0 = iy(s), x1 = ix(s + 1), y1 = iy(s + 1);
    const long long len = std::max(std::llabs((long long)x1 - x0), std::llabs((long long)y1 - y0));
    WalkLine(x0, y0, x1, y1, withLast, box, [&](int x, int y, long long i) {
      if (period == 0) {
        plot(x, y, true);
        return;
      }
      long long pos = (run + i) % period;
      bool on = true;
      for (int d : pen.dashes) {
        if (pos < d) break;
        pos -= d;
        on = !on;
      }
      plot(x, y, on);
    });
    run += len;
  }
}

// The pixels of a wide pen along a figure, limited to limit.
void WidenFigure(const PenSpec& pen, const Figure& f, const RECT& limit, SpanList& out);

}  // namespace gdi
