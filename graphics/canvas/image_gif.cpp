#include "graphics/canvas/image_gif.h"

#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/sys/file.h"

namespace {

// The writer's state between the encoder and OUTPUTBITS; one save at a time.
struct WRITER {
  bool busy = false;
  std::vector<uint8_t> codes;        // finished data sub-blocks, count byte first
  std::array<uint8_t, 256> block{};  // [0] bytes in use, [1..255] the data
  int bitPos = 8;                    // next free bit of the open data byte; 8: none open
};

WRITER& writer() {
  static WRITER w;
  return w;
}

// Clears the busy flag on every way out of a save that took it.
class BUSY {
 public:
  BUSY() { writer().busy = true; }
  ~BUSY() {
    WRITER& w = writer();
    w.busy = false;
    std::vector<uint8_t>().swap(w.codes);
  }
  BUSY(const BUSY&) = delete;
  BUSY& operator=(const BUSY&) = delete;
};

constexpr uint32_t CLEAR = 256;
constexpr uint32_t FIRST_FREE = 258;
constexpr uint32_t LAST_CODE = 511;  // the 254th table entry; the table starts afresh after it

// LZW of one row into OUTPUTBITS. The table holds strings S + k as (code of S, k) -> code,
// which finds exactly the entry a search of the strings finds, as every string is entered once.
// A row begins with S empty: its first entry (258) is the one-byte string of the second pixel,
// which no later search (always of two bytes or more) can find; it only uses up its code.
class ROWCODER {
 public:
  ROWCODER() : table_(512 * 256, 0) {}

  void row(const uint8_t* px, std::size_t n) {
    OUTPUTBITS(CLEAR);
    reset();
    uint32_t c = px[0];
    bool atStart = true;
    for (std::size_t i = 1; i < n; ++i) {
      const uint8_t k = px[i];
      uint16_t found = 0;
      if (!atStart) found = table_[c * 256 + k];
      if (found != 0) {
        c = found;
        continue;
      }
      const uint32_t code = next_++;
      if (!atStart) enter(c * 256 + k, uint16_t(code));
      atStart = false;
      OUTPUTBITS(c);
      c = k;
      if (code == LAST_CODE) {
        OUTPUTBITS(CLEAR);
        reset();
      }
    }
    OUTPUTBITS(c);
  }

 private:
  void enter(std::size_t key, uint16_t code) {
    table_[key] = code;
    used_.push_back(uint32_t(key));
  }
  void reset() {
    for (uint32_t key : used_) table_[key] = 0;
    used_.clear();
    next_ = FIRST_FREE;
  }

  std::vector<uint16_t> table_;
  std::vector<uint32_t> used_;
  uint32_t next_ = FIRST_FREE;
};

void put16(std::string& out, uint32_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char((v >> 8) & 0xFF));
}

// The bitmap-information block of an 8-bit DIB with room for its 256 colour entries.
struct INFO8 {
  gdi::BITMAPINFOHEADER header;
  gdi::RGBQUAD colours[256];
  gdi::BITMAPINFO* info() { return reinterpret_cast<gdi::BITMAPINFO*>(this); }
};
static_assert(sizeof(INFO8) == 40 + 1024);

// Reads the picture as 8-bit rows, bottom row first, and its colour table.
bool readIndexed(gdi::HDC dc, gdi::HBITMAP bitmap, int w, int h, bool direct, INFO8& info,
                 std::vector<uint8_t>& pixels) {
  const std::size_t stride = std::size_t((w + 3) / 4) * 4;
  info.header = gdi::BITMAPINFOHEADER{};
  info.header.biWidth = w;
  info.header.biHeight = h;
  info.header.biBitCount = 8;
  info.header.biSizeImage = direct ? 0 : gdi::DWORD(stride * std::size_t(h));
  if (direct) {
    if (gdi::GetDIBits(dc, bitmap, 0, gdi::UINT(h), nullptr, info.info(), gdi::DIB_RGB_COLORS) != h)
      return false;
    pixels.assign(info.header.biSizeImage, 0);
    return gdi::GetDIBits(dc, bitmap, 0, gdi::UINT(h), pixels.data(), info.info(),
                          gdi::DIB_RGB_COLORS) == h;
  }
  FILLHALFTONEPAL(info.info());
  gdi::HDC screen = gdi::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  gdi::HDC mem = gdi::CreateCompatibleDC(screen);
  gdi::DeleteDC(screen);
  gdi::HBITMAP section =
      gdi::CreateDIBSection(mem, info.info(), gdi::DIB_RGB_COLORS, nullptr, nullptr, 0);
  bool ok = false;
  if (section != nullptr) {
    gdi::HBITMAP old = gdi::SelectObject(mem, section);
    // the copy matches every pixel to the nearest entry of the section's table
    ok = old != nullptr && gdi::BitBlt(mem, 0, 0, w, h, dc, 0, 0, gdi::SRCCOPY);
    if (ok) {
      pixels.assign(info.header.biSizeImage, 0);
      ok = gdi::GetDIBits(mem, section, 0, gdi::UINT(h), pixels.data(), info.info(),
                          gdi::DIB_RGB_COLORS) == h;
    }
    gdi::SelectObject(mem, old);
    gdi::DeleteObject(section);
  }
  gdi::DeleteDC(mem);
  return ok;
}

}  // namespace

