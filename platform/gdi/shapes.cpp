#include "platform/gdi/shapes.h"

#include <cmath>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/curves.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/pen.h"

namespace gdi {

namespace {

// In a path the figures are kept for StrokePath / FillPath / StrokeAndFillPath; otherwise they
// are drawn at once.
void drawOrKeep(DC& d, ShapeJob& job) {
  if (d.path.open) {
    for (Figure& f : job.stroke) d.path.figures.push_back(std::move(f));
    return;
  }
  DrawShape(d, job);
}

// How far a wide inside-frame pen moves the outline into its box.
double frameInset(const DC& d) {
  const PenSpec p = ResolvePen(d, d.pen.get());
  return !p.null && !p.thin && p.insideFrame ? (p.width - 1) / 2.0 : 0.0;
}

bool emptyBox(const RECT& b) { return b.left >= b.right || b.top >= b.bottom; }

// The box a wide inside-frame pen (moving the outline inset pixels in) runs along: the box
// shrunk so that the pen's own pixels ([x - w/2, x - w/2 + w) about each pixel of its line,
// halves rounded down) just fill it, by floor(w/2) at the left and top and by ceil(w/2) - 1 at
// the right and bottom.
RECT frameBox(const RECT& box, double inset) {
  const LONG w = LONG(2 * inset + 1.5);
  const LONG lt = w / 2, rb = (w + 1) / 2 - 1;
  return RECT{box.left + lt, box.top + lt, box.right - rb, box.bottom - rb};
}

// The outline of a box as GDI walks it: from the top-right corner counterclockwise on the
// screen, so a styled pen's pattern starts there.
Contour boxContour(const RECT& b, double inset) {
  const double l = b.left + inset, t = b.top + inset;
  const double r = std::max(l, b.right - 1 - inset), bt = std::max(t, b.bottom - 1 - inset);
  return {{r, t}, {l, t}, {l, bt}, {r, bt}};
}

// kind: ARC, PIE or CHORD
BOOL ellipsePart(HDC dc, CALLKIND kind, int l, int t, int r, int b, int xs, int ys,
                 int xe, int ye) {
  auto d = LookupDC(dc);
  if (!d) return FALSE;
  if (d->recording()) d->record({kind, {l, t, r, b, xs, ys, xe, ye}});
  const RECT box = d->deviceRect(l, t, r, b);
  if (emptyBox(box)) return TRUE;
  const EllipseGeometry e = EllipseGeometry::ofBox(box);
  const PointD s = d->toDeviceD(xs, ys), z = d->toDeviceD(xe, ye);
  const double a0 = e.angleOf(s.x, s.y), a1 = e.angleOf(z.x, z.y);
  const double inset = frameInset(*d);
  const EllipseGeometry ei = EllipseGeometry::ofBox(box, inset);
  // the pixels of the ellipse from the one where the ray from the centre through the start
  // point meets it to the one where the ray through the end point does
  const Contour loop = EllipseLoop(box);
  Contour arc = loop.empty() ? RoundContour(ArcContour(e, a0, a1), false) : LoopArc(loop, e, a0, a1);
  if (kind != CALLKIND::ARC && !loop.empty() && a0 != a1) {
    // A pie or chord runs from the first pixel at or past its start ray to the last one at or
    // short of its end ray, so its straight edges start inside the arc, never outside.
    Contour within = LoopArcWithin(loop, e, s, z, d->scaleX() < 0, d->scaleY() < 0);
    if (within.size() >= 2) arc = std::move(within);
  }
  Contour arcStroke = inset > 0 ? ArcContour(ei, a0, a1) : arc;
  const PenSpec pen = ResolvePen(*d, d->pen.get());
  // a thin pen walks an arc as it walks a line, leaving out its last pixel
  const bool arcWithLast = d->path.open || pen.null || !pen.thin;
  if (kind == CALLKIND::ARC && inset == 0 && !loop.empty() && !d->path.open && !pen.null) {
    // The pen runs along the ring's pixels from the start ray up to, not including, the end ray.
    // A wide pen caps the stretch where it stops, so never reaches past either ray; rays so close
    // that the stretch has no step between two pixels leave it nothing to draw.
    arcStroke = LoopArcBetween(loop, e, a0, a1);
    if (arcStroke.size() < (pen.thin ? 1u : 2u)) return TRUE;
    // a whole turn drawn thin ends on the pixel short of the start ray, which it leaves out
    if (pen.thin && a0 == a1 && arcStroke.size() > 1) arcStroke.pop_back();
  }
  ShapeJob job;
  if (kind == CALLKIND::ARC) {
    job.stroke.push_back({arcStroke, false, arcWithLast});
  } else {
    Contour shape = arc, stroke = arcStroke;
    if (kind == CALLKIND::PIE) {
      const PointD c{std::round(e.cx), std::round(e.cy)};
      shape.insert(shape.begin(), c);
      stroke.insert(stroke.begin(), inset > 0 ? PointD{ei.cx, ei.cy} : c);
    }
    job.cover.push_back(RoundContour(shape));
    job.stroke.push_back({stroke, true});
    job.fill = true;
    // Without a pen a pie or chord fills only the inside of its outline, as a polygon does:
    // the ring's pixels on its right and lower sides and the straight edges' right pixels stay
    // (a whole ellipse keeps its ring).
    job.insideWithoutPen = true;
  }
  drawOrKeep(*d, job);
  return TRUE;
}

}  // namespace

BOOL LineTo(HDC dc, int x, int y) {
  auto d = LookupDC(dc);
  if (!d) return FALSE;
  if (d->recording()) d->record({CALLKIND::LINETO, {x, y}});
  const POINT from = d->current;
  d->current = POINT{x, y};
  if (d->path.open) {
    const PointD p = d->toDeviceD(x, y);
    if (d->path.figures.empty()) d->path.figures.push_back({{d->toDeviceD(from.x, from.y)}, false});
    d->path.figures.back().points.push_back(p);
    return TRUE;
  }
  const POINT pts[2] = {from, POINT{x, y}};
  ShapeJob job;
  job.stroke.push_back({DevicePoints(*d, pts, 2), false});
  DrawShape(*d, job);
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  auto d = LookupDC(dc);
  if (!d || points == nullptr || count < 2) return FALSE;
  if (d->recording()) d->record({CALLKIND::POLYLINE, {}, std::vector<POINT>(points, points + count)});
  ShapeJob job;
  job.stroke.push_back({DevicePoints(*d, points, count), false});
  drawOrKeep(*d, job);
  return TRUE;
}

BOOL PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines) {
  if (!LookupDC(dc) || points == nullptr || counts == nullptr) return FALSE;
  const POINT* p = points;
  for (DWORD i = 0; i < polylines; ++i) {
    if (counts[i] >= 2) Polyline(dc, p, int(counts[i]));
    p += counts[i];
  }
  return TRUE;
}

