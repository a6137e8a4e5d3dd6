#pragma once
// Shared by the tests of shapes, lines, points and Bezier curves: colours, pixel sets of the
// figures as the rules give them, the device-pixel rules of hatch and pattern tiles, and the check
// that one painting call leaves no GDI object behind and every context it drew on as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <utility>

#include "graphics/canvas/graphics.h"
#include "test_surface.h"

namespace shapetest {

using Pixels = std::set<std::pair<int, int>>;

// COLORREF values
constexpr uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000, RED = 0x0000FF, GREEN = 0x00FF00,
                   BLUE = 0xFF0000;
// What lies beneath a figure before it is drawn: a colour no canvas default has.
constexpr uint32_t UNDER = 0x306090;

// The one conversion of the canvas: round to nearest, halves away from zero.
inline int Whole(double v) { return int(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

// The offset an anchor code subtracts from the given point of an item w x h.
inline void AnchorOffset(int anchor, double w, double h, double& dx, double& dy) {
  static const double TABLE[11][2] = {{0, 0},   {0, .5},  {0, 1},  {.5, 1}, {1, 1}, {1, .5},
                                      {1, 0},   {.5, 0},  {0, 0},  {0, 0},  {.5, .5}};
  const bool known = anchor >= 0 && anchor <= 10;
  dx = known ? TABLE[anchor][0] * w : 0;
  dy = known ? TABLE[anchor][1] * h : 0;
}

// All pixels of the columns x1..x2 and rows y1..y2 (y-up, both ends included).
inline Pixels Block(int x1, int y1, int x2, int y2) {
  Pixels p;
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) p.insert({x, y});
  return p;
}

// The one-pixel outline of that block.
inline Pixels Outline(int x1, int y1, int x2, int y2) {
  Pixels p;
  for (int x = x1; x <= x2; ++x) p.insert({x, y1}), p.insert({x, y2});
  for (int y = y1; y <= y2; ++y) p.insert({x1, y}), p.insert({x2, y});
  return p;
}

// The pixels of a one-pixel line along an axis or a diagonal, its end point left out.
inline Pixels Line(int x0, int y0, int x1, int y1) {
  Pixels p;
  const int dx = x1 - x0, dy = y1 - y0;
  EXPECT_TRUE(dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy));
  const int n = std::max(std::abs(dx), std::abs(dy));
  const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
  for (int k = 0; k < n; ++k) p.insert({x0 + k * sx, y0 + k * sy});
  return p;
}

inline Pixels Union(Pixels a, const Pixels& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// Logical pixels of a surface in a colour.
inline Pixels PixelsOf(const TESTSURFACE& s, uint32_t colour, int w, int h) {
  Pixels out;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (s.at(x, y) == colour) out.insert({x, y});
  return out;
}

// The colours a set of pixels shows.
inline std::set<uint32_t> ColoursOf(const TESTSURFACE& s, const Pixels& pixels) {
  std::set<uint32_t> c;
  for (auto [x, y] : pixels) c.insert(s.at(x, y));
  return c;
}

// Rows of the six hatch tiles, top to bottom, bit 0x80 leftmost.
inline bool HatchBit(int style, int deviceX, int deviceY) {
  static const uint8_t ROWS[6][8] = {
      {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},
      {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
      {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08}, {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}};
  return (ROWS[style][deviceY % 8] & (0x80 >> (deviceX % 8))) != 0;
}

// The state of a context that every drawing object gives back when its pass ends.
struct DCSTATE {
  gdi::HGDIOBJ pen = nullptr, brush = nullptr;
  int bkMode = 0, rop = 0;
  gdi::COLORREF bkColour = 0;
  bool operator==(const DCSTATE&) const = default;
};
inline DCSTATE StateOf(gdi::HDC dc) {
  if (dc == nullptr) return {};
  return {gdi::GetCurrentObject(dc, gdi::OBJ_PEN), gdi::GetCurrentObject(dc, gdi::OBJ_BRUSH),
          gdi::GetBkMode(dc), gdi::GetROP2(dc), gdi::GetBkColor(dc)};
}

// Runs one painting call: it leaves as many live GDI objects as it found, and the surface's
// context and the backing bitmap's context with their pen, brush, background and mix mode.
inline void PAINTS(const TESTSURFACE& s, const GRAPHICS& g, const std::function<void()>& call) {
  const std::size_t live = gdi::GetLiveObjects().total();
  const DCSTATE surface = StateOf(s.dc), backing = StateOf(g._PREFRESHMEMDC);
  call();
  EXPECT_EQ(gdi::GetLiveObjects().total(), live) << "GDI objects left behind";
  EXPECT_TRUE(StateOf(s.dc) == surface) << "the surface's context was not given back as it was";
  EXPECT_TRUE(StateOf(g._PREFRESHMEMDC) == backing) << "the backing context was changed";
}

inline ARRAY pt(double x, double y) { return ARRAY{x, y}; }
inline ARRAY pt(double x, double y, USUAL c) { return ARRAY{x, y, c}; }

// A painting call of every method of shapes, lines, points and Bezier curves, on an area of
// 80 x 72 pixels.
struct SHAPECALL {
  const char* name;
  std::function<void(GRAPHICS&)> paint;
};

inline const std::vector<SHAPECALL>& SHAPECALLS() {
  static const std::vector<SHAPECALL> calls = {
      {"PAINTLINE", [](GRAPHICS& g) { g.PAINTLINE(3, 4, 70, 50); }},
      {"PAINTLINE wide", [](GRAPHICS& g) { g.SETLINEWIDTH(5).SETLINECAP(1).PAINTLINE(3, 60, 60, 9); }},
      {"PAINTLINEGROUP",
       [](GRAPHICS& g) { g.PAINTLINEGROUP(ARRAY{pt(5, 5), pt(40, 9), ARRAY{50.0, 50.0, 70.0, 20.0}, pt(10, 60)}, 1.5, 2); }},
      {"PAINTPOINT", [](GRAPHICS& g) { g.PAINTPOINT(33, 44); }},
      {"PAINTPOINTGROUP", [](GRAPHICS& g) { g.PAINTPOINTGROUP(ARRAY{pt(3, 3), pt(9, 9, 12), pt(70, 60)}); }},
      {"PAINTRECTANGLE", [](GRAPHICS& g) { g.PAINTRECTANGLE(5, 5, 50, 40, 1); }},
      {"PAINTRECTANGLE pixel", [](GRAPHICS& g) { g.PAINTRECTANGLE(15, 15, 0, 0, 1); }},
      {"PAINTRECTANGLEALIGNED", [](GRAPHICS& g) { g.PAINTRECTANGLEALIGNED(60, 50, 10, 5, 1, 10); }},
      {"PAINTRECTANGLEROUNDED", [](GRAPHICS& g) { g.PAINTRECTANGLEROUNDED(5, 5, 60, 50, 12, 9, 1); }},
      {"PAINTELLIPSE", [](GRAPHICS& g) { g.PAINTELLIPSE(40, 35, 30, 20, 1); }},
      {"PAINTELLIPSECURVE", [](GRAPHICS& g) { g.PAINTELLIPSECURVE(40, 35, 30, 20, 30, 300); }},
      {"PAINTELLIPSESEGMENT", [](GRAPHICS& g) { g.PAINTELLIPSESEGMENT(40, 35, 30, 20, 30, 300, 1); }},
      {"PAINTELLIPSESECTOR", [](GRAPHICS& g) { g.PAINTELLIPSESECTOR(40, 35, 30, 20, 300, 30, 1); }},
      {"PAINTPOLYGON", [](GRAPHICS& g) { g.PAINTPOLYGON(ARRAY{pt(5, 5), pt(70, 10), pt(20, 60)}, 1); }},
      {"PAINTBEZIER",
       [](GRAPHICS& g) { g.PAINTBEZIER(ARRAY{pt(5, 5), pt(20, 70), pt(50, -20), pt(70, 60)}); }},
      {"PAINTBEZIER filled",
       [](GRAPHICS& g) {
         g.PAINTBEZIER(ARRAY{pt(5, 5), pt(20, 70), pt(50, -20), pt(70, 60), pt(60, 70), pt(40, 70), pt(5, 5)}, true, 1);
       }},
  };
  return calls;
}

// The state every call starts from: XOR, a dashed pen, an opaque hatch over the fill colour.
inline void PREPARESHAPECALLS(GRAPHICS& g) {
  g.SETRASTERMODE(gdi::R2_XORPEN).SETLINECOLOR(12).SETLINEPATTERN(gdi::PS_DASHDOT);
  g.SETFILLCOLOR(10).SETFILLHATCHCOLOR(9).SETFILLHATCH(4);
}

}  // namespace shapetest
