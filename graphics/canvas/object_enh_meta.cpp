/*
 * Plays the metafile file into the object's area, or into the whole canvas when the width or
 * height is 0, on each context SELECTDRAWDC yields for passes 1 and 2. The file is opened once for
 * both passes and deleted after them. Each pass maps the play frame of w x h onto the area pixel
 * for pixel, and then puts the context's mapping back.
 */
#include "graphics/canvas/object_enh_meta.h"

#include "graphics/canvas/canvas_state.h"
#include "platform/gdi/gdi.h"

OBJECTENHMETA& OBJECTENHMETA::DRAW() {
  CANVASSTATE& g = *_OOWNER;
  DEVICEBOX b{g._NOFFSETX, g._NOFFSETY, g._ODIM.WIDTH, g._ODIM.HEIGHT};
  if (_FWIDTH != 0.0 && _FHEIGHT != 0.0) b = DEVICEAREA();
  const auto [x, y, w, h] = b;
  // An area with no pixels on either axis draws nothing and never opens the file.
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
    // The row turns the area's y into a top-down row: with a canvas height of 100, an area at y 20
    // of height 30 starts at row 100 - 20 - 30 = 50.
    gdi::SetViewportOrgEx(dc, x, H - y - h, &viewportOrg);
    gdi::SetViewportExtEx(dc, w, h, &viewportExt);
    gdi::PlayEnhMetaFile(dc, metafile, &frame);
    // All four mappings go back to their saved values, so later objects drawn on this context keep
    // their coordinates.
    gdi::SetWindowOrgEx(dc, windowOrg.x, windowOrg.y, nullptr);
    gdi::SetWindowExtEx(dc, windowExt.cx, windowExt.cy, nullptr);
    gdi::SetViewportOrgEx(dc, viewportOrg.x, viewportOrg.y, nullptr);
    gdi::SetViewportExtEx(dc, viewportExt.cx, viewportExt.cy, nullptr);
  }
  gdi::DeleteEnhMetaFile(metafile);
  return *this;
}
