#pragma once
// The GUI class library's brush: a solid colour or a hatch in a colour. Its platform handle is
// made on first use and deleted with the brush; a copy makes its own handle.
#include "platform/gdi/types.h"
#include "platform/gui/color.h"

class BRUSH : public OBJECT {
 public:
  BRUSH() = default;
  explicit BRUSH(const COLOR& c) : COLORVALUE(c) {}
  BRUSH(const COLOR& c, int hatch) : COLORVALUE(c), HATCH(hatch) {}
  BRUSH(const BRUSH& o) : OBJECT(), COLORVALUE(o.COLORVALUE), HATCH(o.HATCH), STOCK(o.STOCK) {}
  // A brush of the platform's stock objects (5: the hollow brush, which paints nothing).
  static BRUSH STOCKBRUSH(int index) {
    BRUSH b;
    b.STOCK = index;
    return b;
  }
  BRUSH& operator=(const BRUSH& o);
  ~BRUSH() override { DESTROY(); }
  const char* CLASSNAME() const override { return "BRUSH"; }

  COLOR COLORVALUE;
  int HATCH = -1;  // -1 solid, otherwise a hatch style 0-5
  int STOCK = -1;  // a stock brush's index, -1 for a brush of its own

  gdi::HBRUSH HANDLE() const;
  void DESTROY();

 private:
  mutable gdi::HBRUSH _handle = nullptr;
};
