// The sample grids the program ships: the ASCII sample describes the same grid as the binary
// national grid it was written from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "terrix/terrix.h"

namespace {

struct Grids {
  std::vector<double> records;
  double extent[4] = {};
};

Grids gridsOf(const std::string& path, int32_t form) {
  Grids g;
  uint16_t count = 0;
  EXPECT_TRUE(getntvgridcount(path.c_str(), form, &count)) << path;
  g.records.resize(std::size_t(count) * 6);
  uint16_t delivered = 0;
  EXPECT_TRUE(getntvgridarray(path.c_str(), form, 0, g.records.data(), g.extent, 0, count, &delivered)) << path;
  EXPECT_EQ(delivered, count);
  return g;
}

TEST(SampleGrids, AsciiSampleMatchesItsBinaryGrid) {
  ASSERT_TRUE(setdllinit());
  const std::string folder = std::string(TSM_BIN_DIR) + "/UserData/";
  const std::string binary = folder + "BETA2007.gsb", ascii = folder + "BETA2007.gsa";
  ASSERT_TRUE(std::filesystem::is_regular_file(ascii));
  Grids b = gridsOf(binary, 0), a = gridsOf(ascii, 1);
  ASSERT_FALSE(b.records.empty());
  EXPECT_EQ(a.records, b.records);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.extent[i], b.extent[i]) << i;
  // BeTA2007 covers Germany: about 47 to 55.3 degrees north, 5.5 to 15.7 degrees east.
  EXPECT_NEAR(b.extent[0], 47.0, 0.01);
  EXPECT_NEAR(b.extent[1], 55.3, 0.01);
}

}  // namespace
