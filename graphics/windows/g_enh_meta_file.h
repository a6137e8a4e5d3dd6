#pragma once
// GENHMETAFILE: a drawing surface that records into an enhanced metafile on disk (device type 3):
// one canvas whose drawing becomes a scalable picture file, complete when the surface is
// destroyed. Its size is given in millimetres (the screen's pixels per millimetre give the
// canvas's pixels) or is 500 x 500 pixels with a frame taken from what is drawn. Its context
// counts logical y upward from the bottom edge, like every surface of the canvas.
//
// A subclass draws its picture in PAINT through _OGRAPHICS; it calls INIT from its own
// constructor body (or passes FALSE as the repaint flag and calls PAINTNEW later).
#include <string>

#include "graphics/canvas/graphics.h"
#include "graphics/canvas/surface.h"
#include "platform/gdi/types.h"

class GENHMETAFILE : public SURFACE {
 public:
  GENHMETAFILE() = default;
  explicit GENHMETAFILE(USUAL file, USUAL width = NIL, USUAL height = NIL,
                        USUAL description = NIL, USUAL repaint = NIL) {
    INIT(file, width, height, description, repaint);
  }
  ~GENHMETAFILE() override { DESTROY(); }
  GENHMETAFILE(const GENHMETAFILE&) = delete;
  GENHMETAFILE& operator=(const GENHMETAFILE&) = delete;
  const char* CLASSNAME() const override { return "GENHMETAFILE"; }

  // ---- fields (beside _OGRAPHICS and _NDEVICETYP of every surface)
  int32_t _NMETAWIDTH = 0;
  int32_t _NMETAHEIGHT = 0;
  gdi::HBITMAP _PREFBMP = nullptr;
  gdi::HDC _PREFDC = nullptr;
  gdi::HBITMAP _PREFBMPOLD = nullptr;
  gdi::HDC _PMETAFILEDC = nullptr;

  virtual GENHMETAFILE& PAINT() { return *this; }
  GENHMETAFILE& AXIT() { return DESTROY(); }
  // Closes the metafile (which completes the file) and releases everything.
  GENHMETAFILE& DESTROY();
  void DRAW(DRAWOBJECT& object) override;
  // A drawing object, or a list whose drawing objects are drawn in order.
  void DRAW(const USUAL& objects);
  BOUNDINGBOX CANVASAREA() const override;
  gdi::HDC METAFILEDC() const override { return _PMETAFILEDC; }
  // file: the metafile's name (absent: "lumavex.emf" in the working folder); width and height in
  // millimetres (either absent or not above 0: 500 x 500 pixels, no frame); description:
  // "application;title" or a title (absent: "Enhanced Meta File"); repaint (absent: TRUE) ends
  // INIT with PAINTNEW.
  GENHMETAFILE& INIT(USUAL file = NIL, USUAL width = NIL, USUAL height = NIL,
                     USUAL description = NIL, USUAL repaint = NIL);
  GENHMETAFILE& PAINTNEW();

  // The description a metafile gets: the application part, a character 0, the title, and two
  // characters 0.
  static std::string DESCRIPTIONOF(const std::string& description);
};
