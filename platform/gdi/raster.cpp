#include "platform/gdi/raster.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gdi {

uint32_t Mix(int rop2, uint32_t d, uint32_t p) {
  uint32_t r;
  switch (rop2) {
    case R2_BLACK: r = 0; break;
    case R2_NOTMERGEPEN: r = ~(d | p); break;
    case R2_MASKNOTPEN: r = d & ~p; break;
    case R2_NOTCOPYPEN: r = ~p; break;
    case R2_MASKPENNOT: r = p & ~d; break;
    case R2_NOT: r = ~d; break;
    case R2_XORPEN: r = d ^ p; break;
    case R2_NOTMASKPEN: r = ~(d & p); break;
    case R2_MASKPEN: r = d & p; break;
    case R2_NOTXORPEN: r = ~(d ^ p); break;
    case R2_NOP: r = d; break;
    case R2_MERGENOTPEN: r = d | ~p; break;
    case R2_MERGEPENNOT: r = p | ~d; break;
    case R2_MERGEPEN: r = d | p; break;
    case R2_WHITE: r = 0xFFFFFF; break;
    default: r = p; break;  // R2_COPYPEN; codes outside 1-16 draw as copy
  }
  return r & 0xFFFFFF;
}

namespace {

inline int wrap(int v, int n) {
  const int m = v % n;
  return m < 0 ? m + n : m;
}

template <class M>
void runWith(uint32_t* row, int y, int x0, int x1, const Ink& ink, M mix) {
  switch (ink.kind) {
    case Ink::SOLID:
      for (int x = x0; x < x1; ++x) row[x] = mix(row[x], ink.color);
      break;
    case Ink::HATCH: {
      const uint8_t bits = ink.hatch[y & 7];
      for (int x = x0; x < x1; ++x) {
        if (bits & (0x80u >> (x & 7))) {
          row[x] = mix(row[x], ink.color);
        } else if (ink.opaqueBack) {
          row[x] = mix(row[x], ink.back);
        }
      }
      break;
    }
    case Ink::PATTERN: {
      const int w = ink.patternWidth, h = ink.patternHeight;
      const uint32_t* tile = ink.pattern + std::size_t(wrap(y, h)) * w;
      for (int x = x0; x < x1; ++x) row[x] = mix(row[x], tile[wrap(x, w)] & 0xFFFFFF);
      break;
    }
    case Ink::NONE:
      break;
  }
}

}  // namespace

void PaintRun(const Target& t, int y, int x0, int x1, const Ink& ink, int rop2) {
  uint32_t* row = t.row(y);
  if (ink.kind == Ink::SOLID && (rop2 == R2_COPYPEN || rop2 < 1 || rop2 > 16)) {
    FillRun(row + x0, std::size_t(x1 - x0), ink.color & 0xFFFFFF);
    return;
  }
  switch (rop2) {
    case R2_COPYPEN: runWith(row, y, x0, x1, ink, [](uint32_t, uint32_t p) { return p; }); break;
    case R2_XORPEN:
      runWith(row, y, x0, x1, ink, [](uint32_t d, uint32_t p) { return (d ^ p) & 0xFFFFFF; });
      break;
    case R2_NOP: break;
    default:
      runWith(row, y, x0, x1, ink, [rop2](uint32_t d, uint32_t p) { return Mix(rop2, d, p); });
      break;
  }
}

void PaintSpans(const Target& t, const Clip& clip, const SpanList& spans, const Ink& ink,
                int rop2) {
  if (ink.kind == Ink::NONE) return;
  for (const Span& s : spans.spans())
    clip.each(s.y, s.x0, s.x1, [&](int a, int b) { PaintRun(t, s.y, a, b, ink, rop2); });
}

void PaintPixel(const Target& t, const Clip& clip, int x, int y, uint32_t pixel, int rop2) {
  if (!clip.visible(x, y)) return;
  uint32_t& d = t.row(y)[x];
  d = Mix(rop2, d, pixel);
}

