// The recording half of enhanced metafiles: the recorder behind a metafile context, which turns
// each call into records and keeps the picture's bounds, and the metafile handles.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/emf.h"
#include "platform/gdi/emf_records.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/region.h"
#include "platform/gdi/stroke.h"
#include "platform/gdi/text.h"
#include "platform/sys/code_page.h"
#include "platform/sys/file.h"

namespace gdi {

// Records drawing calls on a metafile context as enhanced-metafile bytes and keeps finished
// metafiles in a table keyed by handle. CreateEnhMetaFileA makes a memory context and attaches a
// Writer as its recorder; each drawing call then reaches Writer::Record, which appends records to
// a body, lists each object the records name in an object table, and widens the picture's bounds.
// CloseEnhMetaFile detaches the writer, builds the header with bounds and frame in front of the
// body, writes the file if one was named and registers the bytes as an EnhMetaFile. The remaining
// functions read registered metafiles back, and the UTF-8 and UTF-16 conversions at the end serve
// both recording and playing.
class EnhMetaFile {
 public:
  std::vector<uint8_t> bytes;
};

namespace {

using emf::RECORD;

// Each EnhMetaFile is owned by this map, and its address is the handle given out. The map is made
// once and never freed, so it stays usable for as long as the process runs.
std::unordered_map<const EnhMetaFile*, std::unique_ptr<EnhMetaFile>>& metafiles() {
  static auto* t = new std::unordered_map<const EnhMetaFile*, std::unique_ptr<EnhMetaFile>>;
  return *t;
}

// The bytes move into a new EnhMetaFile, whose handle stays valid until DeleteEnhMetaFile erases
// it.
HENHMETAFILE registerMetafile(std::vector<uint8_t> bytes) {
  auto m = std::make_unique<EnhMetaFile>();
  m->bytes = std::move(bytes);
  EnhMetaFile* raw = m.get();
  metafiles()[raw] = std::move(m);
  detail::NoteMetafileCreated();
  return raw;
}

// The stock object indices a metafile can name.
constexpr int STOCK_INDICES[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH,
                                 BLACK_BRUSH, NULL_BRUSH,   WHITE_PEN,  BLACK_PEN,
                                 NULL_PEN,    OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT,
                                 SYSTEM_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT,
                                 DEFAULT_GUI_FONT};

// A recorder for one metafile context. Records accumulate in body_ with their count in records_;
// handles_ mirrors the slots the player will hold, and bounds_ collects every device pixel drawn.
// finish() puts the header in front at close.
class Writer : public Recorder {
 public:
  Writer(std::string file, const RECT* frame, std::u16string description, const DEVICECAPS& ref,
         int mmX, int mmY)
      : file_(std::move(file)), description_(std::move(description)), ref_(ref), mmX_(mmX),
        mmY_(mmY) {
    // A frame given by the caller is used as it is; without one, finish() derives it from the
    // bounds.
    if (frame != nullptr) frame_ = *frame, hasFrame_ = true;
    handles_.push_back({});  // index 0 is reserved
  }

  void Record(HDC dc, const CALL& c) override;
  // The whole metafile: header, records, end record.
  std::vector<uint8_t> finish();
  const std::string& file() const { return file_; }

 private:
  struct HANDLE {
    std::shared_ptr<Object> object;  // held, so its address cannot be reused while listed
  };

  // finish() pads the record to 4 bytes and writes its size word before the record is appended.
  void add(RECORD& r) {
    std::vector<uint8_t>& b = r.finish();
    body_.insert(body_.end(), b.begin(), b.end());
    ++records_;
  }
  // Writes a record of type followed by each value as a 32-bit field, in order; values are cut to
  // 32 bits.
  void simple(uint32_t type, std::initializer_list<long long> values) {
    RECORD r(type);
    for (long long v : values) r.i32(int32_t(v));
    add(r);
  }
  // Deletes the entries of objects the program has deleted since.
  void sweep() {
    // Slot 0 is skipped. A freed slot can be taken by the next new object, since index() searches
    // from slot 1 for the first empty one.
    for (std::size_t i = 1; i < handles_.size(); ++i) {
      HANDLE& h = handles_[i];
      if (h.object && LookupObject(h.object.get()) == nullptr) {
        simple(emf::DELETEOBJECT, {(long long)i});
        h.object.reset();
      }
    }
  }
  // The index of an object in the table, recording its creation when it is new there.
  uint32_t index(const std::shared_ptr<Object>& o);
  uint32_t create(const std::shared_ptr<Object>& o, uint32_t slot);
  // Stock objects are named with the STOCK bit and never enter the table. Any other object goes
  // through index(), and one that index() cannot record (0) selects nothing.
  void select(const std::shared_ptr<Object>& o) {
    for (int i : STOCK_INDICES)
      if (GetStockObject(i) == o.get()) return simple(emf::SELECTOBJECT, {(long long)(emf::STOCK | i)});
    const uint32_t i = index(o);
    if (i != 0) simple(emf::SELECTOBJECT, {i});
  }

