#pragma once
// PALETTEDIALOG: the standard colour dialog of the GUI class library. COLOR is the starting
// colour until SHOW, then the chosen one; after Cancel it stays the starting colour.
#include "platform/gui/color.h"
#include "platform/sys/usual.h"

class PALETTEDIALOG : public OBJECT {
 public:
  PALETTEDIALOG(OBJECT* owner, const ::COLOR& start) : COLOR(start), _owner(owner) {}
  const char* CLASSNAME() const override { return "PALETTEDIALOG"; }
  // TRUE when the user confirmed a colour.
  bool SHOW();
  ::COLOR COLOR;

 private:
  OBJECT* _owner;
};
