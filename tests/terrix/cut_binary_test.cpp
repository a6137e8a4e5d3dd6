// A binary grid file that ends early is reported as a cut binary file, whatever form the caller
// asks for and whichever function reads it: the record or sub-grid where it breaks off, the bytes
// needed and the bytes there, in German and English, in both byte orders.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <sstream>

#include "support/ntv2_fixture.h"
#include "terrix/terrix.h"

namespace {

using namespace ntv2test;
namespace fs = std::filesystem;

// Each header record is 16 bytes, so 11 records make 176: the overview header runs over bytes 0 to
// 175, and the first sub-grid header runs over bytes 176 to 351.
constexpr size_t kHeader = 11 * 16;  // the overview header and each sub-grid header: 11 records

// Byte offsets in a binary file made by the generator, from the format's layout.
size_t subGridStart(const TestGrid& g, size_t k) {
  // The first sub-grid header starts right after the overview header. Each earlier sub-grid then
  // adds its own header plus 16 bytes per node. For k = 1 this gives 176 + 176 + 16·n, where n is
  // the node count of sub-grid 0.
  size_t at = kHeader;
  for (size_t i = 0; i < k; ++i) at += kHeader + g.subGrids[i].nodes.size() * 16;
  return at;
}

// One truncation case: a label for the trace, how many leading bytes of the whole file to keep,
// and the failure text expected in English and in German.
struct Cut {
  const char* what;
  size_t size;
  std::string english;
  std::string german;
};

// Offsets are taken from g's layout rather than fixed, so the texts stay right if the generated
// grid changes size.
std::vector<Cut> cutsOf(const TestGrid& g) {
  // The node count of the first sub-grid, as text for the message about its grid values.
  const std::string n = std::to_string(g.subGrids[0].nodes.size());
  // 352 is where the first sub-grid's nodes begin, after the overview header and the first
  // sub-grid header.
  const size_t nodes = kHeader + kHeader;
  // The start of the second sub-grid's header, which is also the byte where the first sub-grid's
  // nodes end.
  const size_t second = subGridStart(g, 1);
  // The END record starts where the last sub-grid ends. It is 16 bytes long, so a whole file is
  // end + 16 bytes and the messages name end + 16 as the byte END reaches to.
  const size_t end = subGridStart(g, g.subGrids.size());
  const auto s = [](size_t v) { return std::to_string(v); };
  std::vector<Cut> cuts;
  // The first bytes of the count, in either byte order, are no text: the file is binary.
  for (size_t size : {9, 11})
    cuts.push_back(
        {"inside the first record's count", size,
         "The binary NTv2 file is cut short: it ends inside the overview header, in its record 1 (NUM_OREC); the "
         "overview header needs 176 bytes, the file has " + s(size) + " bytes.",
         "Die binäre NTv2-Datei ist abgeschnitten: sie endet im Dateikopf, in dessen Datensatz 1 (NUM_OREC); der "
         "Dateikopf braucht 176 Bytes, die Datei hat " + s(size) + " Bytes."});
  // Every length inside END's name and its value, from its first byte to its last but one.
  for (size_t into : {1, 2, 3, 7, 8, 15})
    cuts.push_back({"inside END", end + into,
                    "The binary NTv2 file is cut short: the record END after the last sub-grid reaches to byte " +
                        s(end + 16) + ", the file has " + s(end + into) + " bytes.",
                    "Die binäre NTv2-Datei ist abgeschnitten: der Datensatz END nach dem letzten Teilgitter reicht "
                    "bis Byte " + s(end + 16) + ", die Datei hat " + s(end + into) + " Bytes."});
  // The fixed sizes land in known records. 52 = 3·16 + 4 is four bytes into record 4 (bytes 48 to
  // 63). 100 falls in record 7 (bytes 96 to 111). 50 bytes into a sub-grid header is again record
  // 4. 1000 bytes of nodes hold 62 whole 16-byte values plus 8 bytes.
  std::vector<Cut> more = {
      {"inside the first record, after its count", 12,
       "The binary NTv2 file is cut short: it ends inside the overview header, in its record 1 (NUM_OREC); the "
       "overview header needs 176 bytes, the file has 12 bytes.",
       "Die binäre NTv2-Datei ist abgeschnitten: sie endet im Dateikopf, in dessen Datensatz 1 (NUM_OREC); der "
       "Dateikopf braucht 176 Bytes, die Datei hat 12 Bytes."},
      {"inside the name of the overview's fourth record", 3 * 16 + 4,
       "The binary NTv2 file is cut short: it ends inside the overview header, in its record 4 (GS_TYPE); the "
       "overview header needs 176 bytes, the file has 52 bytes.",
       "Die binäre NTv2-Datei ist abgeschnitten: sie endet im Dateikopf, in dessen Datensatz 4 (GS_TYPE); der "
       "Dateikopf braucht 176 Bytes, die Datei hat 52 Bytes."},
      {"inside the overview's seventh record", 100,
       "The binary NTv2 file is cut short: it ends inside the overview header, in its record 7 (SYSTEM_T); the "
       "overview header needs 176 bytes, the file has 100 bytes.",
       "Die binäre NTv2-Datei ist abgeschnitten: sie endet im Dateikopf, in dessen Datensatz 7 (SYSTEM_T); der "
       "Dateikopf braucht 176 Bytes, die Datei hat 100 Bytes."},
      {"right after the overview header", kHeader,
       "The binary NTv2 file is cut short: the header of sub-grid 1 reaches to byte 352, the file has 176 bytes; it "
       "breaks off at the header's record 1 (SUB_NAME).",
       "Die binäre NTv2-Datei ist abgeschnitten: der Kopf von Teilgitter 1 reicht bis Byte 352, die Datei hat 176 "
       "Bytes; sie bricht bei dessen Datensatz 1 (SUB_NAME) ab."},
      {"inside the second sub-grid's header", second + 50,
       "The binary NTv2 file is cut short: the header of sub-grid 2 reaches to byte " + s(second + kHeader) +
           ", the file has " + s(second + 50) + " bytes; it breaks off at the header's record 4 (UPDATED).",
       "Die binäre NTv2-Datei ist abgeschnitten: der Kopf von Teilgitter 2 reicht bis Byte " + s(second + kHeader) +
           ", die Datei hat " + s(second + 50) + " Bytes; sie bricht bei dessen Datensatz 4 (UPDATED) ab."},
      {"inside the first sub-grid's nodes", nodes + 1000,
       "The binary NTv2 file is cut short: the " + n + " grid values of sub-grid 1 (PARENT) reach to byte " +
           s(second) + ", the file has " + s(nodes + 1000) + " bytes and only 62 of those grid values whole.",
       "Die binäre NTv2-Datei ist abgeschnitten: die " + n + " Gitterwerte von Teilgitter 1 (PARENT) reichen bis "
           "Byte " + s(second) + ", die Datei hat " + s(nodes + 1000) + " Bytes und davon nur 62 Gitterwerte ganz."},
  };
  // The loop cases come first and the fixed ones follow; the order only decides the order of the
  // traces.
  cuts.insert(cuts.end(), more.begin(), more.end());
  return cuts;
}

// Every test in this fixture starts in English (language 2) with the library initialised.
// Afterwards it resets the transformation file and goes back to German (language 1).
class CutBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setdllinit());
    ASSERT_TRUE(setlanguage(2));
  }
  void TearDown() override {
    // Clears whatever transformation file the "transformation" call may have set, before the
    // language is reset.
    setntvbinaryfile(nullptr);
    setlanguage(1);
  }

  // Every function of the interface that reads the file, each with its own failure text; the
  // import names the target as such when the cut file is its target.
  void expectEveryReaderSays(const std::string& cut, const std::string& english, const std::string& german) {
    // A whole grid for the other side of the import, both as source and as target.
    const std::string good = dir.file("good.gsb");
    writeFile(good, toBinary(nestedGrid()));
    const std::string out = dir.file("out.gsx");
    // The output buffers are shared by all calls. records holds three records of six doubles each,
    // matching the 0 and 3 passed to getntvgridarray.
    char* text = nullptr;
    uint16_t count = 0, number = 0;
    double records[6 * 3], extent[4], lo = 0, hi = 0;
    // The ASCII readers are included on purpose: a file whose first record is binary must be
    // reported as a cut binary file even when ASCII is asked for.
    const std::pair<const char*, std::function<int32_t()>> calls[] = {
        {"binary header", [&] { return getntvheader(cut.c_str(), 0, &text); }},
        {"ASCII header", [&] { return getntvheader(cut.c_str(), 1, &text); }},
        {"binary sub-grid headers", [&] { return getntvgridheader(cut.c_str(), 0, 0, &text); }},
        {"ASCII sub-grid headers", [&] { return getntvgridheader(cut.c_str(), 1, 1, &text); }},
        {"ASCII count", [&] { return getntvgridcount(cut.c_str(), 1, &count); }},
        {"binary list", [&] { return getntvgridarray(cut.c_str(), 0, 0, records, extent, 0, 3, &count); }},
        {"shift range", [&] { return getntvminmaxshift(cut.c_str(), 0, 0, &lo, &hi); }},
        {"ASCII to binary", [&] { return convntvascii2bin(cut.c_str(), out.c_str()); }},
        {"binary to ASCII", [&] { return convntvbin2ascii(cut.c_str(), out.c_str()); }},
        {"area", [&] { return convntvbin2area(cut.c_str(), out.c_str(), 6, 14, 48, 54); }},
        {"export", [&] { return convntvbin2gridexport(cut.c_str(), out.c_str(), 1); }},
        {"import from it", [&] { return convntvbin2gridimport(cut.c_str(), good.c_str(), 1, &number, 1); }},
        {"transformation", [&] { return setntvbinaryfile(cut.c_str()); }},
    };
    // Each call runs once in English. The German text is then read from lastError after only
    // switching the language, so the stored error must be rendered in whichever language is
    // current.
    for (const auto& [what, call] : calls) {
      ASSERT_TRUE(setlanguage(2));
      EXPECT_FALSE(call()) << what;
      EXPECT_EQ(lastError(), english) << what;
      ASSERT_TRUE(setlanguage(1));
      EXPECT_EQ(lastError(), german) << what;
    }
    // The same cut file, now as the import target, must fail with the English text behind a
    // "Target file <path>: " prefix.
    ASSERT_TRUE(setlanguage(2));
    EXPECT_FALSE(convntvbin2gridimport(good.c_str(), cut.c_str(), 1, &number, 1));
    EXPECT_EQ(lastError(), "Target file " + cut + ": " + english);
    // None of the writing calls may leave the output file behind after a failure.
    EXPECT_FALSE(fs::exists(out));
  }

  TempDir dir;
};

