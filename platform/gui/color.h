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
  // One of the sixteen predefined colours by its number: 0 black, 1 navy, 2 green, 3 teal,
  // 4 maroon, 5 purple, 6 olive, 7 silver, 8 grey, 9 blue, 10 lime, 11 aqua, 12 red,
  // 13 fuchsia, 14 yellow, 15 white; another number gives black.
  static COLOR PREDEFINED(int number) {
    static constexpr uint8_t table[16][3] = {
        {0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {0, 128, 128}, {128, 0, 0},     {128, 0, 128},
        {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255}, {0, 255, 0},  {0, 255, 255},
        {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    if (number < 0 || number > 15) return COLOR();
    return COLOR(table[number][0], table[number][1], table[number][2]);
  }
  // The platform's colour value 0x00BBGGRR.
  uint32_t COLORREF() const { return uint32_t(RED) | uint32_t(GREEN) << 8 | uint32_t(BLUE) << 16; }
  bool operator==(const COLOR& o) const {
    return RED == o.RED && GREEN == o.GREEN && BLUE == o.BLUE;
  }
};
