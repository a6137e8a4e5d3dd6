#include "platform/gdi/stroke.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/curves.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"

namespace gdi {

PenSpec ResolvePen(const DC& dc, const Pen* pen) {
  PenSpec s;
  if (pen == nullptr || pen->dash() == PS_NULL) return s;
  s.null = false;
  s.color = SwapRB(pen->color);
  s.back = SwapRB(dc.bkColor);
  const double width = pen->width * std::abs(dc.scaleX());
  const UINT dash = pen->dash();
  if (!pen->geometric()) {
    // the width counts in logical units like a geometric pen's; width 0 is one pixel always
    if (pen->width == 0 || width <= 1) {
      s.dashes = CosmeticDashes(dash);
      s.paintGaps = dc.bkMode == OPAQUE;
    } else {
      s.thin = false;
      s.width = width;
      s.cap = PS_ENDCAP_ROUND;
      s.join = PS_JOIN_ROUND;
      s.insideFrame = dash == PS_INSIDEFRAME;
    }
    return s;
  }
  s.cap = pen->endCap();
  s.join = pen->join();
  const std::vector<int> pattern = GeometricDashes(dash);
  if (width <= 1) {
    s.dashes = pattern;
    s.lastPixel = s.cap != PS_ENDCAP_FLAT;
    return s;
  }
  s.thin = false;
  s.width = width;
  s.insideFrame = dash == PS_INSIDEFRAME;
  const bool capped = s.cap != PS_ENDCAP_FLAT;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool on = i % 2 == 0;
    double len = pattern[i] * width;
    if (capped) len += on ? -width : width;
    s.wideDashes.push_back(std::max(0.0, len));
  }
  return s;
}

namespace {

constexpr double MITER_LIMIT = 10.0;  // in half-widths

struct Vec {
  double x, y;
};
Vec sub(PointD a, PointD b) { return {a.x - b.x, a.y - b.y}; }
PointD add(PointD p, Vec v, double k) { return {p.x + v.x * k, p.y + v.y * k}; }
double len(Vec v) { return std::hypot(v.x, v.y); }
Vec unit(Vec v) {
  const double l = len(v);
  return l > 0 ? Vec{v.x / l, v.y / l} : Vec{1, 0};
}
Vec normal(Vec d) { return {-d.y, d.x}; }
double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }

// Collects the pieces of a stroke, each turned the same way round so that their union is
// everything with a non-zero winding number. Only what a piece covers inside reach matters (the
// surface's part that can be drawn, widened by two pixels), so a piece may stand in for another
// that covers the same there.
struct Pieces {
  std::vector<Contour> polys;
  RECT reach{};
  void add(Contour c) {
    if (c.size() < 3) return;
    double area = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
      const PointD a = c[i], b = c[(i + 1) % c.size()];
      area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(c.begin(), c.end());
    if (area != 0) polys.push_back(std::move(c));
  }
  // A disc of radius r round p. One that misses reach is left out, one that holds all of it is
  // reach itself, and one far larger than reach is the slice of it that reach's corners span
  // seen from the centre: a disc as wide as a pen two billion units wide costs a few vertices.
  void disc(PointD p, double r) {
    const double l = reach.left, t = reach.top, rr = reach.right, b = reach.bottom;
    const double nx = std::clamp(p.x, l, rr) - p.x, ny = std::clamp(p.y, t, b) - p.y;
    if (std::hypot(nx, ny) >= r) return;
    const double fx = std::max(std::abs(p.x - l), std::abs(p.x - rr));
    const double fy = std::max(std::abs(p.y - t), std::abs(p.y - b));
    if (std::hypot(fx, fy) <= r) {
      add({{l, t}, {rr, t}, {rr, b}, {l, b}});
      return;
    }
    const double span = std::hypot(rr - l, b - t);
    if (r <= 4 * span) {
      add(EllipseContour(EllipseGeometry{p.x, p.y, r, r}));
      return;
    }
    // the centre lies outside reach (its distance exceeds r minus the diagonal): the corners
    // span less than half a turn
    const double mid = std::atan2((t + b) / 2 - p.y, (l + rr) / 2 - p.x);
    double lo = 0, hi = 0;
    for (PointD q : {PointD{l, t}, PointD{rr, t}, PointD{rr, b}, PointD{l, b}}) {
      double a = std::atan2(q.y - p.y, q.x - p.x) - mid;
      a = std::remainder(a, 2 * 3.141592653589793);
      lo = std::min(lo, a);
      hi = std::max(hi, a);
    }
    // steps whose chords stay within a third of a pixel of the circle
    const double step = 2.0 * std::acos(1.0 - 0.33 / r);
    const int n = std::max(1, int(std::ceil((hi - lo) / step)));
    // the chords cut inside the circle: the arc is taken a step wider on both sides
    lo -= step;
    hi += step;
    Contour c{p};
    for (int k = 0; k <= n + 2; ++k) {
      const double a = mid + lo + (hi - lo) * k / (n + 2);
      c.push_back({p.x + r * std::cos(a), p.y + r * std::sin(a)});
    }
    add(std::move(c));
  }
};

