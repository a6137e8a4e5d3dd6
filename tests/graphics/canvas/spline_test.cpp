// The smoothing spline, checked against the rules that define it rather than against its own
// steps: the interpolating natural cubic spline solved densely from its textbook equations; the
// smoothing spline's characterisation (a natural cubic spline, twice continuously
// differentiable, whose residual at each point is proportional to the jump of its third
// derivative there, with the weighted squared distance S; Reinsch 1967); the weighted
// least-squares line as the limit of large S; and the drawing on a surface.
#include <cmath>
#include <numeric>

#include "graphics/canvas/graphics.h"
#include "graphics/canvas/object_spline.h"
#include "test_surface.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

ARRAY pointList(const std::vector<double>& x, const std::vector<double>& y,
                const std::vector<double>& dy = {}) {
  ARRAY a;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (i < dy.size()) {
      a.add(ARRAY{x[i], y[i], dy[i]});
    } else {
      a.add(ARRAY{x[i], y[i]});
    }
  }
  return a;
}

// The spline's results for a list of points, read off the object after its computation.
struct Fit {
  int n = 0;
  double smoothing = 0;
  std::vector<double> X, Y, DY, A, B, C, D;
  double value(double x) const {  // the piecewise polynomial, evaluated independently
    int i = 1;
    while (i < n - 1 && x > X[i + 1]) ++i;
    const double t = x - X[i];
    return A[i] + B[i] * t + C[i] * t * t / 2 + D[i] * t * t * t / 6;
  }
};

Fit fitOf(GRAPHICS& g, const ARRAY& points, USUAL s) {
  OBJECTSPLINE o;
  o.INIT(&g, points, s);
  Fit f;
  if (o.READPOINTS()) o.CALCULATESPLINE();
  f.n = o._NCOUNT;
  f.smoothing = o._FSMOOTH;
  f.X = o._AX, f.Y = o._AY, f.DY = o._ADY, f.A = o._AA, f.B = o._AB, f.C = o._AC, f.D = o._AD;
  o.DESTROY();
  return f;
}

// Second derivatives M of the natural cubic spline through (x, y): the tridiagonal equations
// h[i-1] M[i-1] + 2 (h[i-1] + h[i]) M[i] + h[i] M[i+1] = 6 (slope[i] - slope[i-1]),
// M[1] = M[n] = 0, solved by dense Gaussian elimination with partial pivoting.
std::vector<double> naturalSecondDerivatives(const std::vector<double>& x,
                                             const std::vector<double>& y) {
  const std::size_t n = x.size();
  std::vector<std::vector<double>> m(n, std::vector<double>(n + 1, 0.0));
  m[0][0] = 1.0;
  m[n - 1][n - 1] = 1.0;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double h0 = x[i] - x[i - 1], h1 = x[i + 1] - x[i];
    m[i][i - 1] = h0;
    m[i][i] = 2 * (h0 + h1);
    m[i][i + 1] = h1;
    m[i][n] = 6 * ((y[i + 1] - y[i]) / h1 - (y[i] - y[i - 1]) / h0);
  }
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t best = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::abs(m[r][c]) > std::abs(m[best][c])) best = r;
    std::swap(m[c], m[best]);
    for (std::size_t r = 0; r < n; ++r) {
      if (r == c) continue;
      const double k = m[r][c] / m[c][c];
      for (std::size_t k2 = c; k2 <= n; ++k2) m[r][k2] -= k * m[c][k2];
    }
  }
  std::vector<double> out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = m[i][n] / m[i][i];
  return out;
}

class Spline : public CANVASTEST {
 protected:
  TESTSURFACE s{2, 400, 300};
  GRAPHICS g{&s};
};

const std::vector<double> XS{10, 35, 55, 90, 120, 170, 200, 260, 300};
const std::vector<double> YS{40, 95, 60, 150, 120, 60, 110, 200, 90};

TEST_F(Spline, SmoothingZeroIsTheInterpolatingNaturalSpline) {
  for (std::size_t count : {3u, 4u, 5u, 9u}) {
    SCOPED_TRACE(count);
    const std::vector<double> x(XS.begin(), XS.begin() + count), y(YS.begin(), YS.begin() + count);
    const Fit f = fitOf(g, pointList(x, y), 0.0);
    ASSERT_EQ(f.n, int(count));
    const std::vector<double> M = naturalSecondDerivatives(x, y);
    for (int i = 1; i <= f.n; ++i) {
      EXPECT_EQ(f.A[i], y[i - 1]) << "the curve hits the node exactly";
      EXPECT_NEAR(f.C[i], M[i - 1], 1e-9 * (1 + std::abs(M[i - 1])));
    }
    EXPECT_EQ(f.C[1], 0.0) << "natural end";
    EXPECT_EQ(f.C[f.n], 0.0) << "natural end";
    // between the nodes: the polynomial of the textbook spline
    for (double xx = x.front(); xx <= x.back(); xx += 3.7) {
      int i = 0;
      while (i + 2 < int(count) && xx > x[i + 1]) ++i;
      const double h = x[i + 1] - x[i], a = x[i + 1] - xx, b = xx - x[i];
      const double want = M[i] * a * a * a / (6 * h) + M[i + 1] * b * b * b / (6 * h) +
                          (y[i] / h - M[i] * h / 6) * a + (y[i + 1] / h - M[i + 1] * h / 6) * b;
      EXPECT_NEAR(f.value(xx), want, 1e-9 * 200) << "x " << xx;
    }
  }
}