namespace {

// A box as Rectangle draws it: its outline with the pen, the brush inside it; without a pen only
// the inside of the outline, one column and one row less.
void drawRectangle(DC& d, const RECT& box) {
  if (!d.path.open && DrawBox(d, box)) return;
  ShapeJob job;
  job.cover.push_back(boxContour(box, 0));
  job.stroke.push_back({boxContour(box, frameInset(d)), true});
  job.fill = true;
  job.insideWithoutPen = true;
  drawOrKeep(d, job);
}

}  // namespace

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  DC* d = FindDC(dc);
  if (!d) return FALSE;
  if (d->recording()) d->record({CALLKIND::RECTANGLE, {left, top, right, bottom}});
  const RECT box = d->deviceRect(left, top, right, bottom);
  if (emptyBox(box)) return TRUE;
  drawRectangle(*d, box);
  return TRUE;
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
  auto d = LookupDC(dc);
  if (!d) return FALSE;
  if (d->recording()) d->record({CALLKIND::ROUNDRECT, {left, top, right, bottom, width, height}});
  const RECT box = d->deviceRect(left, top, right, bottom);
  if (emptyBox(box)) return TRUE;
  const int w = int(std::lround(std::abs(width * d->scaleX())));
  const int h = int(std::lround(std::abs(height * d->scaleY())));
  ShapeJob job;
  Contour c;
  if (!d->path.open) {
    // Corners no more than two pixels wide or high (once limited to the box) round nothing: the
    // shape is the box's rectangle, also where that leaves out a column and a row without a pen.
    if (std::min<long long>(w, (long long)box.right - box.left) <= 2 ||
        std::min<long long>(h, (long long)box.bottom - box.top) <= 2) {
      drawRectangle(*d, box);
      return TRUE;
    }
    // the corners are the quarters of the pixel ellipse of a corner-sized box, as Ellipse sets it
    c = RoundRectLoop(box, w, h);
  }
  if (c.empty()) c = RoundContour(RoundRectContour(box, w, h));
  job.cover.push_back(c);
  const double inset = frameInset(*d);
  Contour line = c;
  if (inset > 0) {
    // An inside-frame pen runs along the rounded outline of the frame's box, with corners of
    // the same size.
    const RECT inner = frameBox(box, inset);
    line = emptyBox(inner) || d->path.open ? Contour{} : RoundRectLoop(inner, w, h);
    if (line.empty()) line = RoundRectContour(box, w, h, inset);
  }
  job.stroke.push_back({line, true});
  job.fill = true;
  drawOrKeep(*d, job);
  return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  auto d = LookupDC(dc);
  if (!d) return FALSE;
  if (d->recording()) d->record({CALLKIND::ELLIPSE, {left, top, right, bottom}});
  const RECT box = d->deviceRect(left, top, right, bottom);
  if (emptyBox(box)) return TRUE;
  const double inset = frameInset(*d);
  ShapeJob job;
  Contour c = EllipseLoop(box);
  if (c.empty()) c = RoundContour(EllipseContour(EllipseGeometry::ofBox(box)));
  job.cover.push_back(c);
  Contour line = c;
  if (inset > 0) {
    // An inside-frame pen runs along the pixel ring of the frame's box.
    const RECT inner = frameBox(box, inset);
    line = emptyBox(inner) ? Contour{} : EllipseLoop(inner);
    if (line.empty()) line = EllipseContour(EllipseGeometry::ofBox(box, inset));
  }
  job.stroke.push_back({line, true});
  job.fill = true;
  drawOrKeep(*d, job);
  return TRUE;
}