// The offset from a segment a -> b to its side at sign * normal(b - a), h half the pen's width.
// A slanted segment between whole pixels has its two sides moved to whole pixels, as GDI places
// them: seen along the segment running down the screen, the side to its right by its offset
// rounded to the nearest pixel, the side to its left by its offset rounded away from the line.
Vec sideOffset(PointD a, PointD b, double h, double sign) {
  const Vec d = unit(sub(b, a)), n = normal(d);
  const bool whole = a.x == std::round(a.x) && a.y == std::round(a.y) && b.x == std::round(b.x) &&
                     b.y == std::round(b.y);
  if (!whole || d.x == 0 || d.y == 0) return {n.x * h * sign, n.y * h * sign};
  // the normal of the segment turned to run downwards, and which of its sides is asked for
  const bool flipped = d.y < 0;
  const Vec nd = flipped ? Vec{-n.x, -n.y} : n;
  const bool right = (sign > 0) != flipped;
  if (right) return {std::round(nd.x * h), std::round(nd.y * h)};
  auto outwards = [](double v) { return v > 0 ? std::ceil(v) : std::floor(v); };
  return {outwards(-nd.x * h), outwards(-nd.y * h)};
}

void segmentBand(Pieces& pc, PointD a, PointD b, double h, double extendA, double extendB) {
  const Vec d = unit(sub(b, a));
  const PointD a2 = add(a, d, -extendA), b2 = add(b, d, extendB);
  const Vec o1 = sideOffset(a, b, h, 1), o2 = sideOffset(a, b, h, -1);
  pc.add({add(a2, o1, 1), add(b2, o1, 1), add(b2, o2, 1), add(a2, o2, 1)});
}

void joinAt(Pieces& pc, const PenSpec& pen, PointD prev, PointD v, PointD next, double h) {
  const Vec d1 = unit(sub(v, prev)), d2 = unit(sub(next, v));
  const double turn = cross(d1, d2);
  if (pen.join == PS_JOIN_ROUND) {
    pc.disc(v, h);
    return;
  }
  if (std::abs(turn) < 1e-12 && d1.x * d2.x + d1.y * d2.y > 0) return;  // straight on
  // the vertex with each segment's end: where the sides are on whole pixels the end need not
  // pass through the vertex, and the sliver between them belongs to the stroke
  pc.add({v, add(v, sideOffset(prev, v, h, 1), 1), add(v, sideOffset(prev, v, h, -1), 1)});
  pc.add({v, add(v, sideOffset(v, next, h, 1), 1), add(v, sideOffset(v, next, h, -1), 1)});
  const double side = turn > 0 ? -1.0 : 1.0;  // the outer side of the turn
  // the corners of the two segments' outer sides at the vertex
  const PointD o1 = add(v, sideOffset(prev, v, h, side), 1);
  const PointD o2 = add(v, sideOffset(v, next, h, side), 1);
  if (pen.join == PS_JOIN_MITER) {
    const Vec n1 = normal(d1), n2 = normal(d2);
    const Vec bis{n1.x + n2.x, n1.y + n2.y};
    const double bl = len(bis);
    const double det = cross(d1, d2);
    if (bl > 1e-12 && 2.0 / bl <= MITER_LIMIT && std::abs(det) > 1e-12) {
      // the tip where the two outer sides meet
      const double t = cross(sub(o2, o1), d2) / det;
      pc.add({v, o1, add(o1, d1, t), o2});
      return;
    }
  }
  pc.add({v, o1, o2});
}

// Strokes one open or closed polyline (no dashes) into the pieces.
void strokePolyline(Pieces& pc, const PenSpec& pen, Contour pts, bool closed) {
  // drop repeated points
  Contour p;
  for (const PointD& q : pts)
    if (p.empty() || std::hypot(q.x - p.back().x, q.y - p.back().y) > 1e-9) p.push_back(q);
  if (closed && p.size() > 1 &&
      std::hypot(p.back().x - p.front().x, p.back().y - p.front().y) <= 1e-9)
    p.pop_back();
  const double h = pen.width / 2.0;
  if (p.size() == 1) {
    // a dash or line of no length: round and square caps still show
    if (closed || pen.cap == PS_ENDCAP_ROUND) {
      pc.disc(p[0], h);
    } else if (pen.cap == PS_ENDCAP_SQUARE) {
      pc.add({{p[0].x - h, p[0].y - h}, {p[0].x + h, p[0].y - h}, {p[0].x + h, p[0].y + h},
              {p[0].x - h, p[0].y + h}});
    }
    return;
  }
  if (p.empty()) return;
  const std::size_t n = p.size();
  const std::size_t segments = closed ? n : n - 1;
  const bool square = !closed && pen.cap == PS_ENDCAP_SQUARE;
  for (std::size_t i = 0; i < segments; ++i) {
    const double ea = square && i == 0 ? h : 0;
    const double eb = square && i + 1 == segments ? h : 0;
    segmentBand(pc, p[i], p[(i + 1) % n], h, ea, eb);
  }
  if (closed) {
    for (std::size_t i = 0; i < n; ++i) joinAt(pc, pen, p[(i + n - 1) % n], p[i], p[(i + 1) % n], h);
  } else {
    for (std::size_t i = 1; i + 1 < n; ++i) joinAt(pc, pen, p[i - 1], p[i], p[i + 1], h);
    if (pen.cap == PS_ENDCAP_ROUND) {
      pc.disc(p.front(), h);
      pc.disc(p.back(), h);
    }
  }
}

