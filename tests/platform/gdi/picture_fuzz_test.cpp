// A brief fuzzing run of picture loading inside the test suite: mutations of small BMP and GIF
// files of every common kind (and of the files found earlier), each read through the fuzz target.
// The libFuzzer build in fuzz/ runs the same target for as long as one likes.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "platform/gdi/object.h"
#include "platform/gdi/picture.h"
#include "platform/gdi/picture_fuzz_target.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<Bytes> Seeds() {
  std::vector<Bytes> seeds;
  const std::filesystem::path dir = std::filesystem::path(TSM_SOURCE_DIR) / "fuzz/seeds/picture";
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    seeds.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  return seeds;
}

// Mutations aimed at picture headers: sizes, bit counts, offsets and colour counts replaced by
// boundary values, flipped bits, files cut short or stretched, blocks moved.
Bytes Mutate(Bytes s, std::mt19937& rng) {
  auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
  const int steps = 1 + int(pick(3));
  for (int i = 0; i < steps && !s.empty(); ++i) {
    switch (pick(6)) {
      case 0:
        s[pick(s.size())] ^= uint8_t(1u << pick(8));
        break;
      case 1: {  // a boundary value over a 16- or 32-bit field of the headers
        const int32_t values[] = {0, -1, 1, 2, 4, 8, 16, 24, 32, 255, 256, 0x7FFF, 0xFFFF,
                                  0x10000, 40000, INT_MAX, INT_MIN};
        const size_t at = pick(std::min<size_t>(s.size(), 80));
        const int32_t v = values[pick(std::size(values))];
        std::memcpy(&s[at], &v, std::min<size_t>(pick(2) ? 4 : 2, s.size() - at));
        break;
      }
      case 2:
        s.resize(pick(s.size()));
        break;
      case 3: {
        const size_t at = pick(s.size()), n = std::min<size_t>(1 + pick(32), s.size() - at);
        const Bytes piece(s.begin() + long(at), s.begin() + long(at + n));
        s.insert(s.begin() + long(pick(s.size())), piece.begin(), piece.end());
        break;
      }
      case 4: {
        const size_t at = pick(s.size());
        s.erase(s.begin() + long(at), s.begin() + long(std::min(s.size(), at + 1 + pick(16))));
        break;
      }
      case 5:
        s[pick(s.size())] = uint8_t(pick(256));
        break;
    }
  }
  return s;
}

TEST(PictureFuzz, LoadersSurviveMutatedBmpAndGifFiles) {
  std::vector<Bytes> corpus = Seeds();
  ASSERT_GE(corpus.size(), 10u);
  const std::size_t before = gdi::GetLiveObjects().total();
  for (const Bytes& seed : corpus) gdifuzz::loadPicture(seed.data(), seed.size());
  std::mt19937 rng(20261212);
#ifdef TSM_SANITIZE
  const int runs = 300;  // the sanitizers slow each load down many times over
#else
  const int runs = 1500;
#endif
  for (int i = 0; i < runs; ++i) {
    const Bytes input = Mutate(corpus[std::size_t(i) % corpus.size()], rng);
    gdifuzz::loadPicture(input.data(), input.size());
  }
  EXPECT_EQ(gdi::GetLiveObjects().total(), before) << "bitmaps leaked";
}

// A BMP file of 24 bits per pixel, uncompressed: 54 bytes of headers, then `rows` rows of
// (3 x width rounded up to 4) bytes as given in `pixelBytes`.
Bytes Bmp24(int32_t width, int32_t rows, std::size_t pixelBytes) {
  Bytes b(54 + pixelBytes, 0x40);
  auto put32 = [&](std::size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
  auto put16 = [&](std::size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, uint32_t(b.size()));
  put32(6, 0);
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(width));
  put32(22, uint32_t(rows));
  put16(26, 1);
  put16(28, 24);
  put32(30, 0);
  put32(34, uint32_t(pixelBytes));
  for (std::size_t i = 38; i < 54; ++i) b[i] = 0;
  return b;
}

// The fuzzer's find: a file of 174 bytes whose header states 4 million rows. Read as it claims,
// it would cost over 100 MB and seconds; a file that cannot hold the rows it states is damaged.
TEST(PictureFuzz, AFileThatCannotHoldTheRowsItStatesIsRefused) {
  const int32_t width = 7;
  const std::size_t stride = (3 * width + 3) / 4 * 4;  // 24 bytes a row
  struct Case {
    int32_t width, rows;
    std::size_t pixelBytes;
    bool loads;
  };
  const Case cases[] = {
      {width, 5, 5 * stride, true},         // whole
      {width, -5, 5 * stride, true},        // whole, rows top-down
      {width, 4000005, 5 * stride, false},  // the fuzzer's file: 4 million rows stated, 5 held
      {width, 6, 5 * stride, false},        // one row short
      // rows of 6 GB each, 2^31 of them: the bytes stated do not fit in 64 bits
      {INT32_MAX, INT32_MAX, 5 * stride, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const Bytes file = Bmp24(c.width, c.rows, c.pixelBytes);
    int w = -1, h = -1;
    gdi::HBITMAP b = gdi::LoadPictureData(file.data(), file.size(), &w, &h);
    EXPECT_EQ(b != nullptr, c.loads) << c.rows;
    if (c.loads) {
      EXPECT_EQ(w, c.width);
      EXPECT_EQ(h, c.rows < 0 ? -c.rows : c.rows);
    } else {
      EXPECT_EQ(w, 0);
      EXPECT_EQ(h, 0);
    }
    if (b != nullptr) gdi::DeleteObject(b);
  }
}

}  // namespace
