#pragma once
// OBJECTSHAPE: the base of every drawing object. A painting call of the canvas creates one
// object with its arguments, hands it to the surface's DRAW and destroys it; the object's DRAW
// draws in pass 1 on the surface's device context and, on a screen window, in pass 2 on the
// canvas's backing bitmap, with pens and brushes made anew in each pass. While the canvas holds
// its drawing (GRAPHICS::BEGINHELDDRAWING), a shape that tells the box it touches is drawn once,
// into the backing bitmap, and the window shows the box later.
#include <cstdint>
#include <vector>

#include "platform/gdi/types.h"
#include "platform/gui/draw_object.h"
#include "platform/sys/usual.h"

class CANVASSTATE;

class OBJECTSHAPE : public DRAWOBJECT {
 public:
  const char* CLASSNAME() const override { return "OBJECTSHAPE"; }
  CANVASSTATE* _OOWNER = nullptr;
  // Drawn into the backing bitmap alone just now (a held drawing).
  bool _LHELD = false;

  OBJECTSHAPE& DESTROY() override;
  // The device context of a pass: pass 1 the surface's (its HANDLE on windows and printers,
  // _PBITMAPDC on a memory bitmap, _PMETAFILEDC on a metafile), pass 2 the backing bitmap of a
  // screen window; null for everything else. A held shape has one pass, into the backing bitmap.
  gdi::HDC SELECTDRAWDC(int pass) const;
  // Draws a held shape (with _LHELD set) into the backing bitmap alone and gives the canvas the
  // boxes of exactly the pixels it drew (CANVASSTATE::HOLDBOX); false, drawing nothing, where the
  // shape cannot tell them with the canvas as it is.
  virtual bool DRAWHELD() { return false; }
  // A pattern brush from 64 cells 0x00RRGGBB, cell 1 the lower-left pixel of the 8 x 8 tile.
  // The caller selects it and deletes it after use.
  static gdi::HBRUSH CREATEBMPBRUSH(const std::vector<uint32_t>& cells);
  OBJECTSHAPE& INIT();
};

// A rectangle in device pixels: the lower-left corner and the size.
struct DEVICEBOX {
  int32_t x = 0, y = 0, w = 0, h = 0;
};

// The drawing objects placed by a world rectangle and an anchor code (erased and saved areas,
// gradient rectangles).
class OBJECTAREA : public OBJECTSHAPE {
 public:
  double _FX = 0, _FY = 0, _FWIDTH = 0, _FHEIGHT = 0;
  uint16_t _WANCHOR = 0;  // an anchor code; 0 none

 protected:
  void STOREAREA(CANVASSTATE* owner, double x, double y, double width, double height,
                 const USUAL& anchor);
  // The rectangle in device pixels: the point converted as a point, the size as extents, then
  // the point moved by the anchor code to the rectangle's lower-left corner.
  DEVICEBOX DEVICEAREA() const;
};

// Steps 2 and 3 of every painting call: the surface draws the object, then the object is
// destroyed. Without a surface (a destroyed canvas) the object is only destroyed. While the canvas
// is HOLDING, a shape that can be held draws itself into the backing bitmap without the surface.
void DRAWONSURFACE(CANVASSTATE& canvas, OBJECTSHAPE& object);
