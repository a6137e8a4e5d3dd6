#pragma once
// Functions of the graphics library: numeric helpers and the saving of a window as it shows on
// the screen.
#include <string>

class SURFACE;

// The whole number obtained by dropping the fraction toward zero.
double GINTEG(double n);
// The angle of the point (x, y) in radians, -pi to pi; the negative x axis gives -pi.
double GATAN2(double y, double x);

constexpr double GPI = 3.141592653589793;

// Save a window as it shows on the screen, as a GIF or a BMP file: its client area, or with
// whole the whole window, frame and caption included, where the window system lets the frame's
// pixels be read (otherwise the client area). TRUE only when the whole file was written.
bool SAVEWIN2GIF(SURFACE& window, const std::string& file, bool whole = false);
bool SAVEWIN2BMP(SURFACE& window, const std::string& file, bool whole = false);
