#pragma once
// OBJECTPOLYGON: a closed polygon through a list of world points {x, y} (PAINTPOLYGON), outlined
// with the plain pen and, with fill flag 1, filled by the fill rule, alternate fill (the
// platform's default). The outline is always closed: when the last point differs from the first,
// the first is repeated at the end. The fill code 160 fills a polygon solid in the fill colour on
// a transparent background. Elements that are not lists starting with two numbers are passed over.
#include <cstdint>
#include <vector>

#include "graphics/canvas/object_shape.h"
#include "platform/gdi/types.h"
#include "platform/sys/usual.h"

class OBJECTPOLYGON : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTPOLYGON"; }
  ARRAY _APOINTS;
  uint16_t _WFILL = 0;

  OBJECTPOLYGON& INIT(CANVASSTATE* owner, const ARRAY& points, USUAL fill = NIL);
  OBJECTPOLYGON& DRAW() override;
  OBJECTPOLYGON& DESTROY() override;

  // The device points the passes draw through, closed; empty when there is nothing to draw.
  std::vector<gdi::POINT> DEVICEPOINTS() const;
};
