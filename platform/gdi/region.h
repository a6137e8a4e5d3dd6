#pragma once
// Regions: sets of device pixels, half-open like every rectangle of the layer. Coordinates are
// limited to +-32767 (a region reaching beyond that is cut there), so no region can exhaust
// memory.
#include "platform/gdi/object.h"
#include "platform/gdi/spans.h"

namespace gdi {

class Region : public Object {
 public:
  Region() : Object(KIND::REGION) {}
  SpanList area;
};

constexpr int REGION_LIMIT = 32767;

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// The pixels Ellipse and RoundRect would cover with a one-pixel pen in the same box.
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
int GetRgnBox(HRGN region, RECT* box);
BOOL EqualRgn(HRGN a, HRGN b);

// The kind of a pixel set as region calls report it.
int RegionKind(const SpanList& area);
// A rectangle ordered and cut to the region limit.
RECT LimitRect(int left, int top, int right, int bottom);

}  // namespace gdi
