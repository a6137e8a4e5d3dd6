// The drawing-state setters, the string font builder and the clip region.
#include <cmath>

#include "graphics/canvas/color_table.h"
#include "test_surface.h"

namespace {

// Counts the live GDI objects at set-up and expects the same count at tear-down, so every font,
// brush or region a setter builds must be gone once the test's GRAPHICS and surfaces leave scope.
class State : public ::testing::Test {
 protected:
  void SetUp() override { before_ = gdi::GetLiveObjects().total(); }
  void TearDown() override { EXPECT_EQ(gdi::GetLiveObjects().total(), before_); }

 private:
  std::size_t before_ = 0;
};

// GetObjectA returns the number of bytes it wrote, so a count other than sizeof(LOGFONTA) shows
// that _PFONT holds no font.
gdi::LOGFONTA FontOf(const GRAPHICS& g) {
  gdi::LOGFONTA lf;
  EXPECT_EQ(gdi::GetObjectA(g._PFONT, sizeof lf, &lf), int(sizeof lf));
  return lf;
}

TEST_F(State, FontSizesByRespondCode) {
  TESTSURFACE s(2, 400, 400);
  GRAPHICS g(&s);
  g.SETSTRINGFONT(NIL, NIL, 12, NIL, 5);
  // 12 points at 96 pixels per inch: 12 * 96 / 72 = 16.
  EXPECT_EQ(g._NFONTPIXHEIGHT, 16) << "12 points at 96 pixels per inch";
  // A negative LOGFONT height asks GDI for the character height rather than the cell height.
  EXPECT_EQ(FontOf(g).lfHeight, -16) << "a character height";
  EXPECT_EQ(g._UFONTFACE.asLong(), 32) << "the face stays";
  TESTSURFACE big(2, 1280, 960);
  GRAPHICS gb(&big);
  gb.SETSTRINGFONT(NIL, 10.0, 10.0, NIL, 0);
  EXPECT_EQ(FontOf(gb).lfWidth, 20);
  EXPECT_EQ(FontOf(gb).lfHeight, -20);
  g.SETSTRINGFONT(NIL, NIL, 50, NIL, 3);
  EXPECT_EQ(g._NFONTPIXHEIGHT, 20);
  // Under code 1 the world scale multiplies the width by 3 and the height by 2: 10 becomes 30 and
  // 20.
  g.SETWORLDSYSTEM(3.0, 2.0);
  g.SETSTRINGFONT(NIL, 10, 10, NIL, 1);
  EXPECT_EQ(FontOf(g).lfWidth, 30);
  EXPECT_EQ(FontOf(g).lfHeight, -20);
  // Code 2 leaves the sizes unscaled although the 3 by 2 world system is still set, and rounds
  // them to the nearest whole pixel: 7.4 gives 7 and 9.5 gives 10.
  g.SETSTRINGFONT(NIL, 7.4, 9.5, NIL, 2);
  EXPECT_EQ(FontOf(g).lfWidth, 7);
  EXPECT_EQ(FontOf(g).lfHeight, -10);
  g.SETSTRINGFONT(NIL, 10, 10, NIL, 77);
  EXPECT_NE(g._PFONT, nullptr) << "a code without a rule still builds a font";
  EXPECT_EQ(g._NFONTPIXHEIGHT, 10);
  // sizes beyond the 32 bits and sizes that are no numbers never reach a conversion unguarded
  for (double size : {-1e12, 1e12, std::nan("")}) {
    g.SETSTRINGFONT(NIL, size, size, NIL, 2);
    EXPECT_NE(g._PFONT, nullptr) << size;
  }
  // The last size in the loop was NaN, so its height reached the font as 0.
  EXPECT_EQ(FontOf(g).lfHeight, 0) << "no number: 0";
}

TEST_F(State, DesignCodesAndFaces) {
  TESTSURFACE s(2, 100, 100);
  GRAPHICS g(&s);
  struct Case {
    int design;
    bool strike, underline, italic;
    int weight;
  };
  // Going by these cases, the units digit picks the weight (1: 300, 2: 700, 3 or 0: 400) and a
  // tens digit of 1 adds italic. The upper digits of 1112 add underline and strike-out.
  const Case cases[] = {{1112, true, true, true, 700}, {2, false, false, false, 700},
                        {12, false, false, true, 700}, {3, false, false, false, 400},
                        {1, false, false, false, 300}, {0, false, false, false, 400}};
  for (const Case& c : cases) {
    g.SETSTRINGFONT(NIL, NIL, NIL, c.design);
    const gdi::LOGFONTA lf = FontOf(g);
    EXPECT_EQ(bool(lf.lfStrikeOut), c.strike) << c.design;
    EXPECT_EQ(bool(lf.lfUnderline), c.underline) << c.design;
    EXPECT_EQ(bool(lf.lfItalic), c.italic) << c.design;
    EXPECT_EQ(lf.lfWeight, c.weight) << c.design;
  }
  g.SETSTRINGFONT("Courier New");
  EXPECT_STREQ(FontOf(g).lfFaceName, "Courier New");
  EXPECT_EQ(FontOf(g).lfPitchAndFamily, 0);
  // A numeric face of 0 leaves the face name empty.
  g.SETSTRINGFONT(0);
  EXPECT_STREQ(FontOf(g).lfFaceName, "");
  EXPECT_EQ(FontOf(g).lfPitchAndFamily, 0);
  COLOR notAFace;
  g.SETSTRINGFONT(&notAFace);  // neither a number nor a string: the face stays
  // The face is still the number 0 set above.
  EXPECT_TRUE(g._UFONTFACE.isNumeric());
  for (int q : {1, 3, 4}) {
    g.SETSTRINGFONT(NIL, NIL, NIL, NIL, NIL, NIL, q);
    EXPECT_EQ(FontOf(g).lfQuality, q);
  }
  // A quality outside the accepted codes falls back to 2.
  g.SETSTRINGFONT(NIL, NIL, NIL, NIL, NIL, NIL, 9);
  EXPECT_EQ(FontOf(g).lfQuality, 2);
}

TEST_F(State, EscapementFollowsTheEffectiveAngle) {
  TESTSURFACE wide(2, 400, 200);
  GRAPHICS g(&wide);
  struct Case {
    double angle;
    int escapement;
  };
  // For 30 degrees the direction is scaled by the surface's 400 by 200 extent: atan2(200 * 0.5,
  // 400 * 0.866) = atan2(100, 346.4), about 16.1 degrees, or 161 tenths.
  const Case cases[] = {{-30, 300}, {90, 900}, {0, 0},
                        {30, int(std::lround(std::atan2(200 * 0.5, 400 * std::sqrt(3) / 2) *
                                             1800 / 3.141592653589793))}};
  for (const Case& c : cases) {
    g.SETSTRINGFONT(NIL, NIL, NIL, NIL, NIL, c.angle);
    EXPECT_EQ(FontOf(g).lfEscapement, c.escapement) << c.angle;
    EXPECT_EQ(FontOf(g).lfOrientation, c.escapement) << c.angle;
  }
  g.SETSTRINGFONT(NIL, NIL, NIL, NIL, NIL, 30.0);
  EXPECT_EQ(FontOf(g).lfEscapement, 161);
}

TEST_F(State, LineCapRasterModeAndBlackAndWhiteSetters) {
  TESTSURFACE s(2, 100, 100);
  GRAPHICS g(&s);
  // Every code except the numbers 1 and 2 leaves the same cap value, the string "1" included.
  for (USUAL code : {USUAL(0), USUAL(3), USUAL(-1), USUAL("1"), USUAL()}) {
    g.SETLINECAP(code);
    EXPECT_EQ(g._NLINECAP, 0x11200);
  }
  g.SETLINECAP(1);
  EXPECT_EQ(g._NLINECAP, 0x10000);
  g.SETLINECAP(2);
  EXPECT_EQ(g._NLINECAP, 0x11100);
  // A width of 3.5 is rounded up to 4.
  g.SETLINEWIDTH(3.5);
  EXPECT_EQ(g._NLINEWIDTH, 4);
  g.SETBLACKANDWHITE();
  // In black-and-white mode colour 12 becomes black for lines, text and hatches.
  g.SETLINECOLOR(12).SETSTRINGCOLOR(12).SETFILLHATCHCOLOR(12).SETRASTERMODE(7);
  EXPECT_EQ(g._NLINECOLOR, 0u);
  EXPECT_EQ(g._NTEXTCOLOR, 0u);
  EXPECT_EQ(g._NFILLHATCHCOL, 0u);
  EXPECT_EQ(g._NRASTERMODE, 13);
  // Fill and gradient colours are instead turned grey.
  g.SETFILLCOLOR(12).SETGRADIENTCOLOR(12);
  EXPECT_EQ(g._NFILLCOLOR, g.CHANGERGB2GRAY(0x0000FF));
  EXPECT_EQ(g._NGRADIENTCOLOR, g.CHANGERGB2GRAY(0x0000FF));
  g.SETSTRINGSHADOW(-20, 12, 3);
  EXPECT_EQ(g._NSHADOWCOLOR, g.CHANGENUM2RGB(7)) << "kept in black-and-white mode";
  EXPECT_EQ(g._FSHADOWSIZE, -20);
  EXPECT_EQ(g._NSHADOWDIR, 3u);
}

TEST_F(State, ColourArgumentsAreNumbersOrColourObjects) {
  TESTSURFACE s(2, 100, 100);
  GRAPHICS g(&s);
  COLOR c(1, 2, 3);
  g.SETLINECOLOR(&c);
  // The COLOR's red byte lands lowest, as in a COLORREF.
  EXPECT_EQ(g._NLINECOLOR, 0x030201u);
  // 9.4 is truncated to colour 9.
  g.SETLINECOLOR(9.4);
  EXPECT_EQ(g._NLINECOLOR, 0xFF0000u) << "colour 9, blue";
  g.SETLINECOLOR("red");
  EXPECT_EQ(g._NLINECOLOR, 0xFF0000u) << "neither a number nor a colour changes nothing";
}

TEST_F(State, BackgroundWithoutAColourStillReachesTheSurfaceAndTheBackingBitmap) {
  TESTSURFACE s(0, 60, 40);
  GRAPHICS g(&s);
  g.SETBACKGROUNDCOLOR(4);
  const int n = s.backgrounds;
  for (USUAL arg : {USUAL(), USUAL("blue")}) {
    // Zeroing the backing DC's colour first proves that each call writes colour 4 back, rather
    // than merely leaving it in place.
    gdi::SetBkColor(g._PREFRESHMEMDC, 0);
    g.SETBACKGROUNDCOLOR(arg);
    EXPECT_EQ(g._NBACKGRCOLOR, g.CHANGENUM2RGB(4));
    EXPECT_EQ(gdi::GetBkColor(g._PREFRESHMEMDC), g.CHANGENUM2RGB(4));
    EXPECT_EQ(s.background, COLOR(160, 0, 0));
  }
  // Each call reaches the surface once, even when its argument is no colour.
  EXPECT_EQ(s.backgrounds, n + 2);
}

TEST_F(State, FillPatternCellsAndTheirLimits) {
  TESTSURFACE s(2, 100, 100);
  GRAPHICS g(&s);
  const uint32_t white = 0xFFFFFF;
  ARRAY row;
  for (int j = 1; j <= 8; ++j) row.add(j);
  g.SETFILLPATTERN(ARRAY{USUAL(row)});
  for (int cell = 1; cell <= 64; ++cell) {
    // A single row of eight fills the last row of the 8 by 8 grid: cell 57 gets colour 1 and cell
    // 64 gets colour 8, while every other cell is white.
    const uint32_t want = cell >= 57 ? g.CHANGENUM2BGR(cell - 56) : white;
    EXPECT_EQ(g._AFILLPATTERN[cell - 1], want) << cell;
  }
  // more than eight rows or entries never reach beyond the 64 cells
  ARRAY longRow;
  for (int j = 1; j <= 12; ++j) longRow.add(12);
  ARRAY rows;
  for (int i = 1; i <= 12; ++i) rows.add(longRow);
  g.SETFILLPATTERN(rows);
  EXPECT_EQ(g._AFILLPATTERN.size(), 64u);
  EXPECT_EQ(g._AFILLPATTERN[0], 0xFF0000u) << "0x00RRGGBB red";
  COLOR c(1, 2, 3);
  // The "skip" entry keeps the colour-12 red left from the previous pattern, and colour 16 is
  // stored as 0.
  g.SETFILLPATTERN(ARRAY{USUAL(ARRAY{USUAL(&c), USUAL("skip"), USUAL(16)})});
  EXPECT_EQ(g._AFILLPATTERN[56], 0x010203u);
  EXPECT_EQ(g._AFILLPATTERN[57], 0xFF0000u) << "an entry that is no colour keeps its cell";
  EXPECT_EQ(g._AFILLPATTERN[58], 0u);
}

TEST_F(State, ClipRegionOfTheWholeAreaAndOfARectangle) {
  TESTSURFACE s(0, 400, 300);
  GRAPHICS g(&s);
  auto paintAll = [&](gdi::HDC dc) {
    gdi::HBRUSH b = gdi::CreateSolidBrush(0x0000FF);
    gdi::RECT all{-10, -10, 500, 500};
    gdi::FillRect(dc, &all, b);
    gdi::DeleteObject(b);
  };
  // With a last argument of 0 the values are taken as pixels. The world test below shows 1 scaling
  // them.
  g.SETCLIPREGION(10, 20, 100, 50, 0);
  EXPECT_EQ(g._NCLIPX, 10);
  EXPECT_EQ(g._NCLIPY, 20);
  EXPECT_EQ(g._NCLIPWIDTH, 100);
  EXPECT_EQ(g._NCLIPHEIGHT, 50);
  // The screen DC and the backing bitmap's DC both receive the region.
  for (gdi::HDC dc : {s.dc, g._PREFRESHMEMDC}) {
    paintAll(dc);
    // the device region (10, 229, 111, 280): its lower edge 20 rows above the area's bottom
    gdi::RECT box;
    gdi::GetClipBox(dc, &box);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.right, 111);
    EXPECT_EQ(gdi::GetPixel(dc, 50, 20), 0x0000FFu);
    // GetPixel returns CLR_INVALID for a point outside the clip region, so row 19 lies just below
    // it.
    EXPECT_EQ(gdi::GetPixel(dc, 50, 19), gdi::CLR_INVALID);
  }
  g.SETCLIPREGION();
  EXPECT_EQ(g._NCLIPWIDTH, 400);
  EXPECT_EQ(g._NCLIPHEIGHT, 300);
  // At both corners a colour comes back rather than CLR_INVALID, so nothing is clipped.
  EXPECT_EQ(gdi::GetPixel(s.dc, 0, 0), 0u) << "the whole area: nothing clipped";
  EXPECT_EQ(gdi::GetPixel(s.dc, 399, 299), 0u);
}

