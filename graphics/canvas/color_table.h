#pragma once
// The numbered colour table shared by every canvas of the program: 411 built-in rows (1-16 the
// basic palette, 17-142 and 151-411 colours of the X11 colour list in alphabetical order of
// their names, 143-150 an eight-step grey ramp), growing by SETCOLORCODE.
#include <array>
#include <cstdint>
#include <vector>

// One row {red, green, blue}; appended rows keep their values as given, the conversions take
// each as a byte.
using COLORROW = std::array<int32_t, 3>;

// GACOLORARRAY: empty at program start; the first canvas fills it.
std::vector<COLORROW>& GACOLORARRAY();
// Sets the table to the 411 built-in rows.
void SETCOLORARRAY();
