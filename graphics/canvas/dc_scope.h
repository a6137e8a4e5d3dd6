#pragma once
// DCSCOPE: the settings a drawing makes on a device context for its own time only. Each call
// selects a GDI object or sets a value and records what it replaced; the end of the scope puts
// everything back in the reverse order and deletes the objects the scope was given to own. The
// drawing objects' passes (AREAPASS, LINEPASS, PIXELPASS) and the owner-drawn controls draw
// through it, so nothing they make outlives the drawing and no context keeps their settings.
#include <array>
#include <cstddef>

#include "platform/gdi/types.h"

class DCSCOPE {
 public:
  explicit DCSCOPE(gdi::HDC dc) : dc_(dc) {}
  ~DCSCOPE();
  DCSCOPE(const DCSCOPE&) = delete;
  DCSCOPE& operator=(const DCSCOPE&) = delete;

  gdi::HDC DC() const { return dc_; }
  // Selects the object (a null one selects nothing); owned: deleted at the end of the scope,
  // after what it replaced is selected back. False when the context did not take it (a bitmap
  // selected in another context).
  bool SELECT(gdi::HGDIOBJ object, bool owned = false);
  void BKMODE(int mode);
  void ROP2(int mode);
  void BKCOLOR(gdi::COLORREF colour);
  void TEXTCOLOR(gdi::COLORREF colour);
  void TEXTALIGN(unsigned align);

 private:
  enum class KIND { OBJECT, BKMODE, ROP2, BKCOLOR, TEXTCOLOR, TEXTALIGN };
  struct UNDO {
    KIND kind = KIND::OBJECT;
    gdi::HGDIOBJ old = nullptr;    // the object to select back
    gdi::HGDIOBJ owned = nullptr;  // the object to delete
    unsigned long value = 0;       // the mode or colour to set back
  };
  void push(const UNDO& undo);

  gdi::HDC dc_;
  // A pass changes a handful of settings; a fixed list keeps the drawing free of allocations.
  std::array<UNDO, 12> undo_{};
  std::size_t count_ = 0;
};