  // Bounds: device pixels the drawing may touch, inclusive.
  void touch(const DC& d, double l, double t, double r, double b) {
    // Example: corners (2.5, 3) and (10.2, 7.8) give the box {2, 3, 11, 8}. With a clip, the box
    // is cut to the clip's bounds, whose right and bottom edges are exclusive, hence the - 1.
    RECT box{LONG(std::floor(std::min(l, r))), LONG(std::floor(std::min(t, b))),
             LONG(std::ceil(std::max(l, r))), LONG(std::ceil(std::max(t, b)))};
    if (d.clip) {
      const RECT c = d.clip->bounds();
      box.left = std::max(box.left, c.left);
      box.top = std::max(box.top, c.top);
      box.right = std::min(box.right, c.right - 1);
      box.bottom = std::min(box.bottom, c.bottom - 1);
    }
    // A box wholly outside the clip adds nothing.
    if (box.left > box.right || box.top > box.bottom) return;
    if (!hasBounds_) {
      bounds_ = box;
      hasBounds_ = true;
      return;
    }
    bounds_.left = std::min(bounds_.left, box.left);
    bounds_.top = std::min(bounds_.top, box.top);
    bounds_.right = std::max(bounds_.right, box.right);
    bounds_.bottom = std::max(bounds_.bottom, box.bottom);
  }
  // A figure through the mapping, widened by half the pen's width.
  void touchPoints(const DC& d, const std::vector<POINT>& pts, bool pen = true) {
    if (pts.empty()) return;
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    for (const POINT& p : pts) {
      // Points go through the context's mapping to device pixels.
      const PointD q = d.toDeviceD(p.x, p.y);
      l = std::min(l, q.x), t = std::min(t, q.y), r = std::max(r, q.x), b = std::max(b, q.y);
    }
    double half = 0;
    if (pen) {
      const PenSpec s = ResolvePen(d, d.pen.get());
      // A pen that is neither null nor thin widens the box by half its width plus a pixel, so a
      // 6-pixel pen adds 4 on each side.
      if (!s.null && !s.thin) half = s.width / 2 + 1;
    }
    // a box [l, r) x [t, b) covers the pixels up to r - 1 and b - 1
    touch(d, l - half, t - half, std::max(l, r - 1) + half, std::max(t, b - 1) + half);
  }
  void touchBox(const DC& d, const std::vector<long long>& a) {
    // Rectangles, ellipses, arcs and the like are bounded by their first two corner arguments.
    touchPoints(d, {POINT{LONG(a[0]), LONG(a[1])}, POINT{LONG(a[2]), LONG(a[3])}});
  }
  void polyRecord(uint32_t type, const DC& d, const std::vector<POINT>& pts) {
    RECORD r(type);
    // Single-figure records: device bounds, point count, then 32-bit points, the layout the player
    // reads from offset 24.
    r.rect(boundsOf(d, pts)).u32(uint32_t(pts.size()));
    for (const POINT& p : pts) r.i32(p.x).i32(p.y);
    add(r);
    touchPoints(d, pts);
  }
  RECT boundsOf(const DC& d, const std::vector<POINT>& pts) const {
    // An empty list gives the inverted rectangle that marks empty bounds.
    if (pts.empty()) return RECT{0, 0, -1, -1};
    RECT b{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const POINT& p : pts) {
      const POINT q = d.toDevice(p);
      b.left = std::min(b.left, q.x), b.top = std::min(b.top, q.y);
      b.right = std::max(b.right, q.x), b.bottom = std::max(b.bottom, q.y);
    }
    return b;
  }
  void text(const DC& d, const CALL& c);
  void blit(const DC& d, const CALL& c);
  void clip(const CALL& c);

