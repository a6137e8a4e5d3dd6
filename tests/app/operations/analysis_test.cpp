// The analysis window through the real main window and form: the protocol of binary and ASCII
// files composed from the language file and the engine's own texts, protocol.log, the success
// and failure ends, the repeat question and the language switch.
#include "operations_fixture.h"

namespace tsmtest {
namespace {

class AnalysisTest : public OperationsTest {
 protected:
  DLGANALYSE* analyse(std::vector<int> answers = {}) {
    start(&DTACALCTOOLS_VO::OCCBUTANALYSESTART, std::move(answers));
    return window<DLGANALYSE>("ANALYSE");
  }
  // The protocol of a successful analysis, composed by the rule from the texts of the language
  // and the engine's header texts.
  static std::string expected(const std::string& path, int form, const std::string& code = "eng") {
    const std::string c = "DLGANALYSE";
    return windowText(c, 2, code) + CRLF + CRLF + windowText(c, form == 0 ? 3 : 4, code) + CRLF + CRLF +
           windowText(c, 5, code) + ": " + path + CRLF + CRLF + engineHeader(path, form) + CRLF +
           windowText(c, 6, code) + CRLF + engineGridHeader(path, form, 0);
  }
  static std::string everyHash(std::string text, const std::string& value) {
    std::string r;
    for (char ch : text) r += ch == '#' ? value : std::string(1, ch);
    return r;
  }
};

TEST_F(AnalysisTest, BinaryAndAsciiSamplesGiveTheirProtocolLogItAndReportSuccess) {
  const struct {
    const char* file;
    int form;
  } rows[] = {{"BETA2007.gsb", 0}, {"BETA2007.gsa", 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    const std::string path = choose(&DTACALCTOOLS_VO::OCCBUTANALYSEOPEN, &DTACALCTOOLS_VO::ODCSLEANALYSEDATEI,
                                    copy(sample(row.file), row.file));
    ASSERT_FALSE(path.empty());
    const std::string logBefore = f.protocol();
    DLGANALYSE* w = analyse();
    ASSERT_NE(w, nullptr);
    const std::string proto = expected(path, row.form);
    EXPECT_EQ(w->OERGEBNIS()->TEXTVALUE(), proto);
    EXPECT_EQ(f.protocol(), logBefore + proto + CRLF + CRLF);
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(successShown());
    EXPECT_EQ(GOMSG->GETERFOLG(), everyHash(windowText("DLGANALYSE", 7), path));
    EXPECT_EQ(w->CAPTION(), windowText("DLGANALYSE", 1));
    expectUnlocked(w);
  }
}

TEST_F(AnalysisTest, AFileNeitherFormReadsGivesOneErrorWithTheAsciiTextAndNoProtocol) {
  std::ofstream(grids + "notes.gsb") << "These are no grid shifts.\n";
  // a slot the chooser refuses is filled as the form holds it
  f.form->ODCSLEANALYSEDATEI->SETTEXTVALUE(grids + "notes.gsb");
  const std::string logBefore = f.protocol();
  DLGANALYSE* w = analyse();
  ASSERT_NE(w, nullptr);
  char* t = nullptr;
  getntvheader((grids + "notes.gsb").c_str(), 1, &t);
  EXPECT_TRUE(errorShown());
  EXPECT_EQ(GOMSG->GETFEHLER(), grids + "notes.gsb:" + CRLF + engineError());
  EXPECT_EQ(w->OERGEBNIS()->TEXTVALUE(), "");
  EXPECT_EQ(f.protocol(), logBefore);
  EXPECT_FALSE(successShown());
  expectUnlocked(w);
}

TEST_F(AnalysisTest, ACutBinaryFileIsReportedAsACutBinaryFileInBothLanguages) {
  const std::string cut = grids + "cut.gsb";
  std::ofstream(cut, std::ios::binary) << fileBytes(sample("BETA2007.gsb")).substr(0, 40000);
  f.form->ODCSLEANALYSEDATEI->SETTEXTVALUE(cut);
  for (const char* code : {"eng", "ger"}) {
    SCOPED_TRACE(code);
    GCSPRACHE = code;
    SEND(f.form.get(), "SPRACHE");
    DLGANALYSE* w = analyse({BOXREPLYYES});
    ASSERT_NE(w, nullptr);
    // the text of the file read as binary, which names the cut, not the text of the ASCII attempt
    char* t = nullptr;
    EXPECT_EQ(getntvheader(cut.c_str(), 0, &t), 0);
    const std::string binary = engineError();
    EXPECT_NE(binary.find("40000"), std::string::npos) << binary;
    EXPECT_TRUE(errorShown());
    EXPECT_EQ(GOMSG->GETFEHLER(), cut + ":" + CRLF + binary);
    EXPECT_EQ(w->OERGEBNIS()->TEXTVALUE(), "");
    expectUnlocked(w);
  }
  GCSPRACHE = "eng";
  SEND(f.form.get(), "SPRACHE");
}

TEST_F(AnalysisTest, RepeatAsksOwnedByTheWindowWhileBusyNoKeepsYesRepeats) {
  const std::string path = choose(&DTACALCTOOLS_VO::OCCBUTANALYSEOPEN, &DTACALCTOOLS_VO::ODCSLEANALYSEDATEI,
                                  copy(sample("BETA2007.gsb"), "beta#1.gsb"));
  DLGANALYSE* w = analyse();
  ASSERT_NE(w, nullptr);
  const std::string proto = w->OERGEBNIS()->TEXTVALUE();
  const std::string log1 = f.protocol();
  // a "#" in the path stays intact in the success text
  EXPECT_EQ(GOMSG->GETERFOLG(), everyHash(windowText("DLGANALYSE", 7), path));

  analyse({BOXREPLYNO});
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].TEXT(), windowText("DLGANALYSE", 9));
  EXPECT_EQ(questions[0].CAPTION(), "Tesselmar");
  EXPECT_EQ(questions[0].TYPE(), 36u);
  EXPECT_TRUE(busyInQuestion);
  EXPECT_EQ(w->OERGEBNIS()->TEXTVALUE(), proto);
  EXPECT_EQ(f.protocol(), log1);
  expectUnlocked(w);

  analyse({BOXREPLYYES});
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(f.protocol(), log1 + proto + CRLF + CRLF);

  // the same file under another spelling asks nothing
  std::string upper = path;
  upper.replace(upper.rfind("beta"), 4, "BETA");
  std::filesystem::copy_file(path, upper);
  f.form->ODCSLEANALYSEDATEI->SETTEXTVALUE(upper);
  analyse();
  EXPECT_TRUE(questions.empty());

  // a reopened window never asks first
  w->BUTBEENDEN();
  user::PumpEvents();
  EXPECT_EQ(window<DLGANALYSE>("ANALYSE"), nullptr);
  f.form->ODCSLEANALYSEDATEI->SETTEXTVALUE(path);
  analyse();
  EXPECT_TRUE(questions.empty());
}

}  // namespace
}  // namespace tsmtest
