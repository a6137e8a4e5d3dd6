// The shift map: a legend strip over the control bar, every valid cell coloured by its shift
// magnitude on a blue-cyan-green-red ramp, and a 12 x 12 lattice of shift vectors.
#include <cmath>
#include <cstdio>

#include "app/shell/globals.h"
#include "app/views/caw_views.h"
#include "graphics/canvas/graphics.h"
#include "platform/gui/color.h"
#include "terrix/terrix.h"

namespace {
// Per-kind state shared by every shift-map window through KIND's pointers.
uint32_t shiftLastNotify = 0;
std::string shiftLastCoord;
uint8_t shiftBlink = 0;

// Splits a 0xRRGGBB value into a COLOR.
COLOR colourOf(uint32_t rgb) { return COLOR(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)); }
}  // namespace

const VIEWKIND CAWSHIFT::KIND = {"SHIFT", "tsm_Shifts", "MENUE1_3_4", "Shift", "a_ntv2shifts",
                                 true,    7,            &shiftLastNotify, &shiftLastCoord, &shiftBlink};

CAWSHIFT::CAWSHIFT(OBJECT* oOwner) : CAWVIEW(oOwner, KIND) {FINISHINIT(); }

// Colour of legend strip k (1..300), in three hundreds: up to 99 green rises over full blue,
// 100..199 blue falls under full green, and 200..299 red rises as green falls. k=50 gives v=124,
// so 0x007CFF, and k=150 gives 0x00FF80. Below 1 the colour is pure blue, and from 300 up pure
// red.
uint32_t CAWSHIFT::LEGENDCOLOR(int k) {
  if (k < 1) return 0x0000FF;
  if (k >= 300) return 0xFF0000;
  const int third = k < 100 ? 0 : k < 200 ? 1 : 2;
  const int start = third == 0 ? 1 : third * 100;
  const int v = static_cast<int>((k - start) / 100.0 * 255.0);
  if (third == 0) return uint32_t(v) << 8 | 0xFF;
  if (third == 1) return 0x00FF00 | uint32_t(255 - v);
  return uint32_t(v) << 16 | uint32_t(255 - v) << 8;
}

// The value at strip k, on a straight line from fMin at k=1 to fMax at k=300, with two decimals
// and the padding dropped; with -15 and 15, k=150 gives -0.05.
std::string CAWSHIFT::LEGENDLABEL(int k, double fMin, double fMax) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%8.2f", fMin + (fMax - fMin) * (k - 1) / 299.0);
  std::string t = buf;
  t.erase(0, t.find_first_not_of(' '));
  return t;
}

