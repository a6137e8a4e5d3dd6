// Rules of the mapping, of half-open rectangles through the y flip, and of colour values.
#include "surface.h"

#include <string>

namespace gdi_test {
namespace {

class Mapping : public GdiTest {};

TEST_F(Mapping, YUpSurfacesPutLogicalYCountedFromTheBottomRow) {
  Surface s(40, 30, true);
  const POINT in[] = {{0, 0}, {5, 0}, {0, 29}, {39, 29}, {7, 11}, {-3, 40}};
  for (POINT p : in) {
    POINT q = p;
    ASSERT_TRUE(LPtoDP(s.dc, &q, 1));
    EXPECT_EQ(q, (POINT{p.x, 30 - 1 - p.y})) << p.x << "," << p.y;
    ASSERT_TRUE(DPtoLP(s.dc, &q, 1));
    EXPECT_EQ(q, p);
  }
}

TEST_F(Mapping, AWindowOriginShiftsTheLogicalPointsBeforeTheFlip) {
  // the backing bitmap of a window with a tool-bar band t: logical y lands in row (h + t - 1) - y
  Surface s(20, 50, true);
  const int h = 40, t = 10;
  SetWindowOrgEx(s.dc, 0, t, nullptr);
  SetWindowExtEx(s.dc, 20, -h, nullptr);
  SetViewportExtEx(s.dc, 20, h, nullptr);
  SetViewportOrgEx(s.dc, 0, h - 1, nullptr);
  for (int y : {0, 1, 25, 39, -10}) {
    POINT q{3, y};
    LPtoDP(s.dc, &q, 1);
    EXPECT_EQ(q.y, h + t - 1 - y);
  }
}

TEST_F(Mapping, ScaledExtentsRoundToTheNearestPixelHalvesAwayFromZero) {
  Surface s(10, 10);
  SetMapMode(s.dc, MM_ANISOTROPIC);
  SetWindowExtEx(s.dc, 4, 4, nullptr);
  SetViewportExtEx(s.dc, 3, -3, nullptr);
  SetWindowOrgEx(s.dc, 1, 1, nullptr);
  SetViewportOrgEx(s.dc, 100, 200, nullptr);
  struct Case {
    int l, d;  // logical, device offset from the viewport origin
  };
  // device = (l - 1) * 3 / 4 rounded: 2 -> 0.75 -> 1; 3 -> 1.5 -> 2; -1 -> -1.5 -> -2; 1 -> 0
  const Case cases[] = {{2, 1}, {3, 2}, {-1, -2}, {1, 0}, {5, 3}};
  for (const Case& c : cases) {
    POINT q{c.l, c.l};
    LPtoDP(s.dc, &q, 1);
    EXPECT_EQ(q.x, 100 + c.d) << c.l;
    EXPECT_EQ(q.y, 200 - c.d) << c.l;
  }
}

TEST_F(Mapping, ZeroExtentsAreRefusedAndMMTextKeepsItsExtents) {
  Surface s(10, 10);
  EXPECT_FALSE(SetWindowExtEx(s.dc, 0, 5, nullptr));
  EXPECT_TRUE(SetWindowExtEx(s.dc, 5, 5, nullptr));  // ignored in MM_TEXT
  SIZE e;
  GetWindowExtEx(s.dc, &e);
  EXPECT_EQ(e, (SIZE{1, 1}));
  EXPECT_EQ(SetMapMode(s.dc, 3), 0);  // modes the layer does not have are refused
}

// Each output given a logical box (x1, y1 - 1, x2 + 1, y2) on a y-up surface covers the logical
// columns x1..x2 and rows y1..y2: the half-open device box leaves out the logical row with the
// smallest y. A block copy includes its start row instead: it is given at (x1, y1) with the
// box's size.
TEST_F(Mapping, HalfOpenBoxesThroughTheFlip) {
  const int H = 30, x1 = 4, y1 = 6, x2 = 12, y2 = 15;
  const COLORREF red = RGB(255, 0, 0);
  auto expected = Surface::Box(x1, H - 1 - y2, x2 + 1, H - 1 - y1 + 1);
  struct Op {
    const char* name;
    std::function<void(Surface&)> draw;
  };
  const Op ops[] = {
      {"Rectangle",
       [&](Surface& s) {
         Selected<HPEN> pen(s.dc, CreatePen(PS_SOLID, 1, red));
         Selected<HBRUSH> brush(s.dc, CreateSolidBrush(red));
         Rectangle(s.dc, x1, y1 - 1, x2 + 1, y2);
       }},
      {"Rectangle with a null pen",
       [&](Surface& s) {
         Selected<HPEN> pen(s.dc, CreatePen(PS_NULL, 1, 0));
         Selected<HBRUSH> brush(s.dc, CreateSolidBrush(red));
         Rectangle(s.dc, x1, y1 - 1, x2 + 1, y2);
       }},
      {"FillRect",
       [&](Surface& s) {
         HBRUSH b = CreateSolidBrush(red);
         RECT r{x1, y1 - 1, x2 + 1, y2};
         FillRect(s.dc, &r, b);
         DeleteObject(b);
       }},
      {"Clip region of a device box",
       [&](Surface& s) {
         POINT a{x1, y1 - 1}, b{x2 + 1, y2};
         LPtoDP(s.dc, &a, 1);
         LPtoDP(s.dc, &b, 1);
         HRGN rgn = CreateRectRgn(a.x, a.y, b.x, b.y);
         SelectClipRgn(s.dc, rgn);
         DeleteObject(rgn);
         HBRUSH br = CreateSolidBrush(red);
         RECT all{-5, -5, 100, 100};
         FillRect(s.dc, &all, br);
         DeleteObject(br);
         SelectClipRgn(s.dc, nullptr);
       }},
      {"BitBlt",
       [&](Surface& s) {
         Surface src(40, H, true, red);
         BitBlt(s.dc, x1, y1, x2 + 1 - x1, y2 - y1 + 1, src.dc, x1, y1, SRCCOPY);
       }},
  };
  // without a pen a rectangle fills one column and one row less: also the device box's right
  // column (x2) and lowest device row (logical row y1) stay out
  const auto withoutPen = Surface::Box(x1, H - 1 - y2, x2, H - 1 - y1);
  for (const Op& op : ops) {
    Surface s(40, H, true);
    op.draw(s);
    EXPECT_EQ(s.Where(red), std::string(op.name) == "Rectangle with a null pen" ? withoutPen : expected)
        << op.name;
  }
}

// The curved shapes reach the same half-open device box: on a y-up surface the logical box
// (x1, y1 - 1, x2 + 1, y2) shows as the logical columns x1..x2 and rows y1..y2.
TEST_F(Mapping, EllipseAndArcBoxesAreHalfOpenToo) {
  const int H = 40, x1 = 5, y1 = 8, x2 = 24, y2 = 19;
  struct Op {
    const char* name;
    std::function<void(HDC, int, int, int, int)> draw;  // left, top, right, bottom
  };
  // the radial points of the arcs lie on one ray, so each runs once around the whole ellipse
  const Op ops[] = {
      {"Ellipse", [](HDC dc, int l, int t, int r, int b) { Ellipse(dc, l, t, r, b); }},
      {"RoundRect", [](HDC dc, int l, int t, int r, int b) { RoundRect(dc, l, t, r, b, 9, 7); }},
      {"Pie", [](HDC dc, int l, int t, int r, int b) { Pie(dc, l, t, r, b, r + 5, t, r + 5, t); }},
      {"Chord", [](HDC dc, int l, int t, int r, int b) { Chord(dc, l, t, r, b, l, t, l, t); }},
      {"Arc", [](HDC dc, int l, int t, int r, int b) { Arc(dc, l, t, r, b, r, b, r, b); }},
  };
  for (bool yUp : {false, true}) {
    for (const Op& op : ops) {
      for (bool filled : {false, true}) {
        Surface s(40, H, yUp);
        Selected<HPEN> pen(s.dc, CreatePen(filled ? PS_NULL : PS_SOLID, 1, RGB(0, 0, 0)));
        Selected<HBRUSH> brush(s.dc, CreateSolidBrush(RGB(0, 0, 0)));
        if (yUp) {
          op.draw(s.dc, x1, y1 - 1, x2 + 1, y2);
        } else {
          op.draw(s.dc, x1, H - 1 - y2, x2 + 1, H - y1);
        }
        if (filled && std::string(op.name) == "Arc") continue;  // an arc has no interior
        // without a pen a pie or chord fills only the inside of its outline, as a rectangle
        // does: the device box's right column and lowest row stay out
        const bool inside = filled && (std::string(op.name) == "Pie" || std::string(op.name) == "Chord");
        EXPECT_EQ(Surface::Bounds(s.NotColour(RGB(255, 255, 255))),
                  inside ? (RECT{x1, H - 1 - y2, x2, H - 1 - y1}) : (RECT{x1, H - 1 - y2, x2 + 1, H - y1}))
            << op.name << (filled ? " filled" : " outlined") << (yUp ? " y-up" : "");
      }
    }
  }
}

TEST_F(Mapping, ColourValuesCrossTheLayerAsBGR) {
  Surface s(4, 4);
  SetPixelV(s.dc, 1, 2, RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(Raw(s.bmp, 1, 2), 0x123456u) << "pixels are 0x00RRGGBB";
  EXPECT_EQ(GetPixel(s.dc, 1, 2), 0x563412u) << "GetPixel answers 0x00BBGGRR";
  EXPECT_EQ(GetPixel(s.dc, 7, 2), CLR_INVALID);
}

}  // namespace
}  // namespace gdi_test
