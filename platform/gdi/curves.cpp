#include "platform/gdi/curves.h"

#include <algorithm>
#include <cmath>

namespace gdi {

namespace {

constexpr double PI = 3.141592653589793;

// Segments for a full turn of radius r so that the chord is within a third of a pixel of the
// curve; a multiple of 4, so the four extreme points of an ellipse are vertices.
int segmentsFor(double r) {
  if (r < 0.5) return 4;
  const double step = 2.0 * std::acos(std::max(-1.0, 1.0 - 0.33 / r));
  int n = int(std::ceil(2.0 * PI / step));
  n = std::clamp(n, 8, 4096);
  return (n + 3) / 4 * 4;
}

double roundHalfAway(double v) { return std::round(v); }

}  // namespace

EllipseGeometry EllipseGeometry::ofBox(const RECT& box, double inset) {
  EllipseGeometry e;
  const double l = box.left, t = box.top, r = box.right, b = box.bottom;
  e.cx = (l + r - 1) / 2.0;
  e.cy = (t + b - 1) / 2.0;
  e.rx = std::max(0.0, (r - l - 1) / 2.0 - inset);
  e.ry = std::max(0.0, (b - t - 1) / 2.0 - inset);
  return e;
}

double EllipseGeometry::angleOf(double x, double y) const {
  const double dx = x - cx, dy = cy - y;  // screen y grows downward; angles count upward
  if (dx == 0 && dy == 0) return 0;
  const double ux = rx > 0 ? dx / rx : dx, uy = ry > 0 ? dy / ry : dy;
  double a = std::atan2(uy, ux);
  if (a < 0) a += 2 * PI;
  return a;
}

PointD EllipseGeometry::at(double angle) const {
  return {cx + rx * std::cos(angle), cy - ry * std::sin(angle)};
}

Contour EllipseContour(const EllipseGeometry& e) {
  const int n = segmentsFor(std::max(e.rx, e.ry));
  Contour c;
  c.reserve(n);
  for (int k = 0; k < n; ++k) {
    // exact extreme points: cos and sin of multiples of 90 degrees
    const int q = k * 4 / n;
    if (k * 4 % n == 0) {
      const double ux[4] = {1, 0, -1, 0}, uy[4] = {0, 1, 0, -1};
      c.push_back({e.cx + e.rx * ux[q], e.cy - e.ry * uy[q]});
    } else {
      c.push_back(e.at(2 * PI * k / n));
    }
  }
  return c;
}

namespace {

// The quadrants of the ellipse of a half-open box as walked: lower right, lower left, upper left,
// upper right, each from the middle rows outwards to the middle columns. False for a box too
// large to walk.
bool ellipseQuadrants(const RECT& box, std::vector<PointD> (&q)[4]) {
  const long long a = (long long)box.right - box.left - 1, b = (long long)box.bottom - box.top - 1;
  if (a < 0 || b < 0 || a >= LOOP_LIMIT || b >= LOOP_LIMIT) return false;
  // An error walk for an ellipse in a pixel box (after the one published by A. Zingl): the four
  // quadrants are walked together from the middle rows outwards to the middle columns; a step
  // goes down a row while the doubled error stays within the row increment and sideways once it
  // reaches the column increment, both at once only where both hold, as GDI steps. A flat
  // ellipse whose walk stops early has its tips finished along the middle columns.
  const long long b1 = b & 1;
  long long dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;
  long long err = dx + dy + b1 * a * a;
  long long x0 = box.left, x1 = box.left + a;
  long long y0 = box.top + (b + 1) / 2, y1 = y0 - b1;
  const long long aa = 8 * a * a, bb = 8 * b * b;
  auto put = [&](long long xa, long long xb, long long ya, long long yb) {
    q[0].push_back({double(xb), double(ya)});
    q[1].push_back({double(xa), double(ya)});
    q[2].push_back({double(xa), double(yb)});
    q[3].push_back({double(xb), double(yb)});
  };
  do {
    put(x0, x1, y0, y1);
    const long long e2 = 2 * err;
    if (e2 <= dy) {
      ++y0;
      --y1;
      err += dy += aa;
    }
    if (e2 >= dx) {
      ++x0;
      --x1;
      err += dx += bb;
    }
  } while (x0 <= x1);
  while (y0 - y1 <= b) {
    put(x0 - 1, x1 + 1, y0, y1);
    ++y0;
    --y1;
  }
  return true;
}

// Joins the quadrants counterclockwise from the right: up the upper right quadrant, back along
// the upper left, down the lower left, back along the lower right; quadrant k moved by
// (dx[k], dy[k]).
Contour joinQuadrants(const std::vector<PointD> (&q)[4], const double (&dx)[4], const double (&dy)[4]) {
  Contour loop;
  auto append = [&](const PointD& p, int k) {
    const PointD m{p.x + dx[k], p.y + dy[k]};
    if (loop.empty() || loop.back().x != m.x || loop.back().y != m.y) loop.push_back(m);
  };
  for (const PointD& p : q[3]) append(p, 3);
  for (auto it = q[2].rbegin(); it != q[2].rend(); ++it) append(*it, 2);
  for (const PointD& p : q[1]) append(p, 1);
  for (auto it = q[0].rbegin(); it != q[0].rend(); ++it) append(*it, 0);
  while (loop.size() > 1 && loop.back().x == loop.front().x && loop.back().y == loop.front().y)
    loop.pop_back();
  return loop;
}

}  // namespace

Contour EllipseLoop(const RECT& box) {
  std::vector<PointD> q[4];
  if (!ellipseQuadrants(box, q)) return {};
  const double none[4] = {0, 0, 0, 0};
  return joinQuadrants(q, none, none);
}

Contour RoundRectLoop(const RECT& box, int width, int height) {
  const long long w = (long long)box.right - box.left, h = (long long)box.bottom - box.top;
  const long long cw = std::min<long long>(std::llabs(width), w);
  const long long ch = std::min<long long>(std::llabs(height), h);
  if (w <= 0 || h <= 0 || cw >= LOOP_LIMIT || ch >= LOOP_LIMIT) return {};
  if (cw <= 1 || ch <= 1) return {};
  // Each corner is the matching quadrant of the ellipse of a corner-sized box, moved into its
  // corner; a quadrant keeps the ellipse's middle column or row where it has one, so the
  // straight edges between the corners run along the box's outer columns and rows.
  std::vector<PointD> q[4];
  if (!ellipseQuadrants(RECT{box.left, box.top, LONG(box.left + cw), LONG(box.top + ch)}, q)) return {};
  const double sx = double(w - cw), sy = double(h - ch);
  const double dx[4] = {sx, 0, 0, sx}, dy[4] = {sy, sy, 0, 0};
  return joinQuadrants(q, dx, dy);
}

Contour LoopArc(const Contour& loop, const EllipseGeometry& e, double a0, double a1) {
  if (loop.empty()) return {};
  // The arc runs from the first pixel the start ray reaches, counterclockwise, to the last one
  // the end ray reaches: a pixel is reached when the ray from the centre through it has passed
  // the ray, or when the ray passes within half a pixel of its centre.
  const PointD p0 = e.at(a0), p1 = e.at(a1);
  const double r0 = std::atan2(e.cy - p0.y, p0.x - e.cx), r1 = std::atan2(e.cy - p1.y, p1.x - e.cx);
  auto meet = [&](double ray, bool start) {
    std::size_t best = 0;
    double bestGap = HUGE_VAL;
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const double dx = loop[i].x - e.cx, dy = e.cy - loop[i].y;
      double gap = std::remainder(std::atan2(dy, dx) - ray, 2 * PI);
      if (!start) gap = -gap;  // the end is met walking back
      const bool near = std::abs(gap) < PI / 2 && std::hypot(dx, dy) * std::sin(std::abs(gap)) < 0.5;
      if (gap < 0 && !near) gap += 2 * PI;
      if (gap < bestGap) bestGap = gap, best = i;
    }
    return best;
  };
  const std::size_t i0 = meet(r0, true), i1 = meet(r1, false), n = loop.size();
  std::size_t count = (i1 + n - i0) % n + 1;
  const double sweep = std::fmod(std::fmod(a1 - a0, 2 * PI) + 2 * PI, 2 * PI);
  if ((i1 + 1) % n == i0 && sweep < PI) count = 1;  // both rays between the same two pixels
  if (a0 == a1 || (count <= 2 && sweep > PI)) count = n + 1;
  Contour arc;
  arc.reserve(count);
  for (std::size_t k = 0; k < count; ++k) arc.push_back(loop[(i0 + k) % n]);
  return arc;
}

