#pragma once
// Edit controls of the GUI class library: the single-line and the multi-line edit. Their text
// changes reach the owner as EDITCHANGE, their focus changes as EDITFOCUSCHANGE. Assigning a
// hyperlabel does not change an edit's text.
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/control.h"

class EDIT : public TEXTCONTROL {
 public:
  const char* CLASSNAME() const override { return "EDIT"; }
  void SETREADONLY(bool on);
  bool READONLY() const;
  // The most characters the user can type (0: no limit of the control's own).
  void SETTEXTLIMIT(int characters);
  // The selection in characters from the start: START its first, FINISH one after its last; an
  // empty selection is the caret (START = FINISH).
  struct RANGE {
    int START = 0;
    int FINISH = 0;
  };
  RANGE SELECTION() const;
  void SETSELECTION(RANGE range);

 protected:
  using TEXTCONTROL::TEXTCONTROL;
  bool CAPTIONFROMLABEL() const override { return false; }
};

class SINGLELINEEDIT : public EDIT {
 public:
  SINGLELINEEDIT(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
                 std::optional<DIMENSION> size = {}, uint32_t style = 0);
  const char* CLASSNAME() const override { return "SINGLELINEEDIT"; }
};

class MULTILINEEDIT : public EDIT {
 public:
  MULTILINEEDIT(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
                std::optional<DIMENSION> size = {}, uint32_t style = 0);
  const char* CLASSNAME() const override { return "MULTILINEEDIT"; }
};

// A scroll bar control and a slider (track bar): a range and a position.
class SCROLLBAR : public CONTROL {
 public:
  SCROLLBAR(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
            std::optional<DIMENSION> size = {}, uint32_t style = 0);
  const char* CLASSNAME() const override { return "SCROLLBAR"; }
  void SETRANGE(int minimum, int maximum);
  int THUMBPOSITION() const;
  void SETTHUMBPOSITION(int position);
};

// A slider (track bar): a range, a block size (the step of a click beside the thumb), tick marks
// and the thumb's position. Its moves reach the owner as HORIZONTALSLIDE or VERTICALSLIDE.
class SLIDER : public CONTROL {
 public:
  SLIDER(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
         std::optional<DIMENSION> size = {}, uint32_t style = 0);
  const char* CLASSNAME() const override { return "SLIDER"; }
  // A slider with automatic ticks gets one at every value of the new range.
  void SETRANGE(int minimum, int maximum);
  int RANGEMIN() const;
  int RANGEMAX() const;
  void SETBLOCKSIZE(int size);
  int BLOCKSIZE() const;
  // Removes every tick mark but those of the first and last value.
  void CLEARTICKS();
  // A tick mark at a value of the range; FALSE outside it.
  bool SETTICKPOS(int position);
  // The values of the tick marks between the first and the last, in order.
  std::vector<int> TICKPOSITIONS() const;
  int THUMBPOSITION() const;
  void SETTHUMBPOSITION(int position);
};

class HORIZONTALSLIDER : public SLIDER {
 public:
  HORIZONTALSLIDER(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
                   std::optional<DIMENSION> size = {}, uint32_t style = 0);
  const char* CLASSNAME() const override { return "HORIZONTALSLIDER"; }
};