  std::string file_;
  std::u16string description_;
  DEVICECAPS ref_;
  int mmX_, mmY_;
  RECT frame_{};
  bool hasFrame_ = false;
  RECT bounds_{};
  bool hasBounds_ = false;
  std::vector<uint8_t> body_;
  uint32_t records_ = 0;
  std::vector<HANDLE> handles_;
};

// Existing entries are found by comparing the held pointer. For a new object the table is swept
// first, so slots of deleted objects are reused; the first empty slot from 1 is taken, and the
// table grows by one when none is free.
uint32_t Writer::index(const std::shared_ptr<Object>& o) {
  if (!o) return 0;
  for (std::size_t i = 1; i < handles_.size(); ++i)
    if (handles_[i].object == o) return uint32_t(i);
  sweep();
  std::size_t slot = 1;
  while (slot < handles_.size() && handles_[slot].object) ++slot;
  if (slot == handles_.size()) handles_.push_back({});
  return create(o, uint32_t(slot));
}

// Writes the creation record for the object's kind into slot and lists the object there. A kind
// with no record gives 0 and leaves the slot empty.
uint32_t Writer::create(const std::shared_ptr<Object>& o, uint32_t slot) {
  switch (o->kind) {
    case Object::KIND::PEN: {
      const Pen& p = static_cast<const Pen&>(*o);
      if (!p.extended) {
        RECORD r(emf::CREATEPEN);
        // Slot, style, width, a zero word at 20 that the player does not read, then the colour at
        // 24.
        r.u32(slot).u32(p.style).i32(p.width).i32(0).u32(p.color);
        add(r);
      } else {
        RECORD r(emf::EXTCREATEPEN);
        // The four zero words are the bitmap offsets and sizes of a patterned pen; the brush part
        // is always written as solid in the pen's colour.
        r.u32(slot).u32(0).u32(0).u32(0).u32(0);
        r.u32(p.style).u32(uint32_t(p.width)).u32(BS_SOLID).u32(p.color).u32(0).u32(0);
        add(r);
      }
      break;
    }
    case Object::KIND::BRUSH: {
      const Brush& b = static_cast<const Brush&>(*o);
      if (b.style == BS_DIBPATTERNPT) {
        BITMAPINFOHEADER h;
        std::memcpy(&h, b.dib.data(), sizeof h);
        // The packed DIB is its header, its colour table and its bits, and info is the size of the
        // first two. The record's fixed part is 32 bytes, so the header starts at 32 and the bits
        // at 32 + info.
        const uint32_t info = uint32_t(h.biSize + DIBColours(h) * 4);
        const uint32_t bits = uint32_t(b.dib.size()) - info;
        RECORD r(emf::CREATEDIBPATTERNBRUSHPT);
        r.u32(slot).u32(DIB_RGB_COLORS).u32(32).u32(info).u32(32 + info).u32(bits);
        r.bytes(b.dib.data(), b.dib.size());
        add(r);
      } else {
        RECORD r(emf::CREATEBRUSHINDIRECT);
        r.u32(slot).u32(b.style).u32(b.color).u32(uint32_t(b.hatch));
        add(r);
      }
      break;
    }
    case Object::KIND::FONT: {
      const LOGFONTA& lf = static_cast<const Font&>(*o).lf;
      RECORD r(emf::EXTCREATEFONTINDIRECTW);
      r.u32(slot).i32(lf.lfHeight).i32(lf.lfWidth).i32(lf.lfEscapement).i32(lf.lfOrientation);
      r.i32(lf.lfWeight);
      const uint8_t flags[8] = {lf.lfItalic,       lf.lfUnderline,     lf.lfStrikeOut,
                                lf.lfCharSet,      lf.lfOutPrecision,  lf.lfClipPrecision,
                                lf.lfQuality,      lf.lfPitchAndFamily};
      r.bytes(flags, 8);
      // The face name is read up to its first 0 within LF_FACESIZE bytes, turned into UTF-16 and
      // held to 32 units with the last one 0, so a longer name is cut to 31.
      std::u16string face = emf::ToUtf16(std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)));
      face.resize(32, u'\0');
      face[31] = u'\0';
      for (char16_t ch : face) r.u16(uint16_t(ch));
      while (r.size() < emf::FONT_RECORD_SIZE) r.u32(0);  // the rest of the font description
      add(r);
      break;
    }
    default: return 0;
  }
  handles_[slot].object = o;
  return slot;
}

// Writes an EXTTEXTOUTW record of the text as UTF-16 with one advance per UTF-16 unit, bounded by
// a square around its reference point.
void Writer::text(const DC& d, const CALL& c) {
  const std::u16string s = emf::ToUtf16(c.text);
  // the advance of every character, from the widths of the text up to it
  std::vector<int32_t> dx;
  {
    std::string prefix;
    int last = 0;
    std::size_t i = 0;
    while (i < c.text.size()) {
      std::size_t n = 1;
      const unsigned char lead = uint8_t(c.text[i]);
      // The lead byte of each UTF-8 sequence gives its length. Each advance is the width of the
      // text up to and including that character less the width before it: for aé, the first
      // advance is the width of a and the second the width of aé less that of a.
      if (lead >= 0xF0) n = 4; else if (lead >= 0xE0) n = 3; else if (lead >= 0xC0) n = 2;
      n = std::min(n, c.text.size() - i);
      prefix.append(c.text, i, n);
      SIZE ext;
      GetTextExtentPoint32A(const_cast<DC*>(&d), prefix.data(), int(prefix.size()), &ext);
      dx.push_back(ext.cx - last);
      if (n == 4) dx.push_back(0);  // the second half of a surrogate pair
      last = ext.cx;
      i += n;
    }
  }
  // The list is made one entry per UTF-16 unit, padding with 0 or cutting where the two counts
  // differ.
  dx.resize(s.size(), 0);
  SIZE ext{};
  GetTextExtentPoint32A(const_cast<DC*>(&d), c.text.data(), int(c.text.size()), &ext);
  // With TA_UPDATECP the text starts at the current point rather than at the call's coordinates.
  const POINT ref = (d.textAlign & TA_UPDATECP) ? d.current : POINT{LONG(c.args[0]), LONG(c.args[1])};
  // bounds: a box around the reference point that holds the text at any alignment and angle
  const PointD p = d.toDeviceD(ref.x, ref.y);
  // Example: an extent of 100 by 20 at scale 1 gives a reach of 122, a square 244 pixels across.
  const double reach = (std::abs(ext.cx * d.scaleX()) + std::abs(ext.cy * d.scaleY())) + 2;
  touch(d, p.x - reach, p.y - reach, p.x + reach, p.y + reach);
  // The string starts at 76, after the record's fixed fields, and the advances follow it padded to
  // 4 bytes: 3 characters take 6 bytes, rounded to 8, so dxAt is 84.
  const uint32_t stringAt = 76, dxAt = stringAt + uint32_t((s.size() * 2 + 3) / 4 * 4);
  RECORD r(emf::EXTTEXTOUTW);
  r.rect(RECT{LONG(p.x - reach), LONG(p.y - reach), LONG(p.x + reach), LONG(p.y + reach)});
  r.u32(1);  // GM_COMPATIBLE
  // The scale fields are 0.01 mm per reference-device pixel. Example: 320 mm across 1280 pixels
  // gives 25.
  const double sx = 100.0 * mmX_ / std::max(1, ref_.horzRes), sy = 100.0 * mmY_ / std::max(1, ref_.vertRes);
  r.f32(float(sx)).f32(float(sy));
  // The record keeps the call's own coordinates, not the device point, followed by options 0 and
  // an all-zero rectangle.
  r.i32(LONG(c.args[0])).i32(LONG(c.args[1])).u32(uint32_t(s.size())).u32(stringAt).u32(0);
  r.rect(RECT{}).u32(dxAt);
  for (char16_t ch : s) r.u16(uint16_t(ch));
  r.pad();
  for (int32_t v : dx) r.i32(v);
  add(r);
}

