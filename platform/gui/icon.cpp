/*
 * Loads icons and mouse pointers from stock numbers or program resources, and gives their handles
 * back to the platform in DESTROY.
 */
#include "platform/gui/icon.h"

#include "platform/user/input.h"

void* PROGRAMMODULE() {
  static char module = 0;
  return &module;
}

namespace {

// A numbered id is passed as an integer resource through MAKEINTRESOURCEA, a named one as its
// text.
const char* nameArg(const RESOURCEID& id) {
  return id.ISNUMBER() ? user::MAKEINTRESOURCEA(uintptr_t(id.ID())) : id.NAME().c_str();
}

}  // namespace

ICON::ICON(int number) {
  uintptr_t stock = user::IDI_APPLICATION;
  // Numbers 2 to 5 pick a stock icon; 1 and any other number keep the application icon.
  switch (number) {
    case 2: stock = user::IDI_ERROR; break;
    case 3: stock = user::IDI_QUESTION; break;
    case 4: stock = user::IDI_INFORMATION; break;
    case 5: stock = user::IDI_WARNING; break;
    default: break;
  }
  _handle = user::LoadStockIcon(stock);
}

ICON::ICON(const RESOURCEID& id, int width, int height) {
  // A numbered id is looked up with no module, a named one in the module the id carries.
  void* module = id.ISNUMBER() ? nullptr : id.MODULE();
  _handle = user::LoadIconSized(module, nameArg(id), width, height);
}

ICON* ICON::FROMHANDLE(user::HICON handle) {
  // The new object owns the handle: its DESTROY, which the destructor also runs, destroys it.
  auto* i = new ICON();
  i->_handle = handle;
  return i;
}

void ICON::DESTROY() {
  if (_handle != nullptr) user::DestroyIcon(_handle);
  // The handle is nulled afterwards, so the destructor's call after an explicit DESTROY does
  // nothing.
  _handle = nullptr;
}

POINTER::POINTER() : _handle(user::LoadStockCursor(user::IDC_ARROW)) {}

POINTER::POINTER(const RESOURCEID& id) {
  void* module = id.ISNUMBER() ? nullptr : id.MODULE();
  _handle = user::LoadCursorA(module, nameArg(id));
}

void POINTER::DESTROY() {
  if (_handle != nullptr) user::DestroyCursor(_handle);
  _handle = nullptr;
}
