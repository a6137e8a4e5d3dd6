#pragma once
// Base of every object a surface draws (DRAWOBJECT of the GUI class library). A surface's DRAW
// makes its device context the object's HANDLE while the object's own DRAW runs.
#include "platform/gdi/types.h"
#include "platform/gui/point.h"
#include "platform/sys/usual.h"

class DRAWOBJECT : public OBJECT {
 public:
  const char* CLASSNAME() const override { return "DRAWOBJECT"; }
  DRAWOBJECT& INIT(POINT origin) {
    _origin = origin;
    return *this;
  }
  virtual DRAWOBJECT& DRAW() = 0;
  virtual DRAWOBJECT& DESTROY() { return *this; }
  POINT ORIGIN() const { return _origin; }
  // The device context of the surface that is drawing the object; null outside a draw.
  gdi::HDC HANDLE() const { return _handle; }

  // Sets HANDLE for the length of a surface's DRAW.
  class DRAWING {
   public:
    DRAWING(DRAWOBJECT& o, gdi::HDC dc) : o_(o), old_(o._handle) { o._handle = dc; }
    ~DRAWING() { o_._handle = old_; }
    DRAWING(const DRAWING&) = delete;
    DRAWING& operator=(const DRAWING&) = delete;

   private:
    DRAWOBJECT& o_;
    gdi::HDC old_;
  };

 private:
  POINT _origin;
  gdi::HDC _handle = nullptr;
};
