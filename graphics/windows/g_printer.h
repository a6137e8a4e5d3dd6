#pragma once
// GPRINTER: a printed page as a drawing surface (device type 1). One canvas draws into a fixed
// rectangle of the printer's canvas area, given as percentages of that area when the surface is
// made and turned into device pixels once.
//
// The rectangle's position is its lower-left corner, counted like every canvas position: x from
// the left edge of the page, y upward from its lower edge. So the second percentage is the
// distance of the area's lower edge above the lower edge of the page.
//
// A subclass answers the printer's page events (PRINTEREXPOSE) by calling PAINTNEW once per
// page, and draws its picture in PAINT through _OGRAPHICS; PAINTNEW clips the canvas to its
// rectangle first.
#include "graphics/canvas/graphics.h"
#include "graphics/canvas/surface.h"
#include "platform/gui/printer.h"
#include "platform/gui/printing_device.h"
#include "platform/sys/usual.h"

class GPRINTER : public PRINTER, public SURFACE {
 public:
  GPRINTER() = default;
  GPRINTER(const std::string& jobName, const PRINTINGDEVICE* device, USUAL left = NIL,
           USUAL top = NIL, USUAL width = NIL, USUAL height = NIL) {
    INIT(jobName, device, left, top, width, height);
  }
  ~GPRINTER() override { DESTROY(); }
  GPRINTER(const GPRINTER&) = delete;
  GPRINTER& operator=(const GPRINTER&) = delete;
  const char* CLASSNAME() const override { return "GPRINTER"; }

  // No edge or size of the area goes beyond this many pixels (about 22 km at 300 dpi), so that
  // an edge plus a size, and the canvas's positions within the area, stay far inside 32 bits.
  static constexpr int32_t LIMIT = 1 << 28;

  // ---- fields (beside _OGRAPHICS and _NDEVICETYP of every surface); device pixels
  int32_t _NAREALEFT = 0;
  int32_t _NAREATOP = 0;  // the lower edge of the area above the lower edge of the page
  int32_t _NAREAWIDTH = 0;
  int32_t _NAREAHEIGHT = 0;

  // The drawing hook: a subclass draws its whole picture on _OGRAPHICS.
  virtual GPRINTER& PAINT() { return *this; }
  // Releases the canvas and the printer; a second call does no harm.
  GPRINTER& DESTROY();
  // Takes up the printer's device values, clips to the drawing area and calls PAINT; an area
  // 10 pixels or less wide or high paints nothing.
  GPRINTER& PAINTNEW();
  // device: null for the default device. left, top, width, height in percent of the printer's
  // canvas area (absent or not a number: -1). A negative left or top borrows the other edge's
  // distance in pixels; a negative width borrows the height (a square of it) and a negative
  // height the width; a width or height that stays 0 or less is the rest of the page beyond the
  // area's edge.
  GPRINTER& INIT(const std::string& jobName, const PRINTINGDEVICE* device, USUAL left = NIL,
                 USUAL top = NIL, USUAL width = NIL, USUAL height = NIL);

  BOUNDINGBOX CANVASAREA() const override { return PRINTER::CANVASAREA(); }
  void DRAW(DRAWOBJECT& object) override { PRINTER::DRAW(object); }
};
