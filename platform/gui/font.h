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
  // A font of a logical size: the platform's width and height (negative: character height).
  FONT(int family, int logicalWidth, int logicalHeight, std::string faceName)
      : FAMILY(family), FACENAME(std::move(faceName)), _logical(true), _width(logicalWidth),
        _height(logicalHeight) {}
  FONT(const FONT& o);
  FONT& operator=(const FONT& o);
  ~FONT() override { DESTROY(); }
  const char* CLASSNAME() const override { return "FONT"; }

  int FAMILY = 0;  // pitch and family (FF_SWISS and so on) when no face name is given
  int POINTSIZE = 8;
  std::string FACENAME;
  bool BOLD = false;
  bool LIGHT = false;   // weight 300
  bool NORMAL = true;   // weight 400 (when neither bold nor light)
  bool ITALIC = false;
  bool UNDERLINE = false;
  bool STRIKETHRU = false;
  bool PITCHFIXED = false;  // every character as wide as the others

  // The library's predefined fonts by number: 1 the fixed-pitch text font (Courier New, 9 pt),
  // 9 the small font (Arial, 8 pt), 12 the heading font (Arial, 14 pt); any other number the
  // default font (Arial, 10 pt).
  static FONT PREDEFINED(int number);

  // The platform's description of the font (height in pixels at 96 dpi, negative: character
  // height).
  gdi::LOGFONTA LOGFONT() const;
  // The logical width and height the font is made with (its LOGFONT values).
  int WIDTH2() const { return int(LOGFONT().lfWidth); }
  int HEIGHT2() const { return int(LOGFONT().lfHeight); }
  gdi::HFONT HANDLE() const;
  void DESTROY();

 private:
  mutable gdi::HFONT _handle = nullptr;
  bool _logical = false;
  int _width = 0, _height = 0;
};
