// Export of one sub-grid into a file of its own and import of a sub-grid into another file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "terrix/binary_reader.h"
#include "support/command.h"
#include "support/ntv2_fixture.h"
#include "terrix/terrix.h"

namespace {

using namespace ntv2test;
namespace fs = std::filesystem;

// The node bytes of sub-grid k of a file.
std::string nodeBytes(const std::string& path, size_t k) {
  // Each node takes 16 bytes here, so the slice runs from the sub-grid's data offset over count ×
  // 16 bytes; k counts from 0, so sub-grid number 2 of the engine's calls is k = 1.
  terrix::GridStructure g = readBinaryFile(path);
  const auto& s = g.subGrids[k];
  return readFile(path).substr(s.dataOffset, static_cast<size_t>(s.nodes.count()) * 16);
}

class Transfer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setdllinit());
    ASSERT_TRUE(setlanguage(2));
    source = dir.file("nested.gsb");
    writeFile(source, toBinary(nestedGrid()));
  }
  TempDir dir;
  std::string source;
};

TEST_F(Transfer, ExportWritesOneTopLevelSubGridWithTheSourceHeader) {
  std::string target = dir.file("child.gsb");
  // Sub-grid numbers given to the export count from 1, so 2 is CHILD, the sub-grid that
  // nodeBytes(source, 1) reads.
  ASSERT_TRUE(convntvbin2gridexport(source.c_str(), target.c_str(), 2)) << lastError();
  GdalInfo info = gdalInfo(target);
  EXPECT_EQ(info.subDatasets, 1);
  EXPECT_EQ(info.metadata["SUB_NAME"], "CHILD");
  // The export holds CHILD alone, so its parent is no longer in the file and the header must name
  // none.
  EXPECT_EQ(info.metadata["PARENT"], "NONE");
  EXPECT_EQ(info.metadata["SYSTEM_F"], "DHDN90");
  EXPECT_NEAR(info.west(), 8, 1e-9);
  EXPECT_NEAR(info.east(), 10, 1e-9);
  EXPECT_NEAR(info.south(), 49, 1e-9);
  EXPECT_NEAR(info.north(), 51, 1e-9);
  // The nodes are copied byte for byte, with no resampling or byte-order change.
  EXPECT_EQ(nodeBytes(target, 0), nodeBytes(source, 1));
  // The export is the source's overview (NUM_FILE 1), then the sub-grid as it stood, then END.
  std::string out = readFile(target), in = readFile(source);
  // The comparison starts at byte 48, past the NUM_FILE record, which is 3 in the source and 1 in
  // the export.
  EXPECT_EQ(out.substr(48, 128), in.substr(48, 128));
}

TEST_F(Transfer, ExportRefusesSubGridsTheSourceDoesNotHaveAndItsOwnFile) {
  std::string target = dir.file("none.gsb");
  // Numbers run from 1 to 3: 0 is below the range and 4 above it.
  for (uint16_t n : {0, 4}) {
    EXPECT_FALSE(convntvbin2gridexport(source.c_str(), target.c_str(), n));
    EXPECT_EQ(lastError(), "The file has no sub-grid number " + std::to_string(n) + "; it has 3 sub-grids.");
  }
  // A refused export must not leave even an empty target file behind.
  EXPECT_FALSE(fs::exists(target));
  const std::string bytes = readFile(source);
  // The link has a path of its own, so refusing it shows that sameness is judged by the file and
  // not by the path string.
  fs::create_symlink(source, dir.file("link.gsb"));
  for (const std::string& self : {source, dir.file("link.gsb")}) {
    EXPECT_FALSE(convntvbin2gridexport(source.c_str(), self.c_str(), 1));
    EXPECT_EQ(lastError(), "Source and target are the same file; the file was left unchanged.");
  }
  // Neither refusal may have written to the source.
  EXPECT_EQ(readFile(source), bytes);
}

