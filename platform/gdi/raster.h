#pragma once
// The pixel layer under every drawing call: a target image, the clip of a context, the ink a run
// is painted with (solid, hatch or pattern, mixed by a ROP2 code), the scan conversion of
// polygons, and the one-pixel line rule.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gdi/spans.h"
#include "platform/gdi/types.h"

namespace gdi {

// 0x00BBGGRR <-> 0x00RRGGBB: the swap of the red and blue bytes is its own inverse.
constexpr uint32_t SwapRB(uint32_t c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The pixels of an image, rows top to bottom, 0x00RRGGBB.
struct Target {
  uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  uint32_t* row(int y) const { return bits + std::size_t(y) * std::size_t(width); }
};

// Where a context may draw: its image bounds, narrowed by its clip region.
struct Clip {
  RECT box{};                        // device rectangle that holds every visible pixel
  const SpanList* region = nullptr;  // null: the whole box is visible

  bool visible(int x, int y) const {
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) return false;
    return region == nullptr || region->contains(x, y);
  }
  // Calls f(x0, x1) for each visible piece of the run [x0, x1) of row y.
  template <class F>
  void each(int y, int x0, int x1, F&& f) const {
    if (y < box.top || y >= box.bottom) return;
    if (x0 < box.left) x0 = box.left;
    if (x1 > box.right) x1 = box.right;
    if (x0 >= x1) return;
    if (region == nullptr) {
      f(x0, x1);
      return;
    }
    auto [b, e] = region->row(y);
    for (const Span* s = b; s != e; ++s) {
      const int a = s->x0 > x0 ? s->x0 : x0;
      const int z = s->x1 < x1 ? s->x1 : x1;
      if (a < z) f(a, z);
    }
  }
};

// What a run is painted with. Colours are pixels (0x00RRGGBB).
struct Ink {
  enum KIND { NONE, SOLID, HATCH, PATTERN } kind = NONE;
  uint32_t color = 0;         // solid colour, hatch foreground
  uint32_t back = 0;          // hatch background
  bool opaqueBack = false;    // hatch gaps painted in back (else left untouched)
  const uint8_t* hatch = nullptr;     // 8 rows top to bottom, bit 0x80 leftmost
  const uint32_t* pattern = nullptr;  // tile rows top to bottom
  int patternWidth = 0, patternHeight = 0;

