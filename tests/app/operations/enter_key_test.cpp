// The Enter key in the program's dialogs: it never presses a Help button; a dialog without a
// default button does nothing on it; in the language dialog it applies the language chosen in the
// list, as a double click there does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/shell/dlg_choose_vo.h"
#include "app/shell/dlg_editor.h"
#include "app/shell/dlg_farben.h"
#include "app/shell/dlg_sprache.h"
#include "app/toolform/tool_windows.h"
#include "app/views/dlg_fen_out.h"
#include "operations_fixture.h"
#include "platform/help/help_display.h"
#include "platform/user/dialog.h"

namespace {

using namespace tsmtest;

// The Help button of a template: its item captioned "Hilfe".
int helpId(const std::string& templateName) {
  const user::DLGTEMPLATE* t = user::FindDialogTemplate(templateName);
  if (t == nullptr) return 0;
  for (const user::DLGITEMTEMPLATE& it : t->items)
    if (it.text == "Hilfe") return it.id;
  return 0;
}

// The control of that id inside the window (a form's controls stand on its surface).
user::HWND item(user::HWND w, int id) {
  for (user::HWND c = user::GetWindow(w, user::GW_CHILD); c != nullptr; c = user::GetWindow(c, user::GW_HWNDNEXT)) {
    if (user::GetDlgCtrlID(c) == id) return c;
    if (const user::HWND inner = item(c, id)) return inner;
  }
  return nullptr;
}

class EnterKeyTest : public OperationsTest {
 protected:
  // The key as a user presses it on the control that has the keyboard.
  static void enter() {
    user::UserKeyDown(nullptr, user::VK_RETURN);
    user::UserKeyUp(nullptr, user::VK_RETURN);
    user::RunEventsFor(30);
  }
  bool helpShown() const {
    HELPDISPLAY* h = f.window.shell->HELPDISPLAYOBJECT();
    return h != nullptr && (h->WINDOW() != nullptr || !h->TOPIC().empty());
  }
  // Opens a modal dialog of class T, acts once it shows, and closes it when the act left it open.
  template <class T>
  static void modal(T& dlg, const std::function<void(GUIWINDOW&)>& act) {
    WHENSHOWN<T> person([&](T& d) { act(d); });
    dlg.SHOW();
    EXPECT_TRUE(person.ran());
  }
};

TEST_F(EnterKeyTest, EnterOnAHelpButtonPressesTheDefaultButtonOrNothing) {
  withHelpFiles();
  ASSERT_NE(f.window.shell->HELPDISPLAYOBJECT(), nullptr);
  // a language whose code page may not fit is asked about first
  SETBOXOBSERVER([](const TEXTBOX&) { return BOXREPLYYES; });
  // the language dialog's default button is Apply; the other dialogs have none
  struct Case {
    std::string what;
    std::string templateName;
    std::function<void(const std::function<void(GUIWINDOW&)>&)> open;  // acts while it shows
    bool applies;
  };
  auto window = [this](const std::string& key) {
    return [this, key](const std::function<void(GUIWINDOW&)>& act) {
      const TOOLWINDOWCLASS* c = TOOLWINDOWCLASSOF(key);
      ASSERT_NE(c, nullptr) << key;
      GUIWINDOW* w = c->MAKE();
      ASSERT_NE(w, nullptr) << key;
      user::ShowWindow(w->HANDLE(), user::SW_SHOW);
      user::PumpEvents();
      act(*w);
    };
  };
  const Case cases[] = {
      {"the language dialog", "DLGCHOOSE_VO",
       [this](const auto& act) {
         DLGSPRACHE dlg(f.window.shell.get());
         modal(dlg, act);
       },
       true},
      {"the colour dialog", "dlgFarben_vo",
       [this](const auto& act) {
         DLGFARBEN dlg(f.window.shell.get());
         modal(dlg, act);
       },
       false},
      {"the file tools dialog", "dlgEditor_vo",
       [this](const auto& act) {
         DLGEDITOR dlg(f.window.shell.get());
         modal(dlg, act);
       },
       false},
      {"the output dialog", "DLGFENOUT_VO",
       [this](const auto& act) {
         DLGFENOUT dlg(f.window.shell.get(), FENOUT_SPEICHFENSTER);
         modal(dlg, act);
       },
       false},
      {"the tool form", "DTACALCTOOLS_VO", [this](const auto& act) { act(*f.form); }, false},
      {"the analysis window", "dlgAnalyse_vo", window("ANALYSE"), false},
      {"the ASCII conversion window", "dlgAscii_vo", window("ASCII"), false},
      {"the binary conversion window", "dlgBinary_vo", window("BINARY"), false},
      {"the extraction window", "dlgExtract_vo", window("EXTRACT"), false},
      {"the export window", "dlgExport_vo", window("EXPORT"), false},
      {"the import window", "dlgImport_vo", window("IMPORT"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GCSPRACHE = "eng";
    bool acted = false, open = false;
    c.open([&](GUIWINDOW& dlg) {
      const int id = helpId(c.templateName);
      ASSERT_NE(id, 0) << "no Help button in " << c.templateName;
      const user::HWND help = item(dlg.HANDLE(), id);
      ASSERT_NE(help, nullptr);
      if (auto* language = dynamic_cast<DLGSPRACHE*>(&dlg)) {
        ASSERT_NE(GCSPRACHE, "ger");
        int row = 0;
        for (std::size_t n = 0; n < GASPRACHEN.size(); ++n)
          if (GASPRACHEN[n].cCode == "ger") row = int(n + 1);
        language->LISTE()->SETCURRENTITEMNO(row);
      }
      user::SetFocus(help);
      ASSERT_EQ(user::GetFocus(), help);
      enter();
      acted = true;
      open = user::IsWindow(dlg.HANDLE()) && user::IsWindowVisible(dlg.HANDLE());
      if (auto* language = dynamic_cast<DLGSPRACHE*>(&dlg)) {
        EXPECT_EQ(language->RESULT, 1);
        EXPECT_EQ(language->CSPRACHE(), "ger");
      }
    });
    ASSERT_TRUE(acted);
    EXPECT_FALSE(helpShown()) << "Enter pressed the Help button";
    EXPECT_EQ(open, !c.applies) << (c.applies ? "Enter did not apply" : "Enter did something");
    if (HELPDISPLAY* h = f.window.shell->HELPDISPLAYOBJECT()) h->DESTROY();
  }
}

// In the language dialog Enter applies the language chosen in the list, as a double click does,
// from the list, which has the keyboard when the dialog opens.
TEST_F(EnterKeyTest, EnterInTheLanguageDialogsListAppliesTheChosenLanguage) {
  GCSPRACHE = "eng";
  int german = 0;
  for (std::size_t n = 0; n < GASPRACHEN.size(); ++n)
    if (GASPRACHEN[n].cCode == "ger") german = int(n + 1);
  ASSERT_NE(german, 0);
  SETBOXOBSERVER([](const TEXTBOX&) { return BOXREPLYYES; });
  DLGSPRACHE dlg(f.window.shell.get());
  bool listHadKeyboard = false, open = true;
  modal(dlg, [&](GUIWINDOW&) {
    listHadKeyboard = user::GetFocus() == dlg.LISTE()->HANDLE();
    dlg.LISTE()->SETCURRENTITEMNO(german);
    user::SetFocus(dlg.LISTE()->HANDLE());
    enter();
    open = user::IsWindowVisible(dlg.HANDLE());
  });
  EXPECT_TRUE(listHadKeyboard) << "the dialog opened with the keyboard on " << user::GetFocus();
  EXPECT_FALSE(open) << "Enter did not apply";
  EXPECT_EQ(dlg.RESULT, 1);
  EXPECT_EQ(dlg.CSPRACHE(), "ger");
}

}  // namespace
