/*
 * HANDLE builds the brush handle on first use and caches it; assignment deletes the cache so the
 * next use builds one from the new values.
 */
#include "platform/gui/brush.h"

#include "platform/gdi/brush.h"
#include "platform/gdi/object.h"

BRUSH& BRUSH::operator=(const BRUSH& o) {
  if (this != &o) {
    DESTROY();
    COLORVALUE = o.COLORVALUE;
    HATCH = o.HATCH;
    STOCK = o.STOCK;
  }
  return *this;
}

gdi::HBRUSH BRUSH::HANDLE() const {
  // Stock brushes are fetched on each call and are never cached or deleted.
  if (STOCK >= 0) return static_cast<gdi::HBRUSH>(gdi::GetStockObject(STOCK));
  if (_handle == nullptr) {
    _handle = HATCH < 0 ? gdi::CreateSolidBrush(COLORVALUE.COLORREF())
                        : gdi::CreateHatchBrush(HATCH, COLORVALUE.COLORREF());
  }
  return _handle;
}

void BRUSH::DESTROY() {
  if (_handle != nullptr) gdi::DeleteObject(_handle);
  _handle = nullptr;
}
