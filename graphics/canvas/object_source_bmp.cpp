#include "graphics/canvas/object_source_bmp.h"

#include <filesystem>

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/image_funct.h"
#include "platform/gdi/gdi.h"
#include "platform/gui/bitmap.h"
#include "platform/user/input.h"

namespace {

// The pixels of a bitmap, or an empty image when it cannot be read.
OBJECTSOURCEBMP::IMAGE readImage(gdi::HBITMAP bitmap) {
  OBJECTSOURCEBMP::IMAGE img;
  gdi::BITMAP bm;
  if (gdi::GetObjectA(bitmap, sizeof bm, &bm) != sizeof bm || bm.bmWidth <= 0 || bm.bmHeight <= 0)
    return img;
  gdi::HDC screen = gdi::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  gdi::BITMAPINFO info;
  info.bmiHeader.biWidth = bm.bmWidth;
  info.bmiHeader.biHeight = -bm.bmHeight;  // rows top to bottom
  info.bmiHeader.biBitCount = 32;
  img.px.assign(std::size_t(bm.bmWidth) * bm.bmHeight, 0);
  if (gdi::GetDIBits(screen, bitmap, 0, gdi::UINT(bm.bmHeight), img.px.data(), &info,
                     gdi::DIB_RGB_COLORS) == bm.bmHeight) {
    img.w = bm.bmWidth;
    img.h = bm.bmHeight;
  } else {
    img.px.clear();
  }
  gdi::DeleteDC(screen);
  for (uint32_t& p : img.px) p &= 0xFFFFFF;
  return img;
}

// A memory context holding a new bitmap with the image's pixels.
class IMAGEDC {
 public:
  IMAGEDC(gdi::HDC like, const OBJECTSOURCEBMP::IMAGE& img) {
    dc_ = gdi::CreateCompatibleDC(like);
    bmp_ = gdi::CreateCompatibleBitmap(like, img.w, img.h);
    if (dc_ == nullptr || bmp_ == nullptr) return;
    old_ = gdi::SelectObject(dc_, bmp_);
    gdi::BITMAPINFO info;
    info.bmiHeader.biWidth = img.w;
    info.bmiHeader.biHeight = -img.h;
    info.bmiHeader.biBitCount = 32;
    ok_ = old_ != nullptr && gdi::SetDIBits(dc_, bmp_, 0, gdi::UINT(img.h), img.px.data(), &info,
                                            gdi::DIB_RGB_COLORS) == img.h;
  }
  ~IMAGEDC() {
    if (old_ != nullptr) gdi::SelectObject(dc_, old_);
    if (dc_ != nullptr) gdi::DeleteDC(dc_);
    if (bmp_ != nullptr) gdi::DeleteObject(bmp_);
  }
  IMAGEDC(const IMAGEDC&) = delete;
  IMAGEDC& operator=(const IMAGEDC&) = delete;
  bool ok() const { return ok_; }
  gdi::HDC dc() const { return dc_; }

 private:
  gdi::HDC dc_ = nullptr;
  gdi::HBITMAP bmp_ = nullptr, old_ = nullptr;
  bool ok_ = false;
};

// The busy pointer from its making to its end, and the pointer shown before it afterwards.
class WAITPOINTER {
 public:
  WAITPOINTER() : before_(user::GetCursor()) { user::SetCursor(user::LoadStockCursor(user::IDC_WAIT)); }
  ~WAITPOINTER() { user::SetCursor(before_); }
  WAITPOINTER(const WAITPOINTER&) = delete;
  WAITPOINTER& operator=(const WAITPOINTER&) = delete;

 private:
  user::HCURSOR before_;
};

}  // namespace

