/*
 * Holds at most one bitmap handle, deleting the held one before taking another one and in DESTROY.
 */
#include "platform/gui/bitmap.h"

#include "platform/gdi/object.h"
#include "platform/user/resource.h"

// A numeric resource id loads nothing and leaves the handle null.
BITMAP::BITMAP(const RESOURCEID& id)
    : _handle(id.ISNUMBER() ? nullptr : user::LoadBitmapA(id.MODULE(), id.NAME().c_str())) {}

void BITMAP::SETHANDLE(gdi::HBITMAP handle) {
  if (handle == _handle) return;
  DESTROY();
  _handle = handle;
}

void BITMAP::DESTROY() {
  if (_handle != nullptr) gdi::DeleteObject(reinterpret_cast<gdi::HGDIOBJ>(_handle));
  _handle = nullptr;
}