TEST_F(Spline, SmoothingSplineMeetsItsDefinition) {
  const std::vector<double> dy{5, 5, 8, 5, 12, 5, 5, 20, 5};
  for (double S : {0.5, 3.0, 9.0, 40.0}) {
    SCOPED_TRACE(S);
    const Fit f = fitOf(g, pointList(XS, YS, dy), S);
    ASSERT_EQ(f.n, 9);
    // a cubic spline twice continuously differentiable at every inner knot, natural at the ends
    for (int i = 1; i < f.n; ++i) {
      const double h = f.X[i + 1] - f.X[i];
      EXPECT_NEAR(f.A[i] + f.B[i] * h + f.C[i] * h * h / 2 + f.D[i] * h * h * h / 6, f.A[i + 1],
                  1e-8);
      if (i + 1 < f.n) {
        EXPECT_NEAR(f.B[i] + f.C[i] * h + f.D[i] * h * h / 2, f.B[i + 1], 1e-8);
      }
      EXPECT_NEAR(f.C[i] + f.D[i] * h, f.C[i + 1], 1e-10);
    }
    EXPECT_NEAR(f.C[1], 0.0, 1e-12);
    EXPECT_NEAR(f.C[f.n], 0.0, 1e-10);
    // the residual at each point, over dy^2, is one multiple of the jump of f''' there
    std::vector<double> r, jump;
    for (int i = 1; i <= f.n; ++i) {
      r.push_back((f.Y[i] - f.A[i]) / (f.DY[i] * f.DY[i]));
      jump.push_back((i < f.n ? f.D[i] : 0.0) - (i > 1 ? f.D[i - 1] : 0.0));
    }
    const double lambda = std::inner_product(r.begin(), r.end(), jump.begin(), 0.0) /
                          std::inner_product(jump.begin(), jump.end(), jump.begin(), 0.0);
    double rmax = 0;
    for (double v : r) rmax = std::max(rmax, std::abs(v));
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_NEAR(r[i], lambda * jump[i], 1e-7 * rmax);
    // the weighted squared distance is S, within the search's 1 %
    double sum = 0;
    for (int i = 1; i <= f.n; ++i) sum += std::pow((f.Y[i] - f.A[i]) / f.DY[i], 2);
    EXPECT_NEAR(sum, S, 0.01 * S);
  }
}

TEST_F(Spline, LargeSmoothingTendsToTheWeightedLeastSquaresLine) {
  const std::vector<double> dy{5, 10, 5, 5, 20, 5, 10, 5, 5};
  // the weighted least-squares line through the points, weights 1 / dy^2 (normal equations)
  double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < XS.size(); ++i) {
    const double w = 1 / (dy[i] * dy[i]);
    sw += w, sx += w * XS[i], sy += w * YS[i], sxx += w * XS[i] * XS[i], sxy += w * XS[i] * YS[i];
  }
  const double slope = (sw * sxy - sx * sy) / (sw * sxx - sx * sx);
  const double icpt = (sy - slope * sx) / sw;
  for (double S : {1e4, 1e7}) {
    SCOPED_TRACE(S);
    const Fit f = fitOf(g, pointList(XS, YS, dy), S);
    for (int i = 1; i <= f.n; ++i) {
      EXPECT_NEAR(f.A[i], icpt + slope * f.X[i], 0.05) << "point " << i;
      EXPECT_NEAR(f.C[i], 0.0, 1e-4);
    }
  }
}

