#pragma once
// Paths: between BeginPath and EndPath the line and curve calls collect figures instead of
// drawing; StrokePath draws them with the pen, FillPath fills them with the brush, and
// StrokeAndFillPath does both, closing every open figure with a line back to its start.
#include "platform/gdi/types.h"

namespace gdi {

BOOL BeginPath(HDC dc);
BOOL EndPath(HDC dc);
BOOL AbortPath(HDC dc);
BOOL CloseFigure(HDC dc);
BOOL StrokePath(HDC dc);
BOOL FillPath(HDC dc);
BOOL StrokeAndFillPath(HDC dc);

}  // namespace gdi
