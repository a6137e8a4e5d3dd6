/*
 * Builds the hand cursor from a character picture at first use and registers it under the resource
 * name CURHAND, which the GCURHAND constructor then loads.
 */
#include "graphics/windows/cur_hand.h"

#include <string>
#include <vector>

#include "platform/user/input.h"

namespace {

// A pointing hand: X outline, o white, blank transparent.
const char* const HAND[] = {
    "           XX                   ",  //
    "          XooX                  ",  //
    "          XooX                  ",  //
    "          XooX                  ",  //
    "          XooX                  ",  //
    "          XooXXX                ",  //
    "          XooXooXXX             ",  //
    "          XooXooXooXX           ",  //
    "       XX XooXooXooXoX          ",  //
    "      XooXXooooooooXooX         ",  //
    "      XoooXoooooooooooX         ",  //
    "       XooXoooooooooooX         ",  //
    "        XoXoooooooooooX         ",  //
    "        XooooooooooooX          ",  //
    "         XoooooooooooX          ",  //
    "         XooooooooooX           ",  //
    "          XoooooooooX           ",  //
    "          XoooooooooX           ",  //
    "           XXXXXXXXX            ",  //
};

void registerHand() {
  // The static flag makes the registration run once per program, however many hand pointers are
  // made.
  static bool done = false;
  if (done) return;
  done = true;
  // Rows below the picture and every blank keep the 0 the vector starts with.
  std::vector<uint32_t> px(32 * 32, 0);
  for (std::size_t y = 0; y < std::size(HAND); ++y)
    for (std::size_t x = 0; x < 32; ++x) {
      const char c = HAND[y][x];
      if (c == 'X') px[y * 32 + x] = 0xFF000000u;
      else if (c == 'o') px[y * 32 + x] = 0xFFFFFFFFu;
    }
  user::RegisterCursorResource("CURHAND", 32, 32, px, 12, 1);
}

RESOURCEID handResource() {
  registerHand();
  return RESOURCEID("CURHAND");
}

}  // namespace

// handResource runs in the base initialiser, so the resource is registered before POINTER is built
// from its name.
GCURHAND::GCURHAND() : POINTER(handResource()) {}
