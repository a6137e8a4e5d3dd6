#pragma once
// The canvas's own drawing objects for the backing bitmap of a screen window: building it
// (OBJECTREFRESHBMPGEN) and copying a box of it back to the window (OBJECTREFRESHBMP).
#include "graphics/canvas/object_shape.h"
#include "platform/gui/point.h"

class OBJECTREFRESHBMPGEN : public OBJECTSHAPE {
 public:
  OBJECTREFRESHBMPGEN& INIT(CANVASSTATE* owner);
  OBJECTREFRESHBMPGEN& DRAW() override;
};

class OBJECTREFRESHBMP : public OBJECTSHAPE {
 public:
  BOUNDINGBOX _OBOX;  // left edge, bottom edge, width, height in the window's canvas
  OBJECTREFRESHBMP& INIT(CANVASSTATE* owner, const BOUNDINGBOX& box);
  OBJECTREFRESHBMP& DRAW() override;
};

// Reads the surface's pixels per logical inch into the canvas.
class OBJECTDEVICEVALUES : public OBJECTSHAPE {
 public:
  OBJECTDEVICEVALUES& INIT(CANVASSTATE* owner);
  OBJECTDEVICEVALUES& DRAW() override;
};
