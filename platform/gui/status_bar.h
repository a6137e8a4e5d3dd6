#pragma once
// The status bar of the GUI class library: a strip along the lower edge of an application window
// with a message area on the left and, on the right, items of fixed width (STATUSBARITEM) and the
// clock (DISPLAYTIME). The owner's canvas area ends above it.
//
// Messages of four kinds reach the message area through SETMESSAGE (kind 1 the permanent text, 2
// menu descriptions, 3 control descriptions, 4 errors). The bar keeps its message state in public
// fields, so a subclass can decide differently which text shows: the remembered text of each kind,
// the text property of each kind, the kind now shown, and a time-out after which a message of
// kind 2 to 4 gives way to what lies below it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/control.h"

class STATUSBARITEM : public OBJECT {
 public:
  STATUSBARITEM(SYMBOL name, int width, int style = 0)
      : NAME(std::move(name)), WIDTH(width), STYLE(style) {}
  const char* CLASSNAME() const override { return "STATUSBARITEM"; }
  SYMBOL NAME;
  int WIDTH;
  int STYLE;
};

class STATUSBAR : public CONTROL {
 public:
  explicit STATUSBAR(WINDOW* owner);
  const char* CLASSNAME() const override { return "STATUSBAR"; }

  // Shows the message area (it is there from the start; this keeps it).
  void DISPLAYMESSAGE();
  void ADDITEM(const STATUSBARITEM& item);
  // The text of an item (the symbol MESSAGEAREA: the message area).
  void SETTEXT(const std::string& text, const SYMBOL& item = SYMBOL("MESSAGEAREA"));
  std::string GETTEXT(const SYMBOL& item = SYMBOL("MESSAGEAREA")) const;
  // Shows the time of day (hh:mm:ss) in an item of its own, updated every second.
  void DISPLAYTIME();

  // A message of a kind (1 to 4; absent: 1). The base shows it when its kind is at least the
  // kind shown; an empty message of the shown kind makes the area fall back to the highest kind
  // below that has a text.
  virtual void SETMESSAGE(const USUAL& text, const USUAL& kind = NIL);

  // The description of the control under the mouse: a message of kind 3 ("" clears it).
  void SETCONTROLTEXT(const std::string& text) { SETMESSAGE(text, 3); }
  const std::string& CONTROLTEXT() const { return _AKINDTEXTS[2]; }

  bool ERRORMESSAGEBEEP = true;
  int TIMEOUT = 0;  // seconds a message of kind 2 to 4 stays (0: until replaced)

  // message state
  std::optional<std::array<std::string, 4>> _AMESSAGES;  // the remembered text of each kind
  std::array<std::string, 4> _AKINDTEXTS;                // the text property of each kind
  int _NSHOWNKIND = 0;                                   // kind in the message area; 0 none
  int _NTIMEOUTCOUNT = 0;                                // seconds since the area changed
  bool _LTIMEOUTPENDING = false;

  // The height of the bar in pixels; lays the bar out along the owner's lower edge.
  int BARHEIGHT() const;
  void LAYOUT();

  intptr_t DISPATCH(EVENT& e) override;

 protected:
  // Writes the message area and restarts the time-out count.
  void SHOWINAREA(const std::string& text, int kind);
  // The area falls back: it shows the remembered text of the highest kind from `kind` down to 1
  // that has one, or nothing (kind 0).
  void SHOWFROMKIND(int kind);
  // The time-out has run out: the shown message of kind 2 to 4 gives way.
  virtual void TIMEOUTEXPIRED();

 private:
  void showTime();
  void applyParts();
  std::vector<STATUSBARITEM> _items;
  std::vector<std::string> _texts;  // message area, then the items
  bool _clock = false;
};
