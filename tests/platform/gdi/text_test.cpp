// Text: escapement direction on both kinds of surface, alignment, heights and widths, faces.
#include "surface.h"

#include <QFontInfo>

#include "platform/gdi/font_face.h"

namespace gdi_test {
namespace {

class Text : public GdiTest {};

constexpr COLORREF INK = RGB(0, 0, 0);

// Centre of the ink drawn by a text relative to its reference point, in screen pixels.
std::pair<double, double> InkCentre(const Surface& s, int rx, int ry) {
  double sx = 0, sy = 0;
  int n = 0;
  for (auto [x, y] : s.NotColour(RGB(255, 255, 255))) {
    sx += x - rx;
    sy += y - ry;
    ++n;
  }
  return {n ? sx / n : 0, n ? sy / n : 0};
}

// Every case converts the device reference (100, 100) to logical space, so the text starts on the
// same screen pixel under both mappings; 900 is a 90-degree escapement in tenths of a degree. The
// check uses device rows, so under y-up the same logical turn shows up running the other way down
// the screen.
TEST_F(Text, APositiveEscapementTurnsCounterclockwiseOnTextAndClockwiseOnYUpSurfaces) {
  for (bool yUp : {false, true}) {
    Surface s(200, 200, yUp);
    HFONT f = CreateFontA(-20, 0, 900, 900, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    Selected<HFONT> sel(s.dc, f);
    SetBkMode(s.dc, TRANSPARENT);
    SetTextAlign(s.dc, TA_LEFT | TA_BASELINE);
    POINT ref{100, 100};
    // On the y-up surface 200 high this gives logical y = 199 - 100 = 99.
    DPtoLP(s.dc, &ref, 1);
    TextOutA(s.dc, ref.x, ref.y, "HHHHHH", 6);
    // Six 20-pixel glyphs run well over 20 pixels along the escapement, which puts the ink centre
    // more than 20 rows off the reference. The glyph height lies across, which keeps |cx| under
    // 20. A blank surface gives (0, 0) and fails either row check.
    auto [cx, cy] = InkCentre(s, 100, 100);
    if (yUp) {
      EXPECT_GT(cy, 20) << "y-up: the text runs down the screen";
    } else {
      EXPECT_LT(cy, -20) << "the text runs up the screen";
    }
    EXPECT_LT(std::abs(cx), 20);
  }
}

TEST_F(Text, GlyphsAreNotMirroredOnYUpSurfaces) {
  // "L" drawn upright: its foot (the horizontal stroke) is at the bottom on the screen
  for (bool yUp : {false, true}) {
    Surface s(60, 60, yUp);
    // Non-antialiased quality makes every glyph pixel exactly INK, so Where(INK) sees the whole
    // letter.
    HFONT f = CreateFontA(-40, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial");
    Selected<HFONT> sel(s.dc, f);
    SetTextAlign(s.dc, TA_LEFT | TA_BASELINE);
    POINT ref{10, 50};
    DPtoLP(s.dc, &ref, 1);
    TextOutA(s.dc, ref.x, ref.y, "L", 1);
    // The extremes start at opposite edges of the 60-pixel surface, so any ink pixel replaces
    // them.
    int bottomRow = 0, topRow = 60;
    for (auto [x, y] : s.Where(INK)) {
      bottomRow = std::max(bottomRow, y);
      topRow = std::min(topRow, y);
    }
    // The foot row of an upright L spans the whole letter, while its top row is only the stem. A
    // mirrored glyph would swap these counts.
    int bottomInk = 0, topInk = 0;
    for (auto [x, y] : s.Where(INK)) {
      bottomInk += y == bottomRow;
      topInk += y == topRow;
    }
    EXPECT_GT(bottomInk, 2 * topInk) << (yUp ? "y-up" : "MM_TEXT");
  }
}

TEST_F(Text, AlignmentPlacesTheReferencePointOnTheBox) {
  Surface s(300, 100);
  HFONT f = CreateFontA(-30, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  Selected<HFONT> sel(s.dc, f);
  SIZE ext;
  GetTextExtentPoint32A(s.dc, "Wall", 4, &ext);
  TEXTMETRICA tm;
  GetTextMetricsA(s.dc, &tm);
  EXPECT_EQ(ext.cy, tm.tmHeight);
  // An opaque blue background fills the whole text cell, so the non-white bounding box is the cell
  // rather than the ink alone.
  SetBkMode(s.dc, OPAQUE);
  SetBkColor(s.dc, RGB(0, 0, 255));
  struct Case {
    UINT align;
    int left, top;  // expected box corner for the reference point (150, 50)
  };
  // For example, TA_CENTER | TA_BOTTOM puts the cell's left edge at 150 - cx/2 and its top at 50 -
  // cy. TA_BASELINE puts the top tmAscent above the reference.
  const Case cases[] = {
      {TA_LEFT | TA_TOP, 150, 50},
      {TA_RIGHT | TA_TOP, 150 - ext.cx, 50},
      {TA_CENTER | TA_BOTTOM, 150 - ext.cx / 2, 50 - ext.cy},
      {TA_LEFT | TA_BASELINE, 150, 50 - tm.tmAscent},
  };
  for (const Case& c : cases) {
    // Each case starts from white, so the previous case's cell cannot widen the box.
    s.Clear(RGB(255, 255, 255));
    SetTextAlign(s.dc, c.align);
    TextOutA(s.dc, 150, 50, "Wall", 4);
    const RECT box = Surface::Bounds(s.NotColour(RGB(255, 255, 255)));
    EXPECT_NEAR(box.left, c.left, 1) << c.align;
    EXPECT_NEAR(box.top, c.top, 1) << c.align;
    EXPECT_NEAR(box.right - box.left, ext.cx, 1) << c.align;
    EXPECT_NEAR(box.bottom - box.top, ext.cy, 1) << c.align;
  }
}

TEST_F(Text, HeightsAndWidthsOfTheLogicalFont) {
  Surface s(10, 10);
  // Each call restores the previous font and deletes its own before returning, which keeps the
  // fixture's live-object count unchanged. It returns the metrics and the extent of ten letters.
  auto metrics = [&](int height, int width) {
    HFONT f = CreateFontA(height, width, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HFONT old = SelectObject(s.dc, f);
    TEXTMETRICA tm;
    GetTextMetricsA(s.dc, &tm);
    SIZE ext;
    GetTextExtentPoint32A(s.dc, "abcdefghij", 10, &ext);
    SelectObject(s.dc, old);
    DeleteObject(f);
    return std::make_pair(tm, ext);
  };
  auto [charH, e1] = metrics(-40, 0);
  auto [cellH, e2] = metrics(40, 0);
  // a negative height is the character height: the cell is taller by the internal leading
  EXPECT_EQ(charH.tmHeight - charH.tmInternalLeading, 40);
  EXPECT_NEAR(cellH.tmHeight, 40, 1);
  EXPECT_GT(charH.tmHeight, cellH.tmHeight);
  // a width stretches the glyphs to that average character width
  auto [wide, e3] = metrics(-40, 2 * charH.tmAveCharWidth);
  EXPECT_EQ(wide.tmAveCharWidth, 2 * charH.tmAveCharWidth);
  EXPECT_NEAR(double(e3.cx) / e1.cx, 2.0, 0.05);
}

TEST_F(Text, WindowsFaceNamesResolveToMetricCompatibleFonts) {
  // The name "ms shell dlg" shows that names match regardless of case. An empty or null name falls
  // back to the family bits of the second argument.
  EXPECT_STREQ(ResolveFaceName("Arial", 0), "Liberation Sans");
  EXPECT_STREQ(ResolveFaceName("ms shell dlg", 0), "Liberation Sans");
  EXPECT_STREQ(ResolveFaceName("Microsoft Sans Serif", 0), "Liberation Sans");
  EXPECT_STREQ(ResolveFaceName("Courier New", 0), "Liberation Mono");
  EXPECT_STREQ(ResolveFaceName("Times New Roman", 0), "Liberation Serif");
  EXPECT_STREQ(ResolveFaceName("", FF_SWISS | VARIABLE_PITCH), "Liberation Sans");
  EXPECT_STREQ(ResolveFaceName(nullptr, FF_ROMAN), "Liberation Serif");
  EXPECT_STREQ(ResolveFaceName("", FF_MODERN), "Liberation Mono");
  // the face Qt actually found is the Liberation family
  HFONT f = CreateFontA(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  // QFontInfo reports the family Qt actually matched for the face built at scale 1.0.
  auto face = Lookup<Font>(f)->face(1.0);
  EXPECT_EQ(QFontInfo(face->qfont).family(), QString("Liberation Sans"));
  DeleteObject(f);
}

TEST_F(Text, TheScreenHas96PixelsPerInch) {
  // Both the display context and a memory context made compatible with it report 96, and both are
  // deleted so the leak check holds.
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  HDC mem = CreateCompatibleDC(screen);
  EXPECT_EQ(GetDeviceCaps(mem, LOGPIXELSY), 96);
  DeleteDC(mem);
  DeleteDC(screen);
}

}  // namespace
}  // namespace gdi_test