TEST_F(State, ClipRegionOnAPrinterMeasuresAgainstItsCanvasHeight) {
  TESTSURFACE printer(1, 400, 3000);
  GRAPHICS g(&printer, 0, 0, 400, 2000);
  // The canvas covers only 2000 of the page's 3000 rows.
  g.SETCLIPREGION(10, 20, 100, 50, 0);
  // device (10, 2929, 111, 2980): logical rows 3000 - 1 - 2979 = 20 to 3000 - 1 - 2929 = 70
  for (int y : {20, 70}) EXPECT_NE(gdi::GetPixel(printer.dc, 50, y), gdi::CLR_INVALID) << y;
  for (int y : {19, 71}) EXPECT_EQ(gdi::GetPixel(printer.dc, 50, y), gdi::CLR_INVALID) << y;
  // Columns 10 to 110 are inside the clip and column 111 is not, because the device right edge of
  // 111 is exclusive.
  EXPECT_NE(gdi::GetPixel(printer.dc, 110, 40), gdi::CLR_INVALID);
  EXPECT_EQ(gdi::GetPixel(printer.dc, 111, 40), gdi::CLR_INVALID);
}

TEST_F(State, ANegativeClipRectangleIsRecordedAndRestoredAsItWas) {
  TESTSURFACE s(2, 200, 100);
  GRAPHICS g(&s);
  g.SETCLIPREGION(-30, -20, 100, 60, 0);
  EXPECT_EQ(g._NCLIPX, -30);
  EXPECT_EQ(g._NCLIPY, -20);
  const int32_t x = g._NCLIPX, y = g._NCLIPY, w = g._NCLIPWIDTH, h = g._NCLIPHEIGHT;
  g.SETCLIPREGION(50, 50, 10, 10, 0);
  // The recorded negative origin goes back in unchanged.
  g.SETCLIPREGION(x, y, w, h, 0);  // a restore, as the spot area does it
  gdi::HBRUSH b = gdi::CreateSolidBrush(0x00FF00);
  gdi::RECT all{-10, -10, 300, 300};
  gdi::FillRect(s.dc, &all, b);
  gdi::DeleteObject(b);
  EXPECT_EQ(gdi::GetPixel(s.dc, 0, 0), 0x00FF00u) << "the restored clip still shows its corner";
  // The far corner is exclusive: -30 + 100 = 70 and -20 + 60 = 40, so the last pixel inside is
  // (69, 39).
  EXPECT_EQ(gdi::GetPixel(s.dc, 69, 39), 0x00FF00u);
  EXPECT_EQ(gdi::GetPixel(s.dc, 75, 45), gdi::CLR_INVALID);
}

TEST_F(State, ClipRegionInWorldUnitsWithAnAnchor) {
  TESTSURFACE s(2, 400, 300);
  GRAPHICS g(&s);
  g.SETWORLDSYSTEM(2.0, 2.0);
  g.SETCLIPREGION(10, 20, 100, 50, 1);
  EXPECT_EQ(g._NCLIPX, 20);
  EXPECT_EQ(g._NCLIPY, 40);
  EXPECT_EQ(g._NCLIPWIDTH, 200);
  EXPECT_EQ(g._NCLIPHEIGHT, 100);
  // With a last argument of 10 the point moves back by half the size: 100 - 40 / 2 = 80 and 100 -
  // 20 / 2 = 90.
  g.SETCLIPREGION(100, 100, 40, 20, 0, 10);
  EXPECT_EQ(g._NCLIPX, 80);
  EXPECT_EQ(g._NCLIPY, 90);
}

}  // namespace
