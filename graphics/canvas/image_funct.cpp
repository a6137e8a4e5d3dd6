/*
 * Loads picture files into GDI bitmaps and saves bitmaps as picture files. LOADIMAGEFILE tries the
 * loaders taken from its IMAGELOADERS argument in turn. The picture-object loader goes first; the
 * plain bitmap loader follows for names containing .BMP in any case; a third loader is tried when
 * GWRUNTIMEVERSION is 25 or more. Each loader first sets width and height to 0 and fills them
 * through its out parameters. DRAWUPRIGHT copies a source block into a canvas context whose y axis
 * runs upward.
 */
#include "graphics/canvas/image_funct.h"

#include <algorithm>
#include <cctype>

#include "graphics/canvas/graphics.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/picture.h"
#include "platform/sys/file.h"

namespace {

// The platform's picture object measures a bitmap picture in 0.01 mm at the screen's 96 pixels
// per inch; a context of another resolution converts that size back to its own pixels.
int32_t pixelsOf(int32_t pixels, int perInch) {
  // Both divisions round to nearest for non-negative sizes. For example, 100 pixels becomes
  // (254000 + 48) / 96 = 2646 hundredths of a millimetre. That gives back 100 at 96 per inch and
  // (317520 + 1270) / 2540 = 125 at 120 per inch.
  const long long himetric = (pixels * 2540LL + 48) / 96;
  return int32_t((himetric * perInch + 1270) / 2540);
}

}  // namespace

gdi::HBITMAP LOADIMAGEOLE(const std::string& file, int32_t& width, int32_t& height, gdi::HDC dc) {
  width = 0;
  height = 0;
  // With the handle cleared, the memory context below is made from a null handle, and the size is
  // measured on it.
  if (gdi::LookupDC(dc) == nullptr) dc = nullptr;  // not a context: only the size is measured
  const std::optional<std::string> data = sys::ReadWholeFile(file);
  // A file that cannot be read, or is empty, returns null with width and height left at 0.
  if (!data || data->empty()) return nullptr;
  int w = 0, h = 0;
  gdi::HBITMAP picture = gdi::LoadPictureData(data->data(), data->size(), &w, &h);
  if (picture == nullptr) return nullptr;
  gdi::HDC mem = gdi::CreateCompatibleDC(dc);
  // The size is set before any bitmap is made. With a null context the function returns null, but
  // width and height still hold the measured size.
  PICTURESIZEON(mem, w, h, width, height);
  gdi::HBITMAP result = nullptr;
  if (dc != nullptr && width > 0 && height > 0) {
    // the picture renders itself, upright, into a bitmap of the context's kind
    result = gdi::CreateCompatibleBitmap(dc, width, height);
    gdi::HDC src = gdi::CreateCompatibleDC(dc);
    gdi::HBITMAP oldSrc = gdi::SelectObject(src, picture);
    // If the bitmap could not be created, old stays null and ok below is false.
    gdi::HBITMAP old = result ? gdi::SelectObject(mem, result) : nullptr;
    const int mode = gdi::SetStretchBltMode(mem, gdi::COLORONCOLOR);
    // The copy runs only when both selections succeeded.
    const bool ok = old != nullptr && oldSrc != nullptr &&
                    gdi::StretchBlt(mem, 0, 0, width, height, src, 0, 0, w, h, gdi::SRCCOPY);
    // The stretch mode and both selections are put back before the contexts are deleted.
    gdi::SetStretchBltMode(mem, mode);
    if (old != nullptr) gdi::SelectObject(mem, old);
    if (oldSrc != nullptr) gdi::SelectObject(src, oldSrc);
    gdi::DeleteDC(src);
    // On failure the new bitmap is deleted and null is returned, but width and height keep the
    // measured size.
    if (!ok && result != nullptr) {
      gdi::DeleteObject(result);
      result = nullptr;
    }
  }
  gdi::DeleteDC(mem);
  // The loaded picture is always deleted. The caller receives only the copied bitmap.
  gdi::DeleteObject(picture);
  return result;
}

