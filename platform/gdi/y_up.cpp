/*
 * Sets a y-up anisotropic mapping; the window extent's negative height flips y, and the window
 * origin's topBand shifts the area below the band.
 */
#include "platform/gdi/y_up.h"

#include "platform/gdi/dc.h"

namespace gdi {

void SetYUpMapping(HDC dc, int width, int height, int topBand) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrgEx(dc, 0, topBand, nullptr);
  SetWindowExtEx(dc, width, -height, nullptr);
  SetViewportOrgEx(dc, 0, height - 1, nullptr);
  SetViewportExtEx(dc, width, height, nullptr);
}

}  // namespace gdi
