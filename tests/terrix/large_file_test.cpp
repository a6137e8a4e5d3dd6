// A grid file of more than 4 GB, made sparse so that it costs no disk: its last nodes lie past
// every 32-bit offset, and reading, transforming and cutting there must find them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstring>

#include "terrix/binary_reader.h"
#include "support/ntv2_fixture.h"
#include "terrix/terrix.h"

namespace {

using namespace ntv2test;

constexpr int64_t kRows = 16500, kCols = 16500;  // 272 million nodes, 4.36 GB
constexpr double kSouth = 180000, kEast = -36000;  // 50° N, 10° E in seconds; 1" spacing

// The nodes written into the file: rows kRows-2 and kRows-1 (the north end), columns 0..2 (the
// east end); every other node is zero.
terrix::Extent cornerExtent() { return {(kSouth + kRows - 2) / 3600, (kSouth + kRows - 1) / 3600, -kEast / 3600,
                                        -(kEast + 2) / 3600}; }
float cornerLat(int64_t row, int64_t col) { return 0.5f + 0.25f * static_cast<float>(row - (kRows - 2)) + 0.125f * col; }
float cornerLon(int64_t row, int64_t col) { return -1.5f + 0.5f * static_cast<float>(row - (kRows - 2)) - 0.25f * col; }

class LargeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setdllinit());
    ASSERT_TRUE(setlanguage(2));
    path = dir.file("huge.gsb");
    TestGrid g;
    g.withEnd = false;
    TestSubGrid s;
    s.name = "HUGE";
    s.sLat = kSouth;
    s.nLat = kSouth + kRows - 1;
    s.eLong = kEast;
    s.wLong = kEast + kCols - 1;
    s.latInc = s.longInc = 1;
    s.gsCount = static_cast<int32_t>(kRows * kCols);
    g.subGrids.push_back(s);
    const std::string headers = toBinary(g);
    dataOffset = headers.size();
    const uint64_t end = dataOffset + static_cast<uint64_t>(kRows * kCols) * 16;
    ASSERT_GT(end, uint64_t{1} << 32);
    int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    bool ok = ::ftruncate(fd, static_cast<off_t>(end + 16)) == 0;
    ok = ok && ::pwrite(fd, headers.data(), headers.size(), 0) == static_cast<ssize_t>(headers.size());
    for (int64_t row = kRows - 2; row < kRows; ++row) {
      for (int64_t col = 0; col < 3; ++col) {
        const float node[4] = {cornerLat(row, col), cornerLon(row, col), 0.01f, 0.02f};
        const off_t at = static_cast<off_t>(dataOffset + static_cast<uint64_t>(row * kCols + col) * 16);
        ok = ok && ::pwrite(fd, node, sizeof node, at) == static_cast<ssize_t>(sizeof node);
      }
    }
    ok = ok && ::pwrite(fd, "END     ", 8, static_cast<off_t>(end)) == 8;
    ::close(fd);
    if (!ok) GTEST_SKIP() << "the temporary folder cannot hold a sparse file of 4.4 GB";
  }
  void TearDown() override { setntvbinaryfile(nullptr); }

  TempDir dir;
  std::string path;
  uint64_t dataOffset = 0;
};

TEST_F(LargeFile, HeadersAndTransformationsReachPastFourGigabytes) {
  uint16_t count = 0;
  ASSERT_TRUE(getntvgridcount(path.c_str(), 0, &count)) << lastError();
  EXPECT_EQ(count, 1);
  char* text = nullptr;
  ASSERT_TRUE(getntvgridheader(path.c_str(), 0, 1, &text)) << lastError();
  EXPECT_NE(std::string(text).find("number of grid values: 272250000"), std::string::npos) << text;

  ASSERT_TRUE(setntvpolyvalid(1));
  ASSERT_TRUE(setntvbinaryfile(path.c_str())) << lastError();
  // The middle of the cell between the last two rows and the first two columns: the mean of its
  // four corners, all of which lie past 4 GB.
  const terrix::Extent corner = cornerExtent();
  const double lon = corner.east - 0.5 / 3600, lat = corner.south + 0.5 / 3600;
  double dLat = 0, dLonWest = 0;
  for (int64_t row : {kRows - 2, kRows - 1}) {
    for (int64_t col : {0, 1}) {
      dLat += cornerLat(row, col) / 4.0;
      dLonWest += cornerLon(row, col) / 4.0;
    }
  }
  double lonOut = 0, latOut = 0;
  ASSERT_TRUE(coordtrans4(lon, lat, 6, 208, &lonOut, &latOut, 6, 209, 0)) << lastError();
  EXPECT_NEAR((latOut - lat) * 3600, dLat, 1e-9);
  EXPECT_NEAR((lonOut - lon) * 3600, -dLonWest, 1e-9);
}

TEST_F(LargeFile, AnAreaPastFourGigabytesIsCutWithItsNodes) {
  const terrix::Extent corner = cornerExtent();
  const std::string target = dir.file("corner.gsb");
  // A little inside the corner nodes; the cut widens to them.
  const double in = 0.2 / 3600;
  ASSERT_TRUE(convntvbin2area(path.c_str(), target.c_str(), corner.west + in, corner.east - in, corner.south + in,
                              corner.north - in))
      << lastError();
  terrix::GridStructure g = readBinaryFile(target);
  ASSERT_EQ(g.subGrids.size(), 1u);
  const terrix::SubGrid& s = g.subGrids[0];
  ASSERT_EQ(s.nodes.rows, 2);
  ASSERT_EQ(s.nodes.cols, 3);
  EXPECT_EQ(s.header.sLat, kSouth + kRows - 2);
  EXPECT_EQ(s.header.wLong, kEast + 2);
  std::vector<float> nodes(6 * 4);
  terrix::FileSource file(target);
  terrix::readNodes(file, g, s, 0, 6, nodes.data());
  for (int64_t r = 0; r < 2; ++r) {
    for (int64_t c = 0; c < 3; ++c) {
      EXPECT_EQ(nodes[static_cast<size_t>(r * 3 + c) * 4], cornerLat(kRows - 2 + r, c)) << r << " " << c;
      EXPECT_EQ(nodes[static_cast<size_t>(r * 3 + c) * 4 + 1], cornerLon(kRows - 2 + r, c)) << r << " " << c;
    }
  }
}

}  // namespace
