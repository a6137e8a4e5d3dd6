#pragma once
// Device-independent bitmaps (DIBs): the layout of their rows and colour tables, and the calls
// that turn bitmaps into DIBs and back. Pattern brushes, DIB sections, the metafile records and
// the picture files share it.
//
// A DIB is an information block (a BITMAPINFOHEADER, then for 1, 4 and 8 bits per pixel a table
// of 2^bits RGBQUAD entries, or biClrUsed when set) and rows of pixels, each row padded to a
// multiple of 4 bytes, bottom row first for a positive height. The layer reads uncompressed DIBs
// of 1, 4, 8, 24 and 32 bits per pixel.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/gdi/types.h"

namespace gdi {

// The bytes of one row: ((width x bits + 31) div 32) x 4.
std::size_t DIBStride(long long width, int bits);
// Colour-table entries of a header: biClrUsed or 2^bits for 1 to 8 bits, none above.
std::size_t DIBColours(const BITMAPINFOHEADER& h);

// Decodes a DIB whose information block has infoSize bytes and whose rows have bitsSize bytes
// into pixels 0x00RRGGBB, rows top to bottom. False for a format the layer does not read, a size
// beyond the largest bitmap, or blocks shorter than the header says.
bool DecodeDIB(const void* info, std::size_t infoSize, const void* bits, std::size_t bitsSize,
               int& width, int& height, std::vector<uint32_t>& pixels);
// The same for a packed DIB (information block and rows in one block of size bytes).
bool DecodePackedDIB(const void* dib, std::size_t size, int& width, int& height,
                     std::vector<uint32_t>& pixels);

// Picks the nearest entry of a colour table for a pixel: the smallest sum of the squared
// differences of red, green and blue, the first entry of equals. Remembers recent answers, so a
// picture of few colours is matched quickly.
class ColourMatcher {
 public:
  explicit ColourMatcher(std::vector<uint32_t> table);
  uint8_t index(uint32_t pixel);
  const std::vector<uint32_t>& table() const { return table_; }

 private:
  std::vector<uint32_t> table_;
  std::vector<uint32_t> keys_;
  std::vector<uint8_t> values_;
};

// A bitmap of the DIB's size and format. 1, 4 and 8-bit sections keep the DIB's colour table and
// show only its colours: whatever is copied into them is matched to the nearest entry. The
// layer keeps every bitmap's pixels itself, so *bits (when given) is set to null; read and write
// the pixels with GetDIBits and SetDIBits. section must be null.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section,
                         DWORD offset);
// Reads rows of a bitmap as a DIB of 24 or 32 bits per pixel, or of 1, 4 or 8 bits for a bitmap
// that has a colour table (the table is copied into info; pixels become the nearest entries).
// With bits null only the header is filled in (the size of the image; for 1 to 8 bits also the
// colour table) and the number of rows is returned. A positive biHeight gives rows bottom-up.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage);
// Writes rows of a DIB (any format DecodeDIB reads) into a bitmap of the same width; returns the
// number of rows written.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT usage);

// Inside the layer: matches the pixels of a rectangle of a bitmap that has a colour table to its
// table.
class Bitmap;
void MatchToTable(Bitmap& bitmap, const RECT& box);

}  // namespace gdi
