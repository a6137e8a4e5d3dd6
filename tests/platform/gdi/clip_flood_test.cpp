// Clip regions limit every output and pixel reads; flood fill and its failures.
#include "surface.h"

namespace gdi_test {
namespace {

// The fixture adds nothing, so each test below gets only what GdiTest provides.
class Clipping : public GdiTest {};
class Flood : public GdiTest {};

constexpr COLORREF INK = RGB(0, 0, 0);

// Each drawing reaches past the clip box (10, 12)–(30, 25) on every side, so ink found outside
// that box would show the clip leaking. The non-empty check keeps an operation that draws nothing
// from passing.
TEST_F(Clipping, EveryOutputStaysInsideTheClip) {
  struct Op {
    const char* name;
    std::function<void(Surface&)> draw;
  };
  const Op ops[] = {
      {"Rectangle", [](Surface& s) {
         Selected<HBRUSH> b(s.dc, CreateSolidBrush(INK));
         Rectangle(s.dc, 0, 0, 40, 40);
       }},
      {"LineTo", [](Surface& s) {
         Selected<HPEN> p(s.dc, CreatePen(PS_SOLID, 7, INK));
         MoveToEx(s.dc, 0, 20, nullptr);
         LineTo(s.dc, 40, 20);
         MoveToEx(s.dc, 20, 0, nullptr);
         LineTo(s.dc, 20, 40);
       }},
      {"SetPixel", [](Surface& s) {
         for (int y = 0; y < 40; ++y)
           for (int x = 0; x < 40; ++x) SetPixelV(s.dc, x, y, INK);
       }},
      {"FillRect", [](Surface& s) {
         HBRUSH b = CreateSolidBrush(INK);
         RECT r{0, 0, 40, 40};
         FillRect(s.dc, &r, b);
         DeleteObject(b);
       }},
      {"BitBlt", [](Surface& s) {
         // The source is filled with INK everywhere, so the copied block is all ink. Only the clip
         // can keep pixels white.
         Surface src(40, 40, false, INK);
         BitBlt(s.dc, 0, 0, 40, 40, src.dc, 0, 0, SRCCOPY);
       }},
      {"Ellipse", [](Surface& s) {
         Selected<HBRUSH> b(s.dc, CreateSolidBrush(INK));
         // The ellipse's box runs 10 pixels past the surface on each side, so its interior covers
         // the whole clip box.
         Ellipse(s.dc, -10, -10, 50, 50);
       }},
      {"TextOutA", [](Surface& s) {
         HFONT f = CreateFontA(-30, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
         Selected<HFONT> sel(s.dc, f);
         SetBkMode(s.dc, OPAQUE);
         // An opaque INK background makes the text's cell count as ink too, not only its glyph
         // strokes. This makes sure the text reaches the clip.
         SetBkColor(s.dc, INK);
         TextOutA(s.dc, 0, 0, "WWW", 3);
       }},
  };
  for (const Op& op : ops) {
    Surface s(40, 40);
    HRGN clip = CreateRectRgn(10, 12, 30, 25);
    // One rectangle gives a simple region; the two-piece union in the next test is complex
    // instead.
    EXPECT_EQ(SelectClipRgn(s.dc, clip), SIMPLEREGION);
    DeleteObject(clip);  // the context keeps its own copy
    op.draw(s);
    const auto ink = s.NotColour(WHITE);
    EXPECT_FALSE(ink.empty()) << op.name;
    for (auto p : ink) EXPECT_TRUE(Surface::Box(10, 12, 30, 25).count(p)) << op.name;
  }
}

// The clip is two disjoint 10 x 10 squares, so the fill below must leave 2 × 100 = 200 ink pixels.
TEST_F(Clipping, ComplexRegionsAndPixelReads) {
  Surface s(30, 30, true);
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(20, 20, 30, 30);
  HRGN both = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(both, a, b, RGN_OR), COMPLEXREGION);
  SelectClipRgn(s.dc, both);
  // All three handles are deleted here, yet the fill below is still clipped, because the context
  // holds a copy of the selected region.
  for (HRGN r : {a, b, both}) DeleteObject(r);
  HBRUSH br = CreateSolidBrush(INK);
  RECT all{-5, -5, 40, 40};
  FillRect(s.dc, &all, br);
  DeleteObject(br);
  EXPECT_EQ(s.Where(INK).size(), 200u);
  // GetPixel takes logical points; device (5, 5) is logical (5, 24)
  EXPECT_EQ(GetPixel(s.dc, 5, 24), INK);
  // On this y-up surface, logical (15, 15) is device (15, 14), which lies in the gap between the
  // squares.
  EXPECT_EQ(GetPixel(s.dc, 15, 15), CLR_INVALID) << "outside the clip";
  RECT box;
  EXPECT_EQ(GetClipBox(s.dc, &box), COMPLEXREGION);
  SelectClipRgn(s.dc, nullptr);
  EXPECT_EQ(GetPixel(s.dc, 15, 15), WHITE);
}

// GetClipRgn answers 0 when there is no clip and 1 when it copies the clip. It answers -1 when the
// context or the region handle is null.
TEST_F(Clipping, TheClipCanBeReadBackAsARegion) {
  Surface s(30, 30);
  HRGN copy = CreateRectRgn(1, 1, 2, 2);
  EXPECT_EQ(GetClipRgn(s.dc, copy), 0) << "no clip yet";
  RECT box;
  GetRgnBox(copy, &box);
  EXPECT_EQ(box, (RECT{1, 1, 2, 2})) << "left as it was";
  HRGN a = CreateRectRgn(3, 4, 12, 9), b = CreateRectRgn(20, 20, 25, 28);
  HRGN both = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(both, a, b, RGN_OR);
  SelectClipRgn(s.dc, both);
  EXPECT_EQ(GetClipRgn(s.dc, copy), 1);
  EXPECT_TRUE(EqualRgn(copy, both));
  // a copy: changing it leaves the context's clip alone
  OffsetRgn(copy, 5, 5);
  HRGN again = CreateRectRgn(0, 0, 0, 0);
  GetClipRgn(s.dc, again);
  EXPECT_TRUE(EqualRgn(again, both));
  SelectClipRgn(s.dc, nullptr);
  EXPECT_EQ(GetClipRgn(s.dc, again), 0);
  EXPECT_EQ(GetClipRgn(nullptr, again), -1);
  EXPECT_EQ(GetClipRgn(s.dc, nullptr), -1);
  for (HRGN r : {copy, a, b, both, again}) DeleteObject(r);
}

TEST_F(Clipping, AClipIsACopyOfItsRegionWhicheverSideChanges) {
  // the region changed after it was selected, and the clip read back changed, leave the clip alone
  Surface s(30, 30);
  HRGN a = CreateRectRgn(2, 2, 8, 8), b = CreateRectRgn(20, 2, 26, 8);
  HRGN both = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(both, a, b, RGN_OR);
  SelectClipRgn(s.dc, both);
  CombineRgn(both, both, a, RGN_DIFF);
  OffsetRgn(both, 0, 10);
  HRGN read = CreateRectRgn(0, 0, 0, 0);
  GetClipRgn(s.dc, read);
  OffsetRgn(read, 1, 1);
  // A second context selecting the read copy, which is then changed, checks that neither step
  // reaches the first context's clip.
  HDC other = CreateCompatibleDC(s.dc);
  SelectClipRgn(other, read);
  CombineRgn(read, read, b, RGN_AND);
  DeleteDC(other);
  HBRUSH br = CreateSolidBrush(INK);
  RECT all{0, 0, 30, 30};
  FillRect(s.dc, &all, br);
  DeleteObject(br);
  auto expected = Surface::Box(2, 2, 8, 8);
  for (const auto& p : Surface::Box(20, 2, 26, 8)) expected.insert(p);
  EXPECT_EQ(s.Where(INK), expected);
  for (HRGN r : {a, b, both, read}) DeleteObject(r);
}

TEST_F(Clipping, RegionsWithFarCoordinatesAreCutNotExhausting) {
  // The coordinates far beyond REGION_LIMIT are clamped to it, while the bottom edge of 5 lies
  // within it and stays as given.
  HRGN r = CreateRectRgn(-2000000000, -2000000000, 2000000000, 5);
  RECT box;
  EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{-REGION_LIMIT, -REGION_LIMIT, REGION_LIMIT, 5}));
  DeleteObject(r);
}

