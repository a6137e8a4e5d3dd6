// The playing half of enhanced metafiles: the records of a metafile drawn into a context, the
// picture's frame mapped onto a rectangle of it.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/emf.h"
#include "platform/gdi/emf_records.h"
#include "platform/gdi/flood.h"
#include "platform/gdi/font.h"
#include "platform/gdi/path.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/region.h"
#include "platform/gdi/shapes.h"
#include "platform/gdi/text.h"

namespace gdi {

namespace {

// Plays an enhanced metafile's bytes into an existing context. PlayEnhMetaFile checks the header,
// works out the scale and offset that carry the picture's frame onto the given rectangle, and
// resets the context to default state inside a save. It then hands the bytes to a Player, whose
// run() walks the records in order while record() turns each into the matching drawing call on the
// same context. Objects the records create live in a handle table that the player owns and deletes
// when it ends. Clip records are mapped through the play's scale and cut back to the clip the play
// began with.
constexpr std::size_t MAX_HANDLES = 65536;
// Upper bound on point counts, polygon counts and region rectangles read from a record; it keeps
// count * 8 far from overflow before any size is checked.
constexpr std::size_t MAX_POINTS = 1u << 24;

// Holds the state of one play: the context drawn into, its DC record, the handle table, the
// starting clip and the count of saves. It is built and run once per PlayEnhMetaFile call, and its
// destructor is what frees the objects the records left in the table.
class Player {
 public:
  Player(HDC dc, DC& d, SpanList base) : dc_(dc), d_(d), base_(std::move(base)) {}
  ~Player() {
    for (HGDIOBJ o : objects_)
      if (o != nullptr) DeleteObject(o);
  }
  void run(const std::vector<uint8_t>& bytes);

 private:
  void record(uint32_t type, emf::READER& r);
  std::vector<POINT> points(emf::READER& r, std::size_t at, std::size_t count, bool small);
  void poly(uint32_t type, emf::READER& r, bool small);
  void polyPoly(uint32_t type, emf::READER& r, bool small);
  // Puts a created object into slot. Slot 0 and slots past the header's handle count are refused
  // and the object is deleted at once, so nothing is left without an owner; a slot already in use
  // has its old object deleted first.
  void create(uint32_t slot, HGDIOBJ o) {
    if (o == nullptr) return;
    if (slot == 0 || slot >= objects_.size()) {
      DeleteObject(o);
      return;
    }
    if (objects_[slot] != nullptr) DeleteObject(objects_[slot]);
    objects_[slot] = o;
  }
  void clip(emf::READER& r);
  // The part of a device rectangle that lies inside the clip the play began with: nothing
  // outside it can ever be drawn, so no region needs to hold more.
  RECT reachable(const RECT& q) const {
    // Example: q {-10, 5, 50, 40} against a base spanning 0..32 gives {0, 5, 32, 32}; with no
    // overlap the result is an all-zero RECT.
    const RECT b = base_.bounds();
    const RECT c{std::max(q.left, b.left), std::max(q.top, b.top), std::min(q.right, b.right),
                 std::min(q.bottom, b.bottom)};
    return c.left < c.right && c.top < c.bottom ? c : RECT{};
  }
  void blit(uint32_t type, emf::READER& r);

