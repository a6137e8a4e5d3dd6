#pragma once
// The GUI class library's font: a face name (or a family code) and a size in typographic points,
// with weight, italic, underline and strike-out. Its platform handle is made on first use for the
// screen's 96 pixels per inch and deleted with the font; a copy makes its own handle.
#include <string>

#include "platform/gdi/types.h"
#include "platform/sys/usual.h"

class FONT : public OBJECT {
 public:
  FONT() = default;
  FONT(int family, int pointSize, std::string faceName = {})
      : FAMILY(family), POINTSIZE(pointSize), FACENAME(std::move(faceName)) {}
  FONT(const FONT& o);
  FONT& operator=(const FONT& o);
  ~FONT() override { DESTROY(); }
  const char* CLASSNAME() const override { return "FONT"; }

  int FAMILY = 0;  // pitch and family (FF_SWISS and so on) when no face name is given
  int POINTSIZE = 8;
  std::string FACENAME;
  bool BOLD = false;
  bool ITALIC = false;
  bool UNDERLINE = false;
  bool STRIKETHRU = false;

  // The platform's description of the font (height in pixels at 96 dpi, negative: character
  // height).
  gdi::LOGFONTA LOGFONT() const;
  gdi::HFONT HANDLE() const;
  void DESTROY();

 private:
  mutable gdi::HFONT _handle = nullptr;
};
