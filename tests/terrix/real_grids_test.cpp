// The national grids of Debian's proj-data read through the interface agree with what GDAL's
// independent reader reports of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "terrix/binary_reader.h"
#include "support/ntv2_fixture.h"
#include "terrix/terrix.h"

namespace {

using namespace ntv2test;

void expectClose(double ours, const std::string& theirs, const std::string& what) {
  ASSERT_FALSE(theirs.empty()) << what;
  double v = std::stod(theirs);
  // gdalinfo prints 15 significant digits.
  EXPECT_NEAR(ours, v, std::fabs(v) * 1e-14 + 1e-12) << what;
}

// South, north, east, west and the two spacings, in degrees, as GDAL reports the sub-grid.
void expectBordersAndSpacing(const double* r, const GdalInfo& sub) {
  EXPECT_NEAR(r[0], sub.south(), 1e-9);
  EXPECT_NEAR(r[1], sub.north(), 1e-9);
  EXPECT_NEAR(r[2], sub.east(), 1e-9);
  EXPECT_NEAR(r[3], sub.west(), 1e-9);
  EXPECT_NEAR(r[4], -sub.pixelY, 1e-12);
  EXPECT_NEAR(r[5], sub.pixelX, 1e-12);
}

TEST(RealGrids, HeadersAgreeWithGdal) {
  auto grids = realGrids();
  if (grids.empty()) GTEST_SKIP() << "proj-data is not installed";
  ASSERT_TRUE(setdllinit());
  for (const std::string& path : grids) {
    SCOPED_TRACE(path);
    GdalInfo file = gdalInfo(path);
    uint16_t count = 0;
    ASSERT_TRUE(getntvgridcount(path.c_str(), 0, &count));
    EXPECT_EQ(count, file.subDatasets);
    std::vector<double> records(count * 6u);
    double extent[4];
    uint16_t delivered = 0;
    ASSERT_TRUE(getntvgridarray(path.c_str(), 0, 0, records.data(), extent, 0, count, &delivered));
    ASSERT_EQ(delivered, count);

    terrix::FileSource source(path);
    terrix::GridStructure g = terrix::readBinaryStructure(source);
    EXPECT_EQ(g.overview.gsType.trimmed(), file.metadata["GS_TYPE"]);
    EXPECT_EQ(g.overview.version.trimmed(), file.metadata["VERSION"]);
    // Older files label the systems DATUM_F and DATUM_T, and GDAL reports them under that name.
    EXPECT_EQ(g.overview.systemF.trimmed(), file.metadata[g.overview.datumLabels ? "DATUM_F" : "SYSTEM_F"]);
    EXPECT_EQ(g.overview.systemT.trimmed(), file.metadata[g.overview.datumLabels ? "DATUM_T" : "SYSTEM_T"]);
    expectClose(g.overview.majorF, file.metadata["MAJOR_F"], "MAJOR_F");
    expectClose(g.overview.minorF, file.metadata["MINOR_F"], "MINOR_F");
    expectClose(g.overview.majorT, file.metadata["MAJOR_T"], "MAJOR_T");
    expectClose(g.overview.minorT, file.metadata["MINOR_T"], "MINOR_T");

    for (int k = 0; k < count; ++k) {
      GdalInfo sub = gdalInfo("NTv2:" + std::to_string(k) + ":" + path);
      expectBordersAndSpacing(&records[static_cast<size_t>(k) * 6], sub);
      EXPECT_EQ(g.subGrids[static_cast<size_t>(k)].nodes.rows, sub.rows);
      EXPECT_EQ(g.subGrids[static_cast<size_t>(k)].nodes.cols, sub.cols);
      EXPECT_EQ(g.subGrids[static_cast<size_t>(k)].header.name.trimmed(), sub.metadata["SUB_NAME"]);
      EXPECT_EQ(g.subGrids[static_cast<size_t>(k)].header.parent.trimmed(), sub.metadata["PARENT"]);
      EXPECT_EQ(g.subGrids[static_cast<size_t>(k)].header.created.trimmed(), sub.metadata["CREATED"]);
    }
    // A single sub-grid is its own envelope.
    if (count == 1) {
      for (int i = 0; i < 4; ++i) EXPECT_EQ(extent[i], records[static_cast<size_t>(i)]);
    }
  }
}

// The value of the header line that begins with a record's name: what follows its last ": ".
std::string lineValue(const std::string& text, const std::string& name) {
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (line.rfind(name + " ", 0) == 0) return line.substr(line.rfind(": ") + 2);
    at = end + 2;
  }
  return "";
}