BOOL Arc(HDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ellipsePart(dc, CALLKIND::ARC, l, t, r, b, xs, ys, xe, ye);
}
BOOL Pie(HDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ellipsePart(dc, CALLKIND::PIE, l, t, r, b, xs, ys, xe, ye);
}
BOOL Chord(HDC dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return ellipsePart(dc, CALLKIND::CHORD, l, t, r, b, xs, ys, xe, ye);
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  const int counts[1] = {count};
  return PolyPolygon(dc, points, counts, 1);
}

BOOL PolyPolygon(HDC dc, const POINT* points, const int* counts, int polygons) {
  auto d = LookupDC(dc);
  if (!d || points == nullptr || counts == nullptr || polygons < 1) return FALSE;
  ShapeJob job;
  job.fill = true;
  job.fillMode = d->polyFillMode;
  job.insideWithoutPen = true;
  std::size_t total = 0;
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] < 2) return FALSE;
    total += std::size_t(counts[i]);
  }
  job.cover.reserve(std::size_t(polygons));
  job.stroke.reserve(std::size_t(polygons));
  const POINT* p = points;
  for (int i = 0; i < polygons; ++i) {
    job.cover.push_back(DevicePoints(*d, p, counts[i]));
    job.stroke.push_back({job.cover.back(), true});
    p += counts[i];
  }
  if (d->recording())
    d->record({polygons == 1 ? CALLKIND::POLYGON : CALLKIND::POLYPOLYGON,
               std::vector<long long>(counts, counts + polygons), std::vector<POINT>(points, points + total)});
  drawOrKeep(*d, job);
  return TRUE;
}

