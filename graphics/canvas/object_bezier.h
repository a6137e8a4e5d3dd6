#pragma once
// OBJECTBEZIER: a chain of cubic Bezier segments through a list of world points (PAINTBEZIER):
// point 1 starts the chain and every further three points are one segment (two control points and
// the end point, which starts the next segment), so a whole chain has 3k + 1 points; fewer than
// four points draw nothing and points beyond the last whole segment are left out. With the smooth
// flag the first control point of every later segment is made the mirror image of the previous
// segment's second control point about their joint, and a chain that ends where it starts is
// smoothed at its start the same way. Drawn with the plain pen; with fill flag 1 filled by the
// fill rule, an open chain closed by a straight line back to its start. Elements that are not
// lists starting with two numbers are passed over.
#include <cstdint>
#include <vector>

#include "graphics/canvas/object_shape.h"
#include "platform/gdi/types.h"
#include "platform/sys/usual.h"

class OBJECTBEZIER : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTBEZIER"; }
  ARRAY _APOINTS;
  uint16_t _WFILL = 0;
  bool _LSMOOTH = false;

  OBJECTBEZIER& INIT(CANVASSTATE* owner, const ARRAY& points, USUAL smooth = NIL, USUAL fill = NIL);
  OBJECTBEZIER& DRAW() override;
  OBJECTBEZIER& DESTROY() override;

  // The device points the passes draw through: 3k + 1 of them, smoothed when asked; empty when
  // there are fewer than four.
  std::vector<gdi::POINT> DEVICEPOINTS() const;
};
