// The five writing windows through the real form: the binary -> ASCII -> binary round trip with
// gdalinfo as the independent reader, the extraction with its strict overlap test, sub-grid
// export and import, failing writers that leave targets alone, and the language switch that
// relabels without writing again.
#include <cmath>

#include "helpers/num2string.h"
#include "operations_fixture.h"
#include "support/command.h"
#include "support/ntv2_fixture.h"

namespace tsmtest {
namespace {

using DTA = DTACALCTOOLS_VO;

// The node records of every sub-grid of a binary file, as bytes.
std::vector<std::string> nodeBytes(const std::string& path) {
  // Reads the whole file once and slices each sub-grid's records from its dataOffset, at 16 bytes
  // per node. For example, 120 nodes give a 1920-byte string. Two files then compare equal record
  // for record even when their headers differ.
  const std::string bytes = fileBytes(path);
  std::vector<std::string> r;
  for (const auto& g : ntv2test::readBinaryFile(path).subGrids)
    r.push_back(bytes.substr(g.dataOffset, std::size_t(g.nodes.count()) * 16));
  return r;
}

// Fixture helpers that fill the form's file slots and bounds, and build expected protocol texts
// from the window texts.
class WritersTest : public OperationsTest {
 protected:
  // Forwards to choose, which fills the edit through the button and returns the path it set. The
  // callers assert that the result is not empty before running.
  std::string slot(PUSHBUTTON* DTA::*button, SINGLELINEEDIT* DTA::*edit, const std::string& path) {
    return choose(button, edit, path);
  }
  // A bound line by the rule: label ": " NORMNUM(value, NIL, TRUE) " " unit CR LF.
  static std::string boundBlock(double w, double e, double s, double n, const std::string& code = "eng") {
    std::string r;
    // Texts 9 to 12 label the values in the order west, east, south, north. Text 8 is the unit
    // appended to each value. The arguments therefore come in w, e, s, n order, unlike bounds.
    const std::pair<int, double> lines[] = {{9, w}, {10, e}, {11, s}, {12, n}};
    for (const auto& [t, v] : lines)
      r += windowText("DLGEXTRACT", t, code) + ": " + NORMNUM(v, NIL, true) + " " + windowText("DLGEXTRACT", 8, code) +
           CRLF;
    return r;
  }
  // Takes north before south, the order the form's edits are set in here. boundBlock takes south
  // first, so calls of the two differ in argument order.
  void bounds(const std::string& w, const std::string& e, const std::string& n, const std::string& s) {
    f.form->ODCSLEEXTRACTWEST->SETTEXTVALUE(w);
    f.form->ODCSLEEXTRACTEAST->SETTEXTVALUE(e);
    f.form->ODCSLEEXTRACTNORTH->SETTEXTVALUE(n);
    f.form->ODCSLEEXTRACTSOUTH->SETTEXTVALUE(s);
  }
  // A section header: the title text between dashes, then text 5 with the path, then a blank line.
  static std::string block(const std::string& cls, int title, const std::string& path) {
    return "--- " + windowText(cls, title) + " ---" + CRLF + windowText(cls, 5) + ": " + path + CRLF + CRLF;
  }
};

TEST_F(WritersTest, RoundTripBinaryAsciiBinaryKeepsEveryNodeBitForBit) {
  // gdalinfo is needed only as a second, independent reader. Without it the test is skipped, not
  // failed.
  if (!onPath("gdalinfo")) GTEST_SKIP() << "gdalinfo (Debian package gdal-bin), the independent reader, is not installed";
  const std::string src = slot(&DTA::OCCBUTBINARYOPEN, &DTA::ODCSLEBINARYBINDATEI, copy(sample("BETA2007.gsb"), "beta.gsb"));
  const std::string asc = slot(&DTA::OCCBUTBINARYCREATE, &DTA::ODCSLEBINARYASCDATEI, grids + "beta.gsa");
  ASSERT_FALSE(src.empty());
  ASSERT_FALSE(asc.empty());
  start(&DTA::OCCBUTBINARYSTART);
  auto* b = window<DLGBINARY>("BINARY");
  ASSERT_NE(b, nullptr);
  // Throughout this file, engineHeader's second argument is 0 for the binary files and 1 for the
  // ASCII file.
  EXPECT_EQ(b->OERGEBNIS()->TEXTVALUE(), windowText("DLGBINARY", 2) + CRLF + CRLF + windowText("DLGBINARY", 3) + CRLF +
                                             engineHeader(src, 0) + CRLF + windowText("DLGBINARY", 4) + CRLF +
                                             engineHeader(asc, 1));
  // The success text is text 5 with its first '#' replaced by the source path.
  EXPECT_EQ(GOMSG->GETERFOLG(), [&] {
    std::string t = windowText("DLGBINARY", 5);
    t.replace(t.find('#'), 1, src);
    return t;
  }());

  slot(&DTA::OCCBUTASCIIOPEN, &DTA::ODCSLEASCIIASCDATEI, asc);
  const std::string back = slot(&DTA::OCCBUTASCIICREATE, &DTA::ODCSLEASCIIBINDATEI, grids + "back.gsb");
  // The log is taken just before the second run. The check below can then require exactly one
  // appended protocol followed by a blank line.
  const std::string logBefore = f.protocol();
  start(&DTA::OCCBUTASCIISTART);
  auto* a = window<DLGASCII>("ASCII");
  ASSERT_NE(a, nullptr);
  const std::string proto = windowText("DLGASCII", 2) + CRLF + CRLF + windowText("DLGASCII", 3) + CRLF +
                            engineHeader(asc, 1) + CRLF + windowText("DLGASCII", 4) + CRLF + engineHeader(back, 0);
  EXPECT_EQ(a->OERGEBNIS()->TEXTVALUE(), proto);
  EXPECT_EQ(f.protocol(), logBefore + proto + CRLF + CRLF);
  // Equal node bytes mean the trip through ASCII lost no precision in any sub-grid. gdalinfo then
  // confirms size and origin on its own.
  EXPECT_EQ(nodeBytes(back), nodeBytes(src));
  const auto gOld = ntv2test::gdalInfo(src), gNew = ntv2test::gdalInfo(back);
  // A failed read would give zero columns in both results and let the equalities below pass
  // trivially, so this stops the test first.
  ASSERT_GT(gOld.cols, 0) << "gdalinfo did not read " << src;
  EXPECT_EQ(gNew.cols, gOld.cols);
  EXPECT_EQ(gNew.rows, gOld.rows);
  EXPECT_DOUBLE_EQ(gNew.originX, gOld.originX);
  EXPECT_DOUBLE_EQ(gNew.originY, gOld.originY);
  // After a successful run the window must be left unlocked for the next Start.
  expectUnlocked(a);
}

TEST_F(WritersTest, ExtractionListsRequestSourceAndNewExtentAndRefusesTouchingAndGapRectangles) {
  const std::string src = slot(&DTA::OCCBUTEXTRACTOPEN, &DTA::ODCSLEEXTRACTAKTDATEI, copy(sample("BETA2007.gsb"), "beta.gsb"));
  const std::string tgt = slot(&DTA::OCCBUTEXTRACTCREATE, &DTA::ODCSLEEXTRACTNEWDATEI, grids + "cut.gsb");
  // Requests west 7, east 9, north 51 and south 49 from the sample.
  bounds("7", "9", "51", "49");
  start(&DTA::OCCBUTEXTRACTSTART);
  auto* w = window<DLGEXTRACT>("EXTRACT");
  ASSERT_NE(w, nullptr);
  // The target must exist before gdalinfo reads it; otherwise every extent below would be
  // meaningless.
  ASSERT_TRUE(std::filesystem::exists(tgt)) << GOMSG->GETFEHLER();
  // the extents as gdalinfo reads them: node borders are half a cell inside the pixel corners
  const auto gs = ntv2test::gdalInfo(src), gt = ntv2test::gdalInfo(tgt);
  const std::string c = "DLGEXTRACT";
  // The protocol holds three bound blocks: the request (south 49 before north 51, by boundBlock's
  // order), the source's extent, and the new file's extent. Both extents are taken from gdalinfo.
  const std::string proto = windowText(c, 2) + CRLF + CRLF + windowText(c, 13) + CRLF + boundBlock(7, 9, 49, 51) + CRLF +
                            windowText(c, 3) + CRLF + engineHeader(src, 0) + CRLF + windowText(c, 14) + CRLF +
                            boundBlock(gs.west(), gs.east(), gs.south(), gs.north()) + CRLF + windowText(c, 4) + CRLF +
                            engineHeader(tgt, 0) + CRLF + windowText(c, 15) + CRLF +
                            boundBlock(gt.west(), gt.east(), gt.south(), gt.north());
  EXPECT_EQ(w->OERGEBNIS()->TEXTVALUE(), proto);
  // The 1e-9 slack absorbs rounding in the printed extents, while the cut must still lie inside
  // the requested rectangle.
  EXPECT_GE(gt.west(), 7 - 1e-9);
  EXPECT_LE(gt.east(), 9 + 1e-9);
  EXPECT_GE(gt.south(), 49 - 1e-9);
  EXPECT_LE(gt.north(), 51 + 1e-9);
  EXPECT_TRUE(successShown());

  // touching only, and a rectangle in the gap between disjoint sub-grids: text 16 or the
  // engine's refusal naming the source; no file
  ntv2test::writeFile(grids + "nested.gsb", ntv2test::toBinary(ntv2test::nestedGrid()));
  const struct {
    const char* source;
    const char *w, *e, *n, *s;
    bool text16;
  } refused[] = {{"beta.gsb", "4", "5.5", "50", "48", true}, {"nested.gsb", "16", "19", "49", "48", false}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.source);
    // Both cases write to the same none.gsb, so its absence afterwards shows that neither run
    // created a file.
    const std::string source = slot(&DTA::OCCBUTEXTRACTOPEN, &DTA::ODCSLEEXTRACTAKTDATEI, grids + r.source);
    const std::string target = slot(&DTA::OCCBUTEXTRACTCREATE, &DTA::ODCSLEEXTRACTNEWDATEI, grids + "none.gsb");
    bounds(r.w, r.e, r.n, r.s);
    // Taken per case, so any appended protocol from a refused run would show.
    const std::string logBefore = f.protocol();
    start(&DTA::OCCBUTEXTRACTSTART);
    EXPECT_TRUE(errorShown());
    if (r.text16) EXPECT_EQ(GOMSG->GETFEHLER(), windowText(c, 16));
    else EXPECT_EQ(GOMSG->GETFEHLER().rfind(source + ":" + CRLF, 0), 0u) << GOMSG->GETFEHLER();
    EXPECT_FALSE(std::filesystem::exists(target));
    // The earlier successful extraction filled this window, so a refusal must also clear its
    // result text.
    EXPECT_EQ(w->OERGEBNIS()->TEXTVALUE(), "");
    EXPECT_EQ(f.protocol(), logBefore);
    expectUnlocked(w);
  }
}

TEST_F(WritersTest, ExportOfOneSubGridAndItsImportIntoACopyOfTheSample) {
  // three sub-grids, the second the island away from the sample's area
  ntv2test::TestGrid three = ntv2test::nestedGrid();
  // Grid numbers count from 1. After the swap, index 1 is the sub-grid that export number 2 writes
  // and that is compared below.
  std::swap(three.subGrids[1], three.subGrids[2]);
  ntv2test::writeFile(grids + "nested.gsb", ntv2test::toBinary(three));
  const std::string src = slot(&DTA::OCCBUTEXPORTOPENQUELL, &DTA::ODCSLEEXPORTQUELLDATEI, grids + "nested.gsb");
  const std::string tgt = slot(&DTA::OCCBUTEXPORTCREATEZIEL, &DTA::ODCSLEEXPORTZIELDATEI, grids + "island.gsb");
  f.form->ODCSLEEXPORTGITTER->SETTEXTVALUE("2");
  start(&DTA::OCCBUTEXPORTSTART);
  auto* e = window<DLGEXPORT>("EXPORT");
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(std::filesystem::exists(tgt)) << GOMSG->GETFEHLER();
  const std::string c = "DLGEXPORT";
  EXPECT_EQ(e->OERGEBNIS()->TEXTVALUE(),
            windowText(c, 3) + CRLF + CRLF + block(c, 4, src) + engineHeader(src, 0) + CRLF + windowText(c, 6) + CRLF +
                engineGridHeader(src, 0, 2) + CRLF + block(c, 7, tgt) + engineHeader(tgt, 0) + CRLF + windowText(c, 8) +
                CRLF + engineGridHeader(tgt, 0, 0));
  const auto structure = ntv2test::readBinaryFile(tgt);
  ASSERT_EQ(structure.subGrids.size(), 1u);
  const auto child = three.subGrids[1];
  // The corner values show that the exported sub-grid is the island, not one of its neighbours.
  EXPECT_DOUBLE_EQ(structure.subGrids[0].header.sLat, child.sLat);
  EXPECT_DOUBLE_EQ(structure.subGrids[0].header.wLong, child.wLong);
  std::string success = windowText(c, 9);
  success.replace(success.find('#'), 1, src);
  // The second '#' is searched only past the inserted source path, so a '#' inside that path
  // cannot be mistaken for it.
  success.replace(success.find('#', success.find(src) + src.size()), 1, tgt);
  EXPECT_EQ(GOMSG->GETERFOLG(), success);

  // the exported sub-grid into a copy of the sample: number 2, only it in the closing block
  const std::string isrc = slot(&DTA::OCCBUTIMPORTOPENQUELL, &DTA::ODCSLEIMPORTQUELLDATEI, tgt);
  const std::string itgt = slot(&DTA::OCCBUTIMPORTOPENZIEL, &DTA::ODCSLEIMPORTZIELDATEI, copy(sample("BETA2007.gsb"), "beta.gsb"));
  // Grid 1 is the only sub-grid of the exported file.
  f.form->ODCSLEIMPORTGITTER->SETTEXTVALUE("1");
  start(&DTA::OCCBUTIMPORTSTART);
  auto* i = window<DLGIMPORT>("IMPORT");
  ASSERT_NE(i, nullptr);
  const std::string proto = i->OERGEBNIS()->TEXTVALUE();
  ASSERT_FALSE(proto.empty()) << GOMSG->GETFEHLER();
  // the island lies clear of the sample's grid: it stands at the top level, and the last line says so
  const std::string closing = engineGridHeader(itgt, 0, 2) + CRLF + windowText("DLGIMPORT", 12);
  ASSERT_GE(proto.size(), closing.size());
  EXPECT_EQ(proto.substr(proto.size() - closing.size()), closing);
  // No header for grid 1 may appear, so the closing block lists only the inserted grid.
  EXPECT_EQ(proto.find(engineGridHeader(itgt, 0, 1)), std::string::npos) << proto;
  // After the import, gdalinfo must see two sub-grids in the target.
  EXPECT_EQ(ntv2test::gdalInfo(itgt).subDatasets, 2);

  // grid 9 of a one-sub-grid file, and a confirmed repeat the engine refuses: the error names
  // the source, the target stays byte-identical
  const std::string before = fileBytes(itgt);
  f.form->ODCSLEIMPORTGITTER->SETTEXTVALUE("9");
  start(&DTA::OCCBUTIMPORTSTART);
  EXPECT_EQ(GOMSG->GETFEHLER().rfind(isrc + ":" + CRLF, 0), 0u) << GOMSG->GETFEHLER();
  EXPECT_EQ(fileBytes(itgt), before);
  f.form->ODCSLEIMPORTGITTER->SETTEXTVALUE("1");
  // The repeat of grid 1 runs twice; the second time the question is answered yes. Exactly one
  // question must be counted, and the engine still refuses.
  start(&DTA::OCCBUTIMPORTSTART);
  start(&DTA::OCCBUTIMPORTSTART, {BOXREPLYYES});
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(GOMSG->GETFEHLER().rfind(isrc + ":" + CRLF, 0), 0u) << GOMSG->GETFEHLER();
  EXPECT_EQ(fileBytes(itgt), before);
  EXPECT_EQ(i->OERGEBNIS()->TEXTVALUE(), "");
  expectUnlocked(i);
}

TEST_F(WritersTest, AnExportedChildImportedBackGoesUnderItsParentAndTheProtocolSaysSoInGerman) {
  ntv2test::writeFile(grids + "nested.gsb", ntv2test::toBinary(ntv2test::nestedGrid()));
  ntv2test::TestGrid without = ntv2test::nestedGrid();
  // Removing index 1, the sub-grid exported below as grid 2, leaves a target that lacks exactly
  // that sub-grid.
  without.subGrids.erase(without.subGrids.begin() + 1);
  ntv2test::writeFile(grids + "without.gsb", ntv2test::toBinary(without));
  const std::string src = slot(&DTA::OCCBUTEXPORTOPENQUELL, &DTA::ODCSLEEXPORTQUELLDATEI, grids + "nested.gsb");
  const std::string child = slot(&DTA::OCCBUTEXPORTCREATEZIEL, &DTA::ODCSLEEXPORTZIELDATEI, grids + "child.gsb");
  f.form->ODCSLEEXPORTGITTER->SETTEXTVALUE("2");
  start(&DTA::OCCBUTEXPORTSTART);
  ASSERT_TRUE(std::filesystem::exists(child)) << GOMSG->GETFEHLER();

  // The language changes after the export and before the import, so only the import's protocol is
  // expected in German. It is reset at the end.
  GCSPRACHE = "ger";
  SEND(f.form.get(), "SPRACHE");
  const std::string isrc = slot(&DTA::OCCBUTIMPORTOPENQUELL, &DTA::ODCSLEIMPORTQUELLDATEI, child);
  const std::string itgt = slot(&DTA::OCCBUTIMPORTOPENZIEL, &DTA::ODCSLEIMPORTZIELDATEI, grids + "without.gsb");
  const std::string childBytes = fileBytes(child);
  f.form->ODCSLEIMPORTGITTER->SETTEXTVALUE("1");
  start(&DTA::OCCBUTIMPORTSTART);
  auto* i = window<DLGIMPORT>("IMPORT");
  ASSERT_NE(i, nullptr);
  const std::string c = "DLGIMPORT";
  std::string placed = windowText(c, 11, "ger");
  // Text 11 names the parent the child was placed under; here that is the sub-grid named PARENT.
  placed.replace(placed.find('#'), 1, "PARENT");
  EXPECT_EQ(i->OERGEBNIS()->TEXTVALUE(),
            windowText(c, 3, "ger") + CRLF + CRLF + "--- " + windowText(c, 4, "ger") + " ---" + CRLF +
                windowText(c, 5, "ger") + ": " + isrc + CRLF + CRLF + engineHeader(isrc, 0) + CRLF +
                windowText(c, 6, "ger") + CRLF + engineGridHeader(isrc, 0, 1) + CRLF + "--- " +
                windowText(c, 7, "ger") + " ---" + CRLF + windowText(c, 5, "ger") + ": " + itgt + CRLF + CRLF +
                engineHeader(itgt, 0) + CRLF + windowText(c, 8, "ger") + CRLF + engineGridHeader(itgt, 0, 3) + CRLF +
                placed);
  EXPECT_TRUE(successShown());
  // The import only reads its source, so the child file keeps its bytes.
  EXPECT_EQ(fileBytes(child), childBytes);
  // gdalinfo finds the child under the parent it had in the original file
  EXPECT_EQ(ntv2test::gdalInfo("NTv2:2:" + itgt).metadata["PARENT"], "PARENT");
  EXPECT_EQ(ntv2test::gdalInfo("NTv2:1:" + src).metadata["PARENT"], "PARENT");
  expectUnlocked(i);
  GCSPRACHE = "eng";
  SEND(f.form.get(), "SPRACHE");
}

TEST_F(WritersTest, AFailingWriterLeavesTheTargetAndTheLogAloneAndUnlocks) {
  const std::string src = slot(&DTA::OCCBUTBINARYOPEN, &DTA::ODCSLEBINARYBINDATEI, copy(sample("BETA2007.gsb"), "beta.gsb"));
  // the target's folder is a regular file
  ntv2test::writeFile(grids + "folder", "not a folder");
  // Set directly rather than through choose, to a path below a regular file that no writer can
  // create.
  f.form->ODCSLEBINARYASCDATEI->SETTEXTVALUE(grids + "folder/out.gsa");
  const std::string logBefore = f.protocol();
  start(&DTA::OCCBUTBINARYSTART);
  auto* b = window<DLGBINARY>("BINARY");
  ASSERT_NE(b, nullptr);
  char* t = nullptr;
  convntvbin2ascii(src.c_str(), (grids + "folder/out.gsa").c_str());
  (void)t;
  // The error is the source path, a colon and CRLF, then the engine's own message.
  EXPECT_EQ(GOMSG->GETFEHLER(), src + ":" + CRLF + engineError());
  EXPECT_EQ(b->OERGEBNIS()->TEXTVALUE(), "");
  EXPECT_EQ(f.protocol(), logBefore);
  expectUnlocked(b);
  // Only the copied sample and the blocking file remain, so the failed writer left no partial
  // output behind.
  EXPECT_EQ(ntv2test::folderEntries(grids), (std::vector<std::string>{"beta.gsb", "folder"}));
}

TEST_F(WritersTest, ALanguageSwitchRelabelsTheWritersAndReRunsOnlyTheAnalysis) {
  const std::string src = slot(&DTA::OCCBUTBINARYOPEN, &DTA::ODCSLEBINARYBINDATEI, copy(sample("BETA2007.gsb"), "beta.gsb"));
  const std::string asc = slot(&DTA::OCCBUTBINARYCREATE, &DTA::ODCSLEBINARYASCDATEI, grids + "beta.gsa");
  start(&DTA::OCCBUTBINARYSTART);
  slot(&DTA::OCCBUTANALYSEOPEN, &DTA::ODCSLEANALYSEDATEI, src);
  start(&DTA::OCCBUTANALYSESTART);
  auto* b = window<DLGBINARY>("BINARY");
  auto* a = window<DLGANALYSE>("ANALYSE");
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, nullptr);
  const std::string binProto = b->OERGEBNIS()->TEXTVALUE();
  // Time and bytes of the ASCII file are kept to prove that the switch does not write it again.
  const auto written = std::filesystem::last_write_time(asc);
  const std::string target = fileBytes(asc);
  const std::string logBefore = f.protocol();