  HDC dc_;
  DC& d_;
  // The metafile's object table, indexed by the records' slot numbers; run() sizes it from the
  // header's handle count, and it is null where no object lives.
  std::vector<HGDIOBJ> objects_;
  SpanList base_;  // the context's clip when the play began, or its whole bitmap
  int depth_ = 0;  // saves made by the metafile
};

// Reads count points starting at byte at, as pairs of 16-bit values when small and of 32-bit
// values otherwise, so 10 small points take 40 bytes. The count is checked against MAX_POINTS
// before count * each is formed, and the whole block must lie inside the record; on either failure
// the list comes back empty, which callers treat as nothing to draw.
std::vector<POINT> Player::points(emf::READER& r, std::size_t at, std::size_t count, bool small) {
  std::vector<POINT> p;
  const std::size_t each = small ? 4 : 8;
  if (count > MAX_POINTS || r.block(at, count * each) == nullptr) return p;
  p.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    p.push_back(small ? POINT{r.i16(at + i * 4), r.i16(at + i * 4 + 2)}
                      : POINT{r.i32(at + i * 8), r.i32(at + i * 8 + 4)});
  return p;
}

void Player::poly(uint32_t type, emf::READER& r, bool small) {
  // Single-figure records hold their device bounds at 8..24, the point count at 24 and the points
  // from 28, the layout the recorder writes.
  const std::vector<POINT> p = points(r, 28, r.u32(24), small);
  if (p.empty()) return;
  const int n = int(p.size());
  switch (type) {
    case emf::POLYBEZIER: case emf::POLYBEZIER16: PolyBezier(dc_, p.data(), DWORD(n)); break;
    case emf::POLYGON: case emf::POLYGON16: Polygon(dc_, p.data(), n); break;
    case emf::POLYLINE: case emf::POLYLINE16: Polyline(dc_, p.data(), n); break;
    case emf::POLYBEZIERTO: case emf::POLYBEZIERTO16: PolyBezierTo(dc_, p.data(), DWORD(n)); break;
    case emf::POLYLINETO: case emf::POLYLINETO16:
      // LineTo from the current point through each point in turn draws the segments of a
      // polyline-to and leaves the last point current.
      for (const POINT& q : p) LineTo(dc_, q.x, q.y);
      break;
    default: break;
  }
}

// Multi-figure records hold the figure count at 24, the total point count at 28, one count per
// figure from 32, then the points. Every count is checked, and their sum must equal the total,
// before any point is read, so a record whose counts disagree draws nothing. Example: 2 figures of
// 3 and 4 points need a total of 7, and the points start at 32 + 2 * 4 = 40.
void Player::polyPoly(uint32_t type, emf::READER& r, bool small) {
  const uint32_t polys = r.u32(24), count = r.u32(28);
  if (polys == 0 || polys > MAX_POINTS || r.block(32, std::size_t(polys) * 4) == nullptr) return;
  std::vector<int> counts;
  std::size_t total = 0;
  for (uint32_t i = 0; i < polys; ++i) {
    const uint32_t c = r.u32(32 + i * 4);
    if (c > MAX_POINTS) return;
    counts.push_back(int(c));
    total += c;
  }
  if (total != count) return;
  const std::vector<POINT> p = points(r, 32 + std::size_t(polys) * 4, count, small);
  if (p.size() != count) return;
  if (type == emf::POLYPOLYGON || type == emf::POLYPOLYGON16) {
    PolyPolygon(dc_, p.data(), counts.data(), int(polys));
    return;
  }
  // Polylines are drawn one figure at a time, q stepping past each figure's points.
  const POINT* q = p.data();
  for (int c : counts) {
    Polyline(dc_, q, c);
    q += c;
  }
}

// A region in the picture's device pixels, carried to this context's device and kept inside
// the clip the play began with.
void Player::clip(emf::READER& r) {
  // The record holds its region's byte count at 8 and the mode at 12. The region data starts at 16
  // with a 32-byte header whose rectangle count sits at 16 + 8, and the rectangles follow at 16 +
  // 32, 16 bytes each. A byte count below 32 means no region.
  const uint32_t bytes = r.u32(8), mode = r.u32(12);
  SpanList area;
  if (bytes >= 32) {
    const uint32_t n = r.u32(16 + 8);
    if (r.block(16 + 32, std::size_t(n) * 16) == nullptr || n > MAX_POINTS) return;
    const DC::PLAY& t = d_.play;
    std::size_t merged = 0;
    for (uint32_t i = 0; i < n; ++i) {
      const RECT q = r.rect(16 + 32 + i * 16);
      // Each edge is mapped with the play's scale and offset and rounded to a whole device pixel,
      // clamped to plus or minus 32767 so a wild value cannot overflow int. Example: with sx 2 and
      // ox 10, a left edge of 5 maps to 20.
      auto dx = [&](double v) { return int(std::clamp(std::lround(v * t.sx + t.ox), -32767L, 32767L)); };
      auto dy = [&](double v) { return int(std::clamp(std::lround(v * t.sy + t.oy), -32767L, 32767L)); };
      area.addRect(reachable(LimitRect(dx(q.left), dy(q.top), dx(q.right), dy(q.bottom))));
      // many rectangles over the same rows are merged as they come, so the list stays within
      // the size of the surface whatever the count of rectangles
      if (area.spans().size() > merged + 4096) {
        area.normalize();
        // Example: the first normalize comes at 4097 spans; if it leaves 300, the next waits until
        // the list passes 600 + 4096.
        merged = 2 * area.spans().size();
      }
    }
    area.normalize();
  }
  // The clip the modes combine with: the context's own, or the starting clip when it has none.
  SpanList now = d_.clip ? *d_.clip : base_;
  SpanList next;
  if (bytes < 32) {
    // No region with RGN_COPY resets the clip to the one the play began with; with any other mode
    // the record changes nothing.
    if (mode != RGN_COPY) return;
    next = base_;
  } else if (mode == RGN_COPY) {
    // RGN_COPY replaces the clip, but only inside the starting clip.
    next = SpanList::combine(area, base_, RGN_AND);
  } else if (mode >= RGN_AND && mode <= RGN_DIFF) {
    // The other modes work on the present clip, and the result is cut back to the starting clip
    // again, so even RGN_OR cannot reach beyond it.
    next = SpanList::combine(SpanList::combine(now, area, int(mode)), base_, RGN_AND);
  } else {
    return;
  }
  d_.clip = next;
  // clipIsRect is kept in step with clip on every change.
  d_.clipIsRect = next.empty() || next.isRect();
}

void Player::blit(uint32_t type, emf::READER& r) {
  // Field offsets follow the recorder's BITBLT and STRETCHBLT records: destination at 24..40,
  // raster operation at 40, source origin at 44 and 48, the transform's two scale factors at 52
  // and 64, and the bitmap's info and bits offsets and sizes at 84..100.
  const LONG x = r.i32(24), y = r.i32(28), w = r.i32(32), h = r.i32(36);
  const DWORD rop = r.u32(40);
  const LONG xs = r.i32(44), ys = r.i32(48);
  const float m11 = r.f32(52), m22 = r.f32(64);
  const uint32_t offBmi = r.u32(84), cbBmi = r.u32(88), offBits = r.u32(92), cbBits = r.u32(96);
  // A read past the record's end marks the reader bad, and the whole record is then skipped.
  if (r.bad()) return;
  // With no bitmap info the record is a pattern-only blit, drawn with the brush the context has
  // selected.
  if (cbBmi == 0) {
    PatBlt(dc_, x, y, w, h, rop);
    return;
  }
  // BITBLT gets its source size as the destination size times the transform's scale, so with the
  // recorder's scale of 1 a 40 by 30 blit reads 40 by 30 source pixels; STRETCHBLT gives the
  // source size outright at 100 and 104.
  LONG ws = LONG(std::lround(w * double(m11))), hs = LONG(std::lround(h * double(m22)));
  if (type == emf::STRETCHBLT) ws = r.i32(100), hs = r.i32(104);
  const uint8_t* info = r.block(offBmi, cbBmi);
  const uint8_t* bits = r.block(offBits, cbBits);
  int bw = 0, bh = 0;
  std::vector<uint32_t> px;
  if (r.bad() || !DecodeDIB(info, cbBmi, bits, cbBits, bw, bh, px)) return;
  // The decoded pixels become a 32-bit bitmap, selected into a memory context only for this one
  // StretchBlt and then released and deleted.
  auto b = std::make_shared<Bitmap>(bw, bh, WORD(32));
  b->pixels = std::move(px);
  HBITMAP bmp = Register(std::move(b));
  HDC mem = CreateCompatibleDC(dc_);
  HBITMAP old = SelectObject(mem, bmp);
  StretchBlt(dc_, x, y, w, h, mem, xs, ys, ws, hs, rop);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bmp);
}

void Player::record(uint32_t type, emf::READER& r) {
  // Fields are read as 32-bit values from offset 8 on, and a read past the record gives 0. Each
  // record acts straight on the context, so mapping records change the window and viewport that
  // later drawing records go through.
  auto a = [&](std::size_t i) { return r.i32(8 + 4 * i); };
  switch (type) {
    case emf::SETWINDOWEXTEX: SetWindowExtEx(dc_, a(0), a(1), nullptr); break;
    case emf::SETWINDOWORGEX: SetWindowOrgEx(dc_, a(0), a(1), nullptr); break;
    case emf::SETVIEWPORTEXTEX: SetViewportExtEx(dc_, a(0), a(1), nullptr); break;
    case emf::SETVIEWPORTORGEX: SetViewportOrgEx(dc_, a(0), a(1), nullptr); break;
    case emf::SETMAPMODE: SetMapMode(dc_, a(0)); break;
    case emf::SETBKMODE: SetBkMode(dc_, a(0)); break;
    case emf::SETPOLYFILLMODE: SetPolyFillMode(dc_, a(0)); break;
    case emf::SETROP2: SetROP2(dc_, a(0)); break;
    case emf::SETSTRETCHBLTMODE: SetStretchBltMode(dc_, a(0)); break;
    case emf::SETTEXTALIGN: SetTextAlign(dc_, UINT(a(0))); break;
    case emf::SETTEXTCOLOR: SetTextColor(dc_, COLORREF(a(0))); break;
    case emf::SETBKCOLOR: SetBkColor(dc_, COLORREF(a(0))); break;
    case emf::MOVETOEX: MoveToEx(dc_, a(0), a(1), nullptr); break;
    case emf::LINETO: LineTo(dc_, a(0), a(1)); break;
    case emf::SETPIXELV: SetPixelV(dc_, a(0), a(1), COLORREF(a(2))); break;
    case emf::EXTFLOODFILL: ExtFloodFill(dc_, a(0), a(1), COLORREF(a(2)), UINT(a(3))); break;
    case emf::RECTANGLE: Rectangle(dc_, a(0), a(1), a(2), a(3)); break;
    case emf::ELLIPSE: Ellipse(dc_, a(0), a(1), a(2), a(3)); break;
    case emf::ROUNDRECT: RoundRect(dc_, a(0), a(1), a(2), a(3), a(4), a(5)); break;
    case emf::ARC: Arc(dc_, a(0), a(1), a(2), a(3), a(4), a(5), a(6), a(7)); break;
    case emf::CHORD: Chord(dc_, a(0), a(1), a(2), a(3), a(4), a(5), a(6), a(7)); break;
    case emf::PIE: Pie(dc_, a(0), a(1), a(2), a(3), a(4), a(5), a(6), a(7)); break;
    case emf::BEGINPATH: BeginPath(dc_); break;
    case emf::ENDPATH: EndPath(dc_); break;
    case emf::ABORTPATH: AbortPath(dc_); break;
    case emf::CLOSEFIGURE: CloseFigure(dc_); break;
    case emf::FILLPATH: FillPath(dc_); break;
    case emf::STROKEPATH: StrokePath(dc_); break;
    case emf::STROKEANDFILLPATH: StrokeAndFillPath(dc_); break;
    case emf::POLYBEZIER: case emf::POLYGON: case emf::POLYLINE: case emf::POLYBEZIERTO:
    case emf::POLYLINETO: poly(type, r, false); break;
    case emf::POLYBEZIER16: case emf::POLYGON16: case emf::POLYLINE16: case emf::POLYBEZIERTO16:
    case emf::POLYLINETO16: poly(type, r, true); break;
    case emf::POLYPOLYGON: case emf::POLYPOLYLINE: polyPoly(type, r, false); break;
    case emf::POLYPOLYGON16: case emf::POLYPOLYLINE16: polyPoly(type, r, true); break;
    case emf::SAVEDC:
      SaveDC(dc_);
      ++depth_;
      break;
    case emf::RESTOREDC: {
      // only the metafile's own saves can be taken back; a level no save can have (INT_MIN
      // among them) is refused
      const long long level = a(0);
      // Example: with three saves made, level 2 gives back 3 - 2 + 1 = 2 and leaves one save, and
      // level -1 takes back one. A level of 0, or one reaching below the metafile's first save, is
      // refused and depth_ stays as it is.
      const long long back = level < 0 ? -level : depth_ - level + 1;
      if (level != 0 && back >= 1 && back <= depth_ && RestoreDC(dc_, -int(back))) depth_ -= int(back);
      break;
    }
    case emf::SELECTOBJECT: {
      const uint32_t i = uint32_t(a(0));
      // Indices with the STOCK bit name a stock object by their low bits; any other index must
      // name a live slot, or nothing is selected.
      if (i & emf::STOCK) {
        if (HGDIOBJ o = GetStockObject(int(i & ~emf::STOCK))) SelectObject(dc_, o);
      } else if (i < objects_.size() && objects_[i] != nullptr) {
        SelectObject(dc_, objects_[i]);
      }
      break;
    }
    case emf::DELETEOBJECT: {
      const uint32_t i = uint32_t(a(0));
      // Slot 0 is reserved and is never freed here.
      if (i > 0 && i < objects_.size() && objects_[i] != nullptr) {
        DeleteObject(objects_[i]);  // a selected object lives on until it is deselected
        objects_[i] = nullptr;
      }
      break;
    }
    case emf::CREATEPEN:
      // The pen record holds slot, style and width, then a word not read here, then the colour at
      // 24.
      create(uint32_t(a(0)), CreatePen(a(1), a(2), COLORREF(a(4))));
      break;
    case emf::EXTCREATEPEN: {
      LOGBRUSH lb;
      lb.lbStyle = UINT(a(7));
      lb.lbColor = COLORREF(a(8));
      lb.lbHatch = uint32_t(a(9));
      // Extended pens carry a brush description at 36..48; every style but solid is replaced by
      // solid, so only the colour is taken from it.
      if (lb.lbStyle != BS_SOLID) lb.lbStyle = BS_SOLID;
      create(uint32_t(a(0)), ExtCreatePen(DWORD(a(5)), DWORD(a(6)), &lb, 0, nullptr));
      break;
    }
    case emf::CREATEBRUSHINDIRECT: {
      LOGBRUSH lb;
      lb.lbStyle = UINT(a(1));
      lb.lbColor = COLORREF(a(2));
      lb.lbHatch = uint32_t(a(3));
      // Other brush styles are not created, so their slot stays empty and a later select of it
      // does nothing.
      if (lb.lbStyle == BS_SOLID || lb.lbStyle == BS_HATCHED || lb.lbStyle == BS_NULL)
        create(uint32_t(a(0)), CreateBrushIndirect(&lb));
      break;
    }
    case emf::CREATEDIBPATTERNBRUSHPT: {
      // The info and bits offsets count from the record's start. Both blocks are decoded first
      // only to check them, then laid end to end as the packed DIB the brush call takes.
      const uint32_t offBmi = uint32_t(a(2)), cbBmi = uint32_t(a(3)), offBits = uint32_t(a(4)),
                     cbBits = uint32_t(a(5));
      const uint8_t* info = r.block(offBmi, cbBmi);
      const uint8_t* bits = r.block(offBits, cbBits);
      int w = 0, h = 0;
      std::vector<uint32_t> px;
      if (info == nullptr || bits == nullptr || !DecodeDIB(info, cbBmi, bits, cbBits, w, h, px)) break;
      std::vector<uint8_t> packed(info, info + cbBmi);
      packed.insert(packed.end(), bits, bits + cbBits);
      create(uint32_t(a(0)), CreateDIBPatternBrushPt(packed.data(), DIB_RGB_COLORS));
      break;
    }
    case emf::EXTCREATEFONTINDIRECTW: {
      // The face name ends at 104, so a shorter record is skipped. Height, width, escapement,
      // orientation and weight sit at 12..32, eight flag bytes at 32 and 32 UTF-16 face units at
      // 40.
      if (r.size() < 104) break;
      LOGFONTA lf;
      lf.lfHeight = a(1);
      lf.lfWidth = a(2);
      lf.lfEscapement = a(3);
      lf.lfOrientation = a(4);
      lf.lfWeight = a(5);
      const uint8_t* f = r.block(32, 8);
      lf.lfItalic = f[0], lf.lfUnderline = f[1], lf.lfStrikeOut = f[2], lf.lfCharSet = f[3];
      lf.lfOutPrecision = f[4], lf.lfClipPrecision = f[5], lf.lfQuality = f[6];
      lf.lfPitchAndFamily = f[7];
      std::u16string face;
      // The face is read up to its first 0 or its 32nd unit, whichever comes first, converted to
      // UTF-8 and cut to fit LOGFONTA's face field.
      for (std::size_t i = 0; i < 32; ++i) {
        const char16_t ch = char16_t(uint16_t(r.i16(40 + i * 2)));
        if (ch == 0) break;
        face.push_back(ch);
      }
      const std::string utf8 = emf::ToUtf8(face).substr(0, LF_FACESIZE - 1);
      std::memcpy(lf.lfFaceName, utf8.data(), utf8.size());
      create(uint32_t(a(0)), CreateFontIndirectA(&lf));
      break;
    }
    case emf::EXTTEXTOUTW: {
      // The reference point is at 36 and 40, the character count at 44 and the text's offset at
      // 48. The advances the record also holds are not read, and the text is passed to TextOutA as
      // UTF-8 bytes.
      const LONG x = r.i32(36), y = r.i32(40);
      const uint32_t n = r.u32(44), off = r.u32(48);
      const uint8_t* s = r.block(off, std::size_t(n) * 2);
      if (s == nullptr || n > MAX_POINTS) break;
      std::u16string text;
      // Each UTF-16 unit is read little-endian; surrogate pairs are joined by ToUtf8.
      for (uint32_t i = 0; i < n; ++i) text.push_back(char16_t(s[2 * i] | s[2 * i + 1] << 8));
      const std::string utf8 = emf::ToUtf8(text);
      TextOutA(dc_, x, y, utf8.data(), int(utf8.size()));
      break;
    }
    case emf::EXTSELECTCLIPRGN: clip(r); break;
    case emf::INTERSECTCLIPRECT:
    case emf::EXCLUDECLIPRECT: {
      // held to the region limit like every region, then to the part the play can reach
      const RECT q = d_.deviceRect(a(0), a(1), a(2), a(3));
      SpanList box;
      box.addRect(reachable(LimitRect(q.left, q.top, q.right, q.bottom)));
      box.normalize();
      const SpanList now = d_.clip ? *d_.clip : base_;
      const SpanList next = SpanList::combine(now, box, type == emf::INTERSECTCLIPRECT ? RGN_AND : RGN_DIFF);
      d_.clip = next;
      d_.clipIsRect = next.empty() || next.isRect();
      break;
    }
    case emf::BITBLT: case emf::STRETCHBLT: blit(type, r); break;
    case emf::STRETCHDIBITS: {
      // Destination origin at 24 and 28, source block at 32..48, bitmap offsets and sizes at
      // 48..64, raster operation at 68 and destination size at 72 and 76.
      const LONG x = r.i32(24), y = r.i32(28), xs = r.i32(32), ys = r.i32(36), ws = r.i32(40),
                 hs = r.i32(44);
      const uint32_t offBmi = r.u32(48), cbBmi = r.u32(52), offBits = r.u32(56), cbBits = r.u32(60);
      const DWORD rop = r.u32(68);
      const LONG w = r.i32(72), h = r.i32(76);
      const uint8_t* info = r.block(offBmi, cbBmi);
      const uint8_t* bits = r.block(offBits, cbBits);
      int bw = 0, bh = 0;
      std::vector<uint32_t> px;
      if (r.bad() || !DecodeDIB(info, cbBmi, bits, cbBits, bw, bh, px)) break;
      BITMAPINFOHEADER hd;
      std::memcpy(&hd, info, sizeof hd);
      auto b = std::make_shared<Bitmap>(bw, bh, WORD(32));
      b->pixels = std::move(px);
      HBITMAP bmp = Register(std::move(b));
      HDC mem = CreateCompatibleDC(dc_);
      HBITMAP old = SelectObject(mem, bmp);
      // source rows count from the bottom of a bottom-up DIB
      const LONG top = hd.biHeight > 0 ? bh - ys - hs : ys;
      StretchBlt(dc_, x, y, w, h, mem, xs, top, ws, hs, rop);
      SelectObject(mem, old);
      DeleteDC(mem);
      DeleteObject(bmp);
      break;
    }
    default: break;  // a record this player does not draw
  }
}

void Player::run(const std::vector<uint8_t>& bytes) {
  emf::READER head(bytes.data(), bytes.size());
  // The header's total byte count at 48 is used only as far as the bytes actually held.
  const uint32_t n = std::min<std::size_t>(head.u32(48), bytes.size());
  // The handle table is sized from the header's handle count at 56: at least 1 and at most
  // MAX_HANDLES.
  objects_.assign(std::min<std::size_t>(std::max<uint32_t>(head.u32(56) & 0xFFFF, 1), MAX_HANDLES), nullptr);
  std::size_t at = 0;
  while (at + 8 <= n) {
    emf::READER rec(bytes.data() + at, n - at);
    const uint32_t type = rec.u32(0), size = rec.u32(4);
    // Each record must be at least 8 bytes, a multiple of 4 and inside the total. The first bad
    // size or the end record stops the play, and records already drawn stay drawn.
    if (size < 8 || size % 4 != 0 || size > n - at) break;
    if (type == emf::EOF_) break;
    // Each record gets a reader bounded by its own size, so a field read past its end gives 0
    // rather than the next record's bytes.
    emf::READER r(bytes.data() + at, size);
    // The record at offset 0 is the header and is not drawn.
    if (at > 0) record(type, r);
    at += size;
  }
}

}  // namespace

BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect) {
  auto d = LookupDC(dc);
  std::vector<uint8_t> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  // Returns FALSE for an unknown context, a null rectangle, an empty or unknown metafile, or a
  // play already running on this context.
  if (!d || rect == nullptr || bytes.empty() || d->play.on) return FALSE;
  GetEnhMetaFileBits(metafile, UINT(bytes.size()), bytes.data());
  ENHMETAHEADER h;
  if (GetEnhMetaFileHeader(metafile, sizeof h, &h) == 0) return FALSE;
  // the frame in the picture's device pixels
  if (h.szlMillimeters.cx <= 0 || h.szlMillimeters.cy <= 0 || h.szlDevice.cx <= 0 || h.szlDevice.cy <= 0)
    return FALSE;
  // kx and ky are device pixels per 0.01 mm. Example: 1920 pixels across 508 mm gives kx of about
  // 0.0378, so a frame right edge of 5080 lands at 192 pixels.
  const double kx = double(h.szlDevice.cx) / (h.szlMillimeters.cx * 100.0);
  const double ky = double(h.szlDevice.cy) / (h.szlMillimeters.cy * 100.0);
  double fl = h.rclFrame.left * kx, fr = h.rclFrame.right * kx;
  double ft = h.rclFrame.top * ky, fb = h.rclFrame.bottom * ky;
  if (!(fr > fl) || !(fb > ft)) return TRUE;  // an empty picture
  // The picture was drawn in whole pixels and its frame kept to 0.01 mm: the frame's edges are
  // taken at the nearest whole pixels, so a picture played at its own size is not scaled.
  if (std::round(fr) > std::round(fl) && std::round(fb) > std::round(ft)) {
    fl = std::round(fl), fr = std::round(fr), ft = std::round(ft), fb = std::round(fb);
  }
  // The target rectangle is taken to device pixels. sx and sy are device pixels per picture pixel,
  // and ox and oy put the frame's top-left corner on the rectangle's. Example: a frame 0..100 onto
  // device 50..250 gives sx 2 and ox 50.
  const PointD a = d->toDeviceD(rect->left, rect->top), b = d->toDeviceD(rect->right, rect->bottom);
  DC::PLAY play;
  play.on = true;
  play.sx = (b.x - a.x) / (fr - fl);
  play.sy = (b.y - a.y) / (fb - ft);
  play.ox = a.x - fl * play.sx;
  play.oy = a.y - ft * play.sy;
  // A zero or non-finite scale, as from a rectangle with no width, is refused before any state is
  // touched.
  if (play.sx == 0 || play.sy == 0 || !std::isfinite(play.sx) || !std::isfinite(play.sy)) return FALSE;

  // The picture starts from a fresh context's state, inside the context's present clip.
  const int saved = SaveDC(dc);
  std::shared_ptr<Recorder> recorder = d->recorder;
  d->recorder = nullptr;  // the records cannot hold the play's scale: a metafile records none of it
  SpanList base;
  // Without a clip, the starting clip is the whole bitmap, or the largest square a region can hold
  // when there is no bitmap.
  if (d->clip) {
    base = *d->clip;
  } else {
    base.addRect(d->bitmap ? RECT{0, 0, d->bitmap->width, d->bitmap->height}
                           : RECT{-REGION_LIMIT, -REGION_LIMIT, REGION_LIMIT, REGION_LIMIT});
    base.normalize();
  }
  // The state the metafile starts from is set after the save, so the RestoreDC below gives the
  // context its own state back.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SetMapMode(dc, MM_TEXT);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  SetBkColor(dc, RGB(255, 255, 255));
  SetTextColor(dc, 0);
  SetBkMode(dc, OPAQUE);
  SetROP2(dc, R2_COPYPEN);
  SetTextAlign(dc, 0);
  SetPolyFillMode(dc, ALTERNATE);
  SetStretchBltMode(dc, BLACKONWHITE);
  MoveToEx(dc, 0, 0, nullptr);
  // The play's scale is set just before the player starts; its clip() reads it to map region
  // rectangles.
  d->play = play;
  {
    // The player lives in its own scope, so its destructor deletes the metafile's objects before
    // the context is restored.
    Player p(dc, *d, base);
    p.run(bytes);
  }
  RestoreDC(dc, saved);
  // The recorder is put back only after the restore, so neither the play nor its undoing is
  // recorded.
  d->recorder = recorder;
  return TRUE;
}

}  // namespace gdi
