/*
 * Fills the 4-connected area around a seed pixel with the context's brush. ExtFloodFill checks the
 * context and fill type, records the call, then tests the seed against the clip and the colour
 * rule. It collects the area as row spans, using a stack of seeds and a mark per pixel. It then
 * normalizes the spans and paints them through PaintSpans with the brush ink and the ROP2 code.
 * FloodFill is the border variant.
 */
#include "platform/gdi/flood.h"

#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"

namespace gdi {

BOOL ExtFloodFill(HDC dc, int x, int y, COLORREF color, UINT type) {
  auto d = LookupDC(dc);
  if (!d || (type != FLOODFILLSURFACE && type != FLOODFILLBORDER)) return FALSE;
  // The call is recorded before the drawable check, so a recording context keeps it even when
  // there is nothing to paint.
  if (d->recording()) d->record({CALLKIND::EXTFLOODFILL, {x, y, color, type}});
  if (!d->drawable()) return FALSE;
  const POINT p = d->toDevice({x, y});
  const Clip clip = d->clipArea();
  if (!clip.visible(p.x, p.y)) return FALSE;
  const Target t = d->target();
  // Only the RGB bits count. The value is swapped so that it compares directly with the target's
  // pixel words, one compare per pixel.
  const uint32_t key = SwapRB(color & 0xFFFFFF);
  const bool surface = type == FLOODFILLSURFACE;
  auto inside = [&](int px, int py) {
    if (!clip.visible(px, py)) return false;
    const bool same = t.row(py)[px] == key;
    return surface ? same : !same;
  };
  if (!inside(p.x, p.y)) return FALSE;

  // Span fill: the whole run of a seed's row, then seeds on the rows above and below it. The
  // area is found first and painted afterwards, so the new colours never steer the search.
  std::vector<uint8_t> seen(std::size_t(t.width) * t.height, 0);
  auto mark = [&](int px, int py) -> uint8_t& { return seen[std::size_t(py) * t.width + px]; };
  SpanList area;
  std::vector<POINT> stack{p};
  while (!stack.empty()) {
    const POINT s = stack.back();
    stack.pop_back();
    // A seed can be covered by a span found after it was pushed; it is then skipped.
    if (mark(s.x, s.y) || !inside(s.x, s.y)) continue;
    int l = s.x, r = s.x + 1;
    while (l - 1 >= 0 && !mark(l - 1, s.y) && inside(l - 1, s.y)) --l;
    while (r < t.width && !mark(r, s.y) && inside(r, s.y)) ++r;
    for (int i = l; i < r; ++i) mark(i, s.y) = 1;
    area.add(s.y, l, r);
    for (int ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= t.height) continue;
      bool open = false;
      for (int i = l; i < r; ++i) {
        const bool in = !mark(i, ny) && inside(i, ny);
        // One seed is pushed per run. For example, if only columns 3 to 5 and 8 to 9 of the span
        // [3, 10) are fillable on the neighbour row, just (3, ny) and (8, ny) are pushed.
        if (in && !open) stack.push_back(POINT{i, ny});
        open = in;
      }
    }
  }
  area.normalize();
  if (d->brush) PaintSpans(t, clip, area, d->brush->ink(d->bkColor, d->bkMode), d->rop2);
  return TRUE;
}

BOOL FloodFill(HDC dc, int x, int y, COLORREF color) {
  return ExtFloodFill(dc, x, y, color, FLOODFILLBORDER);
}

}  // namespace gdi
