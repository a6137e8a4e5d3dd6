/*
 * Region calls on span lists. Each creator orders and limits its rectangle with LimitRect, covers
 * its pixels into a SpanList and hands it to make, which normalizes it and registers a new Region.
 * The other calls look a region up by handle, read or replace its area, and report its kind
 * through RegionKind. An empty box gives an empty region, since the rounded shapes are covered
 * only when the box has width and height.
 */
#include "platform/gdi/region.h"

#include <algorithm>

#include "platform/gdi/curves.h"

namespace gdi {

RECT LimitRect(int left, int top, int right, int bottom) {
  // Corners are ordered before they are clamped, so (10, 5, -3, 40000) gives {-3, 5, 10, 32767}.
  auto lim = [](int v) { return std::clamp(v, -REGION_LIMIT, REGION_LIMIT); };
  return RECT{lim(std::min(left, right)), lim(std::min(top, bottom)), lim(std::max(left, right)),
              lim(std::max(top, bottom))};
}

int RegionKind(const SpanList& area) {
  if (area.empty()) return NULLREGION;
  return area.isRect() ? SIMPLEREGION : COMPLEXREGION;
}

namespace {

HRGN make(SpanList area) {
  area.normalize();
  auto r = std::make_shared<Region>();
  r->area = std::move(area);
  return Register(std::move(r));
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  SpanList s;
  s.addRect(LimitRect(left, top, right, bottom));
  return make(std::move(s));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (rect == nullptr) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  const RECT box = LimitRect(left, top, right, bottom);
  SpanList s;
  if (box.right > box.left && box.bottom > box.top)
    CoverPolygon(RoundContour(EllipseContour(EllipseGeometry::ofBox(box))), box, s);
  return make(std::move(s));
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
  const RECT box = LimitRect(left, top, right, bottom);
  SpanList s;
  if (box.right > box.left && box.bottom > box.top)
    CoverPolygon(RoundContour(RoundRectContour(box, width, height)), box, s);
  return make(std::move(s));
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  auto d = Lookup<Region>(dest);
  auto ra = Lookup<Region>(a);
  if (!d || !ra) return ERROR;
  // A copy needs no second region, so b is looked up only after this and may be null here.
  if (mode == RGN_COPY) {
    d->area = ra->area;
    return RegionKind(d->area);
  }
  auto rb = Lookup<Region>(b);
  // A mode outside RGN_AND to RGN_DIFF fails and leaves dest unchanged.
  if (!rb || mode < RGN_AND || mode > RGN_DIFF) return ERROR;
  d->area = SpanList::combine(ra->area, rb->area, mode);
  return RegionKind(d->area);
}

int OffsetRgn(HRGN region, int dx, int dy) {
  auto r = Lookup<Region>(region);
  if (!r) return ERROR;
  // Twice the limit is enough to carry any point from one edge of the limit to the other: -32767 +
  // 65534 = 32767.
  dx = std::clamp(dx, -2 * REGION_LIMIT, 2 * REGION_LIMIT);
  dy = std::clamp(dy, -2 * REGION_LIMIT, 2 * REGION_LIMIT);
  r->area.offset(dx, dy);
  return RegionKind(r->area);
}

BOOL PtInRegion(HRGN region, int x, int y) {
  auto r = Lookup<Region>(region);
  return r && r->area.contains(x, y) ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, RECT* box) {
  auto r = Lookup<Region>(region);
  if (!r || box == nullptr) return ERROR;
  *box = r->area.bounds();
  return RegionKind(r->area);
}

BOOL EqualRgn(HRGN a, HRGN b) {
  auto ra = Lookup<Region>(a);
  auto rb = Lookup<Region>(b);
  // Equal only when both handles resolve, so two invalid handles compare unequal.
  return ra && rb && ra->area == rb->area ? TRUE : FALSE;
}

}  // namespace gdi
