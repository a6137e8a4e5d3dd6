/*
 * Builds the platform pen lazily from the current style, width and colour; assignment and DESTROY
 * drop it, so the next HANDLE call rebuilds it.
 */
#include "platform/gui/pen.h"

#include "platform/gdi/object.h"
#include "platform/gdi/pen.h"

PEN& PEN::operator=(const PEN& o) {
  if (this != &o) {
    DESTROY();
    COLORVALUE = o.COLORVALUE;
    WIDTH = o.WIDTH;
    STYLE = o.STYLE;
  }
  return *this;
}

gdi::HPEN PEN::HANDLE() const {
  if (_handle == nullptr) _handle = gdi::CreatePen(STYLE, WIDTH, COLORVALUE.COLORREF());
  return _handle;
}

void PEN::DESTROY() {
  if (_handle != nullptr) gdi::DeleteObject(_handle);
  _handle = nullptr;
}