// Draws the legend over the control bar and returns its height in pixels, which PAINT keeps clear
// below the map: the bar plus 4, plus 5% of the device height. Without a list it draws nothing and
// returns 0. The range comes from the file, or is ±15 when the file cannot be read, and PAINTMAP
// uses it.
int32_t CAWSHIFT::PAINTBAND(GRAPHICS& g, bool lList) {
  if (!lList) return 0;
  const int32_t nButtons = _oFrame.nBar + 4;
  const int32_t nLegend = static_cast<int32_t>(g.GETDEVICEHEIGHT() * 0.05);
  double fMin = 0, fMax = 0;
  if (getntvminmaxshift(_CFILE.c_str(), 0, 0, &fMin, &fMax) != 0) {
    _FMIN = fMin, _FMAX = fMax;
  } else {
    _FMIN = -15.0, _FMAX = 15.0;
  }
  // A 300-unit world across the width less a 1.5% margin on each side, one unit per strip; PAINT
  // sets its own world system after this.
  const double xu = g.GETDEVICEWIDTH() / 300.0 * (1 - 2 * 0.015);
  const double yu = g.GETDEVICEHEIGHT() / 300.0;
  g.SETWORLDSYSTEM(xu, yu);
  g.SETWORLDORIGIN(300 * 0.015 * xu, 0);
  const double yBase = static_cast<int32_t>(g.GETWORLDCOORDY(nButtons));
  const double hL = static_cast<int32_t>(g.GETWORLDCOORDY(nLegend));
  g.SETSTRINGFONT(32, 2.5, 6, 0, 1, 0.0, 4);
  g.SETSTRINGCOLOR(16);
  for (int k = 1; k <= 300; ++k) {
    COLOR c = colourOf(LEGENDCOLOR(k));
    g.SETFILLCOLOR(static_cast<OBJECT*>(&c));
    g.SETLINECOLOR(static_cast<OBJECT*>(&c));
    g.PAINTRECTANGLE(k - 1, yBase, 1, 0.4 * hL, 1, 0);
  }
  for (int k = 1; k <= 300; ++k) {
    // Ticks and labels come only at strips 1, 30, 60 ... 300, and the first and last labels take
    // their own alignment codes.
    if (k != 1 && k % 30 != 0) continue;
    const double xT = k == 1 ? 0 : k == 300 ? 300 : static_cast<int>(k - 0.5);
    g.SETLINECOLOR(0);
    g.PAINTLINE(xT, yBase, xT, yBase + 0.6 * hL);
    g.PAINTSTRING(k - 0.5, yBase + 0.6 * hL, LEGENDLABEL(k, _FMIN, _FMAX), k == 1 ? 0 : k == 300 ? 6 : 7);
  }
  return nButtons + nLegend;
}

void CAWSHIFT::PAINTMAP(GRAPHICS& g) {
  // d is a third of the shift range, so RAMPCOLOR's three thirds run from _FMIN to _FMAX.
  const double d = (_FMAX - _FMIN) / 3;
  WALKCELLS(
      g,
      [](std::size_t, const GRIDROW&) {},
      [&](const GRIDROW& r, double lon, double lat, double lonOut, double latOut) {
        // the cell centre's shift in arc seconds
        const double dx = (lon - lonOut) * 3600, dy = (lat - latOut) * 3600;
        COLOR c = colourOf(RAMPCOLOR(std::sqrt(dx * dx + dy * dy), _FMIN, d));
        g.SETFILLCOLOR(static_cast<OBJECT*>(&c));
        g.SETLINECOLOR(static_cast<OBJECT*>(&c));
        g.PAINTRECTANGLE(lon, lat, r.fDLon, r.fDLat, 1, 10);
      },
      [](const GRIDROW&) {});
  // a Stop ends the map before the vector lattice
  if (GLABBRUCH) return;
  g.SETLINECOLOR(0);
  g.SETMARKERSURFACE(5);
  g.SETMARKERSIZE(6);
  const MAPFRAME& f = _oFrame;
  const double stepX = (f.fEast - f.fWest) / 12, stepY = (f.fNorth - f.fSouth) / 12;
  // without a positive largest shift there is no scale: markers only
  const bool lVectors = std::isfinite(_FMAX) && _FMAX > 0;
  for (int a = 1; a <= 12; ++a) {
    for (int b = 1; b <= 12; ++b) {
      const double lon = f.fWest + (a - 0.5) * stepX, lat = f.fSouth + (b - 0.5) * stepY;
      double lonOut = 0, latOut = 0;
      if (coordtrans4(lon, lat, 6, 208, &lonOut, &latOut, 6, 209, 0) == 0) continue;
      g.PAINTMARKER(lon, lat);
      if (!lVectors) continue;
      // A vector points along input minus output and is scaled so that a shift of _FMAX arc
      // seconds spans one lattice step: with stepX 1° and _FMAX 1″, a 0.5″ east-west shift draws
      // 0.5°.
      const double vx = (lon - lonOut) * stepX / (_FMAX / 3600), vy = (lat - latOut) * stepY / (_FMAX / 3600);
      g.PAINTLINE(lon, lat, lon + vx, lat + vy);
    }
  }
}