gdi::HBITMAP LOADIMAGEAPI(const std::string& file, int32_t& width, int32_t& height) {
  width = 0;
  height = 0;
  gdi::HBITMAP b = gdi::LoadImageA(file.c_str(), gdi::IMAGE_BITMAP, 0, 0, gdi::LR_LOADFROMFILE);
  if (b != nullptr) {
    gdi::BITMAP bm;
    // Width and height come from the bitmap's own description.
    gdi::GetObjectA(b, sizeof bm, &bm);
    width = bm.bmWidth;
    height = bm.bmHeight;
  }
  return b;
}

// Loads nothing: it returns null with a size of 0, whatever the file is.
gdi::HBITMAP LOADIMAGEVO(const std::string&, int32_t& width, int32_t& height, gdi::HDC) {
  width = 0;
  height = 0;
  return nullptr;
}

gdi::HBITMAP LOADIMAGEFILE(const std::string& file, int32_t& width, int32_t& height, gdi::HDC dc,
                           const IMAGELOADERS& loaders) {
  width = 0;
  height = 0;
  // The picture-object loader is tried first for every file, whatever its extension.
  gdi::HBITMAP b = loaders.ole(file, width, height, dc);
  std::string upper = file;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  // The test finds .BMP anywhere in the upper-cased name, not only at its end.
  if (b == nullptr && upper.find(".BMP") != std::string::npos) b = loaders.api(file, width, height);
  if (b == nullptr && GWRUNTIMEVERSION >= 25) b = loaders.vo(file, width, height, dc);
  return b;
}

std::unique_ptr<BITMAP> LOADIMAGERESOURCE(const USUAL& source) {
  std::unique_ptr<BITMAP> bitmap;
  if (source.isString()) {
    // A string names a resource with no module. An array gives the id as entry 1, a string or a
    // number, and an optional pointer module as entry 2.
    bitmap = std::make_unique<BITMAP>(RESOURCEID(source.asString()));
  } else if (source.isArray()) {
    const ARRAY list = source.asArray();
    const USUAL id = list.size() >= 1 ? list[1] : USUAL();
    void* module = list.size() >= 2 && list[2].isPtr() ? list[2].asPtr() : nullptr;
    if (id.isString()) bitmap = std::make_unique<BITMAP>(RESOURCEID(id.asString(), module));
    else if (id.isNumeric()) bitmap = std::make_unique<BITMAP>(RESOURCEID(int(id.asLong()), module));
  }
  // A bitmap without a handle is dropped, so a non-null result always has a handle.
  if (bitmap != nullptr && bitmap->HANDLE() == nullptr) bitmap.reset();
  return bitmap;
}

void PICTURESIZEON(gdi::HDC dc, int32_t w, int32_t h, int32_t& width, int32_t& height) {
  width = pixelsOf(w, gdi::GetDeviceCaps(dc, gdi::LOGPIXELSX));
  height = pixelsOf(h, gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY));
}

bool SAVEIMAGEOLE(const std::string& file, gdi::HBITMAP bitmap, gdi::HPALETTE palette) {
  gdi::PICTDESC desc;
  desc.picType = gdi::PICTYPE_BITMAP;
  desc.hbitmap = bitmap;
  desc.hpal = palette;
  gdi::Picture* picture = gdi::OleCreatePictureIndirect(&desc, gdi::FALSE);
  if (picture == nullptr) return false;
  // An empty file name counts as failure. The picture object is released in every case after it
  // was created.
  const bool ok = !file.empty() && gdi::OleSavePictureFile(picture, file);
  gdi::OleReleasePicture(picture);
  return ok;
}

bool DRAWUPRIGHT(gdi::HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, gdi::HDC src,
                 int32_t w, int32_t h, gdi::DWORD rop) {
  // Any size of 0 or less returns false without drawing.
  if (width <= 0 || height <= 0 || w <= 0 || h <= 0) return false;
  // The canvas's contexts count y upward: the block from the top row y + height - 1 down to
  // the row y runs the other way than the source's, so the picture is not mirrored and its
  // rows are exactly y to y + height - 1.
  const int mode = gdi::SetStretchBltMode(dc, gdi::COLORONCOLOR);
  // For example, y = 10 and height = 5 start the block at row 14 with a height of -5. This covers
  // rows 10 to 14.
  const bool ok = gdi::StretchBlt(dc, x, y + height - 1, width, -height, src, 0, 0, w, h, rop);
  gdi::SetStretchBltMode(dc, mode);
  return ok;
}