// The generated grid is cut at every size from cutsOf in both byte orders. Each cut overwrites the
// same file before all readers are run on it.
TEST_F(CutBinary, EveryReaderNamesTheCutInBothByteOrdersAndLanguages) {
  const TestGrid grid = nestedGrid();
  for (bool big : {false, true}) {
    const std::string whole = toBinary(grid, big);
    for (const Cut& c : cutsOf(grid)) {
      SCOPED_TRACE(std::string(big ? "big-endian, " : "little-endian, ") + c.what);
      const std::string cut = dir.file("cut.gsb");
      // substr keeps exactly the first c.size bytes of the whole file.
      writeFile(cut, whole.substr(0, c.size));
      expectEveryReaderSays(cut, c.english, c.german);
    }
  }
}

TEST_F(CutBinary, TheFirstRecordDecidesTheFormAndMisnamedRecordsBeforeTheCutAreTheFault) {
  const std::string whole = toBinary(nestedGrid());
  const std::string cut = dir.file("cut.gsb");
  char* text = nullptr;
  struct Case {
    const char* what;
    std::string bytes;
    std::string binary;  // the failure read as binary
    std::string ascii;   // the failure read as ASCII
  };
  const std::string notNtv2 = "The file is not an NTv2 file: it does not begin with the record NUM_OREC.";
  const auto cutIn = [](size_t size) {
    return "The binary NTv2 file is cut short: it ends inside the overview header, in its record 1 (NUM_OREC); the "
           "overview header needs 176 bytes, the file has " +
           std::to_string(size) + " bytes.";
  };
  // The file is cut at 100 bytes, inside record 7, and the name of record 3 (bytes 32 to 39) is
  // replaced before the cut. The wrong name must be reported, not the cut.
  std::string misnamed = whole.substr(0, 100);
  misnamed.replace(2 * 16, 8, "NUM_FILS");
  // Only four bytes of record 4's name survive the 52-byte cut. They are replaced by GX_T, which
  // already differs from GS_TYPE, so the misnaming is reported rather than the cut.
  std::string cutName = whole.substr(0, 3 * 16 + 4);
  cutName.replace(3 * 16, 4, "GX_T");
  const Case cases[] = {
      // The bytes of the count that are there are no text: a cut binary file, whatever the form asked.
      {"ten bytes", whole.substr(0, 10), cutIn(10), cutIn(10)},
      {"a misnamed record before the cut", misnamed,
       "Record 3 of the overview header is named \"NUM_FILS\", expected is \"NUM_FILE\".",
       "Record 3 of the overview header is named \"NUM_FILS\", expected is \"NUM_FILE\"."},
      {"a cut inside a misnamed name", cutName,
       "Record 4 of the overview header is named \"GX_T\", expected is \"GS_TYPE\".",
       "Record 4 of the overview header is named \"GX_T\", expected is \"GS_TYPE\"."},
      // A whole binary file asked for as ASCII is no ASCII file; its own reader has no fault to name.
      {"a whole binary file", whole, "",
       "The file is not an ASCII NTv2 file: line 1 holds binary data (probably a binary NTv2 file)."},
  };
  for (const Case& c : cases) {
    writeFile(cut, c.bytes);
    // Reading the header as binary succeeds exactly when no binary failure is expected, which here
    // is only the whole file.
    EXPECT_EQ(getntvheader(cut.c_str(), 0, &text) != 0, c.binary.empty()) << c.what;
    if (!c.binary.empty()) {
      EXPECT_EQ(lastError(), c.binary) << c.what;
    }
    // Asked for as ASCII, all four byte strings fail, each with its own expected text.
    EXPECT_FALSE(getntvheader(cut.c_str(), 1, &text)) << c.what;
    EXPECT_EQ(lastError(), c.ascii) << c.what;
  }
}