// The part [t0, t1] of the segment a + t (b - a), t in [0, 1], that lies inside box (empty when
// t0 > t1).
void segmentInside(PointD a, PointD b, const RECT& box, double margin, double& t0, double& t1) {
  t0 = 0, t1 = 1;
  const double d[2] = {b.x - a.x, b.y - a.y}, p[2] = {a.x, a.y};
  const double lo[2] = {box.left - margin, box.top - margin};
  const double hi[2] = {box.right + margin, box.bottom + margin};
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0) {
      if (p[k] < lo[k] || p[k] > hi[k]) t0 = 1, t1 = 0;
      continue;
    }
    double u = (lo[k] - p[k]) / d[k], v = (hi[k] - p[k]) / d[k];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
  }
}

// Cuts a polyline into its dashes by arc length and strokes each dash with caps at both ends.
// Stretches of the line farther from reach than the pen's half width cannot show: the pattern
// is moved on over them by arithmetic, so a line billions of pixels long costs what its part
// near the surface costs.
void strokeDashed(Pieces& pc, const PenSpec& pen, Contour pts, bool closed) {
  if (closed && !pts.empty()) pts.push_back(pts.front());
  double period = 0;
  for (double d : pen.wideDashes) period += d;
  if (period <= 0 || pts.size() < 2) return;
  const std::size_t entries = pen.wideDashes.size();
  // a whole turn of the pattern brings back the same entry and the same on/off state
  const double turn = entries % 2 == 0 ? period : 2 * period;
  std::size_t k = 0;       // current dash entry
  double left = pen.wideDashes[0];  // length left in it
  Contour dash{pts[0]};
  bool on = true;
  auto next = [&] {
    on = !on;
    k = (k + 1) % entries;
    left = pen.wideDashes[k];
  };
  // moves the pattern on by length, drawing what comes up on the way
  auto walk = [&](PointD a, PointD b) {
    double seg = std::hypot(b.x - a.x, b.y - a.y);
    const Vec d = unit(sub(b, a));
    while (seg >= left) {
      const PointD cut = add(a, d, left);
      seg -= left;
      a = cut;
      if (on) {
        dash.push_back(cut);
        strokePolyline(pc, pen, dash, false);
      }
      next();
      dash = {cut};
    }
    left -= seg;
    if (on) dash.push_back(b);
  };
  // moves the pattern on by length without drawing; the dash in hand ends here
  auto skip = [&](PointD to, double length) {
    if (on && dash.size() > 1) strokePolyline(pc, pen, dash, false);
    if (length >= left) {
      length -= left;
      next();
      length = std::fmod(length, turn);
      while (length >= left) {
        length -= left;
        next();
      }
    }
    left -= length;
    dash = {to};
  };
  const double margin = pen.width / 2 + 2;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const PointD a = pts[i], b = pts[i + 1];
    const double seg = std::hypot(b.x - a.x, b.y - a.y);
    double t0 = 0, t1 = 0;
    segmentInside(a, b, pc.reach, margin, t0, t1);
    if (t0 > t1) {
      skip(b, seg);
      continue;
    }
    // whole lengths skipped, so a line along an axis keeps its dashes on whole pixels
    const double s0 = std::floor(seg * t0), s1 = std::min(seg, std::ceil(seg * t1));
    const Vec d = unit(sub(b, a));
    const PointD in = s0 > 0 ? add(a, d, s0) : a, out = s1 < seg ? add(a, d, s1) : b;
    if (s0 > 0) skip(in, s0);
    walk(in, out);
    if (s1 < seg) skip(b, seg - s1);
  }
  if (on && dash.size() > 1) strokePolyline(pc, pen, dash, false);
}

}  // namespace

void WidenFigure(const PenSpec& pen, const Figure& f, const RECT& limit, SpanList& out) {
  if (pen.null || f.points.empty()) return;
  Pieces pc;
  pc.reach = RECT{limit.left - 2, limit.top - 2, limit.right + 2, limit.bottom + 2};
  if (pen.wideDashes.empty()) {
    strokePolyline(pc, pen, f.points, f.closed);
  } else {
    strokeDashed(pc, pen, f.points, f.closed);
  }
  ScanContours(pc.polys, WINDING, limit, out);
}

}  // namespace gdi
