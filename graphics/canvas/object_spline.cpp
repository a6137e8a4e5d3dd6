#include "graphics/canvas/object_spline.h"

#include <algorithm>
#include <cmath>

#include "graphics/canvas/canvas_state.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/whole.h"

OBJECTSPLINE& OBJECTSPLINE::INIT(CANVASSTATE* owner, const ARRAY& points, USUAL smoothing) {
  _OOWNER = owner;
  _APOINTS = points;
  _FSMOOTH = smoothing.isNumeric() ? smoothing.asFloat() : 0.0;
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTSPLINE& OBJECTSPLINE::DESTROY() {
  OBJECTSHAPE::DESTROY();
  _APOINTS = ARRAY();
  for (auto* list : {&_AX, &_AY, &_ADY, &_AA, &_AB, &_AC, &_AD}) list->clear();
  _AV.clear();
  return *this;
}

bool OBJECTSPLINE::READPOINTS() {
  const CANVASSTATE& g = *_OOWNER;
  const std::size_t total = _APOINTS.size();
  for (auto* list : {&_AX, &_AY, &_ADY, &_AA, &_AB, &_AC, &_AD}) list->assign(total + 1, 0.0);
  _AV.assign(total + 1, std::array<double, 8>{});
  std::size_t n = 0;
  double previous = 0.0;  // the first point must lie right of device x 0
  for (std::size_t i = 1; i <= total; ++i) {
    const ARRAY p = _APOINTS[i].asArray();
    if (p.size() < 2 || !p[1].isNumeric() || !p[2].isNumeric()) break;
    // device pixels as floating values, not converted to whole numbers
    const double x = p[1].asFloat() * g._FFACTORX + g._NOFFSETX;
    const double y = p[2].asFloat() * g._FFACTORY + g._NOFFSETY;
    if (!(x > previous) || !std::isfinite(x) || !std::isfinite(y)) break;
    _AX[i] = x;
    _AY[i] = y;
    _ADY[i] = p.size() >= 3 && p[3].isNumeric() && p[3].asFloat() > 0.0 ? p[3].asFloat() : 30.0;
    previous = x;
    n = i;
  }
  _NCOUNT = int32_t(n);
  return n >= 2;
}

void OBJECTSPLINE::INITSPLINE() {
  const int n = _NCOUNT;
  auto& V = _AV;
  const auto& X = _AX;
  const auto& Y = _AY;
  const auto& DY = _ADY;
  auto& qty = _AD;
  // Columns 1-3: the bands of Q'D (Q the second differences of the steps h, D the diagonal of
  // the uncertainties); 4: the step h; 5-7: the bands of Q'D^2Q on and above the diagonal.
  V[1][4] = X[2] - X[1];
  for (int i = 2; i <= n - 1; ++i) {
    V[i][4] = X[i + 1] - X[i];
    V[i][1] = DY[i - 1] / V[i - 1][4];
    V[i][2] = -DY[i] / V[i][4] - DY[i] / V[i - 1][4];
    V[i][3] = DY[i + 1] / V[i][4];
  }
  V[n][1] = 0.0;
  for (int i = 2; i <= n - 1; ++i)
    V[i][5] = V[i][1] * V[i][1] + V[i][2] * V[i][2] + V[i][3] * V[i][3];
  for (int i = 3; i <= n - 1; ++i) V[i - 1][6] = V[i - 1][2] * V[i][1] + V[i - 1][3] * V[i][2];
  V[n - 1][6] = 0.0;
  for (int i = 4; i <= n - 1; ++i) V[i - 2][7] = V[i - 2][3] * V[i][1];
  V[n - 2][7] = 0.0;
  V[n - 1][7] = 0.0;
  // Q'y: the differences of consecutive slopes
  double prev = (Y[2] - Y[1]) / V[1][4];
  for (int i = 2; i <= n - 1; ++i) {
    const double diff = (Y[i + 1] - Y[i]) / V[i][4];
    qty[i] = diff - prev;
    prev = diff;
  }
}

void OBJECTSPLINE::SUBSTITUTION(double p) {
  const int n = _NCOUNT;
  auto& V = _AV;
  const auto& qty = _AD;
  auto& u = _AC;
  auto& qu = _AA;
  // The band matrix 6(1-p) Q'D^2Q + pT in columns 1-3 (diagonal and the two bands above it).
  const double a = 6.0 * (1.0 - p);
  for (int i = 2; i <= n - 1; ++i) {
    V[i][1] = a * V[i][5] + 2.0 * p * (V[i - 1][4] + V[i][4]);
    V[i][2] = a * V[i][6] + p * V[i][4];
    V[i][3] = a * V[i][7];
  }
  if (n >= 4) {
    // LDL' factorisation of the symmetric five-band matrix (de Boor's CHOL1D); the matrix is
    // positive definite, so no pivoting is needed
    for (int i = 2; i <= n - 2; ++i) {
      double r = V[i][2] / V[i][1];
      V[i + 1][1] -= r * V[i][2];
      V[i + 1][2] -= r * V[i][3];
      V[i][2] = r;
      r = V[i][3] / V[i][1];
      V[i + 2][1] -= r * V[i][3];
      V[i][3] = r;
    }
    // forward substitution
    u[1] = 0.0;
    u[2] = qty[2];
    V[1][3] = 0.0;
    for (int i = 2; i <= n - 2; ++i)
      u[i + 1] = qty[i + 1] - V[i][2] * u[i] - V[i - 1][3] * u[i - 1];
    // back substitution; u[1] = u[n] = 0 are the natural end conditions
    u[n] = 0.0;
    u[n - 1] = u[n - 1] / V[n - 1][1];
    for (int i = n - 2; i >= 2; --i)
      u[i] = u[i] / V[i][1] - u[i + 1] * V[i][2] - u[i + 2] * V[i][3];
  } else {  // n = 3: one unknown
    u[1] = 0.0;
    u[2] = qty[2] / V[2][1];
    u[3] = 0.0;
  }
  // Qu
  double prev = 0.0;
  for (int i = 2; i <= n; ++i) {
    qu[i] = (u[i] - u[i - 1]) / V[i - 1][4];
    qu[i - 1] = qu[i] - prev;
    prev = qu[i];
  }
  qu[n] = -qu[n];
}

void OBJECTSPLINE::straightSegments() {
  const int n = _NCOUNT;
  for (int i = 1; i <= n - 1; ++i) {
    _AA[i] = _AY[i];
    _AB[i] = (_AY[i + 1] - _AY[i]) / (_AX[i + 1] - _AX[i]);
    _AC[i] = 0.0;
    _AD[i] = 0.0;
  }
  _AA[n] = _AY[n];
  _AB[n] = _AC[n] = _AD[n] = 0.0;
}

bool OBJECTSPLINE::coefficientsFinite() const {
  for (int i = 1; i <= _NCOUNT; ++i)
    if (!std::isfinite(_AA[i]) || !std::isfinite(_AB[i]) || !std::isfinite(_AC[i]) ||
        !std::isfinite(_AD[i]))
      return false;
  return true;
}

void OBJECTSPLINE::CALCULATESPLINE() {
  const int n = _NCOUNT;
  const auto& DY = _ADY;
  auto& qu = _AA;
  auto& u = _AC;
  if (_FSMOOTH == -1.0) _FSMOOTH = 10000.0;
  if (n < 3 || _FSMOOTH < -0.00001) {
    straightSegments();
    return;
  }
  // sum over the points of (Qu[i] dy[i])^2: 36 times it, scaled by (1 - p)^2, is the weighted
  // squared distance of the curve from the points
  auto weightedSum = [&] {
    double s = 0.0;
    for (int i = 1; i <= n; ++i) s += (qu[i] * DY[i]) * (qu[i] * DY[i]);
    return s;
  };
  double p = 0.0, q = 0.0;
  INITSPLINE();
  if (!(_FSMOOTH > 0.00001)) {
    // interpolation: p = 1 leaves only the tridiagonal system of the natural cubic spline
    p = 1.0;
    SUBSTITUTION(1.0);
    q = 0.0;
  } else {
    SUBSTITUTION(0.0);  // p = 0: the weighted least-squares straight line
    double sf = 36.0 * weightedSum();
    // A line already within S: aim just below its distance, so the curve comes out close to
    // that line. Collinear or constant data leave no positive target: straight segments.
    if (sf <= _FSMOOTH) _FSMOOTH = sf - 0.0001;
    if (!(_FSMOOTH > 0.0)) {
      straightSegments();
      return;
    }
    double utru = 0.0;
    for (int i = 2; i <= n; ++i)
      utru += _AV[i - 1][4] * (u[i - 1] * (u[i - 1] + u[i]) + u[i] * u[i]);
    const double ooss = 1.0 / std::sqrt(_FSMOOTH);
    double oosf = 1.0 / std::sqrt(sf);
    q = -(oosf - ooss) * sf / (6.0 * utru * oosf);
    if (!(utru > 0.0) || !std::isfinite(q)) {
      straightSegments();
      return;
    }
    // secant search for the root of g(q) = 1/sqrt(sf(q / (1 + q))) - 1/sqrt(S)
    double prevq = 0.0, prevsf = oosf;
    for (int counter = 1;; ++counter) {
      p = q / (1.0 + q);
      SUBSTITUTION(p);
      sf = 36.0 * weightedSum() / ((1.0 + q) * (1.0 + q));
      if (std::abs(sf - _FSMOOTH) <= 0.01 * _FSMOOTH || counter > 100) break;
      oosf = 1.0 / std::sqrt(sf);
      const double change = (q - prevq) / (oosf - prevsf) * (oosf - ooss);
      // a flat secant or a step out of q > -1 cannot improve the weight: keep the last one
      if (!std::isfinite(change) || !(q - change > -1.0)) break;
      prevq = q;
      q -= change;
      prevsf = oosf;
    }
    p = q / (1.0 + q);
  }
  // coefficients; w = 0 in the interpolating case keeps A[i] = Y[i] exactly
  const double w = q > 0.0 ? 6.0 / (1.0 + q) : 0.0;
  for (int i = 1; i <= n; ++i) _AA[i] = _AY[i] - w * DY[i] * DY[i] * qu[i];
  for (int i = 1; i <= n; ++i) _AC[i] = u[i] * 6.0 * p;
  for (int i = 1; i <= n - 1; ++i) {
    const double h = _AV[i][4];
    _AD[i] = (_AC[i + 1] - _AC[i]) / h;
    _AB[i] = (_AA[i + 1] - _AA[i]) / h - (_AC[i] + _AD[i] / 3.0 * h) / 2.0 * h;
  }
  if (!coefficientsFinite()) straightSegments();
}

double OBJECTSPLINE::VALUEAT(double x) const {
  const int n = _NCOUNT;
  if (n < 1) return 0.0;
  if (n == 1) return _AA[1];
  // the first interval i with X[i] <= x <= X[i + 1]: the first knot from 2 on at or right of x
  const auto first = _AX.begin() + 2, last = _AX.begin() + n + 1;
  int i = int(std::lower_bound(first, last, x) - _AX.begin()) - 1;
  i = std::clamp(i, 1, n - 1);
  const double t = x - _AX[i];
  return _AA[i] + t * (_AB[i] + t * (_AC[i] + t * _AD[i] / 3.0) / 2.0);
}

int32_t OBJECTSPLINE::GETCOORDINATE(double x) const { return whole(VALUEAT(x)); }

namespace {
// The most columns a curve is drawn over on a context without a visible area.
constexpr int64_t MAXCOLUMNS = int64_t(1) << 22;
}  // namespace

OBJECTSPLINE& OBJECTSPLINE::DRAW() {
  if (!READPOINTS()) return *this;
  CALCULATESPLINE();
  const CANVASSTATE& g = *_OOWNER;
  const int n = _NCOUNT;
  const int64_t first = whole(_AX[1]), last = whole(_AX[n]);
  for (int pass = 1; pass <= 2; ++pass) {
    const gdi::HDC dc = SELECTDRAWDC(pass);
    if (dc == nullptr) break;
    // One segment per pixel column from the first point to the last. Columns well outside the
    // context's clip box cannot show, so a curve reaching far beyond the surface is evaluated
    // only where it can be seen; a context without a visible area (one that only records)
    // takes the curve from its start, up to a bound that keeps the drawing finite.
    gdi::RECT clip{};
    const int kind = gdi::GetClipBox(dc, &clip);
    const int64_t margin = std::abs(int64_t(g._NLINEWIDTH)) + 2;
    int64_t from = first, to = last;
    if (kind == gdi::SIMPLEREGION || kind == gdi::COMPLEXREGION) {
      from = std::max(first, int64_t(clip.left) - margin);
      to = std::min(last, int64_t(clip.right) + margin);
    } else {
      to = std::min(last, first + MAXCOLUMNS);
    }
    if (from > to) continue;
    const gdi::HPEN pen = gdi::CreatePen(g._NLINEPATTERN, g._NLINEWIDTH, g._NLINECOLOR);
    const gdi::HPEN oldPen = gdi::SelectObject(dc, pen);
    const int oldMode = gdi::SetBkMode(dc, gdi::TRANSPARENT);
    const int oldRop = gdi::SetROP2(dc, g._NRASTERMODE);
    gdi::MoveToEx(dc, int(from),
                  from == first ? GETCOORDINATE(_AX[1]) : GETCOORDINATE(double(from)), nullptr);
    for (int64_t x = from + 1; x <= std::min(to, last - 1); ++x)
      gdi::LineTo(dc, int(x), GETCOORDINATE(double(x)));
    if (to == last) gdi::LineTo(dc, int(last), GETCOORDINATE(_AX[n]));
    gdi::SetROP2(dc, oldRop);
    gdi::SetBkMode(dc, oldMode);
    if (oldPen != nullptr) gdi::SelectObject(dc, oldPen);
    gdi::DeleteObject(pen);
  }
  return *this;
}
