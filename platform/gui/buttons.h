#pragma once
// Buttons of the GUI class library: push buttons, check boxes, radio buttons and group boxes.
// A check box or radio button changes its check through BM_SETCHECK, also when the user clicks
// it, so its DISPATCH sees every change before it happens.
#include <memory>
#include <optional>
#include <string>

#include "platform/gui/control.h"

class BUTTON : public TEXTCONTROL {
 public:
  const char* CLASSNAME() const override { return "BUTTON"; }
  // The picture of the button: a BITMAP or an ICON (null: none).
  OBJECT* IMAGE() const { return _image.get(); }
  void SETIMAGE(std::shared_ptr<OBJECT> image);

 protected:
  // The check of a check box or radio button (BM_GETCHECK / BM_SETCHECK).
  bool BUTTONCHECKED() const;
  void SETBUTTONCHECKED(bool on);
  BUTTON(WINDOW* owner, CONTROLID id, std::optional<POINT> origin, std::optional<DIMENSION> size,
         const std::string& caption, uint32_t style);

 private:
  std::shared_ptr<OBJECT> _image;
};

class PUSHBUTTON : public BUTTON {
 public:
  PUSHBUTTON(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
             std::optional<DIMENSION> size = {}, const std::string& caption = {},
             uint32_t style = 0);
  const char* CLASSNAME() const override { return "PUSHBUTTON"; }
  bool ISPUSHBUTTON() const override { return true; }
};

class CHECKBOX : public BUTTON {
 public:
  CHECKBOX(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
           std::optional<DIMENSION> size = {}, const std::string& caption = {},
           uint32_t style = 0);
  const char* CLASSNAME() const override { return "CHECKBOX"; }
  bool CHECKED() const { return BUTTONCHECKED(); }
  void SETCHECKED(bool on) { SETBUTTONCHECKED(on); }
  intptr_t DISPATCH(EVENT& e) override;
};

class RADIOBUTTON : public BUTTON {
 public:
  RADIOBUTTON(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
              std::optional<DIMENSION> size = {}, const std::string& caption = {},
              uint32_t style = 0);
  const char* CLASSNAME() const override { return "RADIOBUTTON"; }
  bool PRESSED() const { return BUTTONCHECKED(); }
  void SETPRESSED(bool on) { SETBUTTONCHECKED(on); }
  intptr_t DISPATCH(EVENT& e) override;
};

class GROUPBOX : public TEXTCONTROL {
 public:
  GROUPBOX(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
           std::optional<DIMENSION> size = {}, const std::string& caption = {});
  const char* CLASSNAME() const override { return "GROUPBOX"; }
};