Contour LoopArcBetween(const Contour& loop, const EllipseGeometry& e, double a0, double a1) {
  if (loop.empty()) return {};
  const std::size_t n = loop.size();
  const PointD p0 = e.at(a0), p1 = e.at(a1);
  const double r0 = std::atan2(e.cy - p0.y, p0.x - e.cx), r1 = std::atan2(e.cy - p1.y, p1.x - e.cx);
  double span = a0 == a1 ? 2 * PI : std::fmod(r1 - r0, 2 * PI);
  if (span <= 0) span += 2 * PI;
  // a pixel belongs to the stretch when the ray from the centre through it lies at or past the
  // start ray and short of the end ray
  auto turnOf = [&](std::size_t i) {
    const PointD& q = loop[i % n];
    const double turn = std::fmod(std::atan2(e.cy - q.y, q.x - e.cx) - r0, 2 * PI);
    return turn < 0 ? turn + 2 * PI : turn;
  };
  auto between = [&](std::size_t i) { return turnOf(i) < span; };
  // the loop runs counterclockwise: the stretch starts at the pixel that follows one outside it
  std::size_t first = n;
  for (std::size_t i = 0; i < n && first == n; ++i)
    if (between(i) && !between(i + n - 1)) first = i;
  Contour arc;
  if (first == n) {
    // rays so near on the far side that every pixel lies between them: the whole loop, open,
    // from the pixel nearest past the start ray
    double least = HUGE_VAL;
    for (std::size_t i = 0; i < n; ++i) {
      if (!between(i)) return arc;
      if (turnOf(i) < least) least = turnOf(i), first = i;
    }
  }
  for (std::size_t k = 0; k < n && between(first + k); ++k) arc.push_back(loop[(first + k) % n]);
  if (a0 == a1) arc.push_back(arc.front());
  return arc;
}