TEST_F(Flood, FillsExactlyTheFourConnectedAreaOfTheSeedColour) {
  Surface s(20, 20);
  // a diagonal line of single pixels: 4-connected filling cannot cross it, 8-connected would
  for (int i = 0; i < 20; ++i) SetPixelV(s.dc, i, i, INK);
  Selected<HBRUSH> b(s.dc, CreateSolidBrush(RGB(0, 200, 0)));
  // The seed (15, 2) has x > y, so it lies on the side above the diagonal.
  EXPECT_TRUE(ExtFloodFill(s.dc, 15, 2, WHITE, FLOODFILLSURFACE));
  std::size_t filled = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool above = x > y;
      EXPECT_EQ(s.At(x, y) == RGB(0, 200, 0), above) << x << "," << y;
      filled += above;
    }
  // Of 20 × 20 = 400 pixels, 20 lie on the diagonal and the rest split evenly: (400 - 20) / 2 =
  // 190 have x > y.
  EXPECT_EQ(filled, 190u);
}

TEST_F(Flood, FailsWithoutPaintingWhenTheSeedDoesNotQualify) {
  Surface s(20, 20);
  Selected<HBRUSH> b(s.dc, CreateSolidBrush(INK));
  EXPECT_FALSE(ExtFloodFill(s.dc, 5, 5, RGB(1, 2, 3), FLOODFILLSURFACE)) << "seed of another colour";
  EXPECT_FALSE(ExtFloodFill(s.dc, 25, 5, WHITE, FLOODFILLSURFACE)) << "seed outside the bitmap";
  HRGN clip = CreateRectRgn(0, 0, 10, 10);
  SelectClipRgn(s.dc, clip);
  DeleteObject(clip);
  EXPECT_FALSE(ExtFloodFill(s.dc, 15, 15, WHITE, FLOODFILLSURFACE)) << "seed outside the clip";
  // None of the three failed calls may leave a partly painted area behind.
  EXPECT_TRUE(s.NotColour(WHITE).empty());
  // inside the clip the fill stops at the clip's edge
  EXPECT_TRUE(ExtFloodFill(s.dc, 5, 5, WHITE, FLOODFILLSURFACE));
  // The white area is the whole surface, but the fill stops at the clip, so it covers exactly the
  // 10 × 10 clip box.
  EXPECT_EQ(s.Where(INK), Surface::Box(0, 0, 10, 10));
}

