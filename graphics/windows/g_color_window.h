#pragma once
// GCOLORWINDOW: a child graphics window that shows the whole numbered colour table as a grid of
// labelled cells and lets the user pick a colour with a left click. The pick is the program-wide
// current colour number GWCURRENTCOLOR, shown in the caption and in the field "Current Color"
// that fills the rest of the grid's last row; subclasses hear of it through COLORCHANGED.
#include <array>
#include <cstdint>
#include <vector>

#include "graphics/windows/g_child_app_window.h"

// The current colour number of every colour window of the run; 16 until the first pick.
extern uint16_t GWCURRENTCOLOR;

class GCOLORWINDOW : public GCHILDAPPWINDOW {
 public:
  explicit GCOLORWINDOW(OBJECT* owner);
  ~GCOLORWINDOW() override;
  const char* CLASSNAME() const override { return "GCOLORWINDOW"; }

  // The grid and the field on the given canvas (a printer or memory picture), or on the window's
  // own canvas when there is none.
  void PAINT() override { PAINT(nullptr); }
  virtual void PAINT(GRAPHICS* canvas);
  void MOUSEBUTTONUP(MOUSEEVENT& e) override;
  // A new colour number was picked.
  virtual uint16_t COLORCHANGED(uint16_t colour) { return colour; }
  void DESTROY() override;

  // TRUE: the next PAINT on the window's canvas draws only the current-colour field.
  bool _LONLYCURRENT = false;
  // {x, y, width, height} of each cell as drawn on the window's canvas, in colour-number order;
  // y is the cell's upper edge (world coordinates, y upward).
  std::vector<std::array<int32_t, 4>> _ACOLORCELLS;
  int32_t _NCURRENTWIDTH = 0;   // field width minus 1
  int32_t _NCURRENTHEIGHT = 0;  // field height minus 1
  int32_t _NCURRENTX = 0;       // upper-left corner of the field
  int32_t _NCURRENTY = 0;

 private:
  void CAPTIONOFCURRENT();
  // The size of the window's canvas when its grid was drawn last (the cells and the field belong
  // to it); a backing bitmap of another size has lost the grid.
  DIMENSION _gridSize{-1, -1};
};