TEST_F(Spline, StraightSegmentsWhereTheCurveCannotBend) {
  struct Case {
    const char* name;
    std::vector<double> y;
    double S;
  } cases[] = {
      {"collinear, smoothing", {20, 30, 40, 50, 60, 70, 80, 90, 100}, 50.0},
      {"constant, smoothing", {70, 70, 70, 70, 70, 70, 70, 70, 70}, 5.0},
      {"collinear, interpolating", {20, 30, 40, 50, 60, 70, 80, 90, 100}, 0.0},
      {"negative smoothing", YS, -5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> x{10, 20, 30, 40, 50, 60, 70, 80, 90};
    const Fit f = fitOf(g, pointList(x, c.y), c.S);
    ASSERT_EQ(f.n, 9);
    for (int i = 1; i < f.n; ++i) {
      EXPECT_TRUE(std::isfinite(f.A[i]) && std::isfinite(f.B[i]));
      EXPECT_NEAR(f.A[i], c.y[i - 1], 1e-9);
      EXPECT_NEAR(f.B[i], (c.y[i] - c.y[i - 1]) / 10.0, 1e-9);
      EXPECT_NEAR(f.C[i], 0.0, 1e-9);
      EXPECT_NEAR(f.D[i], 0.0, 1e-9);
    }
  }
  // two points, whatever the smoothing: the segment between them
  const Fit two = fitOf(g, pointList({10, 50}, {10, 90}), 100.0);
  EXPECT_EQ(two.n, 2);
  EXPECT_DOUBLE_EQ(two.B[1], 2.0);
  EXPECT_EQ(two.C[1], 0.0);
}

TEST_F(Spline, SmoothingMinusOneStandsFor10000AndTheUncertaintyDefaultsTo30) {
  const Fit a = fitOf(g, pointList(XS, YS), -1.0), b = fitOf(g, pointList(XS, YS), 10000.0);
  EXPECT_EQ(a.A, b.A);
  EXPECT_EQ(a.C, b.C);
  ARRAY odd = pointList(XS, YS, {0, -3, 7});
  odd[4] = ARRAY{XS[3], YS[3], "x"};
  const Fit c = fitOf(g, odd, 0.0);
  EXPECT_EQ(c.DY[1], 30.0);
  EXPECT_EQ(c.DY[2], 30.0);
  EXPECT_EQ(c.DY[3], 7.0);
  EXPECT_EQ(c.DY[4], 30.0);
  EXPECT_EQ(c.DY[5], 30.0);
}

TEST_F(Spline, PointsAreCutWhereDeviceXStopsRising) {
  g.SETWORLDSYSTEM(2.0, 1.0);
  EXPECT_EQ(fitOf(g, pointList({5, 10, 10, 20}, {1, 2, 3, 4}), 0.0).n, 2);
  EXPECT_EQ(fitOf(g, pointList({5, 10, 8, 20}, {1, 2, 3, 4}), 0.0).n, 2);
  EXPECT_EQ(fitOf(g, pointList({0, 10, 20}, {1, 2, 3}), 0.0).n, 0) << "first point at device 0";
  EXPECT_EQ(fitOf(g, pointList({-1, 10, 20}, {1, 2, 3}), 0.0).n, 0);
  ARRAY broken = pointList({5, 10, 20}, {1, 2, 3});
  broken[2] = USUAL("no point");
  EXPECT_EQ(fitOf(g, broken, 0.0).n, 1);
  g.SETWORLDORIGIN(10, 0);
  EXPECT_EQ(fitOf(g, pointList({0, 10, 20}, {1, 2, 3}), 0.0).n, 3) << "the offset counts";
}

TEST_F(Spline, TheCurveIsDrawnColumnByColumnThroughTheNodes) {
  s.clear(0xFFFFFF);
  g.SETLINECOLOR(12);
  const ARRAY points = pointList(XS, YS);
  g.PAINTSPLINE(points);
  const Pixels painted = PAINTEDPIXELS(s, 0xFFFFFF);
  for (std::size_t i = 0; i + 1 < XS.size(); ++i)
    EXPECT_TRUE(painted.count({int(XS[i]), int(YS[i])})) << "node " << i + 1;
  // one connected run of columns from the first node to the one before the last
  int minX = INT32_MAX, maxX = INT32_MIN;
  for (auto [x, y] : painted) minX = std::min(minX, x), maxX = std::max(maxX, x);
  EXPECT_EQ(minX, 10);
  EXPECT_GE(maxX, 299);
  EXPECT_LE(maxX, 300) << "LineTo leaves out the last pixel";
  for (auto [x, y] : painted) EXPECT_EQ(s.at(x, y), 0x0000FFu);

  // nothing for a single usable point or a first point at device x 0
  s.clear(0xFFFFFF);
  g.PAINTSPLINE(pointList({0, 10, 20}, {5, 6, 7})).PAINTSPLINE(pointList({10, 5}, {5, 6}));
  g.PAINTSPLINE(ARRAY{});
  EXPECT_TRUE(PAINTEDPIXELS(s, 0xFFFFFF).empty());
}

TEST_F(Spline, ACurveFarBeyondTheSurfaceIsDrawnWhereItShows) {
  s.clear(0xFFFFFF);
  // a straight line from (1, 100) to (2e9, 100): every visible column, and no endless loop
  g.PAINTSPLINE(pointList({1, 2e9}, {100, 100}), 0.0);
  const Pixels painted = PAINTEDPIXELS(s, 0xFFFFFF);
  EXPECT_EQ(painted.size(), 399u);
  EXPECT_TRUE(painted.count({399, 100}));
  EXPECT_FALSE(painted.count({0, 100}));
}

TEST_F(Spline, AWindowGetsTheSamePixelsOnScreenAndInItsBackingBitmap) {
  TESTSURFACE w(0, 320, 240, 20);
  w.clear(0xFFFFFF);
  GRAPHICS c(&w);
  c.SETLINEWIDTH(3).SETLINECOLOR(4).PAINTSPLINE(pointList(XS, YS, {4, 4, 4}), 20.0);
  c.SETLINEPATTERN(2).PAINTSPLINE(pointList({5, 100, 310}, {10, 200, 30}));
  EXPECT_TRUE(SAMEASBACKING(w, c));
  EXPECT_GT(PAINTEDPIXELS(w, 0xFFFFFF).size(), 300u);
}

}  // namespace
