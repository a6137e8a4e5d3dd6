// The reader of shapefiles: the main header, the first scan with and without the .shx, type
// normalisation, and every damaged variant a hostile file can bring, from synthetic files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "graphics/shapefile/shape_file.h"
#include "graphics/shapefile/shape_record.h"
#include "shp_writer.h"
#include "support/fifo.h"
#include "support/temp_dir.h"

using namespace shptest;

namespace {

std::vector<XY> square(double x, double y, double s) {
  return {{x, y}, {x, y + s}, {x + s, y + s}, {x + s, y}, {x, y}};
}

// A record list of every kind, one after the other.
std::vector<Record> everyKind() {
  std::vector<Record> r;
  r.push_back({point(1, 2)});
  r.push_back({point(3, 4, 11)});
  r.push_back({point(5, 6, 21)});
  r.push_back({multipoint({{0, 0}, {2, 1}, {4, 3}})});
  r.push_back({poly(3, {0, 2}, {{0, 0}, {1, 1}, {2, 0}, {3, 3}})});
  r.push_back({poly(13, {0}, {{0, 0}, {1, 1}})});
  r.push_back({poly(23, {0}, {{0, 0}, {1, 2}})});
  r.push_back({poly(5, {0, 5}, [] {
                 auto a = square(0, 0, 10), b = square(2, 2, 3);
                 a.insert(a.end(), b.begin(), b.end());
                 return a;
               }())});
  r.push_back({poly(15, {0}, square(1, 1, 1))});
  r.push_back({poly(25, {0}, square(1, 1, 2))});
  r.push_back({poly(31, {0, 5}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {5, 5}, {6, 5}, {6, 6}},
                    {0, 1})});
  r.push_back({multipoint({{9, 9}}, 18)});
  r.push_back({multipoint({{8, 8}}, 28)});
  r.push_back({nullShape()});
  r.push_back({[] { std::string s; le32(s, 7); s += std::string(40, '\0'); return s; }()});
  return r;
}

struct Expect {
  uint32_t recNo, type, parts;
};

struct Case {
  const char* name;
  std::function<File()> make;
  bool header;                 // READFILEHEADER accepts the file
  bool scan;                   // the first scan succeeds
  bool indexUsed;              // the .shx gave the record positions
  std::vector<Expect> entries; // when the scan succeeds
};

std::vector<Expect> everyKindExpected() {
  return {{1, 1, 0},  {2, 1, 0}, {3, 1, 0},  {4, 8, 0},  {5, 3, 2},  {6, 3, 1},  {7, 3, 1}, {8, 5, 2},
          {9, 5, 1},  {10, 5, 1}, {11, 31, 2}, {12, 8, 0}, {13, 8, 0}, {14, 0, 0}, {15, 0, 0}};
}

File withShx(bool shx) {
  File f;
  f.records = everyKind();
  f.shx = shx;
  return f;
}

// A file of three points whose second record is changed by edit.
File threePoints(const std::function<void(File&)>& edit) {
  File f;
  f.shapeType = 1;
  f.records = {{point(0, 0)}, {point(1, 1)}, {point(2, 2)}};
  edit(f);
  return f;
}

std::vector<Expect> threePointsExpected() { return {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}}; }

// The second of three records replaced by a damaged polygon: indexed as a null shape.
File damagedSecond(std::string content) {
  File f;
  f.records = {{poly(5, {0}, square(0, 0, 1))}, {std::move(content)}, {point(3, 3)}};
  return f;
}
std::vector<Expect> damagedSecondExpected() { return {{1, 5, 1}, {2, 0, 0}, {3, 1, 0}}; }

std::string cut(std::string s, std::size_t n) { return s.substr(0, n); }

// Opens the file, checks its header and scans it without drawing: whether all went well.
bool scanned(SHAPEFILE& f, const std::string& path, const std::string& name = "MAP") {
  f.INIT(name, nullptr, nullptr, path);
  return f.READFILEHEADER() && f.RUNSHAPEFIRST(false);
}

