// The sixteen ROP2 mix codes: where they apply, where they do not, and that every pixel of one
// drawing call is mixed once.
#include "surface.h"

namespace gdi_test {
namespace {

class Rop2 : public GdiTest {};

// The mix codes as the platform lists them, D the destination and P the pen or brush colour.
uint32_t Expected(int code, uint32_t d, uint32_t p) {
  uint32_t r = 0;
  switch (code) {
    case 1: r = 0; break;
    case 2: r = ~(d | p); break;
    case 3: r = d & ~p; break;
    case 4: r = ~p; break;
    case 5: r = p & ~d; break;
    case 6: r = ~d; break;
    case 7: r = d ^ p; break;
    case 8: r = ~(d & p); break;
    case 9: r = d & p; break;
    case 10: r = ~(d ^ p); break;
    case 11: r = d; break;
    case 12: r = d | ~p; break;
    case 13: r = p; break;
    case 14: r = p | ~d; break;
    case 15: r = d | p; break;
    case 16: r = 0xFFFFFF; break;
  }
  return r & 0xFFFFFF;
}

constexpr COLORREF D = 0x00C35A0F;  // destination, as COLORREF
constexpr COLORREF P = 0x003C96F0;  // pen / brush

struct Output {
  const char* name;
  std::function<void(Surface&)> draw;  // paints the probe pixel (and more) with P
  int px = 2, py = 2;
};

const Output MIXED[] = {
    {"SetPixel", [](Surface& s) { SetPixel(s.dc, 2, 2, P); }},
    {"pen stroke",
     [](Surface& s) {
       Selected<HPEN> pen(s.dc, CreatePen(PS_SOLID, 1, P));
       MoveToEx(s.dc, 0, 2, nullptr);
       LineTo(s.dc, 6, 2);
     }},
    {"wide pen stroke",
     [](Surface& s) {
       Selected<HPEN> pen(s.dc, CreatePen(PS_SOLID, 3, P));
       MoveToEx(s.dc, 0, 2, nullptr);
       LineTo(s.dc, 6, 2);
     }},
    {"brush interior",
     [](Surface& s) {
       Selected<HPEN> pen(s.dc, static_cast<HPEN>(GetStockObject(NULL_PEN)));
       Selected<HBRUSH> brush(s.dc, CreateSolidBrush(P));
       Rectangle(s.dc, 0, 0, 6, 6);
     }},
    {"hatch foreground",
     [](Surface& s) {
       Selected<HPEN> pen(s.dc, static_cast<HPEN>(GetStockObject(NULL_PEN)));
       Selected<HBRUSH> brush(s.dc, CreateHatchBrush(HS_HORIZONTAL, P));  // row 3 of each tile
       SetBkMode(s.dc, TRANSPARENT);
       Rectangle(s.dc, 0, 0, 8, 8);
     },
     2, 3},
    {"opaque hatch background",
     [](Surface& s) {
       Selected<HPEN> pen(s.dc, static_cast<HPEN>(GetStockObject(NULL_PEN)));
       Selected<HBRUSH> brush(s.dc, CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 0)));
       SetBkMode(s.dc, OPAQUE);
       SetBkColor(s.dc, P);
       Rectangle(s.dc, 0, 0, 6, 6);
     }},
    {"flood fill",
     [](Surface& s) {
       Selected<HBRUSH> brush(s.dc, CreateSolidBrush(P));
       ExtFloodFill(s.dc, 2, 2, D, FLOODFILLSURFACE);
     }},
};

TEST_F(Rop2, AllSixteenCodesOnEveryMixedOutput) {
  for (const Output& o : MIXED) {
    for (int code = 1; code <= 16; ++code) {
      Surface s(8, 8, false, D);
      SetROP2(s.dc, code);
      o.draw(s);
      const uint32_t want = Expected(code, SwapRB(D), SwapRB(P));
      EXPECT_EQ(Raw(s.bmp, o.px, o.py), want) << o.name << " code " << code;
    }
  }
}

TEST_F(Rop2, FillRectBlitsAndTextIgnoreTheMixMode) {
  for (int code : {R2_BLACK, R2_XORPEN, R2_NOP, R2_NOT}) {
    Surface s(40, 30, false, D);
    SetROP2(s.dc, code);
    HBRUSH b = CreateSolidBrush(P);
    RECT r{0, 0, 4, 4};
    FillRect(s.dc, &r, b);
    DeleteObject(b);
    EXPECT_EQ(s.At(1, 1), P) << "FillRect, code " << code;

    Surface src(4, 4, false, P);
    BitBlt(s.dc, 10, 0, 4, 4, src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(s.At(11, 1), P) << "BitBlt, code " << code;

    SetTextColor(s.dc, RGB(0, 0, 0));
    SetBkMode(s.dc, OPAQUE);
    SetBkColor(s.dc, P);
    TextOutA(s.dc, 20, 5, "I", 1);
    EXPECT_EQ(s.At(20, 6), P) << "text background, code " << code;
    EXPECT_FALSE(s.Where(RGB(0, 0, 0)).empty()) << "text in its own colour, code " << code;
  }
}

TEST_F(Rop2, EveryPixelOfOneCallIsMixedOnce) {
  const COLORREF c = RGB(0, 128, 255);
  {
    // pen and brush of the same colour: the outline is not mixed again over the interior
    Surface s(20, 20, false, RGB(0, 0, 0));
    SetROP2(s.dc, R2_XORPEN);
    Selected<HPEN> pen(s.dc, CreatePen(PS_SOLID, 1, c));
    Selected<HBRUSH> brush(s.dc, CreateSolidBrush(c));
    Rectangle(s.dc, 2, 2, 12, 12);
    EXPECT_EQ(s.Where(c), Surface::Box(2, 2, 12, 12));
  }
  {
    // a polyline mixes segment by segment: the pixel where it crosses itself is mixed twice
    // and shows the background again
    Surface s(20, 20, false, RGB(0, 0, 0));
    SetROP2(s.dc, R2_XORPEN);
    Selected<HPEN> pen(s.dc, CreatePen(PS_SOLID, 1, c));
    const POINT pts[] = {{2, 10}, {18, 10}, {18, 14}, {10, 14}, {10, 2}};
    Polyline(s.dc, pts, 5);
    EXPECT_EQ(s.At(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(s.Where(c).size(), 16u + 4u + 8u + 12u - 2u);
  }
  {
    // a wide stroke whose segments overlap at the joins
    Surface s(30, 30, false, RGB(0, 0, 0));
    SetROP2(s.dc, R2_XORPEN);
    Selected<HPEN> pen(s.dc, CreatePen(PS_SOLID, 5, c));
    const POINT pts[] = {{5, 5}, {25, 5}, {25, 25}};
    Polyline(s.dc, pts, 3);
    EXPECT_TRUE(s.Where(RGB(0, 0, 0)).count({25, 5}) == 0);
    EXPECT_EQ(s.At(25, 5), c);
    EXPECT_EQ(s.At(24, 6), c);
  }
}

}  // namespace
}  // namespace gdi_test
