#pragma once
// OBJECTSPLINE: a smooth curve y = f(x) through or near a list of points {x, y} or {x, y, dy}
// (dy the uncertainty of y), drawn as one line segment per pixel column in the canvas's line
// colour, pen style, width and raster mode. The points must come in strictly increasing device
// x; the list is cut at the first point that does not.
//
// The curve is Reinsch's cubic smoothing spline: among all functions with a square-integrable
// second derivative, the one that minimises the integral of f''^2 subject to
//     sum ((y[i] - f(x[i])) / dy[i])^2 <= S,
// S the smoothing value. It is a natural cubic spline with knots at the points.
//   C. H. Reinsch, "Smoothing by spline functions", Numer. Math. 10 (1967) 177-183.
// The computation follows the band form of C. de Boor, "A Practical Guide to Splines"
// (Springer 1978), chapter XIV, routines SETUPQ, CHOL1D and SMOOTH: the second differences Q
// of the steps and the weights give the five-band matrix 6(1-p) Q'D^2Q + pT (T tridiagonal with
// diagonal 2(h[i-1] + h[i]) and off-diagonal h[i]), factorised in place in an n x 7 table
// without pivoting; the weight p in [0, 1] is found by a secant search on
// g(q) = 1/sqrt(sf(q / (1 + q))) - 1/sqrt(S).
//
// S = 0 gives the interpolating natural cubic spline (second derivative 0 at both ends); S = -1
// stands for 10000; S below zero, and fewer than three points, give straight segments. Data
// that a straight line fits within S (collinear or constant data among them) also give straight
// segments: the target sum would otherwise be negative.
#include <array>
#include <cstdint>
#include <vector>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

class OBJECTSPLINE : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTSPLINE"; }
  double _FSMOOTH = 0.0;  // S
  int32_t _NCOUNT = 0;    // n, the points used
  ARRAY _APOINTS;
  // Lists of n values, 1-based (element 0 unused): the points in device pixels, their
  // uncertainties, and at each X[i] the result A = f, B = f', C = f'', D = f'''. While the
  // spline is computed D holds Q'y, C the solution u and A the product Qu.
  std::vector<double> _AX, _AY, _ADY, _AA, _AB, _AC, _AD;
  // The work table: n rows of 7 columns, both 1-based.
  std::vector<std::array<double, 8>> _AV;

  OBJECTSPLINE& INIT(CANVASSTATE* owner, const ARRAY& points, USUAL smoothing = NIL);
  OBJECTSPLINE& DRAW() override;
  OBJECTSPLINE& DESTROY() override;

  // The steps of DRAW, public so that the numbers can be checked against the rule.
  // Reads the points into X, Y, DY and fixes n; false when fewer than two are usable.
  bool READPOINTS();
  // Columns 1-7 of the table and Q'y from X, Y and DY.
  void INITSPLINE();
  // Builds and factorises the band matrix for the weight p, solves for u and forms Qu.
  void SUBSTITUTION(double p);
  // Chooses the case, finds p and fills A, B, C and D.
  void CALCULATESPLINE();
  // f(x) at a device x, rounded to a whole number.
  int32_t GETCOORDINATE(double x) const;
  // f(x) unrounded.
  double VALUEAT(double x) const;

 private:
  void straightSegments();
  bool coefficientsFinite() const;
};