// What the program shows and reads back of a real grid, in either language, is what GDAL reports.
TEST(RealGrids, HeaderTextsCarryWhatGdalReports) {
  auto grids = realGrids();
  if (grids.empty()) GTEST_SKIP() << "proj-data is not installed";
  ASSERT_TRUE(setdllinit());
  for (const std::string& path : grids) {
    GdalInfo file = gdalInfo(path);
    bool datum = file.metadata.count("DATUM_F") != 0;
    for (uint16_t language : {1, 2}) {
      SCOPED_TRACE(path + (language == 1 ? " German" : " English"));
      ASSERT_TRUE(setlanguage(language));
      char* text = nullptr;
      ASSERT_TRUE(getntvheader(path.c_str(), 0, &text)) << lastError();
      std::string header = text;
      EXPECT_EQ(lineValue(header, "NUM_FILE"), std::to_string(file.subDatasets));
      for (std::string name : {"GS_TYPE", "VERSION", datum ? "DATUM_F" : "SYSTEM_F", datum ? "DATUM_T" : "SYSTEM_T"})
        EXPECT_EQ(lineValue(header, name), file.metadata[name]) << name;
      for (std::string name : {"MAJOR_F", "MINOR_F", "MAJOR_T", "MINOR_T"})
        expectClose(std::stod(lineValue(header, name)), file.metadata[name], name);

      ASSERT_TRUE(getntvgridheader(path.c_str(), 0, 0, &text)) << lastError();
      std::string subGrids = text;
      auto rows = borderTable(subGrids, true, language == 1);
      ASSERT_EQ(rows.size(), static_cast<size_t>(file.subDatasets) + 1);
      for (int k = 0; k < file.subDatasets; ++k) {
        GdalInfo sub = gdalInfo("NTv2:" + std::to_string(k) + ":" + path);
        const std::vector<double>& r = rows[static_cast<size_t>(k) + 1];
        expectBordersAndSpacing(r.data(), sub);
        EXPECT_EQ(r[6], sub.rows * sub.cols);
        if (file.subDatasets == 1) {
          EXPECT_EQ(lineValue(subGrids, "SUB_NAME"), sub.metadata["SUB_NAME"]);
          EXPECT_EQ(lineValue(subGrids, "PARENT").substr(0, sub.metadata["PARENT"].size()), sub.metadata["PARENT"]);
        }
      }
    }
  }
  setlanguage(1);
}

// The values of one band of a grid as GDAL reads them, in GDAL's order of the nodes.
std::vector<double> gdalBand(const std::string& dataset, int band) {
  const std::string text =
      runCommand("gdal_translate -q -of XYZ -b " + std::to_string(band) + " '" + dataset + "' /vsistdout/");
  std::vector<double> values;
  const char* p = text.c_str();
  for (;;) {  // lines of x, y and the value
    char* end = nullptr;
    double v[3];
    for (double& field : v) {
      field = std::strtod(p, &end);
      if (end == p) return values;
      p = end;
    }
    values.push_back(v[2]);
  }
}

TEST(RealGrids, ShiftRangeIsTheRangeOfTheNodesGdalReads) {
  auto grids = realGrids();
  if (grids.empty()) GTEST_SKIP() << "proj-data is not installed";
  ASSERT_TRUE(setdllinit());
  for (const std::string& path : grids) {
    SCOPED_TRACE(path);
    double lo = INFINITY, hi = -INFINITY;
    for (int k = 0; k < gdalInfo(path).subDatasets; ++k) {
      std::string sub = "NTv2:" + std::to_string(k) + ":" + path;
      std::vector<double> dLat = gdalBand(sub, 1), dLon = gdalBand(sub, 2);
      ASSERT_EQ(dLat.size(), dLon.size());
      ASSERT_FALSE(dLat.empty());
      for (size_t i = 0; i < dLat.size(); ++i) {
        double m = std::hypot(dLat[i], dLon[i]);
        lo = std::min(lo, m);
        hi = std::max(hi, m);
      }
    }
    double smallest = 0, largest = 0;
    ASSERT_TRUE(getntvminmaxshift(path.c_str(), 0, 0, &smallest, &largest)) << lastError();
    EXPECT_NEAR(smallest, lo, 1e-12);
    EXPECT_NEAR(largest, hi, 1e-12);
  }
}

TEST(RealGrids, BinaryFilesFailAsAscii) {
  auto grids = realGrids();
  if (grids.empty()) GTEST_SKIP() << "proj-data is not installed";
  ASSERT_TRUE(setlanguage(2));
  for (const std::string& path : grids) {
    char* text = nullptr;
    EXPECT_FALSE(getntvheader(path.c_str(), 1, &text)) << path;
    char* error = nullptr;
    geterrorcode(&error);
    EXPECT_STREQ(error, "The file is not an ASCII NTv2 file: line 1 holds binary data (probably a binary NTv2 file).");
    EXPECT_TRUE(getntvheader(path.c_str(), 0, &text)) << path;
  }
}

}  // namespace