Contour LoopArcWithin(const Contour& loop, const EllipseGeometry& e, PointD from, PointD to,
                      bool flipX, bool flipY) {
  const std::size_t n = loop.size();
  if (n == 0) return {};
  // The rays and the pixels are compared in the logical plane of the box: pixel x is the square
  // [x, x + 1) with its middle at x + 1/2, the box [l, r) has its middle at (l + r) / 2, and the
  // radial points are points of that plane. Along an axis the mapping turns, the logical square
  // lies the other way round: [x - 1, x) in device pixels, middle x - 1/2.
  const double hx = flipX ? -0.5 : 0.5, hy = flipY ? -0.5 : 0.5;
  const double mx = e.cx + hx, my = e.cy + hy;
  auto angleOf = [&](double x, double y) { return std::atan2(my - y, x - mx); };
  // A radial point on an axis the mapping turns counts by the middle of the logical square it
  // begins, as the pixels do: a ray through the box's middle then meets the ring midway between
  // two pixels on either mapping and takes the same pixels.
  const double px = flipX ? hx : 0, py = flipY ? hy : 0;
  const double r0 = angleOf(from.x + px, from.y + py);
  double span = std::fmod(angleOf(to.x + px, to.y + py) - r0, 2 * PI);
  if (span <= 0) span += 2 * PI;
  auto turnOf = [&](std::size_t i) {
    const PointD& q = loop[i % n];
    const double turn = std::fmod(angleOf(q.x + hx, q.y + hy) - r0, 2 * PI);
    return turn < 0 ? turn + 2 * PI : turn;
  };
  auto within = [&](std::size_t i) { return turnOf(i) <= span; };
  std::size_t first = n;
  for (std::size_t i = 0; i < n && first == n; ++i)
    if (within(i) && !within(i + n - 1)) first = i;
  if (first == n) return {};
  Contour arc;
  for (std::size_t k = 0; k < n && within(first + k); ++k) arc.push_back(loop[(first + k) % n]);
  return arc;
}

