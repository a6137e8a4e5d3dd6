#pragma once
// OBJECTSOURCEBMP: draws a picture (a picture file, a bitmap of the program's resources, or a
// bitmap object of the caller) on the canvas: at its own size, stretched, tiled over the canvas
// or restored at the canvas origin; turned, mirrored or with inverted colours; optionally with one
// colour transparent. The busy pointer shows while it draws.
#include <cstdint>
#include <vector>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

class OBJECTSOURCEBMP : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTSOURCEBMP"; }
  double _FX = 0.0;
  double _FY = 0.0;
  double _FWIDTH = 0.0;
  double _FHEIGHT = 0.0;
  USUAL _USOURCE;
  uint16_t _WKIND = 0;        // 101 restore, 102 tile, 103 stretch over the canvas; else placed
  bool _LTRANSPARENT = false;
  uint32_t _NTRANSCOLOR = 9999;  // 9999: the colour of the picture's top-left pixel
  uint16_t _WORIENTATION = 0;

  OBJECTSOURCEBMP& INIT(CANVASSTATE* canvas, double x, double y, double width, double height,
                        USUAL source, USUAL kind = NIL, USUAL transparent = NIL,
                        USUAL colour = NIL, USUAL orientation = NIL);
  OBJECTSOURCEBMP& DRAW() override;

  // A picture as rows of pixels 0x00RRGGBB, top to bottom.
  struct IMAGE {
    int32_t w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t at(int32_t x, int32_t y) const { return px[std::size_t(y) * std::size_t(w) + x]; }
  };
  // The picture turned or mirrored by an orientation (0 to 5, plus 10 for inverted colours).
  static IMAGE ORIENT(const IMAGE& image, uint16_t orientation);
};
