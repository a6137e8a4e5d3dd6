#pragma once
// GMEMORY: an off-screen drawing surface, a bitmap in a memory device context with one canvas
// over the whole bitmap (device type 2). The bitmap starts as a picture file, a copy of a bitmap
// object, or a blank bitmap of a given size (source 2), and can be stretched to a requested size.
// Its context counts logical y upward from the bitmap's bottom row, like every surface of the
// canvas.
//
// A subclass draws its picture in PAINT through _OGRAPHICS; it calls INIT from its own
// constructor body (or passes FALSE as the repaint flag and calls PAINTNEW later), so the PAINT
// that INIT runs is the subclass's.
#include <memory>
#include <string>

#include "graphics/canvas/graphics.h"
#include "graphics/canvas/surface.h"
#include "platform/gdi/types.h"
#include "platform/gui/bitmap.h"

class GMEMORY : public SURFACE {
 public:
  GMEMORY() = default;
  explicit GMEMORY(USUAL source, USUAL width = NIL, USUAL height = NIL, USUAL repaint = NIL) {
    INIT(source, width, height, repaint);
  }
  ~GMEMORY() override { DESTROY(); }
  GMEMORY(const GMEMORY&) = delete;
  GMEMORY& operator=(const GMEMORY&) = delete;
  const char* CLASSNAME() const override { return "GMEMORY"; }

  // ---- fields (beside _OGRAPHICS and _NDEVICETYP of every surface)
  int32_t _NBMPWIDTH = 0;
  int32_t _NBMPHEIGHT = 0;
  gdi::HBITMAP _PBITMAP = nullptr;
  gdi::HBITMAP _PBITMAPOLD = nullptr;
  gdi::HBITMAP _PHANDLECOPY = nullptr;
  gdi::HBITMAP _POBJECTCOPY = nullptr;
  std::shared_ptr<BITMAP> _OBITMAPCOPY;  // handed out; lives as long as someone holds it
  gdi::HDC _PBITMAPDC = nullptr;

  virtual GMEMORY& PAINT() { return *this; }
  GMEMORY& DESTROY();
  void DRAW(DRAWOBJECT& object) override;
  // A drawing object, or a list whose drawing objects are drawn in order; other values are
  // passed over.
  void DRAW(const USUAL& objects);
  GMEMORY& AXIT() { return DESTROY(); }
  // A bitmap object holding a copy of the picture, made once; null without a bitmap.
  std::shared_ptr<BITMAP> GETMEMORYOBJECT();
  // A bitmap handle of a copy of the picture, made once and owned by the surface.
  gdi::HBITMAP GETMEMORYHANDLE();
  gdi::HDC GETMEMORYDC() const { return _PBITMAPDC; }
  // Writes the picture to the file (the name as given) as a BMP file; TRUE only when the whole
  // file was written, FALSE also without a bitmap.
  bool GETMEMORYFILE(const std::string& file);
  BOUNDINGBOX CANVASAREA() const override;
  gdi::HDC BITMAPDC() const override { return _PBITMAPDC; }
  // source: a picture file name, an object holding a bitmap (BITMAP), or 2 for a blank bitmap;
  // width and height in pixels (0 or absent: the source's own size; 500 for a blank one);
  // repaint (absent: TRUE) ends INIT with PAINTNEW.
  GMEMORY& INIT(USUAL source, USUAL width = NIL, USUAL height = NIL, USUAL repaint = NIL);
  GMEMORY& PAINTNEW();

 private:
  gdi::HBITMAP copyPicture();
};