const std::vector<Case>& cases() {
  static const std::vector<Case> c = {
      {"every_kind_with_shx", [] { return withShx(true); }, true, true, true, everyKindExpected()},
      {"every_kind_sequential", [] { return withShx(false); }, true, true, false,
       everyKindExpected()},
      {"empty_file", [] { File f; f.box = Box{0, 0, 1, 1}; return f; }, true, true, true, {}},
      {"empty_file_no_shx", [] { File f; f.shx = false; f.box = Box{0, 0, 1, 1}; return f; }, true,
       true, false, {}},
      {"one_point_flat_box", [] { File f; f.shapeType = 1; f.records = {{point(5, 5)}}; return f; },
       true, true, true, {{1, 1, 0}}},
      {"flat_line_file",
       [] { File f; f.shapeType = 3; f.records = {{poly(3, {0}, {{0, 2}, {9, 2}})}}; return f; },
       true, true, true, {{1, 3, 1}}},
      {"zero_length_content_gets_an_all_zero_entry",
       [] { return threePoints([](File& f) { f.records[1].content.clear(); }); }, true, true, true,
       {{1, 1, 0}, {0, 0, 0}, {3, 1, 0}}},
      {"two_byte_content_read_on_after_it",
       [] {
         return threePoints([](File& f) { f.records[1].content = std::string("\x01\x00", 2); f.shx = false; });
       },
       true, true, false, {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}}},
      {"record_numbers_kept_as_written",
       [] {
         return threePoints([](File& f) { f.records[0].recNo = 7; f.records[2].recNo = 7; });
       },
       true, true, true, {{7, 1, 0}, {2, 1, 0}, {7, 1, 0}}},
      {"shx_length_wins_when_it_fits",
       [] {
         return threePoints([](File& f) { f.records[0].headerWords = 8, f.records[0].shxWords = 10; });
       },
       true, true, true, threePointsExpected()},
      {"shx_length_that_does_not_fit_gives_way",
       [] { return threePoints([](File& f) { f.records[2].shxWords = 100000; }); }, true, true,
       true, threePointsExpected()},
      {"shx_leaving_out_a_record",
       [] { return threePoints([](File& f) { f.shxOrder = {0, 2}; }); }, true, true, true,
       {{1, 1, 0}, {3, 1, 0}}},
      {"shx_upper_case_extension",
       [] { return threePoints([](File& f) { f.shxExtension = ".SHX"; }); }, true, true, true,
       threePointsExpected()},
      // A .shx that cannot be trusted is set aside and the records are read one after another.
      {"shx_size_not_100_plus_8k",
       [] { return threePoints([](File& f) { f.truncateShxTo = 100 + 8 * 3 - 3; }); }, true, true,
       false, threePointsExpected()},
      {"shx_header_length_disagrees",
       [] { return threePoints([](File& f) { f.shxFileWords = 80; }); }, true, true, false,
       threePointsExpected()},
      {"shx_entry_into_the_header",
       [] { return threePoints([](File& f) { f.records[1].shxOffsetWords = 10; }); }, true, true,
       false, threePointsExpected()},
      {"shx_entry_past_the_shp",
       [] { return threePoints([](File& f) { f.records[1].shxOffsetWords = 1 << 20; }); }, true,
       true, false, threePointsExpected()},
      {"shx_entry_negative_position",
       [] { return threePoints([](File& f) { f.records[1].shxOffsetWords = -8; }); }, true, true,
       false, threePointsExpected()},
      {"shx_only_header", [] { return threePoints([](File& f) { f.truncateShxTo = 100; }); }, true,
       true, false, threePointsExpected()},
      // Entries out of file order or overlapping would read bytes of the .shp more than once.
      {"shx_in_another_order",
       [] { return threePoints([](File& f) { f.shxOrder = {2, 0, 1}; }); }, true, true, false,
       threePointsExpected()},
      {"shx_naming_one_record_twice",
       [] { return threePoints([](File& f) { f.shxOrder = {0, 1, 1, 2}; }); }, true, true, false,
       threePointsExpected()},
      {"shx_length_reaching_into_the_next_record",
       [] { return threePoints([](File& f) { f.records[0].shxWords = 12; }); }, true, true, false,
       threePointsExpected()},
      {"shx_entry_inside_the_record_before",
       [] { return threePoints([](File& f) { f.records[1].shxOffsetWords = (100 + 16) / 2; }); },
       true, true, false, threePointsExpected()},
      // The header's length, taken where the .shx's does not fit, reaches into the next record:
      // the .shx is set aside, and read one after another the records run out of step.
      {"header_length_reaching_into_the_next_record",
       [] {
         return threePoints([](File& f) { f.records[1].headerWords = 12, f.records[1].shxWords = 100000; });
       },
       true, false, false, {}},
      // Records beyond the header's file length are not part of the file.
      {"header_length_ends_the_records",
       [] { return threePoints([](File& f) { f.fileWords = (100 + 28 * 2) / 2; f.shx = false; }); },
       true, true, false, {{1, 1, 0}, {2, 1, 0}}},
      // Lengths that fit neither way and files cut short fail the scan.
      {"negative_content_length",
       [] { return threePoints([](File& f) { f.records[1].headerWords = -4; f.shx = false; }); },
       true, false, false, {}},
      {"negative_content_length_in_header_and_shx",
       [] {
         return threePoints([](File& f) { f.records[1].headerWords = -4; f.records[1].shxWords = -4; });
       },
       true, false, true, {}},
      {"content_length_past_the_file",
       [] { return threePoints([](File& f) { f.records[2].headerWords = 0x7FFFFFFF; f.shx = false; }); },
       true, false, false, {}},
      {"file_cut_inside_a_content",
       [] { return threePoints([](File& f) { f.truncateShpTo = 100 + 28 * 2 + 15; f.shx = false; }); },
       true, false, false, {}},
      {"file_cut_inside_a_record_header",
       [] { return threePoints([](File& f) { f.truncateShpTo = 100 + 28 * 2 + 5; f.shx = false; }); },
       true, false, false, {}},
      {"file_cut_at_a_record_boundary",
       [] { return threePoints([](File& f) { f.truncateShpTo = 100 + 28 * 2; f.shx = false; }); },
       true, false, false, {}},
      {"file_of_empty_records_cut_at_a_record_boundary",
       [] {
         return threePoints([](File& f) {
           for (Record& r : f.records) r.content.clear();
           f.truncateShpTo = 100 + 8 * 2;
           f.shx = false;
         });
       },
       true, false, false, {}},
      {"file_cut_after_its_header",
       [] { return threePoints([](File& f) { f.truncateShpTo = 100; f.shx = false; }); }, true,
       false, false, {}},
      {"file_cut_with_shx",
       [] { return threePoints([](File& f) { f.truncateShpTo = 100 + 28 * 2 + 15; }); }, true,
       false, false, {}},
      // Records too short for their type or with counts their bytes do not hold: null shapes.
      {"point_too_short", [] { return damagedSecond(cut(point(1, 1), 12)); }, true, true, true,
       damagedSecondExpected()},
      {"multipoint_too_short", [] { return damagedSecond(cut(multipoint({{1, 1}}), 38)); }, true,
       true, true, damagedSecondExpected()},
      {"multipoint_count_beyond_content",
       [] {
         std::string s = multipoint({{1, 1}});
         s[36] = 2;
         return damagedSecond(s);
       },
       true, true, true, damagedSecondExpected()},
      {"multipoint_negative_count",
       [] {
         std::string s = multipoint({{1, 1}});
         s[39] = char(0x80);
         return damagedSecond(s);
       },
       true, true, true, damagedSecondExpected()},
      {"polygon_too_short", [] { return damagedSecond(cut(poly(5, {}, {}), 40)); }, true, true,
       true, damagedSecondExpected()},
      {"polygon_negative_part_count",
       [] { return damagedSecond(poly(5, {0}, square(0, 0, 1), {}, -1)); }, true, true, true,
       damagedSecondExpected()},
      {"polygon_negative_point_count",
       [] { return damagedSecond(poly(5, {0}, square(0, 0, 1), {}, {}, -5)); }, true, true, true,
       damagedSecondExpected()},
      {"polygon_huge_part_count",
       [] { return damagedSecond(poly(5, {0}, square(0, 0, 1), {}, 0x7FFFFFFF)); }, true, true,
       true, damagedSecondExpected()},
      {"polygon_more_points_than_content",
       [] { return damagedSecond(poly(5, {0}, square(0, 0, 1), {}, {}, 6)); }, true, true, true,
       damagedSecondExpected()},
      {"polygon_part_starts_fall",
       [] { return damagedSecond(poly(5, {3, 1}, square(0, 0, 1))); }, true, true, true,
       damagedSecondExpected()},
      {"polygon_part_start_beyond_n",
       [] { return damagedSecond(poly(5, {0, 6}, square(0, 0, 1))); }, true, true, true,
       damagedSecondExpected()},
      {"polygon_part_start_negative",
       [] { return damagedSecond(poly(5, {-1, 2}, square(0, 0, 1))); }, true, true, true,
       damagedSecondExpected()},
      {"multipatch_types_missing",
       [] { return damagedSecond(cut(poly(31, {0}, {{0, 0}, {1, 0}, {0, 1}}, {0}), 44 + 4 + 4)); },
       true, true, true, damagedSecondExpected()},
      // Headers that are refused.
      {"wrong_file_code", [] { return threePoints([](File& f) { f.fileCode = 9995; }); }, false,
       false, false, {}},
      {"shorter_than_header", [] { return threePoints([](File& f) { f.truncateShpTo = 99; }); },
       false, false, false, {}},
      {"inverted_box", [] { return threePoints([](File& f) { f.box = Box{5, 0, 1, 1}; }); }, false,
       false, false, {}},
      {"nan_box", [] { return threePoints([](File& f) { f.box = Box{0, 0, NAN, 1}; }); }, false,
       false, false, {}},
      {"infinite_box",
       [] { return threePoints([](File& f) { f.box = Box{-INFINITY, 0, 1, 1}; }); }, false, false,
       false, {}},
  };
  return c;
}

