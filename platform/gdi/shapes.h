#pragma once
// Drawing calls of lines, area shapes and single pixels. Boxes are transformed corner by corner
// and ordered; the shape covers [left, right) x [top, bottom) of the device box (with a wide
// PS_INSIDEFRAME pen the outline stays inside it). Area shapes fill their interior with the
// brush and draw the outline with the pen over it; arcs, pies and chords run counterclockwise on
// the screen from the first radial point to the second.
#include "platform/gdi/types.h"

namespace gdi {

BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
// Polylines one after the other, counts[i] points each; a polyline of fewer than two points is
// passed over.
BOOL PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd);
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd);
BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
           int yEnd);
// Closed by a line from the last point to the first; filled by the context's fill mode.
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL PolyPolygon(HDC dc, const POINT* points, const int* counts, int polygons);
// 3k + 1 points: a start point and k cubic curves of three points each.
BOOL PolyBezier(HDC dc, const POINT* points, DWORD count);
// 3k points, starting at the current position, which moves to the last point.
BOOL PolyBezierTo(HDC dc, const POINT* points, DWORD count);

// Fills [left, right) x [top, bottom) with the brush as it is, without the context's ROP2; the
// gaps of a hatch take the background colour.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// Pixels: mixed with the pen colour by the context's ROP2 code; nothing outside the clip.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF color);
// CLR_INVALID outside the bitmap or the clip.
COLORREF GetPixel(HDC dc, int x, int y);

}  // namespace gdi
