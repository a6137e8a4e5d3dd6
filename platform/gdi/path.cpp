/*
 * Keeps path figures in the context's PATH state. BeginPath resets and opens it, EndPath marks it
 * valid, and the stroke and fill calls turn the figures into one ShapeJob, clear the path and draw
 * it. Each call is first recorded when the context is recording.
 */
#include "platform/gdi/path.h"

#include "platform/gdi/curves.h"
#include "platform/gdi/draw.h"

namespace gdi {

BOOL BeginPath(HDC dc) {
  auto d = LookupDC(dc);
  if (!d) return FALSE;
  if (d->recording()) d->record({CALLKIND::BEGINPATH});
  // Resetting drops any earlier figures, including a finished path that was never drawn.
  d->path = DC::PATH{};
  d->path.open = true;
  return TRUE;
}

BOOL EndPath(HDC dc) {
  auto d = LookupDC(dc);
  if (!d || !d->path.open) return FALSE;
  if (d->recording()) d->record({CALLKIND::ENDPATH});
  d->path.open = false;
  d->path.valid = true;
  return TRUE;
}

BOOL AbortPath(HDC dc) {
  auto d = LookupDC(dc);
  if (!d) return FALSE;
  if (d->recording()) d->record({CALLKIND::ABORTPATH});
  // The path is cleared even when none was open, so this call fails only for a bad context.
  d->path = DC::PATH{};
  return TRUE;
}

BOOL CloseFigure(HDC dc) {
  auto d = LookupDC(dc);
  if (!d || !d->path.open || d->path.figures.empty()) return FALSE;
  if (d->recording()) d->record({CALLKIND::CLOSEFIGURE});
  d->path.figures.back().closed = true;
  return TRUE;
}

namespace {

enum class USE { STROKE, FILL, BOTH };

BOOL finish(HDC dc, USE use, CALLKIND kind) {
  auto d = LookupDC(dc);
  // Only an ended path can be drawn; a path still open, or none at all, fails.
  if (!d || !d->path.valid) return FALSE;
  if (d->recording()) d->record({kind});
  ShapeJob job;
  job.fill = use != USE::STROKE;
  job.fillMode = d->polyFillMode;
  for (const Figure& f : d->path.figures) {
    if (f.points.empty()) continue;
    // Filling closes every figure. Stroking closes only the figures that CloseFigure marked.
    const bool closed = f.closed || use != USE::STROKE;
    Contour c = RoundContour(f.points, closed);
    if (job.fill) job.cover.push_back(c);
    if (use != USE::FILL) job.stroke.push_back({c, closed});
  }
  // The path is cleared before drawing, so a path draws once and a second StrokePath returns
  // FALSE.
  d->path = DC::PATH{};
  DrawShape(*d, job);
  return TRUE;
}

}  // namespace

BOOL StrokePath(HDC dc) { return finish(dc, USE::STROKE, CALLKIND::STROKEPATH); }
BOOL FillPath(HDC dc) { return finish(dc, USE::FILL, CALLKIND::FILLPATH); }
BOOL StrokeAndFillPath(HDC dc) { return finish(dc, USE::BOTH, CALLKIND::STROKEANDFILLPATH); }

}  // namespace gdi
