// The main window under a window manager through a long session: analyses, conversions, a map
// drawing, language switches with tool windows open and writes that fail in a read-only folder,
// a hundred in a row. Every run locks the form and the main window's boxes and unlocks them; none
// of it may take the main window off the screen.
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "app/shell/dlg_choose_vo.h"
#include "desktop/desktop_fixture.h"

namespace {

using namespace tsmtest;

TEST_F(DesktopTest, TheMainWindowStaysViewableThroughAHundredOperations) {
#ifdef TSM_SANITIZE
  GTEST_SKIP() << "a hundred operations take too long in the sanitizer build; the normal pass runs them";
#endif
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  // targets: a folder of its own for the ASCII files, a read-only folder for the binary ones
  // (the program runs without the rights by which root would write there all the same)
  const std::string out = folder().file("out"), readOnly = folder().file("read-only");
  std::filesystem::create_directories(out);
  std::filesystem::create_directories(readOnly);
  ::chmod(readOnly.c_str(), 0555);
  // the tool windows stand right of the main window, the form's buttons stay free
  writeSettings("PfadBinaryAsc=" + out + "/\nPfadAsciiBin=" + readOnly + "/\n" +
                "\n[Analyse]\nAnsicht=" + positionString(860, 620, 400, 360) + "\n" +
                "\n[BinaryConv]\nAnsicht=" + positionString(860, 340, 400, 300) + "\n" +
                "\n[AsciiConv]\nAnsicht=" + positionString(860, 60, 400, 300) + "\n" +
                "\n[Gitter]\nAnsicht=" + positionString(880, 100, 380, 420) + "\n");
  startProgram(true);
  if (HasFatalFailure()) return;
  chooseFile(101, "BETA2007.gsb");  // analysis
  chooseFile(132, "BETA2007.gsb");  // binary to ASCII: source
  chooseFile(131, "");              // ... target: the proposed name in the folder of its own
  chooseFile(125, "BETA2007.gsa");  // ASCII to binary: source
  chooseFile(127, "");              // ... target: the proposed name in the read-only folder
  chooseFile(120, "ntf_r93.gsb");   // grid map
  if (HasFatalFailure()) return;

  std::string language = "eng";
  auto analysisCaption = [&] { return languageText(language, "DLGANALYSE_STRING", "STRING_001"); };
  auto start = [&](int button) { return [this, button] { runOperation([this, button] { clickForm(button); }); }; };
  // a successful run adds its protocol to the protocol file; a failing one does not
  auto writes = [&](const std::function<void()>& run, bool succeeds) {
    return [this, run, succeeds] {
      const std::size_t before = protocolText().size();
      run();
      if (succeeds) EXPECT_GT(protocolText().size(), before) << "no protocol";
      else EXPECT_EQ(protocolText().size(), before) << "a failed write wrote a protocol";
    };
  };
  // the other language, chosen in the language dialog while the tool windows are open; the
  // analysis window shows its protocol anew in it
  auto switchLanguage = [&] {
    const std::string to = language == "eng" ? "ger" : "eng";
    const std::string dialogName = languageText(language, "DLGSPRACHE_STRING", "STRING_001");
    runOperation([&] {
      openLanguageDialog();
      const XWindow dialog = waitWindowNamed(dialogName);
      ASSERT_NE(dialog, 0u) << "no language dialog";
      ASSERT_TRUE(x().waitUntil([&] { return x().hasKeyboard(dialog); })) << "the dialog has no focus";
      clickDialogItem(dialog, "DLGCHOOSE_VO", DLGCHOOSE_VO::LISTID);
      x().type(to == "ger" ? "D" : "E");
      clickDialogItem(dialog, "DLGCHOOSE_VO", 102);
    });
    language = to;
    EXPECT_NE(waitWindowNamed(analysisCaption()), 0u) << "the analysis window did not change its language";
  };
  const std::vector<std::pair<std::string, std::function<void()>>> session = {
      {"analysis", writes(start(116), true)},
      {"binary to ASCII", writes(start(130), true)},
      {"analysis", writes(start(116), true)},
      {"ASCII to binary into the read-only folder", writes(start(129), false)},
      {"language switch", switchLanguage},
      {"grid map", writes(start(119), true)},
      {"analysis", writes(start(116), true)},
      {"binary to ASCII", writes(start(130), true)},
      {"ASCII to binary into the read-only folder", writes(start(129), false)},
      {"language switch", switchLanguage},
  };
  for (int n = 1; n <= 100; ++n) {
    const auto& [what, operation] = session[std::size_t(n - 1) % session.size()];
    SCOPED_TRACE("operation " + std::to_string(n) + ": " + what);
    operation();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(x().viewable(mainWindow())) << "the main window is gone";
    ASSERT_TRUE(mainUnlocked()) << "the main window stayed locked";
  }
  EXPECT_TRUE(programRunning());
  EXPECT_TRUE(screenshot("after_a_hundred_operations.png"));
}

}  // namespace
