#pragma once
// The figure GRAPHICS:PAINTCONTROL draws around a control, in pixels of the window's canvas: a
// rounded rectangle (shape 0) or an ellipse (1) through the control's corners, a circle around
// it (2), or a star of 12 (3) or 24 corners (4) whose outer corners lie 0.866 of the control's
// larger side from its centre and its inner corners half that side.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gui/point.h"

struct CONTROLFIGURE {
  int32_t shape = -1;   // 0 to 4 as above; -1 nothing
  int32_t cx = 0, cy = 0;  // the control's centre
  // shape 0: the rounded rectangle's width and height and its corner size; shapes 1 and 2: the
  // radii (width, height)
  int32_t width = 0, height = 0, corner = 0;
  // shapes 3 and 4: the corners, the first straight above the centre, then clockwise
  std::vector<std::pair<double, double>> points;
};

CONTROLFIGURE CONTROLFIGUREOF(POINT origin, DIMENSION size, int64_t shape);