namespace detail {

namespace {

// Cuts a closed polygon to the half-plane on one side of a vertical (xAxis) or horizontal line.
// What lies beyond is replaced by a run along the line, which keeps the winding number of every
// point on the near side: inside the box the cut contours fill exactly what the whole ones fill.
void cutPolygonAt(const std::vector<PointD>& in, std::vector<PointD>& out, bool xAxis, double at,
           bool keepBelow) {
  out.clear();
  const std::size_t n = in.size();
  if (n == 0) return;
  auto coord = [&](const PointD& p) { return xAxis ? p.x : p.y; };
  auto inside = [&](const PointD& p) { return keepBelow ? coord(p) <= at : coord(p) >= at; };
  for (std::size_t i = 0; i < n; ++i) {
    const PointD& a = in[i];
    const PointD& b = in[i + 1 == n ? 0 : i + 1];
    const bool ia = inside(a), ib = inside(b);
    if (ia) out.push_back(a);
    if (ia != ib) {
      const double t = (at - coord(a)) / (coord(b) - coord(a));
      out.push_back(xAxis ? PointD{at, a.y + (b.y - a.y) * t} : PointD{a.x + (b.x - a.x) * t, at});
    }
  }
}

}  // namespace

void BuildEdges(const std::vector<Contour>& contours, const RECT& limit, std::vector<Edge>& edges) {
  // Contours are cut to the limit widened by a pixel, so a figure far larger than the surface
  // costs no more than one across it and its numbers stay in a range the arithmetic holds;
  // non-finite points are dropped instead of poisoning it.
  const double xl = double(limit.left) - 1, xr = double(limit.right) + 1;
  const double yt = double(limit.top) - 1, yb = double(limit.bottom) + 1;
  thread_local std::vector<PointD> pts, cut;
  for (const Contour& c : contours) {
    pts.clear();
    bool within = true;
    for (const PointD& p : c) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      pts.push_back(p);
      within = within && p.x >= xl && p.x <= xr && p.y >= yt && p.y <= yb;
    }
    if (!within) {
      cutPolygonAt(pts, cut, true, xl, false);
      cutPolygonAt(cut, pts, true, xr, true);
      cutPolygonAt(pts, cut, false, yt, false);
      cutPolygonAt(cut, pts, false, yb, true);
    }
    const std::size_t n = pts.size();
    if (n < 3) continue;
    for (std::size_t i = 0; i < n; ++i) {
      PointD a = pts[i], b = pts[i + 1 == n ? 0 : i + 1];
      if (a.y == b.y) continue;
      int dir = 1;
      if (a.y > b.y) {
        std::swap(a, b);
        dir = -1;
      }
      const int ys = int(std::ceil(a.y)), ye = int(std::ceil(b.y));
      if (ys >= ye) continue;
      edges.push_back({a.x, a.y, (b.x - a.x) / (b.y - a.y), ys, ye, dir});
    }
  }
  std::sort(edges.begin(), edges.end(),
            [](const Edge& a, const Edge& b) { return a.yStart < b.yStart; });
}

}  // namespace detail

void ScanContours(const std::vector<Contour>& contours, int fillMode, const RECT& limit,
                  SpanList& out) {
  ScanContoursEach(contours, fillMode, limit, [&](int y, int x0, int x1) { out.add(y, x0, x1); });
}

void FillRun(uint32_t* p, std::size_t n, uint32_t v) {
#if defined(__SSE2__)
  if (n >= 4 && n < 64) {
    // a short run (a row of a shape): unaligned 16-byte stores, the last one ending at the run's
    // end over what the others stored, so a run of any length costs few branches
    const __m128i w = _mm_set1_epi32(int(v));
    uint32_t* const end = p + n;
    while (end - p > 4) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), w);
      p += 4;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(end - 4), w);
    return;
  }
  // aligned 16-byte stores: plain loops of 32-bit stores are not vectorised at -O2
  while (n > 0 && (reinterpret_cast<uintptr_t>(p) & 15) != 0) {
    *p++ = v;
    --n;
  }
  const __m128i w = _mm_set1_epi32(int(v));
  while (n >= 16) {
    _mm_store_si128(reinterpret_cast<__m128i*>(p), w);
    _mm_store_si128(reinterpret_cast<__m128i*>(p + 4), w);
    _mm_store_si128(reinterpret_cast<__m128i*>(p + 8), w);
    _mm_store_si128(reinterpret_cast<__m128i*>(p + 12), w);
    p += 16;
    n -= 16;
  }
  while (n >= 4) {
    _mm_store_si128(reinterpret_cast<__m128i*>(p), w);
    p += 4;
    n -= 4;
  }
#endif
  while (n > 0) {
    *p++ = v;
    --n;
  }
}

}  // namespace gdi