// Records a source-free blit as BITBLT and a blit with a source as STRETCHBLT carrying the
// source's pixels; either way the bounds are the destination block in device pixels.
void Writer::blit(const DC& d, const CALL& c) {
  const auto& a = c.args;  // x, y, w, h, xs, ys, ws, hs, rop
  const DWORD rop = DWORD(a[8]);
  // A ternary raster operation, held in bits 16 to 23, reads the source where its result bits
  // differ between source 0 and source 1. Example: SRCCOPY needs a source, PATCOPY does not.
  const bool needsSource = (((rop >> 18) ^ (rop >> 16)) & 0x33) != 0;
  // The first pixel of a block a .. b: a copy that runs backwards (b < a) covers
  // [b + 1, a + 1), a fill [b, a).
  auto low = [&](LONG from, LONG to) {
    // Example: with a source, a block running from 10 back to 4 covers pixels 5 to 10; a fill over
    // the same block covers 4 to 9.
    return LONG(std::min(from, to) + (needsSource && to < from ? 1 : 0));
  };
  auto high = [&](LONG from, LONG to) {  // the last pixel
    return LONG(std::max(from, to) - (needsSource && to < from ? 0 : 1));
  };
  const POINT p0 = d.toDevice({LONG(a[0]), LONG(a[1])}), p1 = d.toDevice({LONG(a[0] + a[2]), LONG(a[1] + a[3])});
  const RECT bounds{low(p0.x, p1.x), low(p0.y, p1.y), high(p0.x, p1.x), high(p0.y, p1.y)};
  touch(d, bounds.left, bounds.top, bounds.right, bounds.bottom);
  auto s = LookupDC(static_cast<HDC>(c.object));
  // Source-free operations take the short BITBLT record with zero bitmap sizes, which the player
  // draws as a pattern blit.
  if (!needsSource || !s || !s->drawable()) {
    RECORD r(emf::BITBLT);
    r.rect(bounds).i32(LONG(a[0])).i32(LONG(a[1])).i32(LONG(a[2])).i32(LONG(a[3])).u32(rop);
    // The transform is the identity, so the player's source size equals the destination size.
    r.i32(0).i32(0).f32(1).f32(0).f32(0).f32(1).f32(0).f32(0).u32(0).u32(0);
    r.u32(0).u32(0).u32(0).u32(0);
    if (needsSource) return;  // a source without pixels: nothing to keep
    add(r);
    return;
  }
  // The source block's pixels in device order; turned where the source's block runs backwards,
  // so the record's source runs forwards and mirrors exactly where the call mirrored.
  const POINT sa = s->toDevice({LONG(a[4]), LONG(a[5])}), sb = s->toDevice({LONG(a[4] + a[6]), LONG(a[5] + a[7])});
  const int x0 = low(sa.x, sb.x), y0 = low(sa.y, sb.y);
  const int w = std::abs(sb.x - sa.x), h = std::abs(sb.y - sa.y);
  // An empty source block, or one larger than MAX_BITMAP_PIXELS, records nothing.
  if (w == 0 || h == 0 || (long long)w * h > MAX_BITMAP_PIXELS) return;
  const Bitmap& src = *s->bitmap;
  const std::size_t stride = std::size_t(w) * 4;
  std::vector<uint8_t> rows(stride * h, 0);
  // Rows are written bottom-up, as the header's positive height says; source pixels outside the
  // source bitmap stay 0.
  for (int j = 0; j < h; ++j) {
    const int sy = sb.y < sa.y ? y0 + h - 1 - j : y0 + j;
    uint8_t* out = rows.data() + std::size_t(h - 1 - j) * stride;  // bottom-up
    if (sy < 0 || sy >= src.height) continue;
    for (int i = 0; i < w; ++i) {
      const int sx = sb.x < sa.x ? x0 + w - 1 - i : x0 + i;
      if (sx < 0 || sx >= src.width) continue;
      const uint32_t px = src.pixels[std::size_t(sy) * src.width + sx];
      std::memcpy(out + i * 4, &px, 4);
    }
  }
  BITMAPINFOHEADER info;
  info.biWidth = w;
  info.biHeight = h;
  info.biBitCount = 32;
  info.biSizeImage = DWORD(rows.size());
  RECORD r(emf::STRETCHBLT);
  r.rect(bounds).i32(LONG(a[0])).i32(LONG(a[1])).i32(LONG(a[2])).i32(LONG(a[3])).u32(rop);
  r.i32(0).i32(0).f32(1).f32(0).f32(0).f32(1).f32(0).f32(0).u32(s->bkColor).u32(DIB_RGB_COLORS);
  // The record's fixed part ends at 108, so the 40-byte header sits at 108 and the bits at 148;
  // the source size follows at 100 and 104.
  r.u32(108).u32(40).u32(148).u32(uint32_t(rows.size())).i32(w).i32(h);
  r.bytes(&info, 40).bytes(rows.data(), rows.size());
  add(r);
}

