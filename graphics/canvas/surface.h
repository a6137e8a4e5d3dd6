#pragma once
// What a canvas needs of the surface it draws on: the graphics windows, the printer page, the
// memory bitmap and the enhanced metafile all answer this one contract.
//
// A surface sets _NDEVICETYP in its construction before it creates its canvas (0 window,
// 1 printer, 2 memory bitmap, 3 enhanced metafile), keeps the canvas in _OGRAPHICS and destroys
// it with itself. The canvas hands every drawing object to DRAW, which runs the object's own
// DRAW with the surface's device context current (the object's HANDLE for windows and printers).
#include "platform/gdi/types.h"
#include "platform/gui/brush.h"
#include "platform/gui/draw_object.h"
#include "platform/gui/point.h"
#include "platform/sys/usual.h"
#include "platform/user/types.h"

class GRAPHICS;

class SURFACE : public virtual OBJECT {
 public:
  const char* CLASSNAME() const override { return "SURFACE"; }

  int32_t _NDEVICETYP = 0;
  GRAPHICS* _OGRAPHICS = nullptr;

  // The canvas rectangle; its SIZE gives the canvas width and height in pixels (for a printer
  // the printable page).
  virtual BOUNDINGBOX CANVASAREA() const = 0;
  // Runs the object's DRAW with this surface's device context current.
  virtual void DRAW(DRAWOBJECT& object) = 0;

  // The device context drawing objects draw into on a memory bitmap (_PBITMAPDC, device type 2)
  // and on a metafile (_PMETAFILEDC, device type 3); null elsewhere.
  virtual gdi::HDC BITMAPDC() const { return nullptr; }
  virtual gdi::HDC METAFILEDC() const { return nullptr; }

  // Windows only: the height of a tool bar the surface owns itself (0 when it has none or the
  // tool bar belongs to another window), and whether the surface is a shell or scroll window,
  // which never take a tool bar off their canvas.
  virtual int32_t OWNTOOLBARHEIGHT() const { return 0; }
  virtual bool ISSHELLORSCROLLWINDOW() const { return false; }

  // The assignable BACKGROUND property (the brush the platform erases the window with).
  virtual void SETBACKGROUND(const BRUSH& brush) { (void)brush; }

  // Windows only, for saving a window as it shows on the screen: a device context on the
  // window's screen image, y counting downward from the top-left pixel (MM_TEXT), for the client
  // area (GETCLIENTDC) or for the whole window with frame and caption (GETWINDOWDC: null where
  // the window system draws the frame itself and keeps its pixels). Each context is given back
  // with RELEASEDC. OUTERSIZE is the size of the whole window, frame included.
  virtual gdi::HDC GETCLIENTDC() { return nullptr; }
  virtual gdi::HDC GETWINDOWDC() { return nullptr; }
  virtual void RELEASEDC(gdi::HDC dc) { (void)dc; }
  virtual DIMENSION OUTERSIZE() const { return CANVASAREA().SIZE(); }

  // Windows only: the handle of the window (its HANDLE); null on the other surfaces.
  virtual user::HWND WINDOWHANDLE() const { return nullptr; }

 protected:
  // The one way a surface makes and frees its canvas: the device type is set first, because the
  // canvas reads it while it is made. A window's canvas takes the window's canvas area; a surface
  // of a fixed size (memory bitmap, metafile) first maps its own device context y-up for that
  // size (a null context is left alone); a printer gives its page area.
  void MAKEGRAPHICS(int32_t deviceType);
  void MAKEGRAPHICS(int32_t deviceType, gdi::HDC dc, int32_t width, int32_t height);
  void MAKEGRAPHICS(int32_t deviceType, int32_t x, int32_t y, int32_t width, int32_t height);
  // Destroys the canvas, if there is one.
  void FREEGRAPHICS();
};