TEST_F(Transfer, ImportAppendsAndProjUsesTheChildInItsArea) {
  std::string target = dir.file("parent.gsb");
  // The target starts as PARENT alone; each import then reports in number the 1-based place its
  // sub-grid took in the target.
  ASSERT_TRUE(convntvbin2gridexport(source.c_str(), target.c_str(), 1)) << lastError();
  uint16_t number = 0;
  ASSERT_TRUE(convntvbin2gridimport(source.c_str(), target.c_str(), 2, &number, 1)) << lastError();
  EXPECT_EQ(number, 2);
  ASSERT_TRUE(convntvbin2gridimport(source.c_str(), target.c_str(), 3, &number, 1)) << lastError();
  EXPECT_EQ(number, 3);
  // Parent indices count from 0, and -1 marks a top-level sub-grid: CHILD's parent index 0 is
  // PARENT, the target's first sub-grid.
  terrix::GridStructure g = readBinaryFile(target);
  ASSERT_EQ(g.subGrids.size(), 3u);
  EXPECT_EQ(g.overview.numFile, 3);
  EXPECT_EQ(g.subGrids[1].header.parent.trimmed(), "PARENT");
  EXPECT_EQ(g.subGrids[1].parent, 0);
  EXPECT_EQ(nodeBytes(target, 1), nodeBytes(source, 1));
  // GDAL lists the three sub-grids with the names and extents they have in the source.
  EXPECT_EQ(gdalInfo(target).subDatasets, 3);
  // "NTv2:k:path" selects GDAL's sub-dataset k, counted from 0, so the same k compares the same
  // sub-grid in both files.
  for (int k = 0; k < 3; ++k) {
    GdalInfo was = gdalInfo("NTv2:" + std::to_string(k) + ":" + source);
    GdalInfo is = gdalInfo("NTv2:" + std::to_string(k) + ":" + target);
    EXPECT_EQ(is.metadata["SUB_NAME"], was.metadata["SUB_NAME"]) << k;
    EXPECT_EQ(is.metadata["PARENT"], was.metadata["PARENT"]) << k;
    EXPECT_EQ(is.cols, was.cols) << k;
    EXPECT_EQ(is.rows, was.rows) << k;
    EXPECT_EQ(is.originX, was.originX) << k;
    EXPECT_EQ(is.originY, was.originY) << k;
    EXPECT_EQ(is.pixelX, was.pixelX) << k;
    EXPECT_EQ(is.pixelY, was.pixelY) << k;
  }
  // Points inside the child take the child's shifts, which differ from the parent's.
  std::vector<std::array<double, 2>> points = {{8.55, 49.35}, {9.95, 50.95}, {12, 53}, {20.5, 47.5}};
  // The first two points lie near opposite corners inside CHILD, the third in PARENT alone, the
  // fourth in ISLAND.
  auto original = cctShift(source, points);
  auto imported = cctShift(target, points);
  ASSERT_EQ(imported.size(), points.size());
  for (size_t k = 0; k < points.size(); ++k) {
    EXPECT_NEAR(imported[k][0], original[k][0], 1e-10) << k;
    EXPECT_NEAR(imported[k][1], original[k][1], 1e-10) << k;
  }
  // Without the child, the shift at a point inside it must change; otherwise the agreement above
  // would prove nothing about the child.
  std::string parentOnly = dir.file("parent-only.gsb");
  ASSERT_TRUE(convntvbin2gridexport(source.c_str(), parentOnly.c_str(), 1));
  auto withoutChild = cctShift(parentOnly, {points[0]});
  EXPECT_GT(std::fabs(withoutChild[0][1] - original[0][1]), 1e-6);
}

TEST_F(Transfer, ImportIntoAFileOfTheOtherByteOrderConvertsTheNodes) {
  std::string target = dir.file("island-be.gsb");
  // Dropping the first two sub-grids leaves ISLAND alone; passing true to toBinary writes the
  // target in the other byte order than the little-endian source.
  TestGrid island = nestedGrid();
  island.subGrids.erase(island.subGrids.begin(), island.subGrids.begin() + 2);
  writeFile(target, toBinary(island, true));
  uint16_t number = 0;
  ASSERT_TRUE(convntvbin2gridimport(source.c_str(), target.c_str(), 2, &number, 1)) << lastError();
  EXPECT_EQ(number, 2);
  TestGrid expected = island;
  expected.subGrids.push_back(nestedGrid().subGrids[1]);
  expected.subGrids.back().parent = "NONE";  // the target has no sub-grid named PARENT
  // Comparing the whole file with the big-endian rendering of the expected grid checks the node
  // bytes, the appended header and the updated NUM_FILE together.
  EXPECT_EQ(readFile(target), toBinary(expected, true));
}

