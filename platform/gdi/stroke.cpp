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
  // the width through the mapping, in whole device pixels (halves up), as GDI keeps a pen's
  // device width: a pen three units wide under a half scale is two pixels wide
  const double width = std::round(pen->width * std::abs(dc.scaleX()));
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
  SpanList pixels;  // discs set pixel by pixel, limited to limit
  RECT reach{};
  RECT limit{};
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
    const double w = 2 * r;
    if (p.x == std::round(p.x) && p.y == std::round(p.y) && w == std::round(w) && w <= 4 * span &&
        w < double(LOOP_LIMIT)) {
      // A round cap or join of a pen a whole number of pixels wide on a whole pixel is the
      // pixel ellipse of the pen's square there, [x - w / 2, x - w / 2 + w) each way (halves
      // rounded down): centred for an odd width, half a pixel up and left for an even one, as
      // the sides of an even-width line are.
      const long long iw = (long long)w, half = iw / 2;
      const long long x0 = (long long)p.x - half, y0 = (long long)p.y - half;
      CoverPolygon(EllipseLoop(RECT{LONG(x0), LONG(y0), LONG(x0 + iw), LONG(y0 + iw)}), limit, pixels);
      return;
    }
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

// How far a square cap reaches past a segment's end, extend in the direction d it faces. Between
// whole pixels GDI moves the end by whole pixels too: each component rounded to the nearest,
// halves towards the end itself, so a pen three pixels wide reaches one pixel past the end of a
// line along an axis and its slanted ends stay on whole pixels. The cap of a dash on a slanted
// segment that faces down the screen (the end cap of a dash running down it, the start cap of
// one running up it) has each component rounded away from the end instead.
Vec capReach(PointD a, PointD b, Vec d, double extend, bool dash) {
  const bool whole = a.x == std::round(a.x) && a.y == std::round(a.y) && b.x == std::round(b.x) &&
                     b.y == std::round(b.y);
  const Vec v{d.x * extend, d.y * extend};
  if (!whole || extend == 0) return v;
  if (dash && a.x != b.x && a.y != b.y && v.y > 0) {
    // the tolerance keeps a reach that is a whole number of pixels as it is
    auto away = [](double c) { return c > 0 ? std::ceil(c - 1e-9) : std::floor(c + 1e-9); };
    return {away(v.x), away(v.y)};
  }
  auto nearestDown = [](double c) { return c < 0 ? -std::ceil(-c - 0.5) : std::ceil(c - 0.5); };
  return {nearestDown(v.x), nearestDown(v.y)};
}

// The whole segment a piece of a stroke lies on: a dash takes the sides, the square caps and
// the joins of the segment it is cut from.
struct Along {
  PointD a, b;
};

void segmentBand(Pieces& pc, PointD a, PointD b, const Along& on, double h, double extendA,
                 double extendB, bool dash = false) {
  const Vec d = unit(sub(on.b, on.a));
  const Vec ea = capReach(on.a, on.b, Vec{-d.x, -d.y}, extendA, dash);
  const Vec eb = capReach(on.a, on.b, d, extendB, dash);
  const PointD a2{a.x + ea.x, a.y + ea.y}, b2{b.x + eb.x, b.y + eb.y};
  const Vec o1 = sideOffset(on.a, on.b, h, 1), o2 = sideOffset(on.a, on.b, h, -1);
  pc.add({add(a2, o1, 1), add(b2, o1, 1), add(b2, o2, 1), add(a2, o2, 1)});
}