  static Ink solid(uint32_t pixel) {
    Ink i;
    i.kind = SOLID;
    i.color = pixel;
    return i;
  }
};

// ROP2 of pen colour P over destination D, on the 24 colour bits.
uint32_t Mix(int rop2, uint32_t d, uint32_t p);

// Sets n pixels to v.
void FillRun(uint32_t* p, std::size_t n, uint32_t v);

// Paints the run [x0, x1) of row y, already clipped, with the ink and the ROP2 code.
void PaintRun(const Target& t, int y, int x0, int x1, const Ink& ink, int rop2);
// Paints every visible pixel of the list.
void PaintSpans(const Target& t, const Clip& clip, const SpanList& spans, const Ink& ink, int rop2);
// Paints one pixel when visible.
void PaintPixel(const Target& t, const Clip& clip, int x, int y, uint32_t pixel, int rop2);

// A point in device pixels with a fraction (wide pens, curves).
struct PointD {
  double x = 0, y = 0;
};
using Contour = std::vector<PointD>;

// Scan conversion of closed contours: a pixel (x, y) is inside when its sample point (x, y) is
// inside the contours by the fill mode (ALTERNATE or WINDING). A sample on a left or top edge of
// the shape is inside, one on a right or bottom edge outside, so shapes that share an edge never
// share a pixel and a rectangle from (l, t) to (r, b) holds r - l by b - t samples.
// Only the pixels inside limit are produced.
void ScanContours(const std::vector<Contour>& contours, int fillMode, const RECT& limit,
                  SpanList& out);
// The same, handing each run to span(y, x0, x1) as it is found: rows in increasing order, runs
// of a row from left to right, never overlapping.
template <class F>
void ScanContoursEach(const std::vector<Contour>& contours, int fillMode, const RECT& limit,
                      F&& span);

// The one-pixel line from (x0, y0) towards (x1, y1): one pixel per step along the longer axis,
// the shorter coordinate rounded to the nearest pixel. A line that passes exactly midway between
// two pixels takes the one towards its end point when it runs (on the screen, y downward) up
// and mostly sideways or left and mostly up or down, and the one on its start's side otherwise:
// numbering the octants clockwise from +x, towards the end in octants 3, 5, 6 and 8. The end
// point is left out unless withLast. Calls plot(x, y, index) for each pixel that lies inside box,
// index counting the steps from the start point (so dash patterns keep their phase when the line
// is clipped). Only the steps that can reach the box are walked, so a line with far-away end
// points costs no more than one across the box.
template <class F>
void WalkLine(int x0, int y0, int x1, int y1, bool withLast, const RECT& box, F&& plot) {
  using I = __int128;
  const long long dx = (long long)x1 - x0, dy = (long long)y1 - y0;
  const long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const long long major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  const int smaj = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int smin = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const long long mj0 = xMajor ? x0 : y0, mn0 = xMajor ? y0 : x0;
  const long long lo = xMajor ? box.left : box.top, hi = xMajor ? box.right : box.bottom;
  const long long mlo = xMajor ? box.top : box.left, mhi = xMajor ? box.bottom : box.right;
  if (major == 0) {
    if (withLast && x0 >= box.left && x0 < box.right && y0 >= box.top && y0 < box.bottom)
      plot(x0, y0, 0);
    return;
  }
  long long n = major + (withLast ? 1 : 0);
  // steps whose major coordinate lies in [lo, hi)
  long long first = 0, last = n;  // [first, last)
  if (smaj > 0) {
    if (lo - mj0 > first) first = lo - mj0;
    if (hi - mj0 < last) last = hi - mj0;
  } else {
    if (mj0 - (hi - 1) > first) first = mj0 - (hi - 1);
    if (mj0 - lo + 1 < last) last = mj0 - lo + 1;
  }
  if (first >= last) return;
  // minor offset at step i: floor((2 i minor + major - bias) / (2 major)), with the remainder as
  // error; bias 1 rounds the halves back towards the start
  const bool towardsEnd = xMajor ? dy < 0 : dx < 0;
  const I num = I(2) * first * minor + major - (towardsEnd ? 0 : 1);
  long long k = (long long)(num / (2 * major));
  long long err = (long long)(num - I(2) * major * k);
  long long mj = mj0 + smaj * first, mn = mn0 + smin * k;
  for (long long i = first; i < last; ++i) {
    if (mn >= mlo && mn < mhi) {
      if (xMajor) plot(int(mj), int(mn), i); else plot(int(mn), int(mj), i);
    } else if ((smin > 0 && mn >= mhi) || (smin < 0 && mn < mlo)) {
      break;  // moving away from the box for good
    }
    mj += smaj;
    err += 2 * minor;
    // the minor step without a branch: it comes as the error wills, which no predictor can guess
    const long long step = err >= 2 * major ? 1 : 0;
    mn += smin * step;
    err -= 2 * major * step;
  }
}

// ---- implementation of ScanContoursEach

namespace detail {

struct Edge {
  double x0, y0, slope;  // x at row y: x0 + (y - y0) * slope
  int yStart, yEnd;      // rows [yStart, yEnd)
  int dir;               // +1 downward, -1 upward
};
struct Crossing {
  double x;
  int dir;
};
// The edges of the contours that cross at least one row of limit, sorted by their first row.
void BuildEdges(const std::vector<Contour>& contours, const RECT& limit, std::vector<Edge>& edges);

}  // namespace detail

// The smallest whole number not below v, for v well inside the range of int (the edges are cut
// to the limit first): std::ceil is a library call on the baseline instruction set.
inline int CeilInt(double v) {
  const int i = int(v);
  return i + (double(i) < v ? 1 : 0);
}

template <class F>
void ScanContoursEach(const std::vector<Contour>& contours, int fillMode, const RECT& limit,
                      F&& span) {
  thread_local std::vector<detail::Edge> edges;
  thread_local std::vector<const detail::Edge*> act;  // the edges that cross the current row
  thread_local std::vector<detail::Crossing> xs;      // where they cross it, in order
  edges.clear();
  act.clear();
  detail::BuildEdges(contours, limit, edges);
  if (edges.empty()) return;
  int yMax = edges.front().yEnd;
  for (const detail::Edge& e : edges) yMax = std::max(yMax, e.yEnd);
  yMax = std::min(yMax, int(limit.bottom));
  std::size_t next = 0;
  int nextEnd = INT32_MAX;  // the first row where an active edge has ended
  for (int y = std::max(edges.front().yStart, int(limit.top)); y < yMax; ++y) {
    while (next < edges.size() && edges[next].yStart <= y) {
      act.push_back(&edges[next++]);
      nextEnd = std::min(nextEnd, act.back()->yEnd);
    }
    if (nextEnd <= y) {
      nextEnd = INT32_MAX;
      std::size_t out = 0;
      for (const detail::Edge* e : act)
        if (e->yEnd > y) {
          act[out++] = e;
          nextEnd = std::min(nextEnd, e->yEnd);
        }
      act.resize(out);
    }
    if (act.empty()) {
      if (next < edges.size()) y = std::max(y, edges[next].yStart - 1);
      continue;
    }
    // the crossings of the row, in order (a few edges: insertion sort)
    const std::size_t n = act.size();
    if (xs.size() < n) xs.resize(n);
    detail::Crossing* c = xs.data();
    for (std::size_t i = 0; i < n; ++i) {
      const detail::Edge* e = act[i];
      const double x = e->x0 + (y - e->y0) * e->slope;
      std::size_t j = i;
      while (j > 0 && c[j - 1].x > x) {
        c[j] = c[j - 1];
        --j;
      }
      c[j] = detail::Crossing{x, e->dir};
    }
    int wind = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
      wind += fillMode == WINDING ? c[i].dir : 1;
      const bool inside = fillMode == WINDING ? wind != 0 : (wind & 1) != 0;
      if (!inside) continue;
      const int a = std::max(CeilInt(c[i].x), int(limit.left));
      const int b = std::min(CeilInt(c[i + 1].x), int(limit.right));
      if (a < b) span(y, a, b);
    }
  }
}

}  // namespace gdi
