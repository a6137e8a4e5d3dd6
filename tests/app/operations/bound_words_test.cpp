// The four bound edits of the area extraction show their caption words while their value is 0, and
// the words are the only labels these edits have. An operation or a map drawing locks the form,
// disabling the Start button that holds the keyboard focus among all its controls: the focus goes
// nowhere then, so no bound edit gains and loses it on the way and none has its word rewritten as
// 0.0. The words stay through every run and through a run again after a language switch.
#include <algorithm>

#include "app/shell/dlg_sprache.h"
#include "operations_fixture.h"

namespace tsmtest {
namespace {

std::string boundCaption(const std::string& code, const std::string& control) {
  return languageText(langFile(code), "DTACALCTOOLS_CONTROL", control + "_C");
}

class BoundWordsTest : public OperationsTest {
 protected:
  std::vector<std::string> words() const {
    std::vector<std::string> w;
    for (SINGLELINEEDIT* e : {f.form->ODCSLEEXTRACTWEST, f.form->ODCSLEEXTRACTEAST, f.form->ODCSLEEXTRACTNORTH,
                              f.form->ODCSLEEXTRACTSOUTH})
      w.push_back(e->TEXTVALUE());
    return w;
  }
  static std::vector<std::string> captions(const std::string& code) {
    std::vector<std::string> w;
    for (const char* c : {"SLEEXTRACTWEST", "SLEEXTRACTEAST", "SLEEXTRACTNORTH", "SLEEXTRACTSOUTH"})
      w.push_back(boundCaption(code, c));
    return w;
  }
  static void closeWindow(const char* key) {
    GUIWINDOW* w = nullptr;
    if (WINGET(key, w)) dynamic_cast<WINDOW*>(w)->ENDWINDOW();
    user::PumpEvents();
  }
};

TEST_F(BoundWordsTest, TheBoundEditsKeepTheirWordsThroughAnalysesAndMapDrawings) {
  struct Run {
    const char* what;
    PUSHBUTTON* DTACALCTOOLS_VO::*chooser;
    SINGLELINEEDIT* DTACALCTOOLS_VO::*slot;
    PUSHBUTTON* DTACALCTOOLS_VO::*startButton;
    const char* key;  // the window the run opens
  };
  const Run runs[] = {
      {"an analysis", &DTACALCTOOLS_VO::OCCBUTANALYSEOPEN, &DTACALCTOOLS_VO::ODCSLEANALYSEDATEI,
       &DTACALCTOOLS_VO::OCCBUTANALYSESTART, "ANALYSE"},
      {"a sub-grid map", &DTACALCTOOLS_VO::OCCBUTGITTEROPEN, &DTACALCTOOLS_VO::ODCSLEGITTERDATEI,
       &DTACALCTOOLS_VO::OCCBUTGITTERSTART, "GITTER"},
  };
  const std::string grid = copy(sample("BETA2007.gsb"), "BETA2007.gsb");
  const user::HWND main = f.window.shell->HANDLE();
  const std::vector<user::HWND> bound = {f.form->ODCSLEEXTRACTWEST->HANDLE(), f.form->ODCSLEEXTRACTEAST->HANDLE(),
                                         f.form->ODCSLEEXTRACTNORTH->HANDLE(), f.form->ODCSLEEXTRACTSOUTH->HANDLE()};
  auto boundHasTheFocus = [&] { return std::find(bound.begin(), bound.end(), user::GetFocus()) != bound.end(); };
  for (const std::string code : {"eng", "ger"}) {
    SCOPED_TRACE(code);
    const std::vector<std::string> expected = captions(code);
    for (const std::string& w : expected) ASSERT_FALSE(w.empty()) << "the language file names every bound edit";
    if (code != GCSPRACHE) {
      // the user picks the language in the Language dialog, a modal dialog over the main window
      SETBOXOBSERVER([](const TEXTBOX&) { return BOXREPLYYES; });  // a code page question
      WHENSHOWN<DLGSPRACHE> user([&](DLGSPRACHE& dlg) {
        for (std::size_t n = 0; n < GASPRACHEN.size(); ++n)
          if (GASPRACHEN[n].cCode == code) dlg.LISTE()->SETCURRENTITEMNO(int(n + 1));
        user::UserKeyDown(nullptr, user::VK_RETURN);
        user::UserKeyUp(nullptr, user::VK_RETURN);
      });
      f.window.shell->PROSPRACHE();
      SETBOXOBSERVER({});
      ASSERT_TRUE(user.ran());
      ASSERT_EQ(GCSPRACHE, code);
      user::PumpEvents();
    }
    ASSERT_EQ(words(), expected) << "the form writes the words in as it applies the language";
    for (const Run& r : runs) {
      SCOPED_TRACE(r.what);
      ASSERT_FALSE(choose(r.chooser, r.slot, grid).empty());
      ASSERT_EQ(words(), expected);
      start(r.startButton);
      ASSERT_NE(window<WINDOW>(r.key), nullptr);
      EXPECT_FALSE(errorShown()) << GOMSG->GETFEHLER();
      EXPECT_TRUE(f.form->OCCBUTANALYSESTART->ISENABLED()) << "the run has ended and lifted the lock";
      EXPECT_EQ(words(), expected);
      // back in the main window, the keyboard goes to the control that had it, no bound edit; a
      // click on a path edit then takes it from there
      user::UserActivateWindow(main);
      user::PumpEvents();
      EXPECT_FALSE(boundHasTheFocus());
      user::UserClick((f.form.get()->*r.slot)->HANDLE(), 5, 5);
      user::PumpEvents();
      EXPECT_EQ(words(), expected);
      closeWindow(r.key);
      EXPECT_EQ(words(), expected);
      ASSERT_FALSE(HasFailure());
    }
  }
  GCSPRACHE = "eng";
  f.window.shell->SPRACHE();
  f.form->SPRACHE();
}

}  // namespace
}  // namespace tsmtest