// The join at v between the segments in and out; next is where the piece after v ends.
void joinAt(Pieces& pc, const PenSpec& pen, const Along& in, PointD v, const Along& out, double h,
            PointD next) {
  const Vec d1 = unit(sub(in.b, in.a)), d2 = unit(sub(out.b, out.a));
  const double turn = cross(d1, d2);
  if (pen.join == PS_JOIN_ROUND) {
    pc.disc(v, h);
    return;
  }
  if (std::abs(turn) < 1e-12 && d1.x * d2.x + d1.y * d2.y > 0) return;  // straight on
  // the vertex with each segment's end: where the sides are on whole pixels the end need not
  // pass through the vertex, and the sliver between them belongs to the stroke
  pc.add({v, add(v, sideOffset(in.a, in.b, h, 1), 1), add(v, sideOffset(in.a, in.b, h, -1), 1)});
  pc.add({v, add(v, sideOffset(out.a, out.b, h, 1), 1), add(v, sideOffset(out.a, out.b, h, -1), 1)});
  const double side = turn > 0 ? -1.0 : 1.0;  // the outer side of the turn
  // the corners of the two segments' outer sides at the vertex
  const PointD o1 = add(v, sideOffset(in.a, in.b, h, side), 1);
  const PointD o2 = add(v, sideOffset(out.a, out.b, h, side), 1);
  // GDI's join of two segments along the axes also covers, past the vertex along both of them,
  // a triangle whose legs reach half the width rounded to whole pixels, less half a pixel:
  // rounded up where the next segment runs down, or runs right after a downward one (as far as
  // the pen's pixels reach on their bottom and right side), rounded down elsewhere. A next piece
  // at least half the width long covers it; a shorter one, the end of a line or of a dash that
  // ran over the vertex, leaves it showing.
  const bool axes = (d1.x == 0 || d1.y == 0) && (d2.x == 0 || d2.y == 0);
  if (axes && std::hypot(next.x - v.x, next.y - v.y) < h) {
    const bool down = d2.y > 0 || (d2.x > 0 && d1.y > 0);
    const double leg = (down ? std::ceil(h) : std::floor(h)) - 0.5;
    pc.add({v, add(v, d1, leg), add(v, d2, leg)});
  }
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
  // Along the axes GDI's bevel cuts from the outer corner of the incoming segment's last pixel,
  // one pixel before the vertex (a segment leaves out its end point), to the outer corner of
  // the outgoing segment at the vertex, both corners on the pixel edges that bound the pen's
  // pixels: a side half a pixel off a whole pixel moves down or right to it, which bounds the
  // same pixels. (A turn straight back keeps the plain triangle.)
  PointD c1 = o1, c2 = o2;
  if (axes && turn != 0 && v.x == std::round(v.x) && v.y == std::round(v.y)) {
    c1 = {std::ceil(o1.x - d1.x), std::ceil(o1.y - d1.y)};
    c2 = {std::ceil(o2.x), std::ceil(o2.y)};
  }
  pc.add({v, c1, c2});
}

