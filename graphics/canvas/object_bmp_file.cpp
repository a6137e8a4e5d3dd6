/*
 * Writes the area's copied bitmap as a BMP file. It reads the pixels back as a device-independent
 * bitmap and hands the header, colour table and rows to the platform's file writer.
 */
#include "graphics/canvas/object_bmp_file.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/picture.h"

OBJECTBMPFILE& OBJECTBMPFILE::DRAW() {
  // Cleared first so that every early return reports the save as failed.
  _LSAVED = false;
  AREA area;
  COPY copy;
  if (!SOURCEAREA(area) || !COPYAREA(area, true, copy)) return *this;
  gdi::BITMAP bm;
  if (gdi::GetObjectA(copy.bitmap, sizeof bm, &bm) != sizeof bm) return *this;
  int bits = bm.bmPlanes * bm.bmBitsPixel;
  if (bits == 16 || bits == 32) bits = 24;
  // Only depths of 8 bits and less carry a colour table. For example, 8 bits gives 256 entries, so
  // info is 40 + 1024 bytes.
  const std::size_t colours = bits >= 1 && bits <= 8 ? std::size_t(1) << bits : 0;
  try {
    std::vector<uint8_t> info(40 + 4 * colours, 0);
    gdi::BITMAPINFOHEADER h;
    h.biWidth = bm.bmWidth;
    h.biHeight = bm.bmHeight;
    h.biBitCount = gdi::WORD(bits);
    std::memcpy(info.data(), &h, sizeof h);
    auto* bi = reinterpret_cast<gdi::BITMAPINFO*>(info.data());
    const int rows = bm.bmHeight;
    // The first call passes no pixel buffer; it fills in the header, whose biSizeImage then sizes
    // the buffer for the second call.
    if (gdi::GetDIBits(copy.dc, copy.bitmap, 0, gdi::UINT(rows), nullptr, bi,
                       gdi::DIB_RGB_COLORS) != rows)
      return *this;
    std::vector<uint8_t> pixels(bi->bmiHeader.biSizeImage);
    if (gdi::GetDIBits(copy.dc, copy.bitmap, 0, gdi::UINT(rows), pixels.data(), bi,
                       gdi::DIB_RGB_COLORS) != rows)
      return *this;
    _LSAVED = gdi::WriteBitmapFile(_CFILENAME, info.data(), info.size(), pixels.data(),
                                   pixels.size());
  } catch (const std::bad_alloc&) {
    _LSAVED = false;
  }
  return *this;
}
