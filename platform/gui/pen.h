#pragma once
// The GUI class library's pen: a line style, a width in pixels and a colour. Its platform handle
// is made on first use and deleted with the pen; a copy makes its own handle.
#include "platform/gdi/types.h"
#include "platform/gui/color.h"

class PEN : public OBJECT {
 public:
  PEN() = default;
  explicit PEN(const COLOR& c, int width = 1, int style = 0) : COLORVALUE(c), WIDTH(width), STYLE(style) {}
  PEN(const PEN& o) : OBJECT(), COLORVALUE(o.COLORVALUE), WIDTH(o.WIDTH), STYLE(o.STYLE) {}
  PEN& operator=(const PEN& o);
  ~PEN() override { DESTROY(); }
  const char* CLASSNAME() const override { return "PEN"; }

  COLOR COLORVALUE;
  int WIDTH = 1;
  int STYLE = 0;  // the platform's pen style (PS_SOLID ...)

  gdi::HPEN HANDLE() const;
  void DESTROY();

 private:
  mutable gdi::HPEN _handle = nullptr;
};
