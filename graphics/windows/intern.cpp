/*
 * Collects helpers the graphics windows share: an overlap test between a control and an area, the
 * caption font, and a drawing wrapper. The wrapper keeps a window's clip region from one drawing
 * to the next by selecting the stored region into a fresh context before drawing and reading the
 * context's clip back afterwards.
 */
#include "graphics/windows/intern.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/object.h"
#include "platform/gdi/region.h"
#include "platform/user/system.h"

bool CONTROLSHARESAREA(const GUIWINDOW& control, const BOUNDINGBOX& area) {
  // BOTTOM fills the rectangle's top slot and TOP its bottom slot. IntersectRect counts a
  // rectangle whose top is not above its bottom as empty, so an area with BOTTOM >= TOP never
  // overlaps a control.
  const user::RECT a{area.LEFT(), area.BOTTOM(), area.RIGHT(), area.TOP()};
  const POINT o = control.ORIGIN();
  const DIMENSION s = control.SIZE();
  const user::RECT b{o.X, o.Y, o.X + s.WIDTH, o.Y + s.HEIGHT};
  user::RECT common;
  return user::IntersectRect(&common, &a, &b) != user::FALSE;
}

gdi::HFONT DEFAULTCAPTIONFONT() {
  if (gdi::HGDIOBJ f = gdi::GetStockObject(gdi::DEFAULT_GUI_FONT)) return static_cast<gdi::HFONT>(f);
  return static_cast<gdi::HFONT>(gdi::GetStockObject(gdi::SYSTEM_FONT));
}

OWNCLIPDRAW& OWNCLIPDRAW::DRAW() {
  const gdi::HDC dc = HANDLE();
  // The kept clip goes into the new context before anything draws, so the drawing starts with the
  // clip the last one left.
  if (dc != nullptr && clip_ != nullptr) gdi::SelectClipRgn(dc, clip_);
  {
    DRAWOBJECT::DRAWING drawing(object_, dc);
    object_.DRAW();
  }
  // the window went while the object drew: its clip went with it
  if (alive_ != nullptr && !*alive_) return *this;
  // Without a context there is no clip to read back, and the stored region is left as it was.
  if (dc == nullptr) return *this;
  if (clip_ == nullptr) clip_ = gdi::CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn returns 1 only when the context has a clip. On 0 (no clip) or an error, the region
  // is freed and set to null, so the next drawing selects none.
  if (gdi::GetClipRgn(dc, clip_) != 1) {
    gdi::DeleteObject(clip_);
    clip_ = nullptr;
  }
  return *this;
}
