// The canvas methods that save the canvas as picture files and draw pictures on it.
#include "graphics/canvas/graphics.h"
#include "graphics/canvas/object_bmp_file.h"
#include "graphics/canvas/object_direct_bmp.h"
#include "graphics/canvas/object_enh_meta.h"
#include "graphics/canvas/object_gif_file.h"
#include "graphics/canvas/object_img_file.h"
#include "graphics/canvas/object_source_bmp.h"

namespace {

// Saves through a file object of class T; a printer page has no pixels to read back.
template <class T>
GRAPHICS& saveArea(GRAPHICS& g, double x, double y, double w, double h, const std::string& file,
                   const USUAL& anchor) {
  // The flag is cleared first, so it reads false after a printer page as well as after a save the
  // object does not complete.
  g._LFILESAVED = false;
  if (g.GETDEVICETYPE() == 1) return g;
  T o;
  o.INIT(&g, x, y, w, h, file, anchor);
  DRAWONSURFACE(g, o);
  // The result is the object's own _LSAVED, read after the surface has drawn it.
  g._LFILESAVED = o._LSAVED;
  return g;
}

}  // namespace

GRAPHICS& GRAPHICS::SETGIFCANVASTOFILE(const std::string& file) {
  // The whole-canvas form passes a rectangle of 0, 0, 0, 0 and anchor 0 down the same area path
  // that SETGIFAREATOFILE uses.
  return saveArea<OBJECTGIFFILE>(*this, 0, 0, 0, 0, file, 0);
}

GRAPHICS& GRAPHICS::SETGIFAREATOFILE(double x, double y, double width, double height,
                                     const std::string& file, USUAL anchor) {
  return saveArea<OBJECTGIFFILE>(*this, x, y, width, height, file, anchor);
}

GRAPHICS& GRAPHICS::SETBMPCANVASTOFILE(const std::string& file) {
  return saveArea<OBJECTBMPFILE>(*this, 0, 0, 0, 0, file, 0);
}

GRAPHICS& GRAPHICS::SETBMPAREATOFILE(double x, double y, double width, double height,
                                     const std::string& file, USUAL anchor) {
  return saveArea<OBJECTBMPFILE>(*this, x, y, width, height, file, anchor);
}

GRAPHICS& GRAPHICS::SETIMGCANVASTOFILE(const std::string& file) {
  return saveArea<OBJECTIMGFILE>(*this, 0, 0, 0, 0, file, 0);
}

GRAPHICS& GRAPHICS::SETIMGAREATOFILE(double x, double y, double width, double height,
                                     const std::string& file, USUAL anchor) {
  return saveArea<OBJECTIMGFILE>(*this, x, y, width, height, file, anchor);
}

namespace {

// Every bitmap painting method goes through here. The kind slot carries either a fixed code (101
// to 103 for the whole-canvas forms) or the caller's anchor, in the same argument position.
GRAPHICS& paintSource(GRAPHICS& g, double x, double y, double w, double h, USUAL source,
                      USUAL kind, USUAL transparent, USUAL colour, USUAL orientation) {
  OBJECTSOURCEBMP o;
  o.INIT(&g, x, y, w, h, source, kind, transparent, colour, orientation);
  DRAWONSURFACE(g, o);
  return g;
}

}  // namespace

GRAPHICS& GRAPHICS::PAINTBMPCANVAS(USUAL source, USUAL transparent, USUAL colour,
                                   USUAL orientation) {
  // Code 103 takes the anchor's place, with a rectangle of 0, 0, 0, 0. PAINTBMPREPEAT and
  // PAINTBMPRESTORE differ from this call only in codes 102 and 101.
  return paintSource(*this, 0, 0, 0, 0, source, 103, transparent, colour, orientation);
}

GRAPHICS& GRAPHICS::PAINTBMPREPEAT(USUAL source, USUAL transparent, USUAL colour,
                                   USUAL orientation) {
  return paintSource(*this, 0, 0, 0, 0, source, 102, transparent, colour, orientation);
}

GRAPHICS& GRAPHICS::PAINTBMPRESTORE(USUAL source, USUAL transparent, USUAL colour,
                                    USUAL orientation) {
  return paintSource(*this, 0, 0, 0, 0, source, 101, transparent, colour, orientation);
}

GRAPHICS& GRAPHICS::PAINTBMPORIGINAL(double x, double y, USUAL source, USUAL anchor,
                                     USUAL transparent, USUAL colour, USUAL orientation) {
  // Width and height are 0 here. The caller's anchor goes into the kind slot, so an anchor of 101
  // to 103 reaches the object exactly like the whole-canvas calls.
  return paintSource(*this, x, y, 0, 0, source, anchor, transparent, colour, orientation);
}

GRAPHICS& GRAPHICS::PAINTBMPSTRETCHED(double x, double y, double width, double height,
                                      USUAL source, USUAL anchor, USUAL transparent, USUAL colour,
                                      USUAL orientation) {
  return paintSource(*this, x, y, width, height, source, anchor, transparent, colour, orientation);
}

GRAPHICS& GRAPHICS::PAINTBMPDIRECT(USUAL x, USUAL y, USUAL width, USUAL height,
                                   const std::string& file, USUAL anchor) {
  // This object takes the coordinates as USUAL values, not as doubles, and is drawn without
  // paintSource.
  OBJECTDIRECTBMP o;
  o.INIT(this, x, y, width, height, file, anchor);
  DRAWONSURFACE(*this, o);
  return *this;
}

GRAPHICS& GRAPHICS::PAINTENHMETAAREA(USUAL x, USUAL y, USUAL width, USUAL height,
                                     const std::string& file, USUAL anchor) {
  OBJECTENHMETA o;
  o.INIT(this, x, y, width, height, file, anchor);
  DRAWONSURFACE(*this, o);
  return *this;
}

GRAPHICS& GRAPHICS::PAINTENHMETACANVAS(const std::string& file) {
  // The rectangle is 0, 0, 0, 0 and no anchor argument is passed here.
  return PAINTENHMETAAREA(0, 0, 0, 0, file);
}