OBJECTSOURCEBMP& OBJECTSOURCEBMP::INIT(CANVASSTATE* canvas, double x, double y, double width,
                                       double height, USUAL source, USUAL kind, USUAL transparent,
                                       USUAL colour, USUAL orientation) {
  _OOWNER = canvas;
  _FX = x;
  _FY = y;
  _FWIDTH = width;
  _FHEIGHT = height;
  _USOURCE = source;
  _WKIND = uint16_t(kind.asLong());
  _LTRANSPARENT = transparent.asLogic();
  _NTRANSCOLOR = colour.isNumeric() ? uint32_t(colour.asLong()) : 9999u;
  _WORIENTATION = uint16_t(orientation.asLong());
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTSOURCEBMP::IMAGE OBJECTSOURCEBMP::ORIENT(const IMAGE& in, uint16_t orientation) {
  const uint32_t invert = orientation >= 10 ? 0xFFFFFFu : 0u;
  const int turn = orientation % 10;
  const int32_t w = in.w, h = in.h;
  IMAGE out;
  const bool across = turn == 1 || turn == 3;
  out.w = across ? h : w;
  out.h = across ? w : h;
  out.px.assign(in.px.size(), 0);
  for (int32_t j = 0; j < h; ++j)
    for (int32_t i = 0; i < w; ++i) {
      int32_t x = i, y = j;
      switch (turn) {
        case 1: x = h - 1 - j; y = i; break;
        case 2: x = w - 1 - i; y = h - 1 - j; break;
        case 3: x = j; y = w - 1 - i; break;
        case 4: y = h - 1 - j; break;
        case 5: x = w - 1 - i; break;
        default: break;
      }
      out.px[std::size_t(y) * out.w + x] = in.at(i, j) ^ invert;
    }
  return out;
}

OBJECTSOURCEBMP& OBJECTSOURCEBMP::DRAW() {
  CANVASSTATE& g = *_OOWNER;
  // a large picture takes a while: the busy pointer shows until it is drawn, or found missing
  const WAITPOINTER busy;
  const gdi::HDC dc = SELECTDRAWDC(1);
  if (dc == nullptr) return *this;

  // The picture: a file through the loaders, a bitmap of the program's resources named by a
  // string that names no file or by a list {name, module}, or the bitmap of the caller's object,
  // which is only read.
  IMAGE img;
  std::error_code ec;
  if (_USOURCE.isString() && !_USOURCE.asString().empty() &&
      std::filesystem::is_regular_file(_USOURCE.asString(), ec)) {
    int32_t w = 0, h = 0;
    gdi::HBITMAP b = LOADIMAGEFILE(_USOURCE.asString(), w, h, dc);
    if (b != nullptr) img = readImage(b);
    gdi::DeleteObject(b);
  } else if (_USOURCE.isString() || _USOURCE.isArray()) {
    if (const std::unique_ptr<BITMAP> resource = LOADIMAGERESOURCE(_USOURCE)) img = readImage(resource->HANDLE());
  } else if (const BITMAP* object = _USOURCE.objectAs<BITMAP>()) {
    img = readImage(object->HANDLE());
  }
  if (img.w <= 0 || img.h <= 0) return *this;
  if (_WORIENTATION != 0) img = ORIENT(img, _WORIENTATION);

  // where and how large, by the placement kind
  int32_t x = g._NOFFSETX, y = g._NOFFSETY, tw = img.w, th = img.h;
  bool tile = false;
  if (_WKIND == 102 || _WKIND == 103) {
    tw = g._ODIM.WIDTH;
    th = g._ODIM.HEIGHT;
    tile = _WKIND == 102;
  } else if (_WKIND != 101) {
    x = g.DEVICEX(_FX);
    y = g.DEVICEY(_FY);
    if (_FWIDTH != 0.0 && _FHEIGHT != 0.0) {
      tw = g.EXTENTX(_FWIDTH);
      th = g.EXTENTY(_FHEIGHT);
    }
    if (_WKIND > 0) g.GETORIGINPOINT(x, y, tw, th, _WKIND);
  }
  if (tw <= 0 || th <= 0) return *this;
  if (tile) {
    IMAGE tiled;
    tiled.w = tw;
    tiled.h = th;
    tiled.px.resize(std::size_t(tw) * th);
    for (int32_t j = 0; j < th; ++j)
      for (int32_t i = 0; i < tw; ++i) tiled.px[std::size_t(j) * tw + i] = img.at(i % img.w, j % img.h);
    img = std::move(tiled);
  }

  const gdi::HDC passes[2] = {dc, SELECTDRAWDC(2)};
  if (!_LTRANSPARENT) {
    IMAGEDC picture(dc, img);
    if (!picture.ok()) return *this;
    for (gdi::HDC target : passes)
      if (target != nullptr)
        DRAWUPRIGHT(target, x, y, tw, th, picture.dc(), img.w, img.h, gdi::SRCCOPY);
    return *this;
  }
  // One colour transparent: a mask (white where the picture has that colour, black elsewhere)
  // keeps the background there (AND), and the picture with that colour made black adds itself
  // everywhere else (OR).
  const uint32_t key = _NTRANSCOLOR == 9999 ? img.at(0, 0) : gdi::SwapRB(_NTRANSCOLOR & 0xFFFFFF);
  IMAGE mask = img, cut = img;
  for (std::size_t i = 0; i < img.px.size(); ++i) {
    const bool clear = img.px[i] == key;
    mask.px[i] = clear ? 0xFFFFFFu : 0u;
    if (clear) cut.px[i] = 0;
  }
  IMAGEDC maskDC(dc, mask), cutDC(dc, cut);
  if (!maskDC.ok() || !cutDC.ok()) return *this;
  for (gdi::HDC target : passes) {
    if (target == nullptr) continue;
    DRAWUPRIGHT(target, x, y, tw, th, maskDC.dc(), img.w, img.h, gdi::SRCAND);
    DRAWUPRIGHT(target, x, y, tw, th, cutDC.dc(), img.w, img.h, gdi::SRCPAINT);
  }
  return *this;
}
