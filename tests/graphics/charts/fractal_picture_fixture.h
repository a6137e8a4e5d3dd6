#pragma once
// A white 200 x 150 memory picture (line colour black, background white) for fractal pictures,
// its pixels read by (row, col) from the top-left, and a sentinel colour that no fractal draws,
// so that undrawn pixels show; and a counter of the pixel fills made on a context.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/canvas/graphics.h"
#include "graphics/charts/object_fractal.h"
#include "graphics/windows/g_memory.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/picture_save.h"
#include "tests/graphics/charts/fractal_reference.h"
#include "tests/graphics/windows/window_test_support.h"

constexpr uint32_t SENTINEL = gdi::RGB(1, 2, 3);

class FRACTALPICTURE {
 public:
  FRACTALPICTURE(int w = 200, int h = 150) : width(w), height(h) {
    memory = std::make_unique<GMEMORY>(2, w, h, false);
    canvas().SETLINECOLOR(16);
    canvas().SETBACKGROUNDCOLOR(15);
    CLEAR(SENTINEL);
  }
  GRAPHICS& canvas() { return *memory->_OGRAPHICS; }
  void CLEAR(uint32_t colour) { FILLCANVAS(canvas(), colour, 0, 0, width, height); }
  // The whole picture as a w x h fractal with its top-left pixel at the canvas's top-left.
  void DRAW(const USUAL& slots, int order = -1) {
    if (order >= 0 && slots.isArray()) slots.asArray()[17] = order;
    canvas().PAINTFRACTAL(0, height - 1, width, height, 0, slots, false);
  }
  // A pixel by row from the top and column from the left.
  ref::RGBV AT(int row, int col) const {
    const uint32_t p = PIXELS()[std::size_t(row) * std::size_t(width) + std::size_t(col)];
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
  }
  const std::vector<uint32_t>& PIXELS() const {
    return gdi::Lookup<gdi::Bitmap>(memory->_PBITMAP)->pixels;
  }
  void SAVE(const std::string& name) const {
    const std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/" + name;
    EXPECT_TRUE(gdi::SavePictureFile(memory->_PBITMAP, file.c_str()));
  }

  int width, height;
  std::unique_ptr<GMEMORY> memory;
};

// Counts the one-pixel fills made on a context (attached with gdi::SetRecorder).
class FILLCOUNTER : public gdi::Recorder {
 public:
  void Record(gdi::HDC, const gdi::CALL& call) override {
    if (call.kind == gdi::CALLKIND::FILLRECT) ++fills;
  }
  long long fills = 0;
};

// An array of 22 empty slots with some set: {slot, value} pairs.
inline ARRAY SLOTS(std::initializer_list<std::pair<int, USUAL>> set = {}) {
  ARRAY a(22);
  for (const auto& [slot, value] : set) a[std::size_t(slot)] = value;
  return a;
}
