#pragma once
// Icons and mouse pointers of the GUI class library. Each object owns its handle (loaded
// resources and stock ones are shared by the platform and never freed).
#include <string>

#include "platform/gui/resource_id.h"
#include "platform/sys/usual.h"
#include "platform/user/types.h"

class ICON : public OBJECT {
 public:
  // The library's own icons by number: 1 application, 2 error, 3 question, 4 information,
  // 5 warning (any other number: the application icon).
  explicit ICON(int number);
  // A named icon of the program (a RESOURCEID with a number: the platform's stock icon of that
  // number); width and height 0: the system icon size.
  explicit ICON(const RESOURCEID& id, int width = 0, int height = 0);
  // Takes over an icon handle.
  static ICON* FROMHANDLE(user::HICON handle);
  ~ICON() override { DESTROY(); }
  ICON(const ICON&) = delete;
  ICON& operator=(const ICON&) = delete;
  const char* CLASSNAME() const override { return "ICON"; }

  user::HICON HANDLE() const { return _handle; }
  void DESTROY();

 private:
  ICON() = default;
  user::HICON _handle = nullptr;
};

class POINTER : public OBJECT {
 public:
  POINTER();  // the arrow
  explicit POINTER(const RESOURCEID& id);
  ~POINTER() override { DESTROY(); }
  POINTER(const POINTER&) = delete;
  POINTER& operator=(const POINTER&) = delete;
  const char* CLASSNAME() const override { return "POINTER"; }

  user::HCURSOR HANDLE() const { return _handle; }
  void DESTROY();

 private:
  user::HCURSOR _handle = nullptr;
};