// Records a clip selection as EXTSELECTCLIPRGN with mode RGN_COPY. A null region writes a zero
// byte count, which the player takes as a return to its starting clip.
void Writer::clip(const CALL& c) {
  RECORD r(emf::EXTSELECTCLIPRGN);
  auto region = Lookup<Region>(c.object);
  if (!region) {
    r.u32(0).u32(RGN_COPY);
    add(r);
    return;
  }
  // the region as rectangles: runs of equal spans on consecutive rows make one rectangle
  std::vector<RECT> rects;
  const auto& spans = region->area.spans();
  // Example: spans from 2 to 8 on rows 0, 1 and 2 become the one rectangle {2, 0, 8, 3}; only a
  // rectangle whose bottom is the span's row can grow.
  for (const Span& sp : spans) {
    bool merged = false;
    for (RECT& q : rects)
      if (q.left == sp.x0 && q.right == sp.x1 && q.bottom == sp.y) {
        q.bottom = sp.y + 1;
        merged = true;
        break;
      }
    if (!merged) rects.push_back(RECT{sp.x0, sp.y, sp.x1, sp.y + 1});
  }
  const RECT box = region->area.bounds();
  // The region data is a 32-byte header holding its size, a type word, the rectangle count, their
  // byte size and the bounds, then 16 bytes per rectangle.
  r.u32(uint32_t(32 + rects.size() * 16)).u32(RGN_COPY);
  r.u32(32).u32(1).u32(uint32_t(rects.size())).u32(uint32_t(rects.size() * 16)).rect(box);
  for (const RECT& q : rects) r.rect(q);
  add(r);
}

