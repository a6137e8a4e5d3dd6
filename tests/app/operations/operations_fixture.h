#pragma once
// The operation windows in a test: the real main window and tool form, the engine's event pump
// installed as the program installs it, slots filled through the real file dialog and Start
// buttons clicked as a user does. Question boxes are answered by the box observer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../toolform/toolform_fixture.h"
#include "app/operations/operation_windows.h"
#include "app/shell/win_shell_fenster.h"
#include "platform/gui/standard_dialog.h"
#include "platform/gui/text_box.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"
#include "terrix/terrix.h"

namespace tsmtest {

inline const std::string CRLF = "\r\n";

// Text n of an operation window's table in a language, from the shipped file.
inline std::string windowText(const std::string& cls, int n, const std::string& code = "eng") {
  char key[16];
  std::snprintf(key, sizeof key, "STRING_%03d", n);
  return languageText(langFile(code), cls + "_STRING", key);
}

inline std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The engine's header texts, read by the test itself.
inline std::string engineHeader(const std::string& path, int form) {
  char* t = nullptr;
  EXPECT_NE(getntvheader(path.c_str(), form, &t), 0) << path;
  return t ? t : "";
}
inline std::string engineGridHeader(const std::string& path, int form, uint16_t grid) {
  char* t = nullptr;
  EXPECT_NE(getntvgridheader(path.c_str(), form, grid, &t), 0) << path;
  return t ? t : "";
}
inline std::string engineError() {
  char* t = nullptr;
  geterrorcode(&t);
  return t ? t : "";
}

class OperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    terrix_set_event_pump(&user::PumpEvents);
    grids = dir.path().string() + "/grids/";
    std::filesystem::create_directories(grids);
  }
  void TearDown() override {
    SETDIALOGOBSERVER(DIALOGKIND::FILE, {});
    SETBOXOBSERVER({});
    seteventloop(0);
    terrix_set_event_pump(nullptr);
  }

  // The compiled help files in the user folder, as the program installs them.
  void withHelpFiles() {
    for (const char* file : {"tesselmar_e.chm", "tesselmar_d.chm"})
      std::filesystem::copy_file(std::string(TSM_BIN_DIR) + "/ProgData/" + file, GCPFADUSER + file,
                                 std::filesystem::copy_options::overwrite_existing);
    f.window.shell->SPRACHE();
  }
  std::string copy(const std::string& from, const std::string& name) {
    std::filesystem::copy_file(from, grids + name, std::filesystem::copy_options::overwrite_existing);
    return grids + name;
  }
  static std::string sample(const std::string& name) { return std::string(TSM_BIN_DIR) + "/UserData/" + name; }

  // A slot filled through its chooser and the real file dialog; the path the slot holds.
  std::string choose(PUSHBUTTON* DTACALCTOOLS_VO::*button, SINGLELINEEDIT* DTACALCTOOLS_VO::*edit,
                     const std::string& path) {
    SETDIALOGOBSERVER(DIALOGKIND::FILE, [path](DIALOGUSER& u) {
      u.CHOOSE(path);
      u.KEY(user::VK_RETURN);
    });
    // a target chooser may ask whether to replace a file that is there
    SETBOXOBSERVER([](const TEXTBOX&) { return BOXREPLYYES; });
    user::UserClick((f.form.get()->*button)->HANDLE(), 5, 5);
    user::PumpEvents();
    SETDIALOGOBSERVER(DIALOGKIND::FILE, {});
    SETBOXOBSERVER({});
    return (f.form.get()->*edit)->TEXTVALUE();
  }

  // Clicks a Start button; question boxes are recorded and answered in turn (No after the list).
  void start(PUSHBUTTON* DTACALCTOOLS_VO::*button, std::vector<int> answers = {}) {
    questions.clear();
    SETBOXOBSERVER([this, answers](const TEXTBOX& box) {
      questions.push_back(box);
      busyInQuestion = GLBUSY;
      const std::size_t n = questions.size() - 1;
      return n < answers.size() ? answers[n] : BOXREPLYNO;
    });
    GOMSG->HIDEFEHLER();
    GOMSG->HIDEERFOLG();
    GOMSG->HIDEHINWEIS();
    user::UserClick((f.form.get()->*button)->HANDLE(), 5, 5);
    user::PumpEvents();
    SETBOXOBSERVER({});
  }

  template <class T>
  T* window(const std::string& key) {
    GUIWINDOW* w = nullptr;
    return WINGET(key, w) ? dynamic_cast<T*>(w) : nullptr;
  }

  // A control's own visibility (its window's style), whether or not its top-level window shows.
  static bool ownVisible(GUIWINDOW* c) {
    return (user::GetWindowLongA(c->HANDLE(), user::GWL_STYLE) & user::WS_VISIBLE) != 0;
  }
  bool errorShown() const { return GOMSG->FEHLERBOX() && GOMSG->FEHLERBOX()->ISVISIBLE(); }
  bool successShown() const { return GOMSG->ERFOLGBOX() && GOMSG->ERFOLGBOX()->ISVISIBLE(); }

  // The state every run leaves behind, whatever its end.
  void expectUnlocked(DLGOPERATION* w) {
    EXPECT_FALSE(GLBUSY);
    EXPECT_FALSE(w->LAEUFT());
    EXPECT_TRUE(f.form->OCCBUTANALYSESTART->ISENABLED());
    EXPECT_TRUE(ownVisible(f.form->OCCBUTICON));
    EXPECT_TRUE(w->BEENDENKNOPF()->ISENABLED());
    EXPECT_FALSE(user::HasTimer(w->HANDLE(), 1));
  }

  ToolForm f;
  TempDir dir;
  std::string grids;
  std::vector<TEXTBOX> questions;
  bool busyInQuestion = false;
};

}  // namespace tsmtest
