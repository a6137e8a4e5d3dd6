#pragma once
// Inside the layer: the record types of enhanced metafiles and the little-endian building and
// reading of records, shared by the recorder and the player.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/types.h"

namespace gdi::emf {

enum : uint32_t {
  HEADER = 1, POLYBEZIER = 2, POLYGON = 3, POLYLINE = 4, POLYBEZIERTO = 5, POLYLINETO = 6,
  POLYPOLYLINE = 7, POLYPOLYGON = 8, SETWINDOWEXTEX = 9, SETWINDOWORGEX = 10,
  SETVIEWPORTEXTEX = 11, SETVIEWPORTORGEX = 12, EOF_ = 14, SETPIXELV = 15, SETMAPMODE = 17,
  SETBKMODE = 18, SETPOLYFILLMODE = 19, SETROP2 = 20, SETSTRETCHBLTMODE = 21, SETTEXTALIGN = 22,
  SETTEXTCOLOR = 24, SETBKCOLOR = 25, MOVETOEX = 27, EXCLUDECLIPRECT = 29, INTERSECTCLIPRECT = 30,
  SAVEDC = 33, RESTOREDC = 34, SELECTOBJECT = 37, CREATEPEN = 38, CREATEBRUSHINDIRECT = 39,
  DELETEOBJECT = 40, ELLIPSE = 42, RECTANGLE = 43, ROUNDRECT = 44, ARC = 45, CHORD = 46, PIE = 47,
  SELECTPALETTE = 48, EXTFLOODFILL = 53, LINETO = 54, BEGINPATH = 59, ENDPATH = 60,
  CLOSEFIGURE = 61, FILLPATH = 62, STROKEANDFILLPATH = 63, STROKEPATH = 64, ABORTPATH = 68,
  EXTSELECTCLIPRGN = 75, BITBLT = 76, STRETCHBLT = 77, STRETCHDIBITS = 81,
  EXTCREATEFONTINDIRECTW = 82, EXTTEXTOUTW = 84, POLYBEZIER16 = 85, POLYGON16 = 86,
  POLYLINE16 = 87, POLYBEZIERTO16 = 88, POLYLINETO16 = 89, POLYPOLYLINE16 = 90,
  POLYPOLYGON16 = 91, CREATEDIBPATTERNBRUSHPT = 94, EXTCREATEPEN = 95,
};
constexpr uint32_t STOCK = 0x80000000u;  // an object index naming a stock object
constexpr uint32_t HEADER_SIZE = 108;   // with both header extensions
constexpr uint32_t FONT_RECORD_SIZE = 332;  // the font record with its full LOGFONTPANOSE

// A record under construction: its type, a size word filled in by finish(), then the fields.
class RECORD {
 public:
  explicit RECORD(uint32_t type) {
    u32(type);
    u32(0);
  }
  RECORD& u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) b_.push_back(uint8_t(v >> (8 * i)));
    return *this;
  }
  RECORD& i32(int32_t v) { return u32(uint32_t(v)); }
  RECORD& u16(uint16_t v) {
    b_.push_back(uint8_t(v));
    b_.push_back(uint8_t(v >> 8));
    return *this;
  }
  RECORD& f32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return u32(u);
  }
  RECORD& bytes(const void* p, std::size_t n) {
    const auto* c = static_cast<const uint8_t*>(p);
    b_.insert(b_.end(), c, c + n);
    return *this;
  }
  RECORD& rect(const RECT& r) { return i32(r.left).i32(r.top).i32(r.right).i32(r.bottom); }
  RECORD& pad() {
    while (b_.size() % 4 != 0) b_.push_back(0);
    return *this;
  }
  std::size_t size() const { return b_.size(); }
  std::vector<uint8_t>& finish() {
    pad();
    const uint32_t n = uint32_t(b_.size());
    for (int i = 0; i < 4; ++i) b_[4 + i] = uint8_t(n >> (8 * i));
    return b_;
  }

 private:
  std::vector<uint8_t> b_;
};

// Reads little-endian fields of a record; a read beyond the record gives 0 and marks it bad.
class READER {
 public:
  READER(const uint8_t* p, std::size_t n) : p_(p), n_(n) {}
  uint32_t u32(std::size_t at) {
    if (at + 4 > n_ || at + 4 < at) return bad_ = true, 0;
    return uint32_t(p_[at]) | uint32_t(p_[at + 1]) << 8 | uint32_t(p_[at + 2]) << 16 |
           uint32_t(p_[at + 3]) << 24;
  }
  int32_t i32(std::size_t at) { return int32_t(u32(at)); }
  int16_t i16(std::size_t at) {
    if (at + 2 > n_ || at + 2 < at) return bad_ = true, 0;
    return int16_t(uint16_t(p_[at] | p_[at + 1] << 8));
  }
  float f32(std::size_t at) {
    const uint32_t u = u32(at);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }
  RECT rect(std::size_t at) { return RECT{i32(at), i32(at + 4), i32(at + 8), i32(at + 12)}; }
  // A block of n bytes at `at` inside the record, or null.
  const uint8_t* block(std::size_t at, std::size_t n) {
    if (at > n_ || n > n_ - at) return bad_ = true, nullptr;
    return p_ + at;
  }
  std::size_t size() const { return n_; }
  bool bad() const { return bad_; }

 private:
  const uint8_t* p_;
  std::size_t n_;
  bool bad_ = false;
};

// UTF-8 <-> UTF-16 for the texts the records carry (ill-formed input becomes U+FFFD).
std::u16string ToUtf16(const std::string& s);
std::string ToUtf8(const std::u16string& s);

}  // namespace gdi::emf
