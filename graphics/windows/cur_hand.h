#pragma once
// GCURHAND: the hand pointer of the owner-drawn push buttons, the program's cursor resource
// "CURHAND" (32 x 32 pixels, hot spot at x 12, y 1: the tip of the pointing finger).
#include "platform/gui/icon.h"

class GCURHAND : public POINTER {
 public:
  GCURHAND();
  const char* CLASSNAME() const override { return "GCURHAND"; }
};
