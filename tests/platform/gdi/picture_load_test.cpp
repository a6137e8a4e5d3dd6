// Picture files the loaders refuse before they decode them: a GIF whose logical screen or frame
// has more pixels than its picture data can make (as a BMP that states more rows than it holds);
// sound pictures of every common kind, also the most compressed ones, still load; and loaders
// given a FIFO come back at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi/emf.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/picture.h"
#include "support/fifo.h"
#include "support/image_magick.h"
#include "support/temp_dir.h"

namespace {

using namespace gdi;
using tsmtest::TempDir;

void put16(std::string& s, unsigned v) {
  s += char(v & 0xFF);
  s += char(v >> 8);
}

// A GIF of one frame of width x height at (left, top) on a screen of screenW x screenH, with a
// two-colour table and the LZW data of one pixel: clear (4), colour 0, end (5), 3-bit codes.
// `comment` bytes of a comment extension follow the frame.
std::string gif(unsigned screenW, unsigned screenH, unsigned width, unsigned height,
                std::size_t comment = 0, unsigned left = 0, unsigned top = 0) {
  std::string s = "GIF89a";
  put16(s, screenW);
  put16(s, screenH);
  s += std::string("\x80\x00\x00", 3);  // a global table of 2 colours
  s += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
  s += "\x2C";
  put16(s, left), put16(s, top), put16(s, width), put16(s, height);
  s += '\0';
  s += "\x02\x02\x44\x01";               // minimum code size 2; 2 data bytes: codes 4, 0, 5
  s += '\0';
  if (comment > 0) s += "\x21\xFE" + std::string(1, char(comment)) + std::string(comment, 'x') + '\0';
  s += "\x3B";
  return s;
}

struct Loaded {
  bool loaded = false;
  int width = 0, height = 0;
};

Loaded fromMemory(const std::string& bytes) {
  Loaded l;
  HBITMAP b = LoadPictureData(bytes.data(), bytes.size(), &l.width, &l.height);
  l.loaded = b != nullptr;
  if (b != nullptr) DeleteObject(b);
  return l;
}

Loaded fromFile(const std::string& file) {
  Loaded l;
  HBITMAP b = LoadPictureFile(file.c_str(), &l.width, &l.height);
  l.loaded = b != nullptr;
  if (b != nullptr) DeleteObject(b);
  return l;
}

TEST(PictureLoad, AGifWhoseDataCannotFillItsScreenOrFrameIsRefused) {
  TempDir dir;
  // The screen of the file found by fuzzing, 2,561 x 6,144 pixels, in 64 bytes.
  const std::string found = gif(2561, 6144, 1, 1, 25);
  ASSERT_EQ(found.size(), 64u);
  // Two bytes of data hold five 3-bit codes, which make at most 1 + 2 + 3 + 4 + 5 = 15 pixels.
  const unsigned most = 1 + 2 + 3 + 4 + 5;
  struct Case {
    const char* what;
    std::string bytes;
    int width, height;  // of the screen; 0: refused
  } cases[] = {
      {"the 64-byte file", found, 0, 0},
      {"a frame as large as that screen", gif(2561, 6144, 2561, 6144), 0, 0},
      {"a screen of as many pixels as the data can make", gif(3, most / 3, 1, 1), 3, most / 3},
      {"one pixel more", gif(most + 1, 1, 1, 1), 0, 0},
      {"a frame of one pixel more", gif(most + 1, 1, most + 1, 1), 0, 0},
      {"one pixel on a screen of one", gif(1, 1, 1, 1), 1, 1},
      // A frame counts with its place: an empty screen with a frame of no pixels far out (found
      // by fuzzing, seconds under the sanitizers) is a picture that large.
      {"a frame far out on an empty screen", gif(0, 2048, 256, 0, 0, 15104), 0, 0},
      {"a frame far out beside a small screen", gif(1, 1, 1, 1, 0, 15104, 2000), 0, 0},
      {"a frame in a corner of a screen the data fills", gif(3, most / 3, 1, 1, 0, 2, most / 3 - 1), 3, most / 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = dir.file("picture.gif");
    tsmtest::writeFile(file, c.bytes);
    for (const Loaded& l : {fromMemory(c.bytes), fromFile(file)}) {
      EXPECT_EQ(l.loaded, c.width > 0);
      EXPECT_EQ(l.width, c.width);
      EXPECT_EQ(l.height, c.height);
    }
  }
}

// Sound pictures load with the size an independent reader gives them: the small BMP and GIF files
// of every common kind the fuzzing starts from, and the most compressed GIF there is, one colour
// over millions of pixels, as ImageMagick writes it.
TEST(PictureLoad, SoundPicturesLoadAsAnotherReaderSeesThem) {
  TempDir dir;
  std::vector<std::string> files;
  const std::set<std::string> damaged = {"tall-truncated.bmp", "rows-beyond-64-bits.bmp",
                                          "screen-beyond-data.gif", "frame-beyond-empty-screen.gif"};
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TSM_SOURCE_DIR) /
                                                           "fuzz/seeds/picture"))
    if (damaged.count(e.path().filename().string()) == 0) files.push_back(e.path().string());
  ASSERT_GE(files.size(), 8u);
  const std::string uniform = dir.file("uniform.gif");
  if (std::system(("/usr/bin/convert -size 3000x2000 xc:red " + tsmtest::shellQuote(uniform) +
                   " 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "ImageMagick's convert is not there to write and read the pictures";
  files.push_back(uniform);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    tsmtest::DECODED other;
    ASSERT_TRUE(tsmtest::DecodeWithImageMagick(file, other));
    const Loaded l = fromFile(file);
    ASSERT_TRUE(l.loaded);
    EXPECT_EQ(l.width, other.width);
    EXPECT_EQ(l.height, other.height);
    // Under a name that tells nothing of its format the content decides.
    const std::string plain = dir.file("picture.data");
    std::filesystem::copy_file(file, plain, std::filesystem::copy_options::overwrite_existing);
    const Loaded unnamed = fromFile(plain);
    EXPECT_TRUE(unnamed.loaded);
    EXPECT_EQ(unnamed.width, other.width);
  }
}

TEST(PictureLoad, LoadersGivenAFifoComeBackAtOnce) {
  TempDir dir;
  const std::string fifo = dir.file("picture.bmp");
  ASSERT_TRUE(tsmtest::makeFifo(fifo));
  struct Case {
    const char* loader;
    std::function<bool()> load;  // true: nothing was loaded
  } cases[] = {
      {"LoadImageA", [&] { return LoadImageA(fifo.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE) == nullptr; }},
      {"LoadPictureFile", [&] { return !fromFile(fifo).loaded; }},
      {"GetEnhMetaFileA", [&] { return GetEnhMetaFileA(fifo.c_str()) == nullptr; }},
  };
  for (const Case& c : cases) {
    bool refused = false;
    EXPECT_TRUE(tsmtest::returnsWithoutWriter(fifo, [&] { refused = c.load(); })) << c.loader;
    EXPECT_TRUE(refused) << c.loader;
  }
}

}  // namespace
