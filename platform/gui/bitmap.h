#pragma once
// The GUI class library's bitmap object: it holds a bitmap handle and deletes it with itself
// (DESTROY or the destructor), once.
#include "platform/gdi/types.h"
#include "platform/gui/resource_id.h"
#include "platform/sys/usual.h"

class BITMAP : public OBJECT {
 public:
  BITMAP() = default;
  explicit BITMAP(gdi::HBITMAP handle) : _handle(handle) {}
  // A named bitmap of the program (names compare without regard to case); no bitmap when there is
  // none of that name.
  explicit BITMAP(const RESOURCEID& id);
  ~BITMAP() override { DESTROY(); }
  BITMAP(const BITMAP&) = delete;
  BITMAP& operator=(const BITMAP&) = delete;
  const char* CLASSNAME() const override { return "BITMAP"; }

  gdi::HBITMAP HANDLE() const { return _handle; }
  // Makes the object hold another bitmap (the one it held is deleted).
  void SETHANDLE(gdi::HBITMAP handle);
  void DESTROY();

 private:
  gdi::HBITMAP _handle = nullptr;
};
