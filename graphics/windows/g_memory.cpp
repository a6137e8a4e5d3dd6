/*
 * Builds a surface whose canvas draws into a bitmap held in a memory context of its own. INIT
 * takes the picture from a file, from the program's resources or from a BITMAP object, or makes a
 * blank one for source 2. Borrowed pictures are copied so they are never changed, the picture is
 * stretched to any requested size, and the context is wrapped as a canvas of device type 2. The
 * picture can then be saved to a file or handed out as a bitmap handle or a shared BITMAP; each
 * copy is made once and kept until DESTROY.
 */
#include "graphics/windows/g_memory.h"

#include <algorithm>
#include <filesystem>

#include "graphics/canvas/image_funct.h"
#include "graphics/windows/off_screen.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/y_up.h"

namespace {

// Example: 300 gives 300; 0, -5 or a non-number give 0, which keeps the picture's own size; values
// above INT32_MAX are clipped to it.
int32_t bitmapSizeArgument(const USUAL& v) {
  if (!v.isNumeric()) return 0;
  const int64_t n = v.asLong();
  // a negative size has no meaning for a bitmap; it counts as absent
  return n > 0 ? int32_t(std::min<int64_t>(n, INT32_MAX)) : 0;
}

bool fileExists(const std::string& name) {
  std::error_code ec;
  return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

}  // namespace

GMEMORY& GMEMORY::INIT(USUAL source, USUAL width, USUAL height, USUAL repaint) {
  int32_t w = bitmapSizeArgument(width), h = bitmapSizeArgument(height);
  const bool paint = repaint.isLogic() ? repaint.asLogic() : true;
  _PBITMAP = nullptr;
  _PHANDLECOPY = nullptr;
  _POBJECTCOPY = nullptr;
  _OBITMAPCOPY.reset();
  _NBMPWIDTH = 0;
  _NBMPHEIGHT = 0;
  bool owned = true;
  gdi::HDC screen = gdi::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  // a bitmap of the program's resources, held while the surface copies it
  std::unique_ptr<BITMAP> resource;

  // A string naming an existing file is loaded from disk; any other string, or an array, is looked
  // up among the resources.
  if (source.isString() && fileExists(source.asString())) {
    _PBITMAP = LOADIMAGEFILE(source.asString(), _NBMPWIDTH, _NBMPHEIGHT, screen);
  } else if (source.isString() || source.isArray()) {
    resource = LOADIMAGERESOURCE(source);
    if (resource != nullptr) {
      _PBITMAP = resource->HANDLE();
      owned = false;
    }
  } else if (const BITMAP* b = source.objectAs<BITMAP>()) {
    _PBITMAP = b->HANDLE();
    owned = false;
  } else if (source.isNumeric() && source.asFloat() == 2.0) {
    _NBMPWIDTH = w > 0 ? w : 500;
    _NBMPHEIGHT = h > 0 ? h : 500;
    w = _NBMPWIDTH;
    h = _NBMPHEIGHT;
    _PBITMAP = gdi::CreateCompatibleBitmap(screen, _NBMPWIDTH, _NBMPHEIGHT);
  }

  if (_PBITMAP != nullptr) {
    // Only the file loader and source 2 fill in the size; resource and BITMAP sources read it from
    // the bitmap.
    if (_NBMPWIDTH == 0) {
      gdi::BITMAP bm;
      gdi::GetObjectA(_PBITMAP, sizeof bm, &bm);
      _NBMPWIDTH = bm.bmWidth;
      _NBMPHEIGHT = bm.bmHeight;
    }
    if (w == 0) w = _NBMPWIDTH;
    if (h == 0) h = _NBMPHEIGHT;
    _PBITMAPDC = gdi::CreateCompatibleDC(screen);
    _PBITMAPOLD = gdi::SelectObject(_PBITMAPDC, _PBITMAP);
    if (_PBITMAPOLD == nullptr) {
      // the caller's bitmap is selected elsewhere and cannot be read here
      gdi::DeleteDC(_PBITMAPDC);
      _PBITMAPDC = nullptr;
      if (owned) gdi::DeleteObject(_PBITMAP);
      _PBITMAP = nullptr;
    }
  }
  // After the copy, the context holds a bitmap of its own, so the stretch below and DESTROY may
  // delete whatever it selects.
  if (_PBITMAPDC != nullptr && !owned) {
    // a private copy: the caller's bitmap is never drawn on or deleted
    gdi::HDC copy = gdi::CreateCompatibleDC(screen);
    gdi::HBITMAP bmp = gdi::CreateCompatibleBitmap(screen, _NBMPWIDTH, _NBMPHEIGHT);
    gdi::HBITMAP old = gdi::SelectObject(copy, bmp);
    gdi::BitBlt(copy, 0, 0, _NBMPWIDTH, _NBMPHEIGHT, _PBITMAPDC, 0, 0, gdi::SRCCOPY);
    gdi::SelectObject(_PBITMAPDC, _PBITMAPOLD);
    gdi::DeleteDC(_PBITMAPDC);
    _PBITMAPDC = copy;
    _PBITMAPOLD = old;
  }
  // Example: a 200 x 100 picture with width 400 and no height becomes 400 x 100. COLORONCOLOR
  // drops or repeats whole rows and columns rather than blending them.
  if (_PBITMAPDC != nullptr && (_NBMPWIDTH != w || _NBMPHEIGHT != h)) {
    gdi::HDC dc = gdi::CreateCompatibleDC(_PBITMAPDC);
    gdi::HBITMAP bmp = gdi::CreateCompatibleBitmap(_PBITMAPDC, w, h);
    if (bmp != nullptr) {
      gdi::HBITMAP old = gdi::SelectObject(dc, bmp);
      const int mode = gdi::SetStretchBltMode(dc, gdi::COLORONCOLOR);
      gdi::StretchBlt(dc, 0, 0, w, h, _PBITMAPDC, 0, 0, _NBMPWIDTH, _NBMPHEIGHT, gdi::SRCCOPY);
      gdi::SetStretchBltMode(dc, mode);
      _NBMPWIDTH = w;
      _NBMPHEIGHT = h;
      // The bitmap taken out of the previous context is owned here by this point, because it came
      // from the loader, the blank bitmap or the private copy.
      gdi::HBITMAP taken = gdi::SelectObject(_PBITMAPDC, _PBITMAPOLD);
      gdi::DeleteObject(taken);
      gdi::DeleteDC(_PBITMAPDC);
      _PBITMAPDC = dc;
      _PBITMAPOLD = old;
    } else {
      gdi::DeleteDC(dc);  // too large to stretch to: the picture keeps its own size
    }
  }
  if (_PBITMAPDC != nullptr) {
    MAKEGRAPHICS(2, _PBITMAPDC, _NBMPWIDTH, _NBMPHEIGHT);
    if (paint) PAINTNEW();
  }
  gdi::DeleteDC(screen);
  return *this;
}

GMEMORY& GMEMORY::PAINTNEW() {
  if (PREPAREPAINT(_OGRAPHICS)) PAINT();
  return *this;
}

void GMEMORY::DRAW(DRAWOBJECT& object) { object.DRAW(); }

void GMEMORY::DRAW(const USUAL& objects) { DRAWEACH(objects); }

BOUNDINGBOX GMEMORY::CANVASAREA() const {
  return BOUNDINGBOX(POINT(0, 0), DIMENSION(_NBMPWIDTH, _NBMPHEIGHT));
}

gdi::HBITMAP GMEMORY::copyPicture() {
  gdi::HDC dc = gdi::CreateCompatibleDC(_PBITMAPDC);
  gdi::HBITMAP bmp = gdi::CreateCompatibleBitmap(_PBITMAPDC, _NBMPWIDTH, _NBMPHEIGHT);
  if (bmp != nullptr) {
    gdi::HBITMAP old = gdi::SelectObject(dc, bmp);
    gdi::SetYUpMapping(dc, _NBMPWIDTH, _NBMPHEIGHT);
    // With the bottom-up mapping a block given at logical y covers the rows y to y + h - 1: the
    // whole picture is the block at y = 0.
    gdi::BitBlt(dc, 0, 0, _NBMPWIDTH, _NBMPHEIGHT, _PBITMAPDC, 0, 0, gdi::SRCCOPY);
    gdi::SelectObject(dc, old);
  }
  gdi::DeleteDC(dc);
  return bmp;
}

bool GMEMORY::GETMEMORYFILE(const std::string& file) {
  // Without a picture or a canvas, nothing is saved and the result is FALSE.
  if (_PBITMAPDC == nullptr || _OGRAPHICS == nullptr) return false;
  return _OGRAPHICS->SETBMPCANVASTOFILE(file)._LFILESAVED;
}

gdi::HBITMAP GMEMORY::GETMEMORYHANDLE() {
  // The first call makes the copy, and the same handle is returned until DESTROY deletes it;
  // drawing done after the copy does not reach it.
  if (_PBITMAPDC != nullptr && _PHANDLECOPY == nullptr) _PHANDLECOPY = copyPicture();
  return _PHANDLECOPY;
}

std::shared_ptr<BITMAP> GMEMORY::GETMEMORYOBJECT() {
  // A null copy leaves the result empty, and the next call tries again.
  if (_PBITMAPDC != nullptr && !_OBITMAPCOPY) {
    _POBJECTCOPY = copyPicture();
    if (_POBJECTCOPY != nullptr) _OBITMAPCOPY = std::make_shared<BITMAP>(_POBJECTCOPY);
  }
  return _OBITMAPCOPY;
}

GMEMORY& GMEMORY::DESTROY() {
  FREEGRAPHICS();
  if (_PBITMAPDC != nullptr) {
    // Selecting the original object back returns the picture's bitmap, which is owned here in
    // every case and can be deleted.
    _PBITMAP = gdi::SelectObject(_PBITMAPDC, _PBITMAPOLD);
    gdi::DeleteDC(_PBITMAPDC);
    gdi::DeleteObject(_PBITMAP);
    _PBITMAP = nullptr;
    _PBITMAPDC = nullptr;
  }
  if (_PHANDLECOPY != nullptr) {
    gdi::DeleteObject(_PHANDLECOPY);
    _PHANDLECOPY = nullptr;
  }
  // the bitmap object handed out stays with whoever holds it
  _OBITMAPCOPY.reset();
  _POBJECTCOPY = nullptr;
  return *this;
}
