// The grid map: every sub-grid a rectangle outlined in dark red and hatched, thirteen hatch
// colours in turn and the hatch direction alternating.
#include "app/views/caw_views.h"
#include "graphics/canvas/graphics.h"
#include "platform/gui/color.h"
#include "platform/gui/late_bind.h"

namespace {
// State of this view kind, kept at file scope and reached through KIND's pointers, so every
// grid-map window shares it: the last notification id, the last coordinate text and the blink
// phase.
uint32_t gitterLastNotify = 0;
std::string gitterLastCoord;
uint8_t gitterBlink = 0;

const bool kMethods = DEFINEMETHODS<CAWVIEW>({{"SPRACHE", &CAWVIEW::SPRACHE},
                                              {"TOOLTIPNEU", &CAWVIEW::TOOLTIPNEU},
                                              {"FARBENNEU", &CAWVIEW::FARBENNEU},
                                              {"BUTBEENDEN", &CAWVIEW::BUTBEENDEN},
                                              {"BUTHILFE", &CAWVIEW::BUTHILFE}});
}  // namespace

const VIEWKIND CAWGITTER::KIND = {"GITTER", "tsm_Grids", "MENUE1_3_2", "Gitter", "a_ntv2gitter",
                                  false,    6,           &gitterLastNotify, &gitterLastCoord, &gitterBlink};

CAWGITTER::CAWGITTER(OBJECT* oOwner) : CAWVIEW(oOwner, KIND) { (void)kMethods;  FINISHINIT(); }

// Row 0 of the list is the whole extent and is skipped. The pale-red shade steps before each
// sub-grid: w is 60 for the first and rises by 10 to 180, and the next is 60 again, thirteen
// shades in turn. Odd rows get hatch 131 and even rows 130.
void CAWGITTER::PAINTMAP(GRAPHICS& g) {
  g.SETLINECOLOR(4);
  int w = 50;
  for (std::size_t k = 1; k < _AGRIDLIST.size(); ++k) {
    w += 10;
    COLOR c(255, 255 - w, 255 - w);
    g.SETFILLHATCHCOLOR(static_cast<OBJECT*>(&c));
    g.SETFILLHATCH(k % 2 == 1 ? 131 : 130);
    if (w >= 180) w = 50;
    const GRIDROW& r = _AGRIDLIST[k];
    g.PAINTRECTANGLEALIGNED(r.fWest, r.fSouth, r.fEast, r.fNorth, 1);
  }
}
