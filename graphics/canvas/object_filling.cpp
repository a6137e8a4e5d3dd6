#include "graphics/canvas/object_filling.h"

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/shape_tools.h"
#include "platform/gdi/gdi.h"

OBJECTFILLING& OBJECTFILLING::INIT(CANVASSTATE* owner, double x, double y) {
  _OOWNER = owner;
  _FX = x;
  _FY = y;
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTFILLING& OBJECTFILLING::DRAW() {
  if (_OOWNER == nullptr) return *this;
  const CANVASSTATE& g = *_OOWNER;
  const int32_t type = g.GETDEVICETYPE();
  // A printer page and a metafile cannot be read back, so there is no area to find on them.
  if (type == 1 || type == 3) return *this;
  const gdi::HDC fillDC = SELECTDRAWDC(type == 0 ? 2 : 1);
  if (fillDC == nullptr) return *this;
  const int32_t x = g.DEVICEX(_FX), y = g.DEVICEY(_FY);
  const FILLRULE rule = FILLRULEOF(g, true, false);
  {
    const gdi::HBRUSH brush = CREATEFILLBRUSH(g, rule.style);
    const gdi::HBRUSH oldBrush = brush != nullptr ? gdi::SelectObject(fillDC, brush) : nullptr;
    gdi::COLORREF oldColour = 0;
    int oldMode;
    if (rule.opaque) {
      oldColour = gdi::SetBkColor(fillDC, g._NFILLCOLOR);
      oldMode = gdi::SetBkMode(fillDC, gdi::OPAQUE);
    } else {
      oldMode = gdi::SetBkMode(fillDC, gdi::TRANSPARENT);
    }
    const int oldRop = gdi::SetROP2(fillDC, g._NRASTERMODE);
    // a brush the platform refuses (an unknown hatch style) fills nothing
    const gdi::COLORREF seed = gdi::GetPixel(fillDC, x, y);
    if (brush != nullptr && seed != gdi::CLR_INVALID)
      gdi::ExtFloodFill(fillDC, x, y, seed, gdi::FLOODFILLSURFACE);
    gdi::SetROP2(fillDC, oldRop);
    gdi::SetBkMode(fillDC, oldMode);
    if (rule.opaque) gdi::SetBkColor(fillDC, oldColour);
    if (oldBrush != nullptr) gdi::SelectObject(fillDC, oldBrush);
    if (brush != nullptr) gdi::DeleteObject(brush);
  }
  // The filled drawing area onto the surface: on a window from the backing bitmap; elsewhere the
  // fill already happened on the surface itself.
  const gdi::HDC surfaceDC = SELECTDRAWDC(1);
  if (surfaceDC != nullptr && surfaceDC != fillDC)
    gdi::BitBlt(surfaceDC, g._OORIGIN.X, g._OORIGIN.Y, g._ODIM.WIDTH, g._ODIM.HEIGHT, fillDC,
                g._OORIGIN.X, g._OORIGIN.Y, gdi::SRCCOPY);
  return *this;
}
