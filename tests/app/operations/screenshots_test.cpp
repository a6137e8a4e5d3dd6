// Pictures of the windows a person looks at: the main window with the form and an analysis of
// BETA2007.gsb, and an extraction window after its run, in English and German.
#include "operations_fixture.h"

namespace tsmtest {
namespace {

using DTA = DTACALCTOOLS_VO;

class ScreenshotTest : public OperationsTest {};

TEST_F(ScreenshotTest, AnalysisAndExtractionInBothLanguages) {
  // Shows the main window and pumps events once, so the shell is on screen before the loop
  // relabels it and takes its picture.
  f.window.shell->SHOW();
  user::PumpEvents();
  for (const char* code : {"eng", "ger"}) {
    SCOPED_TRACE(code);
    // GCSPRACHE is global. The shell, the form and every window that WINWALK visits are told about
    // the change before the next windows open. Each walked window gets BUTBEENDEN, so no window
    // from the previous language is left over.
    GCSPRACHE = code;
    f.window.shell->SPRACHE();
    SEND(f.form.get(), "SPRACHE");
    WINWALK([](GUIWINDOW& w) { SEND(&w, "BUTBEENDEN"); });
    user::PumpEvents();
    const std::string src = choose(&DTA::OCCBUTANALYSEOPEN, &DTA::ODCSLEANALYSEDATEI, copy(sample("BETA2007.gsb"), "beta.gsb"));
    start(&DTA::OCCBUTANALYSESTART);
    auto* a = window<DLGANALYSE>("ANALYSE");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->CAPTION(), windowText("DLGANALYSE", 1, code));
    // Lets events run before the capture, so the pictures show painted windows and not their first
    // blank frames.
    user::RunEventsFor(200);
    const std::string out = std::string(TSM_TEST_OUTPUT_DIR) + "/operations_";
    EXPECT_TRUE(user::SaveWindowScreenshot(f.window.shell->HANDLE(), (out + "main_" + code + ".png").c_str()));
    EXPECT_TRUE(user::SaveWindowScreenshot(a->HANDLE(), (out + "analysis_" + code + ".png").c_str()));

    // The extraction reads the same copy the analysis chose. It writes one target per language,
    // named cut_eng.gsb or cut_ger.gsb, cut to west 7, east 9, north 51 and south 49.
    choose(&DTA::OCCBUTEXTRACTOPEN, &DTA::ODCSLEEXTRACTAKTDATEI, src);
    choose(&DTA::OCCBUTEXTRACTCREATE, &DTA::ODCSLEEXTRACTNEWDATEI, grids + "cut_" + code + ".gsb");
    f.form->ODCSLEEXTRACTWEST->SETTEXTVALUE("7");
    f.form->ODCSLEEXTRACTEAST->SETTEXTVALUE("9");
    f.form->ODCSLEEXTRACTNORTH->SETTEXTVALUE("51");
    f.form->ODCSLEEXTRACTSOUTH->SETTEXTVALUE("49");
    start(&DTA::OCCBUTEXTRACTSTART);
    auto* e = window<DLGEXTRACT>("EXTRACT");
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->OERGEBNIS()->TEXTVALUE().empty()) << GOMSG->GETFEHLER();
    user::RunEventsFor(200);
    EXPECT_TRUE(user::SaveWindowScreenshot(e->HANDLE(), (out + "extraction_" + code + ".png").c_str()));
  }
  // Puts the global language back to English, because later tests in the same process read
  // GCSPRACHE.
  GCSPRACHE = "eng";
  SEND(f.form.get(), "SPRACHE");
}

}  // namespace
}  // namespace tsmtest
