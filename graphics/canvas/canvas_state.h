#pragma once
// CANVASSTATE: the drawing state of a canvas, the part of GRAPHICS that the drawing objects read
// when they draw: the colours, pen, fill, font and marker values, the drawing area, the world
// transform, the clip rectangle and the handles of the backing bitmap. The drawing objects include
// this header only, so the painting, chart, fractal and shapefile sections of GRAPHICS
// (graphics/canvas/graphics.h) can grow without rebuilding every object.
//
// The setters that change the state are GRAPHICS's (graphics_state.cpp); here are the fields and
// the conversions every object applies: world to device, anchor points, colour arguments.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/types.h"
#include "platform/gui/point.h"
#include "platform/sys/usual.h"

class GRAPHICS;
class SHAPEREGISTRY;
class SURFACE;

// A box of device pixels drawn into a window's backing bitmap and not yet shown on the window:
// columns x0 to x1 and rows y0 to y1 (y upward), both ends included.
struct HELDBOX {
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class CANVASSTATE : public OBJECT {
 public:
  // ---- fields, in declaration order
  uint32_t _NSHADOWDIR = 0;
  uint32_t _NSHADOWCOLOR = 0;
  int32_t _NFONTPIXHEIGHT = 0;
  int32_t _NREFRESHWIDTH = 0;
  int32_t _NREFRESHHEIGHT = 0;
  double _FSHADOWSIZE = 0.0;
  double _FFONTWIDTH = 0.0;
  double _FFONTHEIGHT = 0.0;
  gdi::HBITMAP _PSAVEBMPOLD = nullptr;
  gdi::HBITMAP _PSAVEBMP = nullptr;
  USUAL _UFONTFACE;
  bool _LSIZEFROMDEVICE = false;
  SHAPEREGISTRY* _OSHAPEHANDLE = nullptr;
  SURFACE* _ODEVICE = nullptr;
  POINT _OORIGIN;
  DIMENSION _ODIM;
  uint32_t _NBACKGRCOLOR = 0;
  uint32_t _NTEXTCOLOR = 0;
  uint32_t _NLINECOLOR = 0;
  uint32_t _NFILLCOLOR = 0;
  uint32_t _NFILLHATCHCOL = 0;
  uint32_t _NGRADIENTCOLOR = 0;
  uint32_t _NPOSX = 0;
  uint32_t _NPOSY = 0;
  uint32_t _NFONTDESIGN = 0;
  uint32_t _NFONTQUALITY = 0;
  uint32_t _NFONTRESPOND = 0;
  uint32_t _NPIXPROINCHX = 0;
  uint32_t _NPIXPROINCHY = 0;
  // The last clip rectangle in device pixels. Signed: a rectangle that starts left of or below
  // the surface is recorded as it is, so restoring it restores the same clip.
  int32_t _NCLIPX = 0;
  int32_t _NCLIPY = 0;
  int32_t _NCLIPWIDTH = 0;
  int32_t _NCLIPHEIGHT = 0;
  // Whether a clip rectangle has been set since the canvas was made (or lifted again), so that a
  // clip put back after a temporary one is put back only when there was one.
  bool _LCLIPSET = false;
  int32_t _NORIGINX = 0;
  int32_t _NORIGINY = 0;
  int32_t _NOFFSETX = 0;
  int32_t _NOFFSETY = 0;
  int32_t _NFILLPATTERN = 0;
  int32_t _NLINEWIDTH = 0;
  int32_t _NLINEPATTERN = 0;
  int32_t _NLINECAP = 0;
  int32_t _NRASTERMODE = 0;
  int32_t _NSCROLLOFFSX = 0;
  int32_t _NSCROLLOFFSY = 0;
  int32_t _NMARKERSURF = 0;
  int32_t _NMARKERLINEWIDTH = 0;
  int32_t _NWIDTH = 0;
  int32_t _NHEIGHT = 0;
  int32_t _NMAXWIDTH = 0;
  int32_t _NMAXHEIGHT = 0;
  int32_t _NTOPSPACE = 0;
  double _FFACTORX = 0.0;
  double _FFACTORY = 0.0;
  double _FFONTANGLE = 0.0;
  double _FMARKERSIZE = 0.0;
  bool _LBLACKWHITE = false;
  gdi::HDC _PREFRESHMEMDC = nullptr;
  gdi::HBITMAP _PREFRESHBMP = nullptr;
  gdi::HBITMAP _PREFRESHBMPOLD = nullptr;
  gdi::HDC _PSAVEMEMDC = nullptr;
  gdi::HFONT _PFONT = nullptr;
  std::vector<uint32_t> _AFILLPATTERN = std::vector<uint32_t>(64, 0u);  // 0x00RRGGBB, bottom row first
  float _R4TOP = 0, _R4BOTTOM = 0, _R4LEFT = 0, _R4RIGHT = 0;
  float _R4TOPV = 0, _R4BOTTOMV = 0, _R4LEFTV = 0, _R4RIGHTV = 0;
  // TRUE until DESTROY. A drawing that lets the application run meanwhile (an interactive
  // fractal) keeps a copy, which outlives the canvas, and ends when it turns FALSE.
  std::shared_ptr<bool> _PALIVE = std::make_shared<bool>(true);
  // Drawing held in the backing bitmap (GRAPHICS::BEGINHELDDRAWING): how many holds are open, and
  // the boxes drawn since the window last showed them.
  int32_t _NHOLDS = 0;
  std::vector<HELDBOX> _AHELDBOXES;

  // ---- held drawing (graphics.cpp)
  // Whether the shapes that can be held (OBJECTSHAPE::DRAWHELD) go into the backing bitmap alone
  // just now: a hold is open on a window's canvas that follows the window's size, has a backing
  // bitmap and is not scrolled.
  bool HOLDING() const;
  // Adds the box a shape drew while HOLDING (device pixels, y upward, both ends included, in any
  // order), cut to the backing bitmap. A box that joins the last one exactly becomes part of it;
  // when many boxes are waiting, the window shows them at once.
  void HOLDBOX(int64_t xa, int64_t ya, int64_t xb, int64_t yb);

  // ---- world to device (graphics_world.cpp)
  // The transform every drawing object applies: a world point to a device pixel, a world extent
  // to pixels (no offset).
  int32_t DEVICEX(double x) const;
  int32_t DEVICEY(double y) const;
  int32_t EXTENTX(double w) const;
  int32_t EXTENTY(double h) const;
  int32_t GETDEVICEWIDTH() const { return _NMAXWIDTH; }
  int32_t GETDEVICEHEIGHT() const { return _NMAXHEIGHT; }
  // The surface's device type (_NDEVICETYP): 0 window, 1 printer, 2 memory bitmap, 3 metafile.
  int32_t GETDEVICETYPE() const;

  // ---- anchor points (graphics_anchor.cpp)
  // Moves the point from where the anchor code puts it on an item of the given size to the
  // item's lower-left corner.
  void GETORIGINPOINT(double& x, double& y, double width, double height, int64_t anchor) const;
  void GETORIGINPOINT(int32_t& x, int32_t& y, double width, double height, int64_t anchor) const;
  // The same for an item turned by the text angle.
  void GETORIGINPOINTANGLE(double& x, double& y, double width, double height,
                           int64_t anchor) const;
  void GETORIGINPOINTANGLE(int32_t& x, int32_t& y, double width, double height,
                           int64_t anchor) const;
  // The text angle as the drawing area's proportions show it, in degrees [0, 360).
  double EFFECTIVETEXTANGLE() const;

  // ---- colour arguments (graphics_state.cpp)
  // A colour argument as a colour value: a number through the colour table, a COLOR object
  // directly; false when the argument is neither.
  bool COLORARGUMENT(const USUAL& colour, uint32_t& value) const;

  // The whole canvas, for the objects that paint through it (the gradient and spot backgrounds
  // erase the area first).
  GRAPHICS& CANVAS();
  const GRAPHICS& CANVAS() const;
};