uint16_t POW2(uint32_t n) {
  static const std::array<uint16_t, 9> table = [] {
    std::array<uint16_t, 9> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = uint16_t(t[i - 1] * 2);
    return t;
  }();
  return n < table.size() ? table[n] : 0;
}

int FILLHALFTONEPAL(gdi::BITMAPINFO* info) {
  gdi::RGBQUAD* colours = info->bmiColors;
  const auto palette = static_cast<gdi::HPALETTE>(gdi::GetStockObject(gdi::DEFAULT_PALETTE));
  gdi::PALETTEENTRY entries[256];
  const gdi::UINT n = gdi::GetPaletteEntries(palette, 0, 256, entries);
  std::size_t i = 0;
  for (; i < n; ++i)
    colours[i] = gdi::RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6 && i < 256; ++b, ++i)
        colours[i] = gdi::RGBQUAD{gdi::BYTE(b * 51), gdi::BYTE(g * 51), gdi::BYTE(r * 51), 0};
  // The entries after the cube: evenly spaced greys, so grey shading (frequent in maps and in
  // window gradients) keeps finer steps than the cube's six greys.
  const std::size_t rest = 256 - i, first = i;
  for (; i < 256; ++i) {
    const auto v = gdi::BYTE((i - first + 1) * 255 / (rest + 1));
    colours[i] = gdi::RGBQUAD{v, v, v, 0};
  }
  return 0;
}

void OUTPUTBITS(uint32_t code) {
  WRITER& w = writer();
  for (uint32_t i = 0; i < 9; ++i) {
    if (w.bitPos == 8) {
      if (w.block[0] == 255) {
        w.codes.insert(w.codes.end(), w.block.begin(), w.block.end());
        w.block[0] = 1;
      } else {
        ++w.block[0];
      }
      w.block[w.block[0]] = 0;
      w.bitPos = 0;
    }
    if (code & POW2(i)) w.block[w.block[0]] |= uint8_t(POW2(uint32_t(w.bitPos)));
    ++w.bitPos;
  }
}

bool SAVEIMAGEGIF(const std::string& file, gdi::HDC dc, gdi::HBITMAP bitmap) {
  if (writer().busy) return false;
  BUSY busy;
  gdi::BITMAP bm;
  if (file.empty() || gdi::GetObjectA(bitmap, sizeof bm, &bm) != sizeof bm) return false;
  const int w = bm.bmWidth, h = bm.bmHeight;
  // The file stores sizes in 16 bits: a larger picture cannot be written truthfully.
  if (w <= 0 || h <= 0 || w > 0xFFFF || h > 0xFFFF) return false;
  try {
    INFO8 info;
    std::vector<uint8_t> pixels;
    if (!readIndexed(dc, bitmap, w, h, bm.bmBitsPixel == 8, info, pixels)) return false;

    WRITER& wr = writer();
    wr.codes.clear();
    wr.block[0] = 0;
    wr.bitPos = 8;
    const std::size_t stride = std::size_t((w + 3) / 4) * 4;
    ROWCODER coder;
    for (int r = 0; r < h; ++r) coder.row(pixels.data() + std::size_t(r) * stride, std::size_t(w));
    wr.codes.insert(wr.codes.end(), wr.block.begin(), wr.block.begin() + 1 + wr.block[0]);

    std::string out;
    out.reserve(13 + 768 + 11 + wr.codes.size() + 2);
    out += "GIF87a";
    put16(out, uint32_t(w));
    put16(out, uint32_t(h));
    out.push_back(char(0xF7));  // global table of 256 entries, 8 bits of colour resolution
    out.push_back(0);           // background colour index
    out.push_back(0);           // pixel aspect ratio
    for (const gdi::RGBQUAD& q : info.colours) {
      out.push_back(char(q.rgbRed));
      out.push_back(char(q.rgbGreen));
      out.push_back(char(q.rgbBlue));
    }
    out.push_back(0x2C);
    put16(out, 0);
    put16(out, 0);
    put16(out, uint32_t(w));
    put16(out, uint32_t(h));
    out.push_back(0x07);  // no local table, not interlaced
    out.push_back(8);     // LZW minimum code size
    out.append(reinterpret_cast<const char*>(wr.codes.data()), wr.codes.size());
    out.push_back(0x00);
    out.push_back(0x3B);
    return sys::ReplaceWholeFile(file, out);
  } catch (const std::bad_alloc&) {
    return false;
  }
}
