/*
 * Loads a picture file through the picture object and copies it, upright and possibly stretched,
 * onto both drawing contexts.
 */
#include "graphics/canvas/object_direct_bmp.h"

#include <optional>

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/image_funct.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/picture.h"
#include "platform/sys/file.h"

OBJECTDIRECTBMP& OBJECTDIRECTBMP::DRAW() {
  CANVASSTATE& g = *_OOWNER;
  const gdi::HDC dc = SELECTDRAWDC(1);
  const std::optional<std::string> data = sys::ReadWholeFile(_CFILENAME);
  if (dc == nullptr || !data || data->empty()) return *this;
  int w = 0, h = 0;
  gdi::HBITMAP picture = gdi::LoadPictureData(data->data(), data->size(), &w, &h);
  if (picture == nullptr) return *this;
  gdi::HDC mem = gdi::CreateCompatibleDC(dc);
  int32_t tw = 0, th = 0;
  // If either size is 0, the picture's natural size on this context is used, not the given
  // extents.
  if (_FWIDTH == 0.0 || _FHEIGHT == 0.0) {
    PICTURESIZEON(mem, w, h, tw, th);  // the natural size on this context's resolution
  } else {
    tw = g.EXTENTX(_FWIDTH);
    th = g.EXTENTY(_FHEIGHT);
  }
  int32_t x = g.DEVICEX(_FX), y = g.DEVICEY(_FY);
  if (_WANCHOR > 0) g.GETORIGINPOINT(x, y, tw, th, _WANCHOR);
  gdi::HBITMAP old = gdi::SelectObject(mem, picture);
  if (old != nullptr) {
    // Draws on the surface and, when present, the second pass's context, from the same memory
    // context.
    for (gdi::HDC target : {dc, SELECTDRAWDC(2)})
      if (target != nullptr) DRAWUPRIGHT(target, x, y, tw, th, mem, w, h, gdi::SRCCOPY);
    // The old bitmap is restored before the picture is deleted, so the picture is no longer
    // selected when it goes.
    gdi::SelectObject(mem, old);
  }
  gdi::DeleteDC(mem);
  gdi::DeleteObject(picture);
  return *this;
}