namespace {

Contour flattenBeziers(const DC& d, PointD start, const POINT* points, DWORD count) {
  Contour c{start};
  for (DWORD i = 0; i + 2 < count; i += 3) {
    const PointD p1 = d.toDeviceD(points[i].x, points[i].y);
    const PointD p2 = d.toDeviceD(points[i + 1].x, points[i + 1].y);
    const PointD p3 = d.toDeviceD(points[i + 2].x, points[i + 2].y);
    FlattenBezier(c.back(), p1, p2, p3, c);
  }
  return c;
}

}  // namespace

BOOL PolyBezier(HDC dc, const POINT* points, DWORD count) {
  auto d = LookupDC(dc);
  if (!d || points == nullptr || count < 4 || (count - 1) % 3 != 0) return FALSE;
  if (d->recording()) d->record({CALLKIND::POLYBEZIER, {}, std::vector<POINT>(points, points + count)});
  const POINT s = d->toDevice(points[0]);
  Contour c = flattenBeziers(*d, PointD{double(s.x), double(s.y)}, points + 1, count - 1);
  ShapeJob job;
  job.stroke.push_back({d->path.open ? c : RoundContour(c, false), false});
  drawOrKeep(*d, job);
  return TRUE;
}

BOOL PolyBezierTo(HDC dc, const POINT* points, DWORD count) {
  auto d = LookupDC(dc);
  if (!d || points == nullptr || count < 3 || count % 3 != 0) return FALSE;
  if (d->recording()) d->record({CALLKIND::POLYBEZIERTO, {}, std::vector<POINT>(points, points + count)});
  const POINT s = d->toDevice(d->current);
  Contour c = flattenBeziers(*d, PointD{double(s.x), double(s.y)}, points, count);
  d->current = points[count - 1];
  if (d->path.open) {
    if (d->path.figures.empty()) d->path.figures.push_back({{c.front()}, false});
    Figure& f = d->path.figures.back();
    f.points.insert(f.points.end(), c.begin() + 1, c.end());
    return TRUE;
  }
  ShapeJob job;
  job.stroke.push_back({RoundContour(c, false), false});
  DrawShape(*d, job);
  return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  auto d = LookupDC(dc);
  auto b = Lookup<Brush>(brush);
  if (!d || !b || rect == nullptr) return FALSE;
  if (d->recording())
    d->record({CALLKIND::FILLRECT, {rect->left, rect->top, rect->right, rect->bottom}, {}, {}, brush});
  if (!d->drawable()) return TRUE;
  const RECT box = d->deviceRect(rect->left, rect->top, rect->right, rect->bottom);
  const Clip clip = d->clipArea();
  const Ink ink = b->ink(d->bkColor, d->bkMode);
  if (ink.kind == Ink::NONE) return TRUE;
  const Target t = d->target();
  for (int y = std::max(box.top, clip.box.top); y < std::min(box.bottom, clip.box.bottom); ++y)
    clip.each(y, box.left, box.right, [&](int a, int z) { PaintRun(t, y, a, z, ink, R2_COPYPEN); });
  return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  auto d = LookupDC(dc);
  if (!d) return CLR_INVALID;
  if (d->recording()) d->record({CALLKIND::SETPIXEL, {x, y, color}});
  if (!d->drawable()) return CLR_INVALID;
  const POINT p = d->toDevice({x, y});
  const Clip clip = d->clipArea();
  if (!clip.visible(p.x, p.y)) return CLR_INVALID;
  uint32_t& px = d->target().row(p.y)[p.x];
  px = Mix(d->rop2, px, SwapRB(color & 0xFFFFFF));
  // the colour asked for, whatever the mix made of the pixel
  return color & 0xFFFFFF;
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) {
  return SetPixel(dc, x, y, color) != CLR_INVALID ? TRUE : FALSE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  auto d = LookupDC(dc);
  if (!d || !d->drawable()) return CLR_INVALID;
  const POINT p = d->toDevice({x, y});
  const Clip clip = d->clipArea();
  if (!clip.visible(p.x, p.y)) return CLR_INVALID;
  return SwapRB(d->target().row(p.y)[p.x]);
}

}  // namespace gdi