Contour ArcContour(const EllipseGeometry& e, double a0, double a1) {
  double sweep = a1 - a0;
  while (sweep <= 0) sweep += 2 * PI;
  const int full = segmentsFor(std::max(e.rx, e.ry));
  const int n = std::max(1, int(std::ceil(full * sweep / (2 * PI))));
  Contour c;
  c.reserve(n + 1);
  for (int k = 0; k <= n; ++k) c.push_back(e.at(a0 + sweep * k / n));
  return c;
}

Contour RoundRectContour(const RECT& box, int width, int height, double inset) {
  const long long cw = std::min<long long>(std::llabs(width), (long long)box.right - box.left);
  const long long ch = std::min<long long>(std::llabs(height), (long long)box.bottom - box.top);
  const double l = box.left + inset, t = box.top + inset;
  const double r = box.right - 1 - inset, b = box.bottom - 1 - inset;
  if (cw <= 1 || ch <= 1) return {{l, t}, {r, t}, {r, b}, {l, b}};
  const double rx = std::max(0.0, (cw - 1) / 2.0 - inset);
  const double ry = std::max(0.0, (ch - 1) / 2.0 - inset);
  const double x1 = l + rx, x2 = r - rx, y1 = t + ry, y2 = b - ry;
  Contour c;
  const double cx[4] = {x2, x1, x1, x2}, cy[4] = {y1, y1, y2, y2};
  for (int q = 0; q < 4; ++q) {
    EllipseGeometry e{cx[q], cy[q], rx, ry};
    Contour arc = ArcContour(e, q * PI / 2, (q + 1) * PI / 2);
    c.insert(c.end(), arc.begin(), arc.end());
  }
  return c;
}

namespace {

void bezierRec(PointD p0, PointD p1, PointD p2, PointD p3, int depth, Contour& out) {
  const double dx = p3.x - p0.x, dy = p3.y - p0.y;
  const double len = std::hypot(dx, dy);
  auto dist = [&](PointD p) {
    if (len < 1e-9) return std::hypot(p.x - p0.x, p.y - p0.y);
    return std::abs((p.x - p0.x) * dy - (p.y - p0.y) * dx) / len;
  };
  if (depth >= 16 || (dist(p1) <= 1.0 && dist(p2) <= 1.0)) {
    out.push_back(p3);
    return;
  }
  auto mid = [](PointD a, PointD b) { return PointD{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
  const PointD p01 = mid(p0, p1), p12 = mid(p1, p2), p23 = mid(p2, p3);
  const PointD p012 = mid(p01, p12), p123 = mid(p12, p23), m = mid(p012, p123);
  bezierRec(p0, p01, p012, m, depth + 1, out);
  bezierRec(m, p123, p23, p3, depth + 1, out);
}

}  // namespace

void FlattenBezier(PointD p0, PointD p1, PointD p2, PointD p3, Contour& out) {
  bezierRec(p0, p1, p2, p3, 0, out);
}

Contour RoundContour(const Contour& c, bool closed) {
  Contour r;
  r.reserve(c.size());
  for (const PointD& p : c) {
    const PointD q{roundHalfAway(p.x), roundHalfAway(p.y)};
    if (r.empty() || r.back().x != q.x || r.back().y != q.y) r.push_back(q);
  }
  while (closed && r.size() > 1 && r.back().x == r.front().x && r.back().y == r.front().y)
    r.pop_back();
  return r;
}

void CoverPolygon(const Contour& polygon, const RECT& limit, SpanList& out) {
  if (polygon.empty()) return;
  ScanContours({polygon}, ALTERNATE, limit, out);
  const std::size_t n = polygon.size();
  auto plot = [&](int x, int y, long long) { out.add(y, x, x + 1); };
  if (n == 1) {
    WalkLine(int(polygon[0].x), int(polygon[0].y), int(polygon[0].x), int(polygon[0].y), true,
             limit, plot);
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const PointD a = polygon[i], b = polygon[(i + 1) % n];
    WalkLine(int(std::lround(a.x)), int(std::lround(a.y)), int(std::lround(b.x)),
             int(std::lround(b.y)), false, limit, plot);
  }
}

}  // namespace gdi
