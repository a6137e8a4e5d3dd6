#pragma once
// The GUI class library's colour: red, green and blue bytes. An OBJECT, so a dynamically typed
// argument can carry either a colour number or a colour.
#include <cstdint>

#include "platform/sys/usual.h"

class COLOR : public OBJECT {
 public:
  COLOR() = default;
  COLOR(int red, int green, int blue)
      : RED(uint8_t(red)), GREEN(uint8_t(green)), BLUE(uint8_t(blue)) {}
  const char* CLASSNAME() const override { return "COLOR"; }
  uint8_t RED = 0;
  uint8_t GREEN = 0;
  uint8_t BLUE = 0;
  // The platform's colour value 0x00BBGGRR.
  uint32_t COLORREF() const { return uint32_t(RED) | uint32_t(GREEN) << 8 | uint32_t(BLUE) << 16; }
  bool operator==(const COLOR& o) const {
    return RED == o.RED && GREEN == o.GREEN && BLUE == o.BLUE;
  }
};
