#pragma once
// Fixed controls of the GUI class library: a fixed text, and the picture controls FIXEDICON and
// FIXEDBITMAP (FIXEDIMAGE is their base). A picture control takes the size of its picture.
#include <memory>
#include <optional>
#include <string>

#include "platform/gui/bitmap.h"
#include "platform/gui/control.h"
#include "platform/gui/icon.h"

class FIXEDTEXT : public TEXTCONTROL {
 public:
  FIXEDTEXT(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
            std::optional<DIMENSION> size = {}, const std::string& text = {}, uint32_t style = 0);
  const char* CLASSNAME() const override { return "FIXEDTEXT"; }
  // Switches static style bits (0x100 and so on) on or off.
  void SETDRAWSTYLE(uint32_t style, bool on = true) { SETSTYLE(style, on); }
  // Whether the library draws the text itself; this library always leaves the text to the
  // platform's static control, which draws it with the colours its owner gives it.
  bool LUSEDRAWTEXT = false;
};

class FIXEDIMAGE : public CONTROL {
 public:
  const char* CLASSNAME() const override { return "FIXEDIMAGE"; }

 protected:
  using CONTROL::CONTROL;
};

class FIXEDICON : public FIXEDIMAGE {
 public:
  FIXEDICON(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
            std::shared_ptr<ICON> icon = nullptr);
  const char* CLASSNAME() const override { return "FIXEDICON"; }
  const std::shared_ptr<ICON>& ICONOBJECT() const { return _icon; }
  void SETICON(std::shared_ptr<ICON> icon);

 private:
  std::shared_ptr<ICON> _icon;
};

class FIXEDBITMAP : public FIXEDIMAGE {
 public:
  FIXEDBITMAP(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
              std::optional<DIMENSION> size = {}, std::shared_ptr<BITMAP> bitmap = nullptr);
  const char* CLASSNAME() const override { return "FIXEDBITMAP"; }
  const std::shared_ptr<BITMAP>& BITMAPOBJECT() const { return _bitmap; }
  void SETBITMAP(std::shared_ptr<BITMAP> bitmap);

 private:
  std::shared_ptr<BITMAP> _bitmap;
};