// Strokes one open or closed polyline (no dashes) into the pieces. along, when given, names for
// each piece (pts[i] to pts[i + 1]) the segment it is cut from; otherwise each piece is a
// segment of its own.
void strokePolyline(Pieces& pc, const PenSpec& pen, const Contour& pts, bool closed,
                    const std::vector<Along>* along = nullptr) {
  // drop repeated points (and the pieces of no length between them)
  Contour p;
  std::vector<Along> on;
  // A dash that begins exactly at a vertex begins on the segment before it: it reaches back half
  // the width along that segment (a square cap, its cap) and the vertex has its join, so that a
  // miter there fills the pen's square about the vertex.
  const Along* lead = nullptr;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const PointD& q = pts[i];
    if (!p.empty() && std::hypot(q.x - p.back().x, q.y - p.back().y) <= 1e-9) {
      if (along != nullptr && p.size() == 1 && lead == nullptr) lead = &(*along)[i - 1];
      continue;
    }
    if (!p.empty()) on.push_back(along != nullptr ? (*along)[i - 1] : Along{p.back(), q});
    p.push_back(q);
  }
  auto same = [](const Along* x, const Along& y) {
    return x->a.x == y.a.x && x->a.y == y.a.y && x->b.x == y.b.x && x->b.y == y.b.y;
  };
  if (lead != nullptr && !on.empty() && same(lead, on[0])) lead = nullptr;  // a repeated point
  if (closed && p.size() > 1 &&
      std::hypot(p.back().x - p.front().x, p.back().y - p.front().y) <= 1e-9) {
    p.pop_back();
    on.pop_back();
  }
  if (closed && p.size() > 1) on.push_back({p.back(), p.front()});
  const double h = pen.width / 2.0;
  if (p.size() == 1) {
    // a dash or line of no length: round and square caps still show
    if (closed || pen.cap == PS_ENDCAP_ROUND) {
      pc.disc(p[0], h);
    } else if (pen.cap == PS_ENDCAP_SQUARE) {
      if (along != nullptr && !along->empty()) {
        // the two caps of a dash of no length on its segment, back to back
        segmentBand(pc, p[0], p[0], along->front(), h, h, h, true);
      } else {
        pc.add({{p[0].x - h, p[0].y - h}, {p[0].x + h, p[0].y - h}, {p[0].x + h, p[0].y + h},
                {p[0].x - h, p[0].y + h}});
      }
    }
    return;
  }
  if (p.empty()) return;
  const std::size_t n = p.size();
  const std::size_t segments = closed ? n : n - 1;
  const bool square = !closed && pen.cap == PS_ENDCAP_SQUARE;
  for (std::size_t i = 0; i < segments; ++i) {
    const double ea = square && i == 0 && lead == nullptr ? h : 0;
    const double eb = square && i + 1 == segments ? h : 0;
    segmentBand(pc, p[i], p[(i + 1) % n], on[i], h, ea, eb, along != nullptr);
  }
  if (lead != nullptr && !closed) {
    if (square) {
      segmentBand(pc, p[0], p[0], *lead, h, h, 0, true);
    } else {
      const Vec d = unit(sub(lead->b, lead->a));
      segmentBand(pc, PointD{p[0].x - d.x * h, p[0].y - d.y * h}, p[0], *lead, h, 0, 0, true);
    }
    joinAt(pc, pen, *lead, p[0], on[0], h, p[1]);
  }
  if (closed) {
    for (std::size_t i = 0; i < n; ++i) joinAt(pc, pen, on[(i + n - 1) % n], p[i], on[i], h, p[(i + 1) % n]);
  } else {
    for (std::size_t i = 1; i + 1 < n; ++i) joinAt(pc, pen, on[i - 1], p[i], on[i], h, p[i + 1]);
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

// Where a dash of a segment a -> b begins or ends, u along it by arc length. Between whole
// pixels GDI cuts a wide line on whole pixels: the cut moves back to the last step of the line's
// longer axis that u reaches (steps of len / major each), with the offset along the shorter axis
// at that step cut back towards a, so the dashes of a slanted line start and end on whole pixels
// and keep the sides the whole line has. A square-capped dash (square) keeps the point u
// along with each coordinate cut back towards a to a whole pixel instead, which on a slanted line
// may lie a pixel off the one-pixel line's own pixel there.
PointD cutSegmentAt(PointD a, PointD b, double u, bool square = false) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::hypot(dx, dy);
  const bool whole = a.x == std::round(a.x) && a.y == std::round(a.y) && b.x == std::round(b.x) &&
                     b.y == std::round(b.y);
  if (len <= 0) return a;
  if (!whole) return {a.x + dx * u / len, a.y + dy * u / len};
  if (square) {
    // the tolerance keeps a cut that falls on a whole pixel there despite the rounding of u
    auto towardsA = [](double v) { return v < 0 ? -std::floor(-v + 1e-7) : std::floor(v + 1e-7); };
    return {a.x + towardsA(dx * u / len), a.y + towardsA(dy * u / len)};
  }
  const long long adx = std::llabs((long long)dx), ady = std::llabs((long long)dy);
  const bool xMajor = adx >= ady;
  const long long major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  // the tolerance keeps a cut that falls on a step there despite the rounding of u
  const long long k = std::clamp((long long)std::floor(u * double(major) / len + 1e-7), 0LL, major);
  // the minor offset of step k, cut back towards a to a whole pixel
  const long long m = (long long)((__int128(k) * minor) / major);
  const double sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  return xMajor ? PointD{a.x + sx * double(k), a.y + sy * double(m)}
                : PointD{a.x + sx * double(m), a.y + sy * double(k)};
}

// Where a dash of the pen begins or ends.
PointD dashCutAt(const PenSpec& pen, PointD a, PointD b, double u) {
  return cutSegmentAt(a, b, u, pen.cap == PS_ENDCAP_SQUARE);
}

