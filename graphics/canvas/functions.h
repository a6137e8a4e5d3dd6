#pragma once
// Numeric functions of the graphics library.

// The whole number obtained by dropping the fraction toward zero.
double GINTEG(double n);
// The angle of the point (x, y) in radians, -pi to pi; the negative x axis gives -pi.
double GATAN2(double y, double x);

constexpr double GPI = 3.141592653589793;