// EAST meets PARENT at 15 E and ISLAND at 20 E without overlapping either; MIDDLE is PARENT's
// child, and CHILD (8..10 E, 49..51 N) fits inside it.
TEST_F(Transfer, ImportBesideOrBelowTheTargetsSubGridsIsAccepted) {
  // Sharing a border is no overlap; a grandchild lies inside the top-level sub-grid of its line.
  TestGrid base;
  base.subGrids.push_back(makeSubGrid("EAST", "NONE", 15, 20, 47, 48, 900, 900, smoothShift));
  base.subGrids.push_back(makeSubGrid("PARENT", "NONE", 5, 15, 47, 55, 1800, 1800, smoothShift));
  base.subGrids.push_back(makeSubGrid("MIDDLE", "PARENT", 7, 11, 48, 52, 900, 900, smoothShift));
  TestGrid grand = nestedGrid();
  // In the source file CHILD hangs under MIDDLE, which is appended so that the source has four
  // sub-grids.
  grand.subGrids[1].parent = "MIDDLE";
  grand.subGrids.push_back(base.subGrids[2]);
  const std::string from = dir.file("grand.gsb"), target = dir.file("target.gsb");
  writeFile(from, toBinary(grand));
  writeFile(target, toBinary(base));
  uint16_t number = 0;
  // ISLAND only touches EAST along 20 E, so it goes in as a top-level sub-grid, the fourth of the
  // target.
  ASSERT_TRUE(convntvbin2gridimport(from.c_str(), target.c_str(), 3, &number, 1)) << lastError();  // ISLAND
  EXPECT_EQ(number, 4);
  ASSERT_TRUE(convntvbin2gridimport(from.c_str(), target.c_str(), 2, &number, 1)) << lastError();  // CHILD
  EXPECT_EQ(number, 5);
  terrix::GridStructure g = readBinaryFile(target);
  EXPECT_EQ(g.subGrids[3].parent, -1);
  // CHILD lies in MIDDLE, which lies in PARENT, and takes the deepest of them: MIDDLE at index 2.
  EXPECT_EQ(g.subGrids[4].parent, 2);
}

// Both tools are what the round trip is checked against; without them there is nothing to compare.
bool referenceToolsMissing(std::string& reason) {
  // The tools are checked in order and the first one missing supplies the reason.
  for (const char* tool : {"cct", "gdalinfo"})
    if (!tsmtest::onPath(tool)) {
      reason = std::string(tool) + " is not installed (Debian packages proj-bin, gdal-bin)";
      return true;
    }
  return false;
}

// The parent the engine reports for sub-grid `grid` of a file.
std::string parentOf(const std::string& path, uint16_t grid) {
  // A null result becomes "(none)", so it is told apart from the empty name the engine gives a
  // top-level sub-grid.
  char* name = nullptr;
  EXPECT_TRUE(getntvgridparent(path.c_str(), 0, grid, &name)) << lastError();
  return name ? name : "(none)";
}

