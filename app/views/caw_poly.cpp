// The validity map: every cell whose centre the file transforms validly, filled in the blue of
// its sub-grid; nested sub-grids in one piece while no cell was invalid.
#include <cmath>

#include "app/views/caw_views.h"
#include "graphics/canvas/graphics.h"
#include "platform/gui/color.h"

namespace {
uint32_t polyLastNotify = 0;
std::string polyLastCoord;
uint8_t polyBlink = 0;
}  // namespace

const VIEWKIND CAWPOLY::KIND = {"POLY", "tsm_Scopes", "MENUE1_3_3", "Poly", "a_ntv2scopes",
                                true,   7,            &polyLastNotify, &polyLastCoord, &polyBlink};

CAWPOLY::CAWPOLY(OBJECT* oOwner) : CAWVIEW(oOwner, KIND) {FINISHINIT(); }

void CAWPOLY::PAINTMAP(GRAPHICS& g) {
  int c = 0;
  WALKCELLS(
      g,
      [&](std::size_t, const GRIDROW& r) {
        c += 20;
        COLOR fill(0, 255 - c, 255);
        g.SETFILLCOLOR(static_cast<OBJECT*>(&fill));
        // cells of at most 4 pixels show no border
        const bool lSmall = HASCELLS(r) && (_oFrame.fScaleX <= 4.0 / r.fDLon || _oFrame.fScaleY <= 4.0 / r.fDLat);
        COLOR border(0, 235 - c, 255);
        g.SETLINECOLOR(static_cast<OBJECT*>(lSmall ? &fill : &border));
        if (c >= 130) c = 0;
      },
      [&](const GRIDROW& r, double lon, double lat, double, double) {
        g.PAINTRECTANGLE(lon, lat, r.fDLon, r.fDLat, 1, 10);
      },
      [&](const GRIDROW& r) { g.PAINTRECTANGLEALIGNED(r.fWest, r.fSouth, r.fEast, r.fNorth, 1); });
}
