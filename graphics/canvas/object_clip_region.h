#pragma once
// OBJECTCLIPREGION: limits all later drawing, on the surface and on the backing bitmap, to a
// rectangle and records it in the canvas (_NCLIPX ... _NCLIPHEIGHT). It draws itself while it is
// being created (GRAPHICS:SETCLIPREGION); what lasts is the clip it leaves in the contexts.
#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

class SURFACE;

class OBJECTCLIPREGION : public OBJECTSHAPE {
 public:
  SURFACE* _ODEVICE = nullptr;
  double _FX = 0, _FY = 0, _FWIDTH = 0, _FHEIGHT = 0;
  uint32_t _NMODE = 0;    // 1 world units, anything else pixels of the surface
  uint32_t _NANCHOR = 0;  // an anchor code; 0 none

  OBJECTCLIPREGION& INIT(CANVASSTATE* owner, SURFACE* surface, double x, double y, double width,
                         double height, USUAL mode = NIL, USUAL anchor = NIL);
  OBJECTCLIPREGION& DRAW() override;
  OBJECTCLIPREGION& DESTROY() override;
};

// OBJECTCLIPRELEASE: lifts the clip of both passes again, so drawing reaches the whole surface as
// before the first SETCLIPREGION. Used where a clip is put back that was never set.
class OBJECTCLIPRELEASE : public OBJECTSHAPE {
 public:
  OBJECTCLIPRELEASE& INIT(CANVASSTATE* owner);
  OBJECTCLIPRELEASE& DRAW() override;
};