TEST_F(Transfer, AnExportedSubGridGoesBackUnderItsParent) {
  std::string reason;
  if (referenceToolsMissing(reason)) GTEST_SKIP() << reason;
  // Each pass overwrites the same file names, so nothing carries over from the other byte order.
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    const std::string original = dir.file("original.gsb"), exported = dir.file("exported.gsb");
    writeFile(original, toBinary(nestedGrid(), big));
    // Exported alone, CHILD loses its parent; the import must find it again from where CHILD lies
    // in the target.
    ASSERT_TRUE(convntvbin2gridexport(original.c_str(), exported.c_str(), 2)) << lastError();
    ASSERT_EQ(gdalInfo(exported).metadata["PARENT"], "NONE");
    TestGrid without = nestedGrid();
    // The target is nestedGrid without CHILD: PARENT and ISLAND.
    without.subGrids.erase(without.subGrids.begin() + 1);
    const std::string target = dir.file("without.gsb");
    writeFile(target, toBinary(without, big));
    const std::string exportedBytes = readFile(exported);
    uint16_t number = 0;
    ASSERT_TRUE(convntvbin2gridimport(exported.c_str(), target.c_str(), 1, &number, 1)) << lastError();
    // Appended after PARENT and ISLAND, CHILD becomes number 3.
    EXPECT_EQ(number, 3);
    // Importing reads the source file and must not rewrite it.
    EXPECT_EQ(readFile(exported), exportedBytes);
    EXPECT_EQ(parentOf(target, 3), "PARENT");
    // PARENT stays top-level, which the engine reports as an empty name.
    EXPECT_EQ(parentOf(target, 1), "");
    // GDAL reads the child back with the parent, place and size it had in the original.
    GdalInfo was = gdalInfo("NTv2:1:" + original), is = gdalInfo("NTv2:2:" + target);
    EXPECT_EQ(is.metadata["SUB_NAME"], "CHILD");
    EXPECT_EQ(is.metadata["PARENT"], was.metadata["PARENT"]);
    EXPECT_EQ(is.metadata["PARENT"], "PARENT");
    EXPECT_EQ(is.cols, was.cols);
    EXPECT_EQ(is.rows, was.rows);
    EXPECT_EQ(is.originX, was.originX);
    EXPECT_EQ(is.originY, was.originY);
    // PROJ descends into the child again: points inside it shift as with the original file.
    const std::vector<std::array<double, 2>> inside = {{8.55, 49.35}, {9.95, 50.95}, {9.0, 50.0}, {8.0, 49.0}};
    const auto expected = cctShift(original, inside), got = cctShift(target, inside);
    ASSERT_EQ(got.size(), inside.size());
    ASSERT_EQ(expected.size(), inside.size());
    for (size_t k = 0; k < inside.size(); ++k) {
      ASSERT_FALSE(std::isnan(expected[k][0])) << k;
      // Exact equality holds because the node bytes and the geometry are the same in both files.
      EXPECT_EQ(got[k][0], expected[k][0]) << k;
      EXPECT_EQ(got[k][1], expected[k][1]) << k;
    }
    // ... and the child's shifts are not the parent's, so the comparison tells.
    writeFile(target, toBinary(without, big));
    EXPECT_NE(cctShift(target, {inside[0]})[0][1], expected[0][1]);
  }
}

