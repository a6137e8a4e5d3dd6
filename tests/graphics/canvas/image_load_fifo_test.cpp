// The canvas's picture loaders given a FIFO under a picture's name come back at once with no
// picture, through every loader of the loading order.
#include <gtest/gtest.h>

#include <string>

#include "graphics/canvas/image_funct.h"
#include "support/fifo.h"
#include "support/temp_dir.h"

namespace {

TEST(PictureLoaders, AFifoIsRefusedAtOnce) {
  tsmtest::TempDir dir;
  const std::string fifo = dir.file("picture.bmp");
  ASSERT_TRUE(tsmtest::makeFifo(fifo));
  struct Case {
    const char* loader;
    decltype(&LOADIMAGEAPI) api;  // the file loader the order ends with
  } cases[] = {{"LOADIMAGEOLE", [](const std::string&, int32_t& w, int32_t& h) -> gdi::HBITMAP {
                  w = h = 0;
                  return nullptr;
                }},
               {"LOADIMAGEOLE, then LOADIMAGEAPI", LOADIMAGEAPI}};
  for (const auto& c : cases) {
    gdi::HBITMAP b = nullptr;
    int32_t w = -1, h = -1;
    IMAGELOADERS loaders;
    loaders.api = c.api;
    EXPECT_TRUE(tsmtest::returnsWithoutWriter(fifo, [&] { b = LOADIMAGEFILE(fifo, w, h, nullptr, loaders); }))
        << c.loader;
    EXPECT_EQ(b, nullptr) << c.loader;
    EXPECT_EQ(w, 0) << c.loader;
    EXPECT_EQ(h, 0) << c.loader;
  }
}

}  // namespace