class ReaderCases : public ::testing::TestWithParam<Case> {};

TEST_P(ReaderCases, IndexesAsTheRulesSay) {
  const Case& c = GetParam();
  tsmtest::TempDir dir;
  const std::string path = dir.file("map.shp");
  write(path, c.make());
  for (int pass = 0; pass < 2; ++pass) {  // a failed scan keeps nothing, so it fails again
    SHAPEFILE f;
    f.INIT("MAP", nullptr, nullptr, path);
    ASSERT_EQ(f.READFILEHEADER(), c.header);
    if (!c.header) return;
    ASSERT_EQ(f.RUNSHAPEFIRST(false), c.scan);
    if (!c.scan) {
      EXPECT_EQ(f._NRECORDS, 0u);
      EXPECT_TRUE(f._PINDEX.empty());
      EXPECT_FALSE(f.RUNSHAPEFIRST(false));
      continue;
    }
    EXPECT_EQ(f._LINDEXUSED, c.indexUsed);
    ASSERT_EQ(f._NRECORDS, c.entries.size());
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      SCOPED_TRACE(i + 1);
      const SHAPEINDEXENTRY& e = f._PINDEX[i];
      EXPECT_EQ(e.recNo, c.entries[i].recNo);
      EXPECT_EQ(e.type, c.entries[i].type);
      EXPECT_EQ(e.parts, c.entries[i].parts);
      // An entry of a drawable type points into the file, within its record; the colour is
      // "none" for every entry that has content, 0 for the zero-length ones.
      if (e.type != 0) {
        EXPECT_GE(e.offset, 100u);
        EXPECT_EQ(e.colour, NOCOLOUR);
      } else {
        EXPECT_EQ(e.colour, e.recNo == 0 ? 0u : NOCOLOUR);
        EXPECT_EQ(e.offset, 0u);
        EXPECT_EQ(e.length, 0u);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Synthetic, ReaderCases, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Offsets and lengths follow from the layout: the data of a point starts 4 bytes into its content
// (after the type), of the other kinds 36 bytes in (after type and box).
TEST(ShapeReader, DataOffsetsAndLengthsFollowTheLayout) {
  tsmtest::TempDir dir;
  const std::string path = dir.file("map.shp");
  File file = withShx(false);
  const std::vector<std::size_t> at = write(path, file);
  SHAPEFILE f;
  ASSERT_TRUE(scanned(f, path));
  for (std::size_t i = 0; i < file.records.size(); ++i) {
    const SHAPEINDEXENTRY& e = f._PINDEX[i];
    if (e.type == 0) continue;
    const std::size_t skip = e.type == 1 ? 4 : 36;
    EXPECT_EQ(e.offset, at[i] + 8 + skip) << i;
    EXPECT_EQ(e.length, file.records[i].content.size() - skip) << i;
  }
  // The point record: its box is its X and Y twice.
  EXPECT_EQ(f._PINDEX[0].xmin, 1.0);
  EXPECT_EQ(f._PINDEX[0].xmax, 1.0);
  EXPECT_EQ(f._PINDEX[0].ymin, 2.0);
  EXPECT_EQ(f._PINDEX[0].ymax, 2.0);
  // The shx length that fits is the one taken: 10 words of content instead of the header's 8.
  file = threePoints([](File& g) { g.records[0].headerWords = 8, g.records[0].shxWords = 10; });
  write(path, file);
  SHAPEFILE s;
  ASSERT_TRUE(scanned(s, path));
  ASSERT_TRUE(s._LINDEXUSED);
  EXPECT_EQ(s._PINDEX[0].length, 20u - 4u);
  EXPECT_EQ(s._PINDEX[1].length, 20u - 4u);
}

TEST(ShapeReader, HeaderFieldsAndBox) {
  tsmtest::TempDir dir;
  const std::string path = dir.file("map.shp");
  File file = threePoints([](File& f) { f.box = Box{-1.5, 2.25, 3.5, 8}; f.shapeType = 11; });
  write(path, file);
  SHAPEFILE f;
  f.INIT("MAP", nullptr, nullptr, path);
  ASSERT_TRUE(f.READFILEHEADER());
  EXPECT_EQ(f._NSHAPETYPE, 11);
  EXPECT_EQ(f._NFILELENGTH, 100u + 3u * 28u);
  EXPECT_EQ(f._R8FILEXMIN, -1.5);
  EXPECT_EQ(f._R8VIEWYMIN, 2.25);
  EXPECT_EQ(f._R8FILEXMAX, 3.5);
  EXPECT_EQ(f._R8VIEWYMAX, 8.0);
}

// Which .shx belongs to a .shp: the final extension replaced, case kept, lower case first.
TEST(ShapeReader, IndexFileNames) {
  struct {
    const char* shp;
    const char* first;
    const char* second;
  } table[] = {
      {"/a/b/map.shp", "/a/b/map.shx", "/a/b/map.SHX"},
      {"/a/b/MAP.SHP", "/a/b/MAP.shx", "/a/b/MAP.SHX"},
      {"/a/b.d/map", "/a/b.d/map.shx", "/a/b.d/map.SHX"},
      {"/a/shp.dir/roads.shp", "/a/shp.dir/roads.shx", "/a/shp.dir/roads.SHX"},
      {"map.v2.shp", "map.v2.shx", "map.v2.SHX"},
  };
  for (const auto& t : table) {
    const auto c = SHAPEFILE::INDEXCANDIDATES(t.shp);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0], t.first) << t.shp;
    EXPECT_EQ(c[1], t.second) << t.shp;
  }
}

// A .shp named like its own index is never read as its index; a file without extension finds its
// .shx appended.
TEST(ShapeReader, TheShpIsNeverItsOwnIndex) {
  tsmtest::TempDir dir;
  File file = threePoints([](File& f) { f.shx = false; });
  const std::string own = dir.file("map.shx");
  write(own, file);
  SHAPEFILE f;
  ASSERT_TRUE(scanned(f, own));
  EXPECT_FALSE(f._LINDEXUSED);
  EXPECT_EQ(f._NRECORDS, 3u);

  // A link to the .shp under the index's name is the same file too.
  const std::string shp = dir.file("roads.shp");
  write(shp, file);
  std::filesystem::create_symlink(shp, dir.file("roads.shx"));
  SHAPEFILE g;
  ASSERT_TRUE(scanned(g, shp, "ROADS"));
  EXPECT_FALSE(g._LINDEXUSED);
  EXPECT_EQ(g._NRECORDS, 3u);

  // Without extension: "plain" and "plain.shx" beside it, which leaves out the first record.
  file = threePoints([](File& h) { h.shxOrder = {1, 2}; });
  write(dir.file("plain.shp"), file);
  std::filesystem::rename(dir.file("plain.shp"), dir.file("plain"));
  SHAPEFILE p;
  ASSERT_TRUE(scanned(p, dir.file("plain"), "PLAIN"));
  EXPECT_TRUE(p._LINDEXUSED);
  ASSERT_EQ(p._NRECORDS, 2u);
  EXPECT_EQ(p._PINDEX[0].recNo, 2u);
}

TEST(ShapeReader, FilesThatCannotBeRead) {
  tsmtest::TempDir dir;
  SHAPEFILE missing;
  missing.INIT("X", nullptr, nullptr, dir.file("nothing.shp"));
  EXPECT_EQ(missing._PFILE, -1);
  EXPECT_FALSE(missing.READFILEHEADER());
  EXPECT_FALSE(missing.RUNSHAPEFIRST(false));
  SHAPEFILE folder;
  folder.INIT("X", nullptr, nullptr, dir.path().string());
  EXPECT_FALSE(folder.READFILEHEADER());
}

// A .shx whose entries all name one polygon of 12,500 points would have the polygon read, checked
// and drawn once for each entry: such an index is set aside, and the file is read once. 50,000
// entries make a .shx of twice the .shp's size; 20,000 fit in the .shp's size, so that only their
// order tells them apart from a sound index.
TEST(ShapeReader, AnIndexNamingOneRecordOverAndOverIsSetAside) {
  tsmtest::TempDir dir;
  std::vector<XY> ring;
  for (int i = 0; i < 12500; ++i) {
    const double a = 6.283185307179586 * i / 12499;
    ring.push_back({std::cos(a), std::sin(a)});
  }
  for (const std::size_t entries : {std::size_t(50000), std::size_t(20000)}) {
    SCOPED_TRACE(entries);
    File file;
    file.records = {{poly(5, {0}, ring)}};
    file.shxOrder.assign(entries, 0);
    const std::string path = dir.file("map.shp");
    write(path, file);
    ASSERT_EQ(std::filesystem::file_size(dir.file("map.shx")), 100u + 8u * entries);
    SHAPEFILE f;
    ASSERT_TRUE(scanned(f, path));
    EXPECT_FALSE(f._LINDEXUSED);
    ASSERT_EQ(f._NRECORDS, 1u);
    EXPECT_EQ(f._PINDEX[0].type, 5u);
    EXPECT_EQ(f._PINDEX[0].length, 8u + 4u + 16u * 12500u);
  }
}

// A FIFO under the name of the .shp or of its .shx: the file is refused, the index set aside, at
// once, where an open of the FIFO would wait for a writer for ever.
TEST(ShapeReader, AFifoIsNeverWaitedFor) {
  tsmtest::TempDir dir;
  const std::string shp = dir.file("map.shp"), shx = dir.file("map.shx");
  ASSERT_TRUE(tsmtest::makeFifo(shp));
  SHAPEFILE fifo;
  EXPECT_TRUE(tsmtest::returnsWithoutWriter(shp, [&] { fifo.INIT("MAP", nullptr, nullptr, shp); }));
  EXPECT_EQ(fifo._PFILE, -1);
  EXPECT_FALSE(fifo.READFILEHEADER());

  std::filesystem::remove(shp);
  write(shp, threePoints([](File& f) { f.shx = false; }));
  ASSERT_TRUE(tsmtest::makeFifo(shx));
  SHAPEFILE f;
  f.INIT("MAP", nullptr, nullptr, shp);
  ASSERT_TRUE(f.READFILEHEADER());
  bool scanned = false;
  EXPECT_TRUE(tsmtest::returnsWithoutWriter(shx, [&] { scanned = f.RUNSHAPEFIRST(false); }));
  EXPECT_TRUE(scanned);
  EXPECT_FALSE(f._LINDEXUSED);
  EXPECT_EQ(f._NRECORDS, 3u);
}

TEST(ShapeReader, BigEndianHelper) {
  struct {
    std::string in;
    int32_t out;
  } table[] = {
      {std::string("\x00\x00\x27\x0A", 4), 9994},
      {std::string("\xFF\xFF\xFF\xFF", 4), -1},
      {std::string("\x80\x00\x00\x00", 4), INT32_MIN},
      {std::string("\x01\x02\x03\x04", 4), 0x01020304},
      {std::string("\x01\x02", 2), 0x01022020},  // missing bytes count as blanks
  };
  for (const auto& t : table) EXPECT_EQ(GCHBIGENDTOL(t.in), t.out);
}

TEST(ShapeReader, TypeNormalisation) {
  const std::pair<int32_t, uint32_t> table[] = {{0, 0},   {1, 1},   {11, 1},  {21, 1},  {8, 8},
                                                {18, 8},  {28, 8},  {3, 3},   {13, 3},  {23, 3},
                                                {5, 5},   {15, 5},  {25, 5},  {31, 31}, {2, 0},
                                                {41, 0},  {-1, 0},  {32, 0}};
  for (const auto& [code, type] : table) EXPECT_EQ(shp::NORMALISE(code), type) << code;
}

}  // namespace
