#pragma once
// The canvas's own drawing objects for the backing bitmap of a screen window: building it
// (OBJECTREFRESHBMPGEN), copying a box of it back to the window (OBJECTREFRESHBMP) and showing
// on the window what a held drawing drew into it (OBJECTREFRESHHELD).
#include <vector>

#include "graphics/canvas/canvas_state.h"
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

// Copies boxes of device pixels from the backing bitmap to the window through the window's clip,
// which is the clip the shapes were drawn with: the window gets exactly the pixels a drawing on it
// would have given.
class OBJECTREFRESHHELD : public OBJECTSHAPE {
 public:
  std::vector<HELDBOX> _ABOXES;
  OBJECTREFRESHHELD& INIT(CANVASSTATE* owner, std::vector<HELDBOX> boxes);
  OBJECTREFRESHHELD& DRAW() override;
};

// Reads the surface's pixels per logical inch into the canvas.
class OBJECTDEVICEVALUES : public OBJECTSHAPE {
 public:
  OBJECTDEVICEVALUES& INIT(CANVASSTATE* owner);
  OBJECTDEVICEVALUES& DRAW() override;
};
