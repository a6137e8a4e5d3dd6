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
  BRUSH(const BRUSH& o) : OBJECT(), COLORVALUE(o.COLORVALUE), HATCH(o.HATCH) {}
  BRUSH& operator=(const BRUSH& o);
  ~BRUSH() override { DESTROY(); }
  const char* CLASSNAME() const override { return "BRUSH"; }

  COLOR COLORVALUE;
  int HATCH = -1;  // -1 solid, otherwise a hatch style 0-5

  gdi::HBRUSH HANDLE() const;
  void DESTROY();

 private:
  mutable gdi::HBRUSH _handle = nullptr;
};
