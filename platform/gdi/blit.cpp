#include "platform/gdi/blit.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"

namespace gdi {

namespace {

// The ternary operation: bit k of the table is the result for pattern = k & 4, source = k & 2,
// destination = k & 1, applied bit by bit.
uint32_t rop3(uint8_t table, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t r = 0;
  for (int k = 0; k < 8; ++k) {
    if (!(table & (1u << k))) continue;
    r |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
  }
  return r & 0xFFFFFF;
}

bool usesSource(uint8_t t) { return (((t >> 2) ^ t) & 0x33) != 0; }
bool usesPattern(uint8_t t) { return (((t >> 4) ^ t) & 0x0F) != 0; }

// The brush pixel at a device position (hatch gaps in the background colour).
uint32_t patternAt(const Ink& ink, int x, int y) {
  switch (ink.kind) {
    case Ink::SOLID: return ink.color;
    case Ink::HATCH:
      return (ink.hatch[y & 7] & (0x80u >> (x & 7))) ? ink.color : ink.back;
    case Ink::PATTERN: {
      const int w = ink.patternWidth, h = ink.patternHeight;
      const int ty = ((y % h) + h) % h, tx = ((x % w) + w) % w;
      return ink.pattern[std::size_t(ty) * w + tx];
    }
    default: return 0;
  }
}

// One axis of a transfer. A block x .. x + w with w >= 0 covers [x, x + w); with w < 0 it covers
// [x + w + 1, x + 1), so its start pixel x is included and it runs from there downwards (a
// pattern fill keeps [x + w, x) whatever its direction). Destination
// pixel j, counted from the destination's start, takes source pixel k(j) counted from the
// source's start; a block that runs the other way round than its source mirrors it.
struct Axis {
  int d0 = 0, d1 = 0;          // destination pixels [d0, d1)
  int dStart = 0, dStep = 1;   // the destination's start pixel and its direction
  int sStart = 0, sStep = 1;   // the same for the source
  long long dn = 0, sn = 0;    // pixels of each block
  bool horizontal = false;
  static void order(int a, int b, bool includeStart, int& lo, int& hi, int& start, int& step) {
    const int shift = includeStart && b < a ? 1 : 0;
    lo = int(std::min<long long>((long long)std::min(a, b) + shift, INT_MAX));
    hi = int(std::min<long long>((long long)std::max(a, b) + shift, INT_MAX));
    step = b < a ? -1 : 1;
    start = step > 0 ? lo : hi - 1;
  }
  static Axis of(int da, int db, int sa, int sb, bool horizontal, bool includeStart) {
    Axis a;
    int s0 = 0, s1 = 0;
    order(da, db, includeStart, a.d0, a.d1, a.dStart, a.dStep);
    order(sa, sb, includeStart, s0, s1, a.sStart, a.sStep);
    a.dn = (long long)a.d1 - a.d0;
    a.sn = (long long)s1 - s0;
    a.horizontal = horizontal;
    return a;
  }
  bool emptySource() const { return sn == 0; }
  // GDI's stepping through the source: growing S to D, pixel j takes (2 j S + S - 1) / (2 D);
  // shrinking, a row takes (2 j S + D) / (2 D) and a column (2 j S + 2 S - D) / (2 D), all
  // rounded down. A single column shrunk from a block where both run forwards takes the last
  // but one.
  // (Blocks of billions of pixels: the products need more than 64 bits.)
  long long step(long long j) const {
    if (sn == dn) return j;  // what the rule gives for blocks of one size, without the division
    const __int128 S = sn, D = dn, J = j;
    if (S <= D) return (long long)((2 * J * S + S - 1) / (2 * D));
    if (!horizontal) return (long long)((2 * J * S + D) / (2 * D));
    if (D == 1 && dStep > 0 && sStep > 0) return (long long)(S - 2);
    return (long long)((2 * J * S + 2 * S - D) / (2 * D));
  }
  // The source pixel of destination pixel i.
  int source(int i) const {
    const long long j = (long long)(i - dStart) * dStep;
    return int(std::clamp<long long>(sStart + sStep * step(j), INT_MIN, INT_MAX));
  }
};

BOOL transfer(HDC dest, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs,
              DWORD rop, CALLKIND kind) {
  auto d = LookupDC(dest);
  if (!d) return FALSE;
  const uint8_t table = uint8_t(rop >> 16);
  const bool needSource = usesSource(table);
  std::shared_ptr<DC> s;
  if (needSource) {
    s = LookupDC(src);
    if (!s) return FALSE;
  }
  if (d->recording())
    d->record({kind, {x, y, w, h, xs, ys, ws, hs, (long long)rop}, {}, {}, src});
  if (!d->drawable()) return TRUE;
  const POINT da = d->toDevice({x, y}), db = d->toDevice({x + w, y + h});
  // a pattern fill (also a copy whose operation reads no source) keeps its half-open box in
  // either direction; a copy includes its start pixel
  const bool includeStart = needSource;
  Axis ax = Axis::of(da.x, db.x, da.x, db.x, true, includeStart);
  Axis ay = Axis::of(da.y, db.y, da.y, db.y, false, includeStart);
  std::vector<uint32_t> snapshot;
  const uint32_t* sbits = nullptr;
  int sWidth = 0, sHeight = 0;
  if (needSource) {
    if (!s->drawable()) return TRUE;
    const POINT sa = s->toDevice({xs, ys}), sb = s->toDevice({xs + ws, ys + hs});
    ax = Axis::of(da.x, db.x, sa.x, sb.x, true, includeStart);
    ay = Axis::of(da.y, db.y, sa.y, sb.y, false, includeStart);
    if (ax.emptySource() || ay.emptySource()) return TRUE;
    sWidth = s->bitmap->width;
    sHeight = s->bitmap->height;
    sbits = s->bitmap->pixels.data();
    if (s->bitmap == d->bitmap) {  // overlapping blocks of one bitmap read the old pixels
      snapshot = s->bitmap->pixels;
      sbits = snapshot.data();
    }
  }
  if (ax.d0 == ax.d1 || ay.d0 == ay.d1) return TRUE;
  const Target t = d->target();
  const Clip clip = d->clipArea();
  Ink pattern;
  // a hatch's gaps take the background colour in OPAQUE mode; a pattern fill in TRANSPARENT
  // mode leaves them as they are
  if (usesPattern(table) && d->brush) pattern = d->brush->ink(d->bkColor, needSource ? OPAQUE : d->bkMode);
  const bool keepGaps = pattern.kind == Ink::HATCH && !pattern.opaqueBack;
  const bool plainCopy = rop == SRCCOPY;
  // a copy of a block of the source's size in the source's direction moves whole runs of pixels
  const bool runCopy = plainCopy && needSource && ax.sn == ax.dn && ax.sStep == ax.dStep;
  const long long runShift = (long long)ax.sStart - ax.dStart;
  for (int j = std::max(ay.d0, int(clip.box.top)); j < std::min(ay.d1, int(clip.box.bottom)); ++j) {
    const int sy = needSource ? ay.source(j) : 0;
    if (needSource && (sy < 0 || sy >= sHeight)) continue;
    const uint32_t* srow = needSource ? sbits + std::size_t(sy) * sWidth : nullptr;
    uint32_t* drow = t.row(j);
    if (runCopy) {
      clip.each(j, ax.d0, ax.d1, [&](int a, int z) {
        const long long lo = std::max<long long>(a, -runShift), hi = std::min<long long>(z, sWidth - runShift);
        if (lo < hi) std::copy(srow + (lo + runShift), srow + (hi + runShift), drow + lo);
      });
      continue;
    }
    clip.each(j, ax.d0, ax.d1, [&](int a, int z) {
      for (int i = a; i < z; ++i) {
        uint32_t sp = 0;
        if (needSource) {
          const int sx = ax.source(i);
          if (sx < 0 || sx >= sWidth) continue;
          sp = srow[sx];
          if (plainCopy) {
            drow[i] = sp;
            continue;
          }
        }
        if (keepGaps && !(pattern.hatch[j & 7] & (0x80u >> (i & 7)))) continue;
        const uint32_t pp = pattern.kind != Ink::NONE ? patternAt(pattern, i, j) : 0;
        drow[i] = rop3(table, pp, sp, drow[i]);
      }
    });
  }
  // a DIB section with a colour table shows only the colours of its table
  if (!d->bitmap->colors.empty())
    MatchToTable(*d->bitmap, RECT{ax.d0, ay.d0, ax.d1, ay.d1});
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
            DWORD rop) {
  return transfer(dest, x, y, width, height, src, xSrc, ySrc, width, height, rop, CALLKIND::BITBLT);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                int widthSrc, int heightSrc, DWORD rop) {
  return transfer(dest, x, y, width, height, src, xSrc, ySrc, widthSrc, heightSrc, rop,
                  CALLKIND::STRETCHBLT);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  if (usesSource(uint8_t(rop >> 16))) return FALSE;
  return transfer(dc, x, y, width, height, nullptr, 0, 0, width, height, rop, CALLKIND::PATBLT);
}

}  // namespace gdi
