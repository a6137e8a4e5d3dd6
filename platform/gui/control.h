#pragma once
// CONTROL: the base of the GUI class library's controls. A control is made on its owner window's
// canvas, either new (a number as id, a position and a size) or bound to the item of that id of
// the owner's form template (a RESOURCEID as id). Its hyperlabel names it (NAMESYM): a push
// button's click calls the owner's method of that name. TEXTCONTROL is the base of the controls
// that show a text (buttons, fixed texts, edits).
//
// Libraries above can add behaviour to every control of a kind (CONTROLEXTENSIONS): what runs
// before a check box or radio button handles a message, and after a text control was enabled or
// disabled.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/gui/color.h"
#include "platform/gui/gui_window.h"
#include "platform/gui/hyper_label.h"
#include "platform/gui/resource_id.h"

class WINDOW;

class CONTROL : public GUIWINDOW {
 public:
  const char* CLASSNAME() const override { return "CONTROL"; }

  WINDOW* OWNERWINDOW() const;
  int ID() const { return _id; }

  const ::HYPERLABEL* HYPERLABEL() const { return _label.get(); }
  // Keeps a copy; a control that shows a caption shows the label's caption when it has one.
  virtual void SETHYPERLABEL(const ::HYPERLABEL& label);
  SYMBOL NAMESYM() const { return _label ? _label->NAME : SYMBOL(); }

  std::string TEXTVALUE() const { return CAPTION(); }
  virtual void SETTEXTVALUE(const std::string& text) { SETCAPTION(text); }

  // The colour of the control's text (null until one is assigned).
  const COLOR* TEXTCOLOR() const { return _textColor.get(); }
  virtual void SETTEXTCOLOR(const COLOR& colour);
  void SETBACKGROUND(const BRUSH& brush) override;
  void SETFONT(const ::FONT& font) override;
  // The font with a rescale flag: FALSE keeps the control's size (the only way used).
  void SETFONT(const ::FONT& font, bool rescale) {
    (void)rescale;
    SETFONT(font);
  }

  // Whether the control shows its hyperlabel's description as its tooltip (none when the
  // description is empty).
  bool USEHLFORTOOLTIP() const { return _useLabelTip; }
  void SETUSEHLFORTOOLTIP(bool on);

  // A push button (a click is a BUTTONCLICK of the owner).
  virtual bool ISPUSHBUTTON() const { return false; }

  // WM_PAINT: the platform's control paints, then EXPOSE follows.
  intptr_t DISPATCH(EVENT& e) override;

 protected:
  CONTROL(WINDOW* owner, CONTROLID id, std::optional<POINT> origin, std::optional<DIMENSION> size,
          const char* className, uint32_t style, uint32_t exStyle = 0);
  // A control on another window of the owner than its canvas (a status bar on the frame).
  CONTROL(WINDOW* owner, user::HWND parent, int id, const char* className, uint32_t style);
  // Whether assigning a hyperlabel shows its caption (not for edits).
  virtual bool CAPTIONFROMLABEL() const { return true; }

 private:
  int _id = 0;
  std::unique_ptr<::HYPERLABEL> _label;
  std::unique_ptr<COLOR> _textColor;
  bool _useLabelTip = false;
  void applyToolTip();
};

class TEXTCONTROL : public CONTROL {
 public:
  const char* CLASSNAME() const override { return "TEXTCONTROL"; }
  // The platform's enabling and disabling, then what the extensions add.
  void ENABLE() override;
  void DISABLE() override;

 protected:
  using CONTROL::CONTROL;
};

struct CONTROLEXTENSION {
  // Runs before a check box or radio button handles a message (its DISPATCH).
  std::function<void(CONTROL&, EVENT&)> BEFOREBUTTONDISPATCH;
  // Runs after a text control was enabled (TRUE) or disabled (FALSE).
  std::function<void(CONTROL&, bool)> AFTERENABLE;
  // Runs after the split-view control of a split window handled the release of the mouse
  // button (its MOUSEBUTTONUP, split_window.h).
  std::function<void(CONTROL&)> AFTERSPLITVIEWMOUSEUP;
};
CONTROLEXTENSION& CONTROLEXTENSIONS();
