#pragma once
// LISTBOX: the list box of the GUI class library. Each entry shows a text and carries a value of
// the program's; entries count from 1, and 0 means "none selected". What the user selects or
// double-clicks reaches the owner as WM_COMMAND with the list's id and the notification
// (LBN_SELCHANGE 1, LBN_DBLCLK 2) in the high word of wParam, through the owner's DISPATCH; a
// selection the program makes is not reported.
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/control.h"

class LISTBOX : public TEXTCONTROL {
 public:
  // A new list has a border, a vertical scroll bar and notifies its owner.
  LISTBOX(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
          std::optional<DIMENSION> size = {}, uint32_t style = 0);
  const char* CLASSNAME() const override { return "LISTBOX"; }

  // Replaces the entries: each element is a text, or a list {text, value}; a text alone carries
  // itself as its value. Nothing is selected afterwards.
  void FILLUSING(const ARRAY& aContents);
  // Appends an entry; returns its number.
  int ADDITEM(const std::string& cText, const USUAL& uValue = NIL);
  void CLEAR();
  int ITEMCOUNT() const;
  // Entry n's text and value ("" and NIL outside 1 .. ITEMCOUNT).
  std::string GETITEM(int n) const;
  USUAL GETITEMVALUE(int n) const;

  // The selected entry's number, 0 when none is selected.
  int CURRENTITEMNO() const;
  // Selects entry n; 0 or a number outside the list leaves nothing selected.
  void SETCURRENTITEMNO(int n);
  // The selected entry's text and value ("" and NIL when none is selected).
  std::string CURRENTITEM() const;
  USUAL VALUE() const;

 protected:
  bool CAPTIONFROMLABEL() const override { return false; }

 private:
  std::vector<USUAL> _values;
};