TEST_F(CutBinary, ARealGridCutAfterFortyThousandBytes) {
  const std::string real = "/usr/share/proj/BETA2007.gsb";
  // The test is skipped rather than failed when the installed grid is absent.
  if (!fs::exists(real)) GTEST_SKIP() << real << " is not installed (Debian package proj-data)";
  const GdalInfo info = gdalInfo(real);
  // More than 2500 nodes (40000 / 16) are required, so that 40000 bytes always end inside the
  // nodes of the first sub-grid.
  ASSERT_GT(info.cols * info.rows, 40000 / 16) << "gdalinfo did not read " << real;
  const std::string cut = dir.file("BETA2007.gsb");
  writeFile(cut, readFile(real).substr(0, 40000));
  const std::string name = info.metadata.at("SUB_NAME");
  const size_t count = static_cast<size_t>(info.cols) * static_cast<size_t>(info.rows);
  // The first sub-grid's nodes end 352 bytes plus 16 per node into the file.
  const std::string end = std::to_string(2 * kHeader + count * 16);
  // (40000 − 352) / 16 = 39648 / 16 = 2478 whole grid values survive the cut.
  const std::string whole = std::to_string((40000 - 2 * kHeader) / 16);
  expectEveryReaderSays(cut,
                        "The binary NTv2 file is cut short: the " + std::to_string(count) + " grid values of sub-grid 1 (" +
                            name + ") reach to byte " + end + ", the file has 40000 bytes and only " + whole +
                            " of those grid values whole.",
                        "Die binäre NTv2-Datei ist abgeschnitten: die " + std::to_string(count) +
                            " Gitterwerte von Teilgitter 1 (" + name + ") reichen bis Byte " + end +
                            ", die Datei hat 40000 Bytes und davon nur " + whole + " Gitterwerte ganz.");
}

