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
  if (depth >= 16 || (dist(p1) <= 0.25 && dist(p2) <= 0.25)) {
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