TEST_F(Flood, PaintsWithTheHatchBrushByBackgroundMode) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    Surface s(16, 16);
    SetBkMode(s.dc, mode);
    SetBkColor(s.dc, RGB(0, 0, 200));
    Selected<HBRUSH> b(s.dc, CreateHatchBrush(HS_HORIZONTAL, INK));
    // The surface is not y-up, so device rows equal logical rows here.
    EXPECT_TRUE(ExtFloodFill(s.dc, 3, 3, WHITE, FLOODFILLSURFACE));
    // Row 3 is the solid row of the horizontal hatch tile, so it is drawn in the hatch colour.
    EXPECT_EQ(s.At(5, 3), INK);
    // Row 4 is a gap in the tile: the background colour fills it when opaque, and transparent mode
    // leaves it white.
    EXPECT_EQ(s.At(5, 4), mode == OPAQUE ? RGB(0, 0, 200) : WHITE);
  }
}

TEST_F(Flood, BorderModeFillsUpToTheBorderColour) {
  Surface s(20, 20);
  Selected<HPEN> p(s.dc, CreatePen(PS_SOLID, 1, INK));
  Selected<HBRUSH> nb(s.dc, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  // With a 1-pixel pen and no brush, only the outline is drawn, on columns and rows 2 and 11. Rows
  // and columns 3 to 10 inside stay unpainted.
  Rectangle(s.dc, 2, 2, 12, 12);
  SetPixelV(s.dc, 5, 5, RGB(9, 9, 9));  // not the border colour: filled over
  HBRUSH fill = CreateSolidBrush(RGB(0, 200, 0));
  HBRUSH old = SelectObject(s.dc, fill);
  // Border mode replaces every colour that is not INK. So the pixel set to (9, 9, 9) is filled
  // over along with the white ones.
  EXPECT_TRUE(FloodFill(s.dc, 6, 6, INK));
  // The previous brush goes back before the fill brush is deleted, so the context never keeps a
  // deleted brush selected.
  SelectObject(s.dc, old);
  DeleteObject(fill);
  EXPECT_EQ(s.Where(RGB(0, 200, 0)), Surface::Box(3, 3, 11, 11));
}

}  // namespace
}  // namespace gdi_test