// Every kind of call has its case and no default: a call added to the recorder without a record
// here does not compile.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
void Writer::Record(HDC dc, const CALL& c) {
  // Calls on a context no longer known are dropped.
  auto d = LookupDC(dc);
  if (!d) return;
  const auto& a = c.args;
  // A missing argument reads as 0, so a short argument list is never read past its end.
  auto arg = [&](std::size_t i) { return i < a.size() ? a[i] : 0LL; };
  switch (c.kind) {
    case CALLKIND::SELECTOBJECT:
      if (auto o = LookupObject(c.object)) select(o);
      return;
    case CALLKIND::SETMAPMODE: simple(emf::SETMAPMODE, {arg(0)}); return;
    case CALLKIND::SETWINDOWEXTEX: simple(emf::SETWINDOWEXTEX, {arg(0), arg(1)}); return;
    case CALLKIND::SETWINDOWORGEX: simple(emf::SETWINDOWORGEX, {arg(0), arg(1)}); return;
    case CALLKIND::SETVIEWPORTEXTEX: simple(emf::SETVIEWPORTEXTEX, {arg(0), arg(1)}); return;
    case CALLKIND::SETVIEWPORTORGEX: simple(emf::SETVIEWPORTORGEX, {arg(0), arg(1)}); return;
    case CALLKIND::SETBKCOLOR: simple(emf::SETBKCOLOR, {arg(0)}); return;
    case CALLKIND::SETTEXTCOLOR: simple(emf::SETTEXTCOLOR, {arg(0)}); return;
    case CALLKIND::SETBKMODE: simple(emf::SETBKMODE, {arg(0)}); return;
    case CALLKIND::SETROP2: simple(emf::SETROP2, {arg(0)}); return;
    case CALLKIND::SETTEXTALIGN: simple(emf::SETTEXTALIGN, {arg(0)}); return;
    case CALLKIND::SETPOLYFILLMODE: simple(emf::SETPOLYFILLMODE, {arg(0)}); return;
    case CALLKIND::SETSTRETCHBLTMODE: simple(emf::SETSTRETCHBLTMODE, {arg(0)}); return;
    case CALLKIND::MOVETOEX: simple(emf::MOVETOEX, {arg(0), arg(1)}); return;
    case CALLKIND::SAVEDC: simple(emf::SAVEDC, {}); return;
    case CALLKIND::RESTOREDC: simple(emf::RESTOREDC, {arg(0)}); return;
    case CALLKIND::SELECTCLIPRGN: clip(c); return;
    case CALLKIND::RECTANGLE:
    case CALLKIND::ELLIPSE: {
      RECORD r(c.kind == CALLKIND::RECTANGLE ? emf::RECTANGLE : emf::ELLIPSE);
      r.rect(RECT{LONG(arg(0)), LONG(arg(1)), LONG(arg(2)), LONG(arg(3))});
      add(r);
      touchBox(*d, a);
      return;
    }
    case CALLKIND::ROUNDRECT: {
      RECORD r(emf::ROUNDRECT);
      r.rect(RECT{LONG(arg(0)), LONG(arg(1)), LONG(arg(2)), LONG(arg(3))}).i32(LONG(arg(4))).i32(LONG(arg(5)));
      add(r);
      touchBox(*d, a);
      return;
    }
    case CALLKIND::ARC:
    case CALLKIND::CHORD:
    case CALLKIND::PIE: {
      RECORD r(c.kind == CALLKIND::ARC ? emf::ARC : c.kind == CALLKIND::CHORD ? emf::CHORD : emf::PIE);
      for (std::size_t i = 0; i < 8; ++i) r.i32(LONG(arg(i)));
      add(r);
      touchBox(*d, a);
      return;
    }
    case CALLKIND::LINETO:
      simple(emf::LINETO, {arg(0), arg(1)});
      // A line's bounds take in the current point it starts from.
      touchPoints(*d, {d->current, POINT{LONG(arg(0)), LONG(arg(1))}});
      return;
    case CALLKIND::POLYLINE: polyRecord(emf::POLYLINE, *d, c.points); return;
    case CALLKIND::POLYBEZIER: polyRecord(emf::POLYBEZIER, *d, c.points); return;
    case CALLKIND::POLYBEZIERTO:
      polyRecord(emf::POLYBEZIERTO, *d, c.points);
      // The current point is the curve's start, so it is added to the bounds as well.
      touchPoints(*d, {d->current});
      return;
    case CALLKIND::POLYGON: polyRecord(emf::POLYGON, *d, c.points); return;
    case CALLKIND::POLYPOLYGON: {
      RECORD r(emf::POLYPOLYGON);
      // The per-polygon counts come from the call's arguments and all points from c.points, the
      // layout polyPoly() reads back.
      r.rect(boundsOf(*d, c.points)).u32(uint32_t(a.size())).u32(uint32_t(c.points.size()));
      for (long long k : a) r.u32(uint32_t(k));
      for (const POINT& p : c.points) r.i32(p.x).i32(p.y);
      add(r);
      touchPoints(*d, c.points);
      return;
    }
    case CALLKIND::SETPIXEL:
      simple(emf::SETPIXELV, {arg(0), arg(1), arg(2)});
      // A single pixel is not widened by the pen.
      touchPoints(*d, {POINT{LONG(arg(0)), LONG(arg(1))}}, false);
      return;
    case CALLKIND::EXTFLOODFILL:
      simple(emf::EXTFLOODFILL, {arg(0), arg(1), arg(2), arg(3)});
      // A flood may reach anywhere in the clip, so the clip's bounds are taken; without a clip the
      // bounds are left as they are.
      if (d->clip) {
        const RECT b = d->clip->bounds();
        touch(*d, b.left, b.top, b.right - 1, b.bottom - 1);
      }
      return;
    case CALLKIND::BEGINPATH: simple(emf::BEGINPATH, {}); return;
    case CALLKIND::ENDPATH: simple(emf::ENDPATH, {}); return;
    case CALLKIND::ABORTPATH: simple(emf::ABORTPATH, {}); return;
    case CALLKIND::CLOSEFIGURE: simple(emf::CLOSEFIGURE, {}); return;
    case CALLKIND::STROKEPATH:
    case CALLKIND::FILLPATH:
    case CALLKIND::STROKEANDFILLPATH: {
      RECT b{0, 0, -1, -1};
      double l = 1e300, t = 1e300, r2 = -1e300, bt = -1e300;
      // The path's points are taken as they stand, without the mapping touchPoints applies, and
      // widened by half the pen as there; an empty path records the inverted rectangle as its
      // bounds.
      for (const Figure& f : d->path.figures)
        for (const PointD& p : f.points)
          l = std::min(l, p.x), t = std::min(t, p.y), r2 = std::max(r2, p.x), bt = std::max(bt, p.y);
      if (l <= r2) {
        b = RECT{LONG(std::floor(l)), LONG(std::floor(t)), LONG(std::ceil(r2)), LONG(std::ceil(bt))};
        const PenSpec s = ResolvePen(*d, d->pen.get());
        const double half = !s.null && !s.thin ? s.width / 2 + 1 : 0;
        touch(*d, l - half, t - half, r2 + half, bt + half);
      }
      RECORD r(c.kind == CALLKIND::STROKEPATH ? emf::STROKEPATH
               : c.kind == CALLKIND::FILLPATH ? emf::FILLPATH
                                              : emf::STROKEANDFILLPATH);
      r.rect(b);
      add(r);
      return;
    }
    case CALLKIND::FILLRECT: {
      // a fill of a rectangle with a brush is that brush's pattern copied into the rectangle
      auto brush = Lookup<Brush>(c.object);
      if (!brush) return;
      // The fill brush is selected for this record, then the context's own brush again, so later
      // records still draw with it.
      select(brush);
      RECORD r(emf::BITBLT);
      // Width and height come from the rectangle's corners: {10, 20, 50, 60} gives 40 by 40.
      const long long x = arg(0), y = arg(1), w = arg(2) - arg(0), h = arg(3) - arg(1);
      r.rect(boundsOf(*d, {POINT{LONG(arg(0)), LONG(arg(1))}, POINT{LONG(arg(2)), LONG(arg(3))}}));
      r.i32(LONG(x)).i32(LONG(y)).i32(LONG(w)).i32(LONG(h)).u32(PATCOPY);
      r.i32(0).i32(0).f32(1).f32(0).f32(0).f32(1).f32(0).f32(0).u32(0).u32(0);
      r.u32(0).u32(0).u32(0).u32(0);
      add(r);
      touchBox(*d, a);
      if (d->brush) select(d->brush);
      return;
    }
    case CALLKIND::TEXTOUTA: text(*d, c); return;
    case CALLKIND::BITBLT:
    case CALLKIND::STRETCHBLT:
    case CALLKIND::PATBLT: blit(*d, c); return;
  }
}
#pragma GCC diagnostic pop

