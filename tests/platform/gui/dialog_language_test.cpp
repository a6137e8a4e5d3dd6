// The platform's own texts (Qt's file dialog, the buttons of a question, the help display) speak
// the language the program tells the platform, not the desktop's, and change with it. The words
// expected are Qt's own translations, read from its catalogues with QTranslator.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gui/common_dialogs.h"
#include "platform/gui/standard_dialog.h"
#include "platform/gui/text_box.h"
#include "platform/help/help_display.h"
#include "platform/help/help_window.h"
#include "platform/user/types.h"
#include "platform/user/qt_widgets.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

// A text as Qt's catalogue (qtbase, assistant) of the language has it, "&" marks removed; the
// text itself for English.
std::string qtWord(const std::string& language, const char* catalogue, const char* context, const char* text) {
  QString word = QString::fromUtf8(text);
  if (language != "en") {
    QTranslator t;
    EXPECT_TRUE(t.load(QString::fromStdString(std::string(catalogue) + "_" + language),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        << catalogue << "_" << language << " is missing: the package qt6-translations-l10n";
    const QString translated = t.translate(context, text);
    EXPECT_FALSE(translated.isEmpty()) << context << " " << text;
    if (!translated.isEmpty()) word = translated;
  }
  return word.remove(QLatin1Char('&')).toStdString();
}

bool has(const std::vector<std::string>& all, const std::string& one) {
  return std::find(all.begin(), all.end(), one) != all.end();
}

struct SEEN {
  std::vector<std::string> labels, buttons;
};

// What an open file dialog shows, and the buttons of a Yes/No question.
SEEN fileDialog(const std::string& folder) {
  SEEN seen;
  SETDIALOGOBSERVER(DIALOGKIND::FILE, [&seen](DIALOGUSER& u) {
    seen.labels = u.LABELS();
    seen.buttons = u.BUTTONS();
    u.KEY(user::VK_ESCAPE);
  });
  char name[512] = "";
  comdlg::OPENFILENAMEA ofn{};
  ofn.lpstrFile = name;
  ofn.nMaxFile = sizeof name;
  ofn.lpstrInitialDir = folder.c_str();
  ofn.Flags = comdlg::OFN_FILEMUSTEXIST;
  EXPECT_FALSE(comdlg::GetOpenFileNameA(&ofn));
  SETDIALOGOBSERVER(DIALOGKIND::FILE, {});
  return seen;
}
std::vector<std::string> questionButtons() {
  std::vector<std::string> buttons;
  SETBOXOBSERVER({});
  SETDIALOGOBSERVER(DIALOGKIND::BOX, [&buttons](DIALOGUSER& u) {
    buttons = u.BUTTONS();
    u.KEY(user::VK_ESCAPE);
  });
  EXPECT_EQ(TEXTBOX(nullptr, "Tesselmar", "Analyse it again?", BOXYESNO | BOXICONQUESTION).SHOW(), BOXREPLYNO);
  SETDIALOGOBSERVER(DIALOGKIND::BOX, {});
  return buttons;
}

TEST(DialogLanguage, QtsDialogsAndQuestionsSpeakTheProgramsLanguageNotTheDesktops) {
  user::EnsureWidgetApplication();
  tsmtest::ScopedEnv env;
  // a desktop in English; the program in German, then in English again, then in German
  env.set("LANG", "en_US.UTF-8");
  env.set("LC_ALL", std::nullopt);
  env.set("LC_MESSAGES", std::nullopt);
  tsmtest::TempDir dir;
  struct CASE {
    const char* program;   // the program's language code
    const char* language;  // Qt's code of it
  };
  for (const CASE c : {CASE{"ger", "de"}, CASE{"eng", "en"}, CASE{"ger", "de"}}) {
    SCOPED_TRACE(c.program);
    SETDIALOGLANGUAGE(c.program);
    EXPECT_EQ(DIALOGLANGUAGE(), c.language);
    const SEEN seen = fileDialog(dir.path().string());
    for (const std::string& label : {qtWord(c.language, "qtbase", "QFileDialog", "Look in:"),
                                     qtWord(c.language, "qtbase", "QFileDialog", "File &name:")})
      EXPECT_TRUE(has(seen.labels, label)) << label << " not among " << ::testing::PrintToString(seen.labels);
    for (const std::string& button : {qtWord(c.language, "qtbase", "QFileDialog", "&Open"),
                                      qtWord(c.language, "qtbase", "QPlatformTheme", "Cancel")})
      EXPECT_TRUE(has(seen.buttons, button)) << button << " not among " << ::testing::PrintToString(seen.buttons);
    const std::vector<std::string> question = {qtWord(c.language, "qtbase", "QPlatformTheme", "&Yes"),
                                               qtWord(c.language, "qtbase", "QPlatformTheme", "&No")};
    EXPECT_EQ(questionButtons(), question);
    EXPECT_EQ(BOXBUTTONCAPTION(BOXREPLYYES), question[0]);
  }
  // the German words really differ from the English ones
  EXPECT_NE(qtWord("de", "qtbase", "QFileDialog", "Look in:"), "Look in:");
  EXPECT_NE(qtWord("de", "qtbase", "QPlatformTheme", "&Yes"), "Yes");

  // an unknown language leaves Qt's texts in English
  SETDIALOGLANGUAGE("???");
  EXPECT_EQ(DIALOGLANGUAGE(), "");
  EXPECT_EQ(BOXBUTTONCAPTION(BOXREPLYNO), "No");
}

TEST(DialogLanguage, UntilTheProgramSaysItTheDesktopsLanguageHolds) {
  user::EnsureWidgetApplication();
  tsmtest::ScopedEnv env;
  env.set("LC_ALL", "de_DE.UTF-8");
  EXPECT_EQ(DIALOGLANGUAGE(), "de");
  EXPECT_EQ(BOXBUTTONCAPTION(BOXREPLYCANCEL), qtWord("de", "qtbase", "QPlatformTheme", "Cancel"));
  SETDIALOGLANGUAGE("eng");
  EXPECT_EQ(BOXBUTTONCAPTION(BOXREPLYCANCEL), "Cancel");
}

TEST(DialogLanguage, TheHelpDisplaysLabelsFollowTheLanguageWhileItIsOpen) {
  user::EnsureWidgetApplication();
  SETBOXOBSERVER([](const TEXTBOX&) { return 1; });
  SETDIALOGLANGUAGE("ger");
  HELPDISPLAY display(std::string(TSM_BIN_DIR) + "/ProgData/tesselmar_d.chm", nullptr);
  ASSERT_TRUE(display.SHOW("HelpContents"));
  HELPWINDOW* w = display.WINDOW();
  ASSERT_NE(w, nullptr);
  auto labels = [w] {
    return std::vector<std::string>{w->BACK->text().toStdString(), w->FORWARD->text().toStdString(),
                                    w->TABS->tabText(0).toStdString(), w->TABS->tabText(1).toStdString()};
  };
  auto expected = [](const std::string& language) {
    return std::vector<std::string>{qtWord(language, "assistant", "GlobalActions", "&Back"),
                                    qtWord(language, "assistant", "GlobalActions", "&Forward"),
                                    qtWord(language, "assistant", "MainWindow", "Contents"),
                                    qtWord(language, "assistant", "MainWindow", "Index")};
  };
  EXPECT_EQ(labels(), expected("de"));
  EXPECT_NE(expected("de"), expected("en"));
  SETDIALOGLANGUAGE("eng");
  QCoreApplication::processEvents();
  EXPECT_EQ(labels(), expected("en"));
  SETBOXOBSERVER({});
}

}  // namespace