TEST_F(Transfer, ImportGoesUnderTheDeepestSubGridItLiesInWhateverItsParentWasCalled) {
  // CHILD (8..10 E, 49..51 N, PARENT "PARENT" in its source) into targets that name things
  // otherwise; the target alone decides.
  struct Case {
    const char* what;
    std::vector<TestSubGrid> target;
    std::string parent;
  };
  // The second case has a sub-grid named PARENT that lies far from CHILD, so the name alone must
  // not attract it; in the third, INNER lies in MIDDLE, which lies in TOP, while BESIDE only
  // touches MIDDLE at 11 E.
  const Case cases[] = {
      {"a top-level sub-grid of another name",
       {makeSubGrid("BIG", "NONE", 5, 15, 47, 55, 1800, 1800, smoothShift)}, "BIG"},
      {"a sub-grid named PARENT elsewhere",
       {makeSubGrid("PARENT", "NONE", 20, 22, 47, 48, 900, 900, smoothShift),
        makeSubGrid("OTHER", "NONE", 5, 15, 47, 55, 1800, 1800, smoothShift)},
       "OTHER"},
      {"a grandchild's place",
       {makeSubGrid("TOP", "NONE", 5, 15, 47, 55, 1800, 1800, smoothShift),
        makeSubGrid("BESIDE", "TOP", 11, 13, 48, 52, 900, 900, smoothShift),
        makeSubGrid("MIDDLE", "TOP", 7, 11, 48, 52, 900, 900, smoothShift),
        makeSubGrid("INNER", "MIDDLE", 7.5, 10.5, 48.5, 51.5, 360, 360, smoothShift)},
       "INNER"},
      {"clear of everything", {makeSubGrid("FAR", "NONE", 20, 22, 47, 48, 900, 900, smoothShift)}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGrid t;
    t.subGrids = c.target;
    const std::string target = dir.file("target.gsb");
    writeFile(target, toBinary(t));
    uint16_t number = 0;
    ASSERT_TRUE(convntvbin2gridimport(source.c_str(), target.c_str(), 2, &number, 1)) << lastError();
    // The import appends, so the new sub-grid's number is one past the target's old count.
    EXPECT_EQ(static_cast<size_t>(number), c.target.size() + 1);
    terrix::GridStructure g = readBinaryFile(target);
    // The header field holds NONE for a top-level sub-grid, while parentOf reports the empty name.
    EXPECT_EQ(g.subGrids.back().header.parent.trimmed(), c.parent.empty() ? "NONE" : c.parent);
    EXPECT_EQ(parentOf(target, number), c.parent);
    // Everything before the new sub-grid stays as it was, but for NUM_FILE.
    const std::string before = toBinary(t), after = readFile(target);
    // The first 48 bytes, where NUM_FILE changes, are left out, as are the old file's last 16
    // bytes, which stood where the new sub-grid now begins.
    EXPECT_EQ(after.substr(48, before.size() - 48 - 16), before.substr(48, before.size() - 48 - 16));
  }
}

TEST_F(Transfer, ImportRefusalsLeaveTheTargetUntouched) {
  std::string target = dir.file("target.gsb");
  // The base target is PARENT alone; each case changes its own copy.
  TestGrid base = nestedGrid();
  base.subGrids.resize(1);
  struct Case {
    const char* what;
    std::function<void(TestGrid&)> change;
    uint16_t grid;
    int32_t mode;
    const char* error;
  };
  const Case cases[] = {
      {"name exists", [](TestGrid&) {}, 1, 1, "The target file already has a sub-grid \"PARENT\"; nothing was appended."},
      {"other target system", [](TestGrid& g) { g.systemT = "WGS84"; }, 2, 1,
       "SYSTEM_T of the source (\"ETRS89\") and of the target (\"WGS84\") differ; nothing was appended."},
      {"other source system", [](TestGrid& g) { g.systemF = "RD83"; }, 2, 1,
       "SYSTEM_F of the source (\"DHDN90\") and of the target (\"RD83\") differ; nothing was appended."},
      {"other unit", [](TestGrid& g) {
         // Dividing every border and increment by 60 keeps the geometry the same, so only GS_TYPE
         // can cause the refusal.
         g.gsType = "MINUTES";
         for (auto& s : g.subGrids)
           for (double* v : {&s.sLat, &s.nLat, &s.eLong, &s.wLong, &s.latInc, &s.longInc}) *v /= 60;
       }, 2, 1, "GS_TYPE of the source (\"SECONDS\") and of the target (\"MINUTES\") differ; nothing was appended."},
      {"other ellipsoid", [](TestGrid& g) { g.minorT = 6356752.3; }, 2, 1,
       "MINOR_T of the source (\"6356752.314\") and of the target (\"6356752.3\") differ; nothing was appended."},
      {"sub-grid missing", [](TestGrid&) {}, 9, 1, "The file has no sub-grid number 9; it has 3 sub-grids."},
      {"mode other than append", [](TestGrid&) {}, 2, 0, "Unknown import mode 0; only 1 (append) is supported."},
      {"overlaps a top-level sub-grid",
       [](TestGrid& g) { g.subGrids.push_back(makeSubGrid("OTHER", "NONE", 21, 23, 47.5, 49, 900, 900, smoothShift)); },
       3, 1,
       "The sub-grid \"ISLAND\" overlaps the top-level sub-grid \"OTHER\" of the target file without lying wholly "
       "inside it; a sub-grid must lie wholly inside a top-level sub-grid (it then becomes its child) or clear of it; "
       "nothing was appended."},
      {"reaches out of its parent",
       [](TestGrid& g) { g.subGrids[0] = makeSubGrid("PARENT", "NONE", 5, 9, 47, 55, 1800, 1800, smoothShift); }, 2, 1,
       "The sub-grid \"CHILD\" overlaps the top-level sub-grid \"PARENT\" of the target file without lying wholly "
       "inside it; a sub-grid must lie wholly inside a top-level sub-grid (it then becomes its child) or clear of it; "
       "nothing was appended."},
      {"holds a top-level sub-grid",
       [](TestGrid& g) { g.subGrids[0] = makeSubGrid("SMALL", "NONE", 8.5, 9.5, 49.5, 50.5, 1800, 1800, smoothShift); },
       2, 1,
       "The sub-grid \"CHILD\" overlaps the top-level sub-grid \"SMALL\" of the target file without lying wholly "
       "inside it; a sub-grid must lie wholly inside a top-level sub-grid (it then becomes its child) or clear of it; "
       "nothing was appended."},
      {"inside two overlapping top-level sub-grids",
       [](TestGrid& g) { g.subGrids.push_back(makeSubGrid("WEST", "NONE", 4, 11, 48, 52, 1800, 1800, smoothShift)); },
       2, 1,
       "The sub-grid \"CHILD\" lies inside both \"PARENT\" and \"WEST\" of the target file, which overlap each other; "
       "which of them would be its parent is not clear; nothing was appended."},
      {"overlaps a child of its parent",
       [](TestGrid& g) { g.subGrids.push_back(makeSubGrid("STRIP", "PARENT", 9, 12, 47, 55, 1800, 1800, smoothShift)); },
       2, 1,
       "The sub-grid \"CHILD\" lies inside \"PARENT\" of the target file, but overlaps its child \"STRIP\" without "
       "lying wholly inside it; it must lie wholly inside \"STRIP\" or clear of it; nothing was appended."},
      // The parent's lattice lines run every 0.5 degrees from 5.25 E: CHILD's borders at 8 and 10 E
      // fall between them.
      {"off the parent's lattice",
       [](TestGrid& g) { g.subGrids[0] = makeSubGrid("PARENT", "NONE", 5.25, 15.25, 47, 55, 1800, 1800, smoothShift); },
       2, 1,
       "The sub-grid \"CHILD\" lies inside \"PARENT\" of the target file, but its border E_LONG (-36000 SECONDS) is not "
       "on a lattice line of \"PARENT\" (every 1800 SECONDS from -54900 SECONDS); the borders of a child must lie on "
       "lattice lines of its parent; nothing was appended."},
  };
  // Each case rewrites the target first, so a refusal that had changed it would show in the byte
  // comparison, and number must stay at its initial 0.
  for (const Case& c : cases) {
    TestGrid t = base;
    c.change(t);
    std::string bytes = toBinary(t);
    writeFile(target, bytes);
    uint16_t number = 0;
    EXPECT_FALSE(convntvbin2gridimport(source.c_str(), target.c_str(), c.grid, &number, c.mode)) << c.what;
    EXPECT_EQ(lastError(), c.error) << c.what;
    EXPECT_EQ(readFile(target), bytes) << c.what;
    EXPECT_EQ(number, 0) << c.what;
  }
  uint16_t number = 0;
  // The sameness check comes before anything is read for the import.
  EXPECT_FALSE(convntvbin2gridimport(source.c_str(), source.c_str(), 1, &number, 1));
  EXPECT_EQ(lastError(), "Source and target are the same file; the file was left unchanged.");
  // The caller names the source of a failed import; a fault of the target names the target.
  const std::string missing = dir.file("missing.gsb");
  // The message is prefixed with the role and path of the faulty file.
  EXPECT_FALSE(convntvbin2gridimport(source.c_str(), missing.c_str(), 1, &number, 1));
  EXPECT_EQ(lastError(), "Target file " + missing + ": The file does not exist.");
  // Language 1 renders the same stored error in German, so lastError formats the message in the
  // current language when it is asked for, not when the error occurs.
  ASSERT_TRUE(setlanguage(1));
  EXPECT_EQ(lastError(), "Zieldatei " + missing + ": Die Datei existiert nicht.");
  ASSERT_TRUE(setlanguage(2));
  const std::string ascii = toAscii(base);
  // An ASCII rendering of the same grid must be refused as a target and left as it was.
  writeFile(target, ascii);
  EXPECT_FALSE(convntvbin2gridimport(source.c_str(), target.c_str(), 2, &number, 1));
  EXPECT_EQ(lastError(), "Target file " + target +
                             ": The file is not a binary NTv2 file: the record NUM_OREC holds text, the file is "
                             "probably an ASCII NTv2 file.");
  EXPECT_EQ(readFile(target), ascii);
  // Only nested.gsb and target.gsb remain: the missing target was never created, and no failed
  // import left a temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 2);
}

}  // namespace
