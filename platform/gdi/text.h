#pragma once
// Text output and measurement in the selected font. Text is UTF-8 (the platform's ANSI code page
// is 65001).
//
// The reference point lies on the text's box as SetTextAlign says (left, centre or right; top,
// baseline or bottom). The escapement (tenths of a degree) turns the baseline from the logical
// x axis towards the logical -y axis, so it runs counterclockwise on the screen of an MM_TEXT
// context and clockwise on a y-up one; glyphs are always drawn upright along the baseline,
// never mirrored. In OPAQUE mode the text's box is first filled with the background colour.
// Text is drawn in the text colour, blended by the glyphs' coverage, without the ROP2 mix mode.
#include "platform/gdi/types.h"

namespace gdi {

BOOL TextOutA(HDC dc, int x, int y, const char* text, int length);
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);

}  // namespace gdi
