/*
 * Takes a window's picture, places it on a printer page and stretches it there, passing the
 * picture between steps as a packed DIB in a heap block that stands for global memory. The GLOBAL
 * functions hide a byte vector behind an opaque handle. __CREATESELFBITMAP fills such a block, and
 * __STRETCHDIBTOPRINTER reads one back through GLOBALDATA and GLOBALSIZE into the rectangle that
 * __PRINTWINDOWRECT computes.
 */
#include "platform/gui/window_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi.h"
#include "platform/gui/window.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace {
// The handle is the pointer to this block, so GLOBALFREE must receive exactly a handle that
// GLOBALALLOC or __CREATESELFBITMAP returned.
struct GLOBALBLOCK {
  std::vector<uint8_t> bytes;
};
}  // namespace

HGLOBAL GLOBALALLOC(std::size_t size, const void* data) {
  auto* block = new GLOBALBLOCK;
  block->bytes.resize(size);
  if (data != nullptr && size > 0) std::memcpy(block->bytes.data(), data, size);
  return block;
}

HGLOBAL GLOBALFREE(HGLOBAL block) {
  delete static_cast<GLOBALBLOCK*>(block);
  return nullptr;
}

const void* GLOBALDATA(HGLOBAL block) {
  return block != nullptr ? static_cast<GLOBALBLOCK*>(block)->bytes.data() : nullptr;
}

std::size_t GLOBALSIZE(HGLOBAL block) {
  return block != nullptr ? static_cast<GLOBALBLOCK*>(block)->bytes.size() : 0;
}

HGLOBAL __CREATESELFBITMAP(const WINDOW* window) {
  if (window == nullptr || window->HANDLE() == nullptr) return nullptr;
  const gdi::HBITMAP picture = user::CaptureWindow(window->HANDLE());
  if (picture == nullptr) return nullptr;
  HGLOBAL result = nullptr;
  const gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::BITMAPINFO info;
  // With a zero bit count and no bits buffer, the first GetDIBits call only reports the bitmap's
  // width and height.
  info.bmiHeader.biBitCount = 0;
  if (dc != nullptr && gdi::GetDIBits(dc, picture, 0, 0, nullptr, &info, gdi::DIB_RGB_COLORS) != 0 &&
      info.bmiHeader.biWidth > 0 && info.bmiHeader.biHeight != 0) {
    gdi::BITMAPINFOHEADER header;
    header.biWidth = info.bmiHeader.biWidth;
    // A negative height marks top-down rows; the positive height requests bottom-up rows to match
    // the packed layout.
    header.biHeight = std::abs(info.bmiHeader.biHeight);  // rows bottom-up
    header.biBitCount = 32;
    header.biCompression = gdi::BI_RGB;
    // For example, width 100 gives a 32-bit stride of 400 bytes, and height 50 makes 20000 bytes
    // of rows after the header.
    const std::size_t rows = gdi::DIBStride(header.biWidth, 32) * std::size_t(header.biHeight);
    header.biSizeImage = gdi::DWORD(rows);
    auto* block = new GLOBALBLOCK;
    block->bytes.resize(sizeof header + rows);
    std::memcpy(block->bytes.data(), &header, sizeof header);
    gdi::BITMAPINFO readInfo;
    readInfo.bmiHeader = header;
    // The block is kept only when every row was read; a short read frees it and the result stays
    // null.
    if (gdi::GetDIBits(dc, picture, 0, gdi::UINT(header.biHeight), block->bytes.data() + sizeof header,
                       &readInfo, gdi::DIB_RGB_COLORS) == header.biHeight)
      result = block;
    else
      delete block;
  }
  // The memory context and the captured bitmap are released on every path, whether or not a block
  // was made.
  if (dc != nullptr) gdi::DeleteDC(dc);
  gdi::DeleteObject(picture);
  return result;
}

bool __PRINTWINDOWRECT(user::HWND window, gdi::HDC printer, gdi::RECT* rect) {
  if (window == nullptr || printer == nullptr || rect == nullptr) return false;
  // the area the picture shows: the client area with its child windows
  gdi::RECT w{};
  if (!user::GetClientRect(window, &w)) return false;
  const double screenW = w.right - w.left, screenH = w.bottom - w.top;
  if (screenW <= 0 || screenH <= 0) return false;
  const int pageW = gdi::GetDeviceCaps(printer, gdi::HORZRES);
  const int pageH = gdi::GetDeviceCaps(printer, gdi::VERTRES);
  const int dpi = gdi::GetDeviceCaps(printer, gdi::LOGPIXELSX);
  if (pageW <= 0 || pageH <= 0 || dpi <= 0) return false;
  double scale = dpi / 96.0;
  // Example: 600 dpi gives 6.25, but an 800×600 client area on a 4800×6600 page is limited to
  // 0.8×4800/800 = 4.8, giving 3840×2880 with left 480 and bottom 1860.
  scale = std::min({scale, 0.8 * pageW / screenW, 0.7 * pageH / screenH});
  // At least one unit, so a tiny window still gets a rectangle.
  const int width = std::max(1, int(screenW * scale));
  const int height = std::max(1, int(screenH * scale));
  rect->left = (pageW - width) / 2;
  rect->right = rect->left + width;
  rect->bottom = (pageH - height) / 2;
  rect->top = rect->bottom + height;
  return true;
}

bool __STRETCHDIBTOPRINTER(gdi::HDC printer, int x, int y, int width, int height, HGLOBAL dib) {
  if (printer == nullptr || dib == nullptr || width <= 0 || height <= 0) return false;
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  if (!gdi::DecodePackedDIB(GLOBALDATA(dib), GLOBALSIZE(dib), w, h, pixels) || w <= 0 || h <= 0)
    return false;
  const gdi::HBITMAP bitmap = gdi::CreateBitmap(w, h, 1, 32, pixels.data());
  const gdi::HDC memory = gdi::CreateCompatibleDC(printer);
  bool ok = false;
  if (bitmap != nullptr && memory != nullptr) {
    const gdi::HGDIOBJ old = gdi::SelectObject(memory, gdi::HGDIOBJ(bitmap));
    // HALFTONE averages pixels when the picture is shrunk; the previous mode is restored
    // afterwards.
    const int mode = gdi::SetStretchBltMode(printer, gdi::HALFTONE);
    // the page counts y upward: from the top edge down, so the picture stands upright
    ok = gdi::StretchBlt(printer, x, y + height, width, -height, memory, 0, 0, w, h, gdi::SRCCOPY) != 0;
    gdi::SetStretchBltMode(printer, mode);
    // The old object goes back into the memory context before it and the bitmap are deleted, since
    // GDI does not free a bitmap that is still selected.
    gdi::SelectObject(memory, old);
  }
  if (memory != nullptr) gdi::DeleteDC(memory);
  if (bitmap != nullptr) gdi::DeleteObject(bitmap);
  return ok;
}