// A pattern whose every dash its caps shorten to nothing (a dotted pen with round or square
// caps) leaves only the caps, a dot where each dash would begin. GDI shows few of them: the dot
// that begins the figure, and on each later segment that begins inside a gap, the first dot that
// comes up on it (at its end too); a segment that begins at a dot shows none. The pattern's
// place runs on over the segments as it does for other dashes.
void strokeDots(Pieces& pc, const PenSpec& pen, const Contour& pts, double turn) {
  std::vector<double> dots;  // where the dots lie within a turn of the pattern
  double at = 0;
  for (std::size_t i = 0; at < turn; ++i) {
    const std::size_t k = i % pen.wideDashes.size();
    if (i % 2 == 0) dots.push_back(at);
    at += pen.wideDashes[k];
  }
  const double h = pen.width / 2;
  auto dot = [&](PointD p, const Along& on) {
    if (p.x < pc.reach.left - h || p.x > pc.reach.right + h || p.y < pc.reach.top - h ||
        p.y > pc.reach.bottom + h)
      return;
    const std::vector<Along> along{on};
    strokePolyline(pc, pen, Contour{p, p}, false, &along);
  };
  double place = 0;  // the pattern's place at the start of the segment, within a turn
  bool first = true;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const PointD a = pts[i], b = pts[i + 1];
    const double seg = std::hypot(b.x - a.x, b.y - a.y);
    if (seg <= 0) continue;
    const bool whole = a.x == std::round(a.x) && a.y == std::round(a.y) &&
                       b.x == std::round(b.x) && b.y == std::round(b.y);
    const double run = whole ? std::floor(seg + 1e-9) : seg;
    if (first) {
      dot(a, Along{a, b});
      first = false;
    } else {
      const auto next = std::upper_bound(dots.begin(), dots.end(), place);
      const bool atDot = next != dots.begin() && place - *(next - 1) < 1e-9;
      const double ahead = (next == dots.end() ? turn + dots.front() : *next) - place;
      if (!atDot && ahead <= run + 1e-9) dot(dashCutAt(pen, a, b, ahead), Along{a, b});
    }
    place = std::fmod(place + run, turn);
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
  bool dotsOnly = true;
  for (std::size_t i = 0; i < entries; i += 2) dotsOnly = dotsOnly && pen.wideDashes[i] <= 0;
  if (dotsOnly && entries % 2 == 0) {
    strokeDots(pc, pen, pts, turn);
    return;
  }
  std::size_t k = 0;       // current dash entry
  double left = pen.wideDashes[0];  // length left in it
  Contour dash{pts[0]};
  std::vector<Along> dashOn;  // the segment each piece of the dash in hand is cut from
  Along segment{pts[0], pts[1]};
  bool on = true;
  auto next = [&] {
    on = !on;
    k = (k + 1) % entries;
    left = pen.wideDashes[k];
  };
  auto extend = [&](PointD p) {
    dash.push_back(p);
    dashOn.push_back(segment);
  };
  auto stroke = [&] {
    if (on && dash.size() > 1) strokePolyline(pc, pen, dash, false, &dashOn);
  };
  auto restart = [&](PointD p) {
    dash = {p};
    dashOn.clear();
  };
  // moves the pattern on over [u0, u1] of the segment a -> b, drawing what comes up on the way
  auto walk = [&](PointD a, PointD b, double u0, double u1, bool toEnd) {
    double u = u0;
    while (u1 - u >= left) {
      u += left;
      PointD cut = dashCutAt(pen, a, b, u);
      // A dash that has run over the vertex a keeps its true end on this segment, short of a
      // whole step though it is: the vertex between its two pieces is joined.
      if (on && u > 0 && cut.x == a.x && cut.y == a.y && dash.size() > 1) {
        const double l = std::hypot(b.x - a.x, b.y - a.y);
        cut = {a.x + (b.x - a.x) * u / l, a.y + (b.y - a.y) * u / l};
      }
      if (on) {
        extend(cut);
        stroke();
      }
      next();
      restart(cut);
    }
    left -= u1 - u;
    if (on) extend(toEnd ? b : dashCutAt(pen, a, b, u1));
  };
  // moves the pattern on by length without drawing; the dash in hand ends here
  auto skip = [&](PointD to, double length) {
    stroke();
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
    restart(to);
  };
  const double margin = pen.width / 2 + 2;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const PointD a = pts[i], b = pts[i + 1];
    const double seg = std::hypot(b.x - a.x, b.y - a.y);
    if (seg > 0) segment = {a, b};
    // Between whole pixels the pattern moves on by the segment's length in whole pixels, rounded
    // down: a slanted segment hands the next one the phase its whole length leaves.
    const bool whole = a.x == std::round(a.x) && a.y == std::round(a.y) &&
                       b.x == std::round(b.x) && b.y == std::round(b.y);
    const double run = whole ? std::floor(seg + 1e-9) : seg;
    double t0 = 0, t1 = 0;
    segmentInside(a, b, pc.reach, margin, t0, t1);
    if (t0 > t1) {
      skip(b, run);
      continue;
    }
    // whole lengths skipped, so a line along an axis keeps its dashes on whole pixels
    const double s0 = std::min(run, std::floor(seg * t0)), s1 = std::min(run, std::ceil(seg * t1));
    if (s0 > 0) skip(dashCutAt(pen, a, b, s0), s0);
    walk(a, b, s0, s1, s1 >= run);
    if (s1 < run) skip(b, run - s1);
  }
  stroke();
}

}  // namespace

void WidenFigure(const PenSpec& pen, const Figure& f, const RECT& limit, SpanList& out) {
  if (pen.null || f.points.empty()) return;
  Pieces pc;
  pc.reach = RECT{limit.left - 2, limit.top - 2, limit.right + 2, limit.bottom + 2};
  pc.limit = limit;
  if (pen.wideDashes.empty()) {
    strokePolyline(pc, pen, f.points, f.closed);
  } else {
    strokeDashed(pc, pen, f.points, f.closed);
  }
  ScanContours(pc.polys, WINDING, limit, out);
  for (const Span& sp : pc.pixels.spans()) out.add(sp.y, sp.x0, sp.x1);
}

}  // namespace gdi
