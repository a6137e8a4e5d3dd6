/*
 * Keeps bitmaps registered from BMP file images in memory, keyed by case-folded name, and makes
 * GDI bitmaps from them on request. RegisterBitmapResource checks the file header, keeps the
 * information block and the pixel rows, and stores them only after a trial decode succeeds;
 * LoadBitmapA builds a DIB section from what was stored. RegisterIconFile reads the first image of
 * an icon file, cuts its height to the colour rows, turns the AND mask into alpha and passes the
 * pixels to RegisterIconResource.
 */
#include "platform/user/resource.h"

#include <cstring>
#include <map>

#include "platform/gdi/gdi.h"
#include "platform/sys/text.h"
#include "platform/user/input.h"

namespace user {

namespace {

// A stored bitmap: its information block (header and colour table) and its rows.
struct StoredBitmap {
  std::vector<uint8_t> info;
  std::vector<uint8_t> bits;
};

// Keyed by the case-folded name, so names differing only in case share one entry and a later
// registration replaces an earlier one.
std::map<std::string, StoredBitmap>& bitmapResources() {
  static std::map<std::string, StoredBitmap> m;
  return m;
}

// Little-endian reads; the caller checks that the bytes lie inside the buffer.
uint32_t read32(const std::vector<uint8_t>& b, std::size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t read16(const std::vector<uint8_t>& b, std::size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// The size of an information block: the header and its colour table; 0 when it does not fit.
std::size_t infoSize(const std::vector<uint8_t>& b, std::size_t at, std::size_t end) {
  if (end < at + sizeof(gdi::BITMAPINFOHEADER)) return 0;
  gdi::BITMAPINFOHEADER h;
  std::memcpy(&h, b.data() + at, sizeof h);
  // Only a header of exactly BITMAPINFOHEADER's size is accepted; any other header size is
  // refused.
  if (h.biSize != sizeof h) return 0;
  const std::size_t size = sizeof h + gdi::DIBColours(h) * 4;
  return at + size <= end ? size : 0;
}

}  // namespace

bool RegisterBitmapResource(const std::string& name, const std::vector<uint8_t>& bmpFile) {
  // The file header is 14 bytes; bytes 10 to 13 hold the offset of the pixel rows.
  constexpr std::size_t kFileHeader = 14;
  if (bmpFile.size() < kFileHeader || bmpFile[0] != 'B' || bmpFile[1] != 'M') return false;
  const std::size_t offset = read32(bmpFile, 10);
  const std::size_t size = infoSize(bmpFile, kFileHeader, bmpFile.size());
  // The pixel rows must start after the information block and no later than the end of the file.
  if (size == 0 || offset < kFileHeader + size || offset > bmpFile.size()) return false;
  StoredBitmap stored{{bmpFile.begin() + kFileHeader, bmpFile.begin() + std::ptrdiff_t(kFileHeader + size)},
                      {bmpFile.begin() + std::ptrdiff_t(offset), bmpFile.end()}};
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  // The decoded pixels are thrown away: decoding only proves that the stored block and rows make a
  // picture.
  if (!gdi::DecodeDIB(stored.info.data(), stored.info.size(), stored.bits.data(), stored.bits.size(), w, h, px))
    return false;
  bitmapResources()[sys::FoldCase(name)] = std::move(stored);
  return true;
}

gdi::HBITMAP LoadBitmapA(void* module, const char* name) {
  // Only names are looked up; integer resource identifiers give null.
  if (module == nullptr || name == nullptr || IS_INTRESOURCE(name)) return nullptr;
  auto it = bitmapResources().find(sys::FoldCase(name));
  if (it == bitmapResources().end()) return nullptr;
  const auto* info = reinterpret_cast<const gdi::BITMAPINFO*>(it->second.info.data());
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::HBITMAP bitmap = gdi::CreateDIBSection(dc, info, gdi::DIB_RGB_COLORS, nullptr, nullptr, 0);
  if (bitmap != nullptr) {
    // A negative height means top-down rows; SetDIBits is given its magnitude as the row count.
    const long height = info->bmiHeader.biHeight;
    gdi::SetDIBits(dc, bitmap, 0, gdi::UINT(height < 0 ? -height : height), it->second.bits.data(), info,
                   gdi::DIB_RGB_COLORS);
  }
  gdi::DeleteDC(dc);
  return bitmap;
}

bool RegisterIconFile(const std::string& name, const std::vector<uint8_t>& icoFile) {
  // ICONDIR (reserved 0, type 1, count) and the first ICONDIRENTRY
  constexpr std::size_t kDirectory = 6, kEntry = 16;
  if (icoFile.size() < kDirectory + kEntry || read16(icoFile, 0) != 0 || read16(icoFile, 2) != 1 ||
      read16(icoFile, 4) == 0)
    return false;
  // In the directory entry, bytes 8 to 11 give the image's length and bytes 12 to 15 its offset in
  // the file.
  const std::size_t length = read32(icoFile, kDirectory + 8), at = read32(icoFile, kDirectory + 12);
  // The length is compared with what remains after the offset, so at + length cannot overflow.
  if (at > icoFile.size() || length > icoFile.size() - at) return false;
  const std::size_t end = at + length;
  const std::size_t size = infoSize(icoFile, at, end);
  if (size == 0) return false;
  // the image's header counts the colour rows and the mask rows together
  std::vector<uint8_t> info(icoFile.begin() + std::ptrdiff_t(at), icoFile.begin() + std::ptrdiff_t(at + size));
  gdi::BITMAPINFOHEADER h;
  std::memcpy(&h, info.data(), sizeof h);
  // Only positive even heights with widths of 1 to 256 pass, since the height counts colour and
  // mask rows together.
  if (h.biHeight <= 0 || h.biHeight % 2 != 0 || h.biWidth <= 0 || h.biWidth > 256) return false;
  // A 32 by 32 icon's header says 64 rows; from here on it says 32.
  h.biHeight /= 2;
  std::memcpy(info.data(), &h, sizeof h);
  const std::size_t colourBytes = gdi::DIBStride(h.biWidth, h.biBitCount) * std::size_t(h.biHeight);
  const std::size_t maskStride = gdi::DIBStride(h.biWidth, 1);
  // Both the colour rows and the one-bit mask rows must fit inside the image's length.
  if (end - at - size < colourBytes + maskStride * std::size_t(h.biHeight)) return false;
  int w = 0, ht = 0;
  std::vector<uint32_t> px;
  const uint8_t* colour = icoFile.data() + at + size;
  if (!gdi::DecodeDIB(info.data(), info.size(), colour, colourBytes, w, ht, px)) return false;
  const uint8_t* mask = colour + colourBytes;
  for (int y = 0; y < ht; ++y)
    for (int x = 0; x < w; ++x) {
      // mask rows are bottom-up like the colour rows; a set bit is transparent
      const uint8_t byte = mask[std::size_t(ht - 1 - y) * maskStride + std::size_t(x / 8)];
      const bool transparent = (byte & (0x80 >> (x % 8))) != 0;
      uint32_t& p = px[std::size_t(y) * w + x];
      // A transparent pixel becomes 0; every other pixel gets full alpha over its colour.
      p = transparent ? 0 : (0xFF000000u | p);
    }
  RegisterIconResource(name, w, ht, px);
  return true;
}

}  // namespace user