// Sweeps the table so deleted objects get their delete records, ends the body with the end record,
// then builds the header and puts it in front. It is called once per writer, at close.
std::vector<uint8_t> Writer::finish() {
  sweep();
  RECORD eof(emf::EOF_);
  eof.u32(0).u32(16).u32(20);
  add(eof);
  // without a frame: the bounds, from the left edge of their first pixel to the right edge of
  // their last, in 0.01 mm of the reference device
  RECT bounds = hasBounds_ ? bounds_ : RECT{0, 0, -1, -1};
  RECT frame = frame_;
  if (!hasFrame_) {
    const double fx = 100.0 * mmX_ / std::max(1, ref_.horzRes), fy = 100.0 * mmY_ / std::max(1, ref_.vertRes);
    // Example: bounds {0, 0, 99, 49} at 25 units per pixel give the frame {0, 0, 2500, 1250}.
    frame = hasBounds_ ? RECT{LONG(std::lround(bounds.left * fx)), LONG(std::lround(bounds.top * fy)),
                              LONG(std::lround((bounds.right + 1) * fx)), LONG(std::lround((bounds.bottom + 1) * fy))}
                       : RECT{0, 0, -1, -1};
  }
  std::u16string desc = description_;
  RECORD h(emf::HEADER);
  h.rect(bounds).rect(frame).u32(ENHMETA_SIGNATURE).u32(0x10000);
  // The description is stored after the 108-byte fixed header, padded to 4 bytes: 5 units take 10
  // bytes, rounded to 12.
  const uint32_t descBytes = uint32_t((desc.size() * 2 + 3) / 4 * 4);
  const uint32_t headerSize = emf::HEADER_SIZE + descBytes;
  // records_ already counts the end record; + 1 adds the header itself.
  h.u32(uint32_t(headerSize + body_.size())).u32(records_ + 1);
  // The handle count is the table's size including the reserved slot 0; the player sizes its own
  // table from it.
  h.u16(uint16_t(handles_.size())).u16(0);
  h.u32(uint32_t(desc.size())).u32(desc.empty() ? 0 : emf::HEADER_SIZE).u32(0);
  h.i32(ref_.horzRes).i32(ref_.vertRes).i32(mmX_).i32(mmY_);
  // The sizes are given again in micrometres, millimetres times 1000.
  h.u32(0).u32(0).u32(0).i32(mmX_ * 1000).i32(mmY_ * 1000);
  for (char16_t ch : desc) h.u16(uint16_t(ch));
  std::vector<uint8_t> out = h.finish();
  out.insert(out.end(), body_.begin(), body_.end());
  return out;
}

// Maps each metafile context to its writer; CloseEnhMetaFile looks the writer up here. Like the
// metafile table, the map is never freed.
std::unordered_map<const DC*, std::shared_ptr<Writer>>& writers() {
  static auto* t = new std::unordered_map<const DC*, std::shared_ptr<Writer>>;
  return *t;
}

}  // namespace

HDC CreateEnhMetaFileA(HDC ref, const char* file, const RECT* frame, const char* description) {
  // A reference context, when given, must be known; a null one is allowed.
  if (ref != nullptr && !LookupDC(ref)) return nullptr;
  std::string name = file ? file : "";
  if (file != nullptr) {
    // the file is written when the metafile is closed; its folder must take it now
    std::error_code ec;
    const std::filesystem::path p(name);
    // The path must not be a folder, and its folder, the working folder when none is named, must
    // exist and be writable.
    const std::filesystem::path folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
    if (name.empty() || std::filesystem::is_directory(p, ec) || !std::filesystem::is_directory(folder, ec) ||
        ::access(folder.c_str(), W_OK) != 0)
      return nullptr;
  }
  std::u16string desc;
  if (description != nullptr) {
    // application name, 0, title, 0, 0: up to the first two characters 0 in a row
    const char* p = description;
    std::string part;
    int parts = 0;
    // Example: App, 0, Title, 0, 0 gives App 0 Title 0 after two parts, and the push below adds
    // the closing 0; a description starting with 0 gives just two 0 units.
    while (parts < 2) {
      part = p;
      desc += emf::ToUtf16(part);
      desc.push_back(u'\0');
      p += part.size() + 1;
      ++parts;
      if (part.empty()) break;
    }
    if (desc.size() < 2 || desc[desc.size() - 2] != u'\0') desc.push_back(u'\0');
  }
  HDC dc = CreateCompatibleDC(ref);
  auto d = LookupDC(dc);
  d->type = OBJ_ENHMETADC;
  // The context's size in millimetres feeds the frame and the text records' scale fields.
  const int mmX = GetDeviceCaps(dc, HORZSIZE), mmY = GetDeviceCaps(dc, VERTSIZE);
  auto w = std::make_shared<Writer>(name, frame, desc, d->caps, mmX, mmY);
  // The writer is listed and attached under the new context, which CloseEnhMetaFile must be given
  // to finish it.
  writers()[d.get()] = w;
  SetRecorder(dc, w);
  return dc;
}

