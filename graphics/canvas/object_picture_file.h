#pragma once
// OBJECTPICTUREFILE: what the drawing objects that save a canvas area as a picture file share
// (OBJECTGIFFILE, OBJECTBMPFILE, OBJECTIMGFILE): the area in world values, the file name and the
// anchor kind, and the copy of that area out of the canvas's drawing context.
#include <cstdint>
#include <string>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

class OBJECTPICTUREFILE : public OBJECTAREA {
 public:
  std::string _CFILENAME;
  // Whether DRAW wrote the whole file.
  bool _LSAVED = false;

  // x to height in world values (a width or height of 0 means the whole canvas); anchor: an
  // anchor code, NIL for none.
  OBJECTPICTUREFILE& INIT(CANVASSTATE* canvas, double x, double y, double width, double height,
                          const std::string& file, const USUAL& anchor);

 protected:
  // The area in the source context's logical pixels: (x, y) its lower-left pixel.
  struct AREA {
    gdi::HDC source = nullptr;
    int32_t x = 0, y = 0, width = 0, height = 0;
  };
  // The canvas's drawing context (the backing bitmap of a window, the surface's context
  // otherwise) and the area on it, cut to the canvas. False when there is nothing to read: no
  // context, or a metafile, which keeps drawing commands instead of pixels.
  bool SOURCEAREA(AREA& area) const;

  // A memory context holding a new bitmap with a copy of the area. Memory contexts count y
  // downward from the top, the canvas's contexts upward from the bottom: upright keeps the
  // picture as it shows on the canvas, otherwise it is turned upside down.
  struct COPY {
    gdi::HDC dc = nullptr;
    gdi::HBITMAP bitmap = nullptr;
    gdi::HBITMAP old = nullptr;
    gdi::HGDIOBJ oldPalette = nullptr;
    ~COPY();  // restores the context and deletes the context and the bitmap
  };
  static bool COPYAREA(const AREA& area, bool upright, COPY& copy);
};