  // the switch as the main window makes it: the form first, then every registered window
  GCSPRACHE = "ger";
  SEND(f.form.get(), "SPRACHE");
  WINWALK([](GUIWINDOW& w) { SEND(&w, "SPRACHE"); });
  user::PumpEvents();

  EXPECT_EQ(b->CAPTION(), windowText("DLGBINARY", 1, "ger"));
  // The close button gets the German caption from the relabeling alone, without a new run.
  EXPECT_EQ(b->BEENDENKNOPF()->CAPTION(), "Fenster schließen");
  EXPECT_EQ(b->OERGEBNIS()->TEXTVALUE(), binProto);
  EXPECT_EQ(fileBytes(asc), target);
  EXPECT_EQ(std::filesystem::last_write_time(asc), written);
  const std::string c = "DLGANALYSE";
  // The analysis runs again in German; its protocol replaces the window text and is appended once
  // to the log.
  const std::string german = windowText(c, 2, "ger") + CRLF + CRLF + windowText(c, 3, "ger") + CRLF + CRLF +
                             windowText(c, 5, "ger") + ": " + src + CRLF + CRLF + engineHeader(src, 0) + CRLF +
                             windowText(c, 6, "ger") + CRLF + engineGridHeader(src, 0, 0);
  EXPECT_EQ(a->OERGEBNIS()->TEXTVALUE(), german);
  EXPECT_EQ(f.protocol(), logBefore + german + CRLF + CRLF);
  // the writer's run record stays: the same Start still asks
  start(&DTA::OCCBUTBINARYSTART);
  // Exactly one question is counted for the repeated Start after the relabeling.
  EXPECT_EQ(questions.size(), 1u);
  // Restores English for the tests that follow.
  GCSPRACHE = "eng";
  SEND(f.form.get(), "SPRACHE");
}

}  // namespace
}  // namespace tsmtest