HENHMETAFILE CloseEnhMetaFile(HDC dc) {
  // Only a context made by CreateEnhMetaFileA is found; any other gives null.
  auto it = writers().find(dc);
  if (it == writers().end()) return nullptr;
  std::shared_ptr<Writer> w = it->second;
  writers().erase(it);
  // The writer is detached and held in w, so it outlives the context deleted next.
  SetRecorder(dc, nullptr);
  DeleteDC(dc);
  std::vector<uint8_t> bytes = w->finish();
  // When the named file cannot be written, the bytes are dropped and no handle is made.
  if (!w->file().empty() &&
      !sys::ReplaceWholeFile(w->file(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    return nullptr;
  return registerMetafile(std::move(bytes));
}

// Erasing the entry destroys the EnhMetaFile and its bytes; the handle is unknown afterwards.
BOOL DeleteEnhMetaFile(HENHMETAFILE m) {
  auto it = metafiles().find(m);
  if (it == metafiles().end()) return FALSE;
  metafiles().erase(it);
  detail::NoteMetafileDeleted();
  return TRUE;
}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data) {
  // The least accepted size is HEADER_SIZE - 20, 88 bytes. The type at 0 and the signature at 40
  // must match, and only the header's own byte count is kept, which must lie between 88 and size.
  if (data == nullptr || size < emf::HEADER_SIZE - 20) return nullptr;
  emf::READER r(data, size);
  if (r.u32(0) != emf::HEADER || r.u32(40) != ENHMETA_SIGNATURE) return nullptr;
  const uint32_t n = r.u32(48);
  if (n < 88 || n > size) return nullptr;
  return registerMetafile(std::vector<uint8_t>(data, data + n));
}

HENHMETAFILE GetEnhMetaFileA(const char* file) {
  if (file == nullptr) return nullptr;
  const auto data = sys::ReadWholeFile(file);
  // A file over 4 GiB cannot be measured in a UINT and is refused.
  if (!data || data->size() > 0xFFFFFFFFu) return nullptr;
  return SetEnhMetaFileBits(UINT(data->size()), reinterpret_cast<const BYTE*>(data->data()));
}

UINT GetEnhMetaFileBits(HENHMETAFILE m, UINT size, BYTE* data) {
  auto it = metafiles().find(m);
  if (it == metafiles().end()) return 0;
  const auto& b = it->second->bytes;
  // A null buffer asks for the size; otherwise at most size bytes are copied and their count
  // returned.
  if (data == nullptr) return UINT(b.size());
  const UINT n = std::min<UINT>(size, UINT(b.size()));
  std::memcpy(data, b.data(), n);
  return n;
}

UINT GetEnhMetaFileHeader(HENHMETAFILE m, UINT size, ENHMETAHEADER* header) {
  auto it = metafiles().find(m);
  // Fields are read at their header offsets; a metafile too short for any of them gives 0 rather
  // than a partial header.
  if (it == metafiles().end() || header == nullptr || size < sizeof(ENHMETAHEADER)) return 0;
  const auto& b = it->second->bytes;
  emf::READER r(b.data(), b.size());
  ENHMETAHEADER& h = *header;
  h.iType = r.u32(0);
  h.nSize = r.u32(4);
  const RECT bo = r.rect(8), fr = r.rect(24);
  h.rclBounds = RECTL{bo.left, bo.top, bo.right, bo.bottom};
  h.rclFrame = RECTL{fr.left, fr.top, fr.right, fr.bottom};
  h.dSignature = r.u32(40);
  h.nVersion = r.u32(44);
  h.nBytes = r.u32(48);
  h.nRecords = r.u32(52);
  h.nHandles = WORD(r.u32(56) & 0xFFFF);
  h.sReserved = WORD(r.u32(56) >> 16);
  h.nDescription = r.u32(60);
  h.offDescription = r.u32(64);
  h.nPalEntries = r.u32(68);
  h.szlDevice = SIZE{r.i32(72), r.i32(76)};
  h.szlMillimeters = SIZE{r.i32(80), r.i32(84)};
  return r.bad() ? 0 : UINT(sizeof(ENHMETAHEADER));
}

std::string GetEnhMetaFileDescription(HENHMETAFILE m) {
  auto it = metafiles().find(m);
  if (it == metafiles().end()) return {};
  const auto& b = it->second->bytes;
  emf::READER r(b.data(), b.size());
  const uint32_t n = r.u32(60), off = r.u32(64);
  // The description is n UTF-16 units at off; none, or a block past the end, gives an empty
  // string.
  const uint8_t* p = n ? r.block(off, std::size_t(n) * 2) : nullptr;
  if (p == nullptr) return {};
  std::u16string s;
  for (uint32_t i = 0; i < n; ++i) s.push_back(char16_t(p[2 * i] | p[2 * i + 1] << 8));
  return emf::ToUtf8(s);
}

namespace emf {

// Decodes UTF-8 by lead byte and continuation bytes. A bad lead or a missing or wrong continuation
// puts U+FFFD for that one byte, and decoding resumes at the next. Code points from 0x10000 become
// a surrogate pair: U+1F600 gives D83D DE00.
std::u16string ToUtf16(const std::string& s) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = uint8_t(s[i]);
    uint32_t cp = 0xFFFD;
    std::size_t n = 1;
    if (c < 0x80) cp = c;
    else if ((c >> 5) == 6) n = 2, cp = c & 0x1F;
    else if ((c >> 4) == 14) n = 3, cp = c & 0x0F;
    else if ((c >> 3) == 30) n = 4, cp = c & 0x07;
    bool ok = c < 0x80 || n > 1;
    for (std::size_t k = 1; ok && k < n; ++k) {
      if (i + k >= s.size() || (uint8_t(s[i + k]) >> 6) != 2) ok = false;
      else cp = cp << 6 | (uint8_t(s[i + k]) & 0x3F);
    }
    if (!ok) cp = 0xFFFD, n = 1;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
    i += n;
  }
  return out;
}

// A high surrogate followed by a low one is joined into one code point; any other surrogate
// becomes U+FFFD.
std::string ToUtf8(const std::u16string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
    else if (cp >= 0xD800 && cp < 0xE000)
      cp = 0xFFFD;
    sys::AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace emf

}  // namespace gdi
