#pragma once
// System metrics and colours, rectangle helpers and formatted text output (DrawTextA).
#include <string>

#include "platform/user/types.h"

namespace user {

// Metrics of a 96-dpi desktop; the screen figures come from the desktop (the primary screen and
// the bounding box of all screens). Unknown indices answer 0.
int GetSystemMetrics(int index);
// Replaces what GetSystemMetrics answers for an index (tests of a desktop with other screens);
// ClearSystemMetricOverrides gives the desktop's figures back.
void OverrideSystemMetric(int index, int value);
void ClearSystemMetricOverrides();
// The classic system colour scheme (COLORREF); unknown indices answer 0.
COLORREF GetSysColor(int index);
// A stock solid brush of the system colour (never deleted).
gdi::HBRUSH GetSysColorBrush(int index);

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL IsRectEmpty(const RECT* rect);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL PtInRect(const RECT* rect, POINT point);
// The common part of two rectangles; FALSE (and an empty result) when they do not overlap,
// also when they only touch along an edge.
BOOL IntersectRect(RECT* result, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* result, const RECT* a, const RECT* b);

// Text in the selected font and text colour, formatted into the rectangle: DT_LEFT / DT_CENTER /
// DT_RIGHT, DT_TOP / DT_VCENTER / DT_BOTTOM (the vertical ones for single lines), DT_SINGLELINE,
// DT_WORDBREAK (breaks at blanks; a word wider than the rectangle stands on its own line),
// DT_NOPREFIX (otherwise "&" marks a mnemonic and "&&" shows one "&"), DT_CALCRECT (measures:
// sets the rectangle's right and bottom and draws nothing). Returns the text's height.
int DrawTextA(gdi::HDC dc, const char* text, int length, RECT* rect, UINT format);

// A sound of the kind (MB_OK, MB_ICONHAND ...); never waits.
BOOL MessageBeep(UINT type);

}  // namespace user
