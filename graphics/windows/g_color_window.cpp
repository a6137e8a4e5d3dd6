#include "graphics/windows/g_color_window.h"

#include <cmath>
#include <string>

#include "graphics/canvas/color_table.h"
#include "graphics/canvas/functions.h"

uint16_t GWCURRENTCOLOR = 16;

namespace {
constexpr const char* FIELDLABEL = "Current Color";
}

GCOLORWINDOW::GCOLORWINDOW(OBJECT* owner) : GCHILDAPPWINDOW(owner) {
  SETSIZE(DIMENSION(512, 383));
  _LONLYCURRENT = false;
  CAPTIONOFCURRENT();
}

GCOLORWINDOW::~GCOLORWINDOW() { GCOLORWINDOW::DESTROY(); }

void GCOLORWINDOW::CAPTIONOFCURRENT() {
  SETCAPTION("Color Window - Current color number is " + std::to_string(GWCURRENTCOLOR));
}

void GCOLORWINDOW::PAINT(GRAPHICS* canvas) {
  // Whatever happens below, a request for the field alone is used up now: a PAINT that does not
  // reach the grid must not leave the next full repaint drawing the field alone.
  const bool onlyCurrent = _LONLYCURRENT;
  _LONLYCURRENT = false;
  if (ISICONIC()) return;
  GRAPHICS* c = canvas != nullptr ? canvas : _OGRAPHICS;
  if (c == nullptr) return;
  // Only a grid on the window's own canvas is what clicks are tested against; a print or memory
  // picture of another size leaves the cells and the field as the window shows them.
  const bool own = c == _OGRAPHICS;
  const int64_t W = c->GETDEVICEWIDTH(), H = c->GETDEVICEHEIGHT();

  c->SETSTRINGFONT(32, 6, 12, 2, 0, 0.0);
  c->SETSTRINGSHADOW(2, 7, 7);
  c->SETLINECOLOR(16);

  int32_t fieldX = 0, fieldY = 0, fieldW = 0, fieldH = 0;
  // The field alone only over a grid that the backing bitmap still holds.
  const DIMENSION size{int32_t(W), int32_t(H)};
  if (onlyCurrent && own && !_ACOLORCELLS.empty() && size == _gridSize) {
    fieldX = _NCURRENTX, fieldY = _NCURRENTY, fieldW = _NCURRENTWIDTH, fieldH = _NCURRENTHEIGHT;
  } else {
    const int64_t n = int64_t(GACOLORARRAY().size());
    if (n < 1) return;
    int64_t columns = int64_t(GINTEG(std::sqrt(double(n))));
    int64_t rows = columns;
    if (rows * columns < n) {
      ++rows;
      if (rows * columns < n) ++columns;
    }
    const int64_t cw = W / columns, ch = H / rows;
    const int64_t restX = W - cw * columns, restY = H - ch * rows;
    std::vector<std::array<int32_t, 4>> cells;
    cells.reserve(size_t(n));
    int64_t colour = 0, x = 0, y = H - 1, rh = 0;
    bool complete = false;
    for (int64_t r = 1; r <= rows && !complete; ++r) {
      rh = r == rows ? y : (r < restY ? ch + 1 : ch);
      x = 0;
      for (int64_t k = 1; k <= columns; ++k) {
        if (++colour > n) {
          complete = true;
          break;
        }
        const int64_t kw = k == columns ? W - x - 1 : (k < restX ? cw + 1 : cw);
        c->SETFILLCOLOR(int32_t(colour));
        c->PAINTRECTANGLE(double(x), double(y), double(kw + 1), double(rh + 1), 1, 2);
        c->PAINTSTRING(double(x + (kw >> 1)), double(y - (rh >> 1)), std::to_string(colour), 10);
        cells.push_back({int32_t(x), int32_t(y), int32_t(kw + 1), int32_t(rh + 1)});
        x += kw;
      }
      if (!complete) y -= rh;
    }
    // When the colours fill the grid exactly, the loops end after the last row: x stands at the
    // right edge and y at the lower one, so the field has no width there.
    fieldX = int32_t(x), fieldY = int32_t(y), fieldW = int32_t(W - x - 1), fieldH = int32_t(rh);
    if (own) {
      _ACOLORCELLS = std::move(cells);
      _NCURRENTX = fieldX, _NCURRENTY = fieldY, _NCURRENTWIDTH = fieldW, _NCURRENTHEIGHT = fieldH;
      _gridSize = size;
    }
  }
  c->SETFILLCOLOR(int32_t(GWCURRENTCOLOR));
  c->PAINTRECTANGLE(fieldX, fieldY, fieldW + 1, fieldH + 1, 1, 2);
  if (fieldW > c->GETSTRINGWIDTH(FIELDLABEL))
    c->PAINTSTRINGSHADOW(fieldX + (fieldW >> 1), fieldY - (fieldH >> 1), FIELDLABEL, 10);
}

void GCOLORWINDOW::MOUSEBUTTONUP(MOUSEEVENT& e) {
  GCHILDAPPWINDOW::MOUSEBUTTONUP(e);
  if (!e.ISLEFTBUTTON()) return;
  const POINT p = e.POSITION();
  const int64_t px = p.X, py = p.Y;
  size_t picked = 0;
  for (size_t i = 0; i < _ACOLORCELLS.size(); ++i) {
    const auto& [x, y, w, h] = _ACOLORCELLS[i];
    if (px >= x && px < int64_t(x) + w && py > int64_t(y) - h && py <= y) {
      picked = i + 1;
      break;
    }
  }
  if (picked == 0 || picked > 0xFFFF || picked == GWCURRENTCOLOR) return;
  GWCURRENTCOLOR = uint16_t(picked);
  CAPTIONOFCURRENT();
  _LONLYCURRENT = true;
  PAINTNEW();
  // a repaint that did not reach PAINT (iconic, too small) must not leave the request behind
  _LONLYCURRENT = false;
  COLORCHANGED(GWCURRENTCOLOR);
}

void GCOLORWINDOW::DESTROY() {
  _ACOLORCELLS.clear();
  GCHILDAPPWINDOW::DESTROY();
}
