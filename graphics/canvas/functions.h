#pragma once
// Functions of the graphics library: numeric helpers and the saving of a window as it shows on
// the screen.
#include <algorithm>
#include <cstdint>
#include <string>

class SURFACE;

// The whole number obtained by dropping the fraction toward zero.
double GINTEG(double n);
// The angle of the point (x, y) in radians, -pi to pi; the negative x axis gives -pi.
double GATAN2(double y, double x);
// The arcsine of x in radians: exactly pi / 2 at 1 and -pi / 2 at -1, atan(x / sqrt(1 - x^2))
// between them; not a number outside -1 .. 1.
double GASIN(double x);

constexpr double GPI = 3.141592653589793;

// A device coordinate computed in 64 bits (a point plus an arm or an offset), held inside the
// 32 bits of the drawing calls, so a figure far off the surface never overflows.
inline int32_t DEVICESUM(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Save a window as it shows on the screen, as a GIF or a BMP file: its client area, or with
// whole the whole window, frame and caption included, where the window system lets the frame's
// pixels be read (otherwise the client area). TRUE only when the whole file was written.
bool SAVEWIN2GIF(SURFACE& window, const std::string& file, bool whole = false);
bool SAVEWIN2BMP(SURFACE& window, const std::string& file, bool whole = false);
