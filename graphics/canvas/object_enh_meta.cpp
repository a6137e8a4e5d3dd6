#include "graphics/canvas/object_enh_meta.h"

#include "graphics/canvas/graphics.h"
#include "platform/gdi/gdi.h"

OBJECTENHMETA& OBJECTENHMETA::DRAW() {
  GRAPHICS& g = *_OOWNER;
  int32_t x = g._NOFFSETX, y = g._NOFFSETY, w = g._ODIM.WIDTH, h = g._ODIM.HEIGHT;
  if (_FWIDTH != 0.0 && _FHEIGHT != 0.0) {
    x = g.DEVICEX(_FX);
    y = g.DEVICEY(_FY);
    w = g.EXTENTX(_FWIDTH);
    h = g.EXTENTY(_FHEIGHT);
    if (_NANCHOR > 0) g.GETORIGINPOINT(x, y, w, h, _NANCHOR);
  }
  if (w == 0 || h == 0) return *this;
  gdi::HENHMETAFILE metafile = gdi::GetEnhMetaFileA(_CFILENAME.c_str());
  if (metafile == nullptr) return *this;
  const gdi::RECT frame{0, 0, w, h};
  const int32_t H = g._ODIM.HEIGHT;
  for (int pass = 1; pass <= 2; ++pass) {
    const gdi::HDC dc = SELECTDRAWDC(pass);
    if (dc == nullptr) break;
    // For the play the context counts y downward from the area's top-left pixel.
    gdi::POINT windowOrg, viewportOrg;
    gdi::SIZE windowExt, viewportExt;
    gdi::SetWindowOrgEx(dc, 0, -g._NTOPSPACE, &windowOrg);
    gdi::SetWindowExtEx(dc, w, h, &windowExt);
    gdi::SetViewportOrgEx(dc, x, H - y - h, &viewportOrg);
    gdi::SetViewportExtEx(dc, w, h, &viewportExt);
    gdi::PlayEnhMetaFile(dc, metafile, &frame);
    gdi::SetWindowOrgEx(dc, windowOrg.x, windowOrg.y, nullptr);
    gdi::SetWindowExtEx(dc, windowExt.cx, windowExt.cy, nullptr);
    gdi::SetViewportOrgEx(dc, viewportOrg.x, viewportOrg.y, nullptr);
    gdi::SetViewportExtEx(dc, viewportExt.cx, viewportExt.cy, nullptr);
  }
  gdi::DeleteEnhMetaFile(metafile);
  return *this;
}