TEST_F(CutBinary, ARealGridCutThreeBytesIntoEnd) {
  const std::string real = "/usr/share/proj/ntf_r93.gsb";
  if (!fs::exists(real)) GTEST_SKIP() << real << " is not installed (Debian package proj-data)";
  const std::string bytes = readFile(real);
  // Checks that the last 16 bytes begin with the padded name END, so that dropping 13 bytes leaves
  // exactly 3 bytes of that record.
  ASSERT_EQ(bytes.substr(bytes.size() - 16, 8), "END     ");
  const std::string cut = dir.file("ntf_r93.gsb");
  writeFile(cut, bytes.substr(0, bytes.size() - 13));
  const std::string whole = std::to_string(bytes.size()), there = std::to_string(bytes.size() - 13);
  expectEveryReaderSays(cut,
                        "The binary NTv2 file is cut short: the record END after the last sub-grid reaches to byte " +
                            whole + ", the file has " + there + " bytes.",
                        "Die binäre NTv2-Datei ist abgeschnitten: der Datensatz END nach dem letzten Teilgitter "
                        "reicht bis Byte " + whole + ", die Datei hat " + there + " Bytes.");
}

TEST_F(CutBinary, AFileThatStopsRightAfterItsLastNodeIsWholeToEveryCall) {
  // Older files end without the END record, and GDAL and PROJ read them: every call takes such a
  // file as it takes the same file with END, and a file it writes has END.
  TestGrid extra;
  // A one-sub-grid grid named EXTRA, used as the other side of both imports.
  extra.subGrids.push_back(makeSubGrid("EXTRA", "NONE", 30, 31, 10, 11, 900, 900, smoothShift));
  const std::string out = dir.file("out.gsx"), target = dir.file("target.gsb");
  // What a call gives for a file: whether it succeeds, then its text, its values or what it wrote.
  const auto written = [&](int32_t ok, const std::string& file) {
    const std::string bytes = ok ? readFile(file) : lastError();
    fs::remove(file);
    return std::to_string(ok) + bytes;
  };
  // On failure, or when no text comes back, the error text stands in for the result.
  const auto text = [](int32_t ok, const char* t) { return std::to_string(ok) + (ok && t ? t : lastError()); };
  // Hexfloat prints each double exactly, so the two files must give bit-identical values, not just
  // close ones.
  const auto values = [](int32_t ok, std::initializer_list<double> v) {
    std::ostringstream text;
    text << ok << std::hexfloat;
    for (double x : v) text << ' ' << x;
    return text.str();
  };
  const std::pair<const char*, std::function<std::string(const std::string&)>> calls[] = {
      {"header",
       [&](const std::string& f) {
         char* t = nullptr;
         const int32_t ok = getntvheader(f.c_str(), 0, &t);
         // The size it names is the file's own, 16 bytes less without END.
         std::string header = text(ok, t);
         // The line is removed only if it is present, so a failed call's error text passes through
         // unchanged.
         const std::string size = "File size: " + std::to_string(fs::file_size(f)) + " bytes\r\n";
         if (const size_t at = header.find(size); at != std::string::npos) header.erase(at, size.size());
         return header;
       }},
      {"sub-grid headers",
       [&](const std::string& f) {
         char* t = nullptr;
         const int32_t ok = getntvgridheader(f.c_str(), 0, 0, &t);
         return text(ok, t);
       }},
      {"list",
       [&](const std::string& f) {
         double records[6 * 3] = {}, extent[4] = {};
         uint16_t count = 0;
         const int32_t ok = getntvgridarray(f.c_str(), 0, 0, records, extent, 0, 3, &count);
         // Samples a few values: the count, field 1 of record 0, field 2 of record 1, field 6 of
         // record 2, and the first and last extent values.
         return values(ok, {double(count), records[0], records[6 + 1], records[12 + 5], extent[0], extent[3]});
       }},
      {"shift range",
       [&](const std::string& f) {
         double lo = 0, hi = 0;
         const int32_t ok = getntvminmaxshift(f.c_str(), 0, 0, &lo, &hi);
         return values(ok, {lo, hi});
       }},
      {"binary to ASCII", [&](const std::string& f) { return written(convntvbin2ascii(f.c_str(), out.c_str()), out); }},
      {"area", [&](const std::string& f) { return written(convntvbin2area(f.c_str(), out.c_str(), 6, 14, 48, 54), out); }},
      {"export", [&](const std::string& f) { return written(convntvbin2gridexport(f.c_str(), out.c_str(), 2), out); }},
      {"import from it",
       [&](const std::string& f) {
         // The target is rebuilt for every call, because written removes it afterwards.
         writeFile(target, toBinary(extra));
         uint16_t number = 0;
         return written(convntvbin2gridimport(f.c_str(), target.c_str(), 3, &number, 1), target);
       }},
      {"import into it",
       [&](const std::string& f) {
         // The file under test is copied as the target. The bytes written by the import must then
         // match with and without END, so the written file gets END in both cases.
         writeFile(target, readFile(f));
         const std::string source = dir.file("extra.gsb");
         writeFile(source, toBinary(extra));
         uint16_t number = 0;
         return written(convntvbin2gridimport(source.c_str(), target.c_str(), 1, &number, 1), target);
       }},
      {"transformation",
       [&](const std::string& f) {
         double lon = 0, lat = 0;
         // The && means coordtrans4 only runs if the file was accepted as the transformation file.
         const int32_t ok = setntvbinaryfile(f.c_str()) && coordtrans4(9.05, 50.05, 6, 208, &lon, &lat, 6, 209, 0);
         return values(ok, {lon, lat});
       }},
  };
  for (bool big : {false, true}) {
    const std::string whole = toBinary(nestedGrid(), big);
    const std::string withEnd = dir.file("with.gsb"), withoutEnd = dir.file("without.gsb");
    writeFile(withEnd, whole);
    // The file without END is the whole file minus its last 16 bytes.
    writeFile(withoutEnd, whole.substr(0, whole.size() - 16));
    for (const auto& [what, call] : calls) {
      SCOPED_TRACE(std::string(big ? "big-endian, " : "little-endian, ") + what);
      // The file with END must succeed (a leading "1"). The first 300 characters are shown if it
      // doesn't. The file without END must then give the same string in full.
      const std::string expected = call(withEnd);
      EXPECT_EQ(expected.substr(0, 1), "1") << expected.substr(0, 300);
      EXPECT_EQ(call(withoutEnd), expected);
    }
  }
}

}  // namespace
