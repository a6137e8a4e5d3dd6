// Message boxes as the user meets them: the desktop's captions in the user's language, the
// answer of each way to close a box, and boxes asked for from another thread.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/gui/app_window.h"
#include "platform/gui/standard_dialog.h"
#include "platform/gui/text_box.h"
#include "platform/sys/sound.h"
#include "platform/user/desktop.h"
#include "platform/user/message.h"
#include "platform/user/qt_widgets.h"
#include "platform/user/system.h"
#include "platform/user/types.h"
#include "platform/user/window.h"
#include "support/qt_catalogue.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

// Sets LANG to the given locale and unsets LC_ALL and LC_MESSAGES, because either of those would
// take precedence over LANG for message texts and hide the language the test asks for.
struct DesktopLanguage {
  explicit DesktopLanguage(const char* locale) {
    env.set("LC_ALL", std::nullopt);
    env.set("LC_MESSAGES", std::nullopt);
    env.set("LANG", locale);
  }
  tsmtest::ScopedEnv env;
};

// Boxes need the application object (the program always has one when it shows them).
class MessageBox : public ::testing::Test {
 protected:
  // Each test makes sure the widget application exists before it shows any box.
  void SetUp() override { user::EnsureWidgetApplication(); }
};

// Installs the observer for one kind of dialog on construction and clears it with an empty one on
// destruction. Declared after the locals its callback captures, it is destroyed first, so no
// callback outlives them.
struct DialogObserver {
  DialogObserver(DIALOGKIND kind, DIALOGOBSERVER f) : kind(kind) { SETDIALOGOBSERVER(kind, std::move(f)); }
  ~DialogObserver() { SETDIALOGOBSERVER(kind, {}); }
  DIALOGKIND kind;
};

// Each case ends the same question box in a different way. The expected reply is the one the test
// states: only an explicit Ja or Return on the default button gives Yes.
TEST_F(MessageBox, AQuestionOnAGermanDesktopAnswersYesOrNoAndNoForEscapeAndTheCloseBox) {
  DesktopLanguage german("de_DE.UTF-8");
  TOPAPPWINDOW owner;
  owner.SHOW();
  struct Case {
    const char* what;
    std::function<void(DIALOGUSER&)> act;
    int reply;
  } const cases[] = {
      {"Ja", [](DIALOGUSER& u) { EXPECT_TRUE(u.PRESS("Ja")); }, BOXREPLYYES},
      {"Nein", [](DIALOGUSER& u) { EXPECT_TRUE(u.PRESS("Nein")); }, BOXREPLYNO},
      {"Return on the default button", [](DIALOGUSER& u) { u.KEY(user::VK_RETURN); }, BOXREPLYYES},
      {"Escape", [](DIALOGUSER& u) { u.KEY(user::VK_ESCAPE); }, BOXREPLYNO},
      {"close box", [](DIALOGUSER& u) { u.CLOSE(); }, BOXREPLYNO},
      {"left open", [](DIALOGUSER&) {}, BOXREPLYNO},
  };
  // Only the first box shown is saved as a picture, so the loop writes one screenshot rather than
  // one per case.
  bool first = true;
  for (const Case& c : cases) {
    std::vector<std::string> buttons;
    std::string caption;
    // The observer runs while the box is up. It records the buttons and caption before acting, so
    // they are known even when the action closes the box.
    DialogObserver seam(DIALOGKIND::BOX, [&](DIALOGUSER& u) {
      buttons = u.BUTTONS();
      caption = u.CAPTION();
      if (first) {
        EXPECT_TRUE(u.SCREENSHOT(TSM_TEST_OUTPUT_DIR "/message_box_yes_no_german.png"));
      }
      first = false;
      // In the "left open" case the action does nothing, and the test still expects SHOW to return
      // with BOXREPLYNO.
      c.act(u);
    });
    // SHOW returns only after the observer has run and the box has ended.
    const int reply = TEXTBOX(&owner, "Tesselmar", "Programm beenden?", 36).SHOW();
    EXPECT_EQ(reply, c.reply) << c.what;
    EXPECT_EQ(buttons, (std::vector<std::string>{"Ja", "Nein"})) << c.what;
    EXPECT_EQ(caption, "Tesselmar");
  }
  owner.DESTROY();
}

// The French button texts come from Qt's own catalogue rather than being written out, so they
// match what Qt's buttons show.
TEST_F(MessageBox, EveryBoxTypeShowsItsButtonsInTheUsersLanguage) {
  // French as Qt's own buttons write it (its catalogue): one language with Qt's dialogs
  const std::vector<std::string> frenchYesNo = {tsmtest::qtCatalogueText("qtbase_fr", "QPlatformTheme", "&Yes"),
                                                tsmtest::qtCatalogueText("qtbase_fr", "QPlatformTheme", "&No")};
  // An empty lookup means the catalogue is absent, and every later French comparison would be
  // meaningless, so the test stops here.
  ASSERT_NE(frenchYesNo[0], "") << "Qt's French texts are missing: the package qt6-translations-l10n";
  struct Case {
    const char* locale;
    uint32_t type;
    std::vector<std::string> buttons;
    int escapeReply;
  } const cases[] = {
      {"en_GB.UTF-8", BOXOK | BOXICONINFORMATION, {"OK"}, BOXREPLYOK},
      {"en_GB.UTF-8", BOXOKCANCEL, {"OK", "Cancel"}, BOXREPLYCANCEL},
      {"de_DE.UTF-8", BOXYESNOCANCEL | BOXICONQUESTION, {"Ja", "Nein", "Abbrechen"}, BOXREPLYCANCEL},
      {"fr_FR.UTF-8", BOXYESNO, frenchYesNo, BOXREPLYNO},
      {"de_DE.UTF-8", BOXRETRYCANCEL | BOXICONERROR, {"Wiederholen", "Abbrechen"}, BOXREPLYCANCEL},
  };
  // Every case ends with Escape. The reply differs by type: Cancel where the box has one, No for
  // Yes/No, OK for a single OK button.
  for (const Case& c : cases) {
    DesktopLanguage language(c.locale);
    std::vector<std::string> seen;
    DialogObserver seam(DIALOGKIND::BOX, [&](DIALOGUSER& u) {
      seen = u.BUTTONS();
      u.KEY(user::VK_ESCAPE);
    });
    EXPECT_EQ(TEXTBOX(nullptr, "T", "x", c.type).SHOW(), c.escapeReply) << c.locale << " " << c.type;
    EXPECT_EQ(seen, c.buttons) << c.locale << " " << c.type;
  }
}

// 400 repetitions of a 7-character word give 2800 characters, far wider than any screen on one
// line.
TEST_F(MessageBox, ALongTextStaysWithinTheScreen) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "Gitter ";
  const std::string file = TSM_TEST_OUTPUT_DIR "/message_box_long_text.png";
  DialogObserver seam(DIALOGKIND::BOX, [&](DIALOGUSER& u) {
    EXPECT_TRUE(u.SCREENSHOT(file));
    u.KEY(user::VK_RETURN);
  });
  EXPECT_EQ(INFOBOX(nullptr, "Tesselmar", text).SHOW(), BOXREPLYOK);
  // the picture's width from its PNG header (big-endian at byte 16)
  std::ifstream in(file, std::ios::binary);
  // The header is zeroed first, so a missing or short file yields width 0 and fails the lower
  // bound.
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type, so
  // bytes 16 to 19 hold the width.
  const int width = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
  EXPECT_GT(width, 200);
  EXPECT_LE(width, user::GetSystemMetrics(user::SM_CXSCREEN));
}

// The script appends its first argument to the log. The empty .oga files give the sound lookup
// something to find in the temporary folder.
TEST_F(MessageBox, EachIconSoundsItsSystemSoundAndTheBoxStandsCentredOnItsOwner) {
  // a stand-in player notes the sound file it is given, one line per sound
  tsmtest::TempDir dir;
  const std::string player = dir.file("player.sh"), log = dir.file("played");
  tsmtest::writeFile(player, "#!/bin/sh\necho \"$1\" >> \"" + log + "\"\n");
  ::chmod(player.c_str(), 0755);
  for (const char* sound : {"dialog-error", "dialog-information", "dialog-question", "dialog-warning"})
    tsmtest::writeFile(dir.file(std::string(sound) + ".oga"), "");
  sys::SetSoundPlayer({player});
  sys::SetSoundFolders({dir.path().string()});

  TOPAPPWINDOW owner;
  // The owner gets a known place and size. Its centre is taken from the window rectangle the
  // desktop reports, frame included, and the box's frame centre must lie within 2 pixels of it.
  user::MoveWindow(owner.HANDLE(), 300, 200, 700, 500, user::TRUE);
  owner.SHOW();
  user::RECT frame{};
  user::GetWindowRect(owner.HANDLE(), &frame);
  const int ownerX = (frame.left + frame.right) / 2, ownerY = (frame.top + frame.bottom) / 2;
  struct Case {
    uint32_t type;
    const char* sound;
  } const cases[] = {
      {BOXOK | BOXICONERROR, "dialog-error"},
      {BOXYESNO | BOXICONQUESTION, "dialog-question"},
      {BOXOK | BOXICONEXCLAMATION, "dialog-warning"},
      {BOXOK | BOXICONINFORMATION, "dialog-information"},
      {BOXOK, "dialog-warning"},  // a box without an icon sounds the default sound
  };
  // The log only grows, so the expected text accumulates. Each case compares the whole log, which
  // catches both a missing and an extra sound.
  std::string expected;
  // The wait below polls at most 200 times 25 ms, about 5 seconds, before the comparison.
  for (const Case& c : cases) {
    QPoint centre;
    DialogObserver seam(DIALOGKIND::BOX, [&](DIALOGUSER& u) {
      if (QWidget* box = QApplication::activeModalWidget()) centre = box->frameGeometry().center();
      u.KEY(user::VK_ESCAPE);
    });
    TEXTBOX(&owner, "Tesselmar", "Gitterdatei", c.type).SHOW();
    EXPECT_NEAR(centre.x(), ownerX, 2) << c.sound;
    EXPECT_NEAR(centre.y(), ownerY, 2) << c.sound;
    expected += dir.file(std::string(c.sound) + ".oga") + "\n";
    // the player runs in a process of its own: wait until it has noted its sound
    for (int i = 0; i < 200 && tsmtest::readFile(log) != expected; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(tsmtest::readFile(log), expected) << c.sound;
  }
  owner.DESTROY();
  sys::SetSoundPlayer({});
  sys::SetSoundFolders({});
}

// A box blocks every window of the program, not only its owner: the activation of any of them (a
// click on it) brings the box up and gives it the keyboard in its place.
TEST_F(MessageBox, AnyWindowActivatedWhileABoxShowsHandsTheActivationToTheBox) {
  TOPAPPWINDOW owner, other;
  owner.SHOW();
  other.SHOW();
  struct Case {
    const char* what;
    TOPAPPWINDOW* clicked;
  } const cases[] = {{"its owner", &owner}, {"another window of the program", &other}};
  // The same box is shown once per case, each time with a different window clicked while it is up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* box = nullptr;
    bool boxActive = false;
    DialogObserver seam(DIALOGKIND::BOX, [&](DIALOGUSER& u) {
      box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      // the box has the keyboard first; then the user clicks the window
      ASSERT_TRUE(user::RunEventsUntil([&] { return QApplication::activeWindow() == box->window(); }, 10000));
      user::UserActivateWindow(c.clicked->HANDLE());
      // The result goes into a flag rather than an assertion, so Escape below still closes the box
      // and the check happens after SHOW returns.
      boxActive = user::RunEventsUntil([&] { return QApplication::activeWindow() == box->window(); }, 10000);
      u.KEY(user::VK_ESCAPE);
    });
    TEXTBOX(&owner, "Tesselmar", "Analyse it again?", 36).SHOW();
    EXPECT_TRUE(boxActive) << "the activation stayed with the window; active: " << QApplication::activeWindow();
  }
  owner.DESTROY();
  other.DESTROY();
}

// The observer would answer Yes if the refused box reached it. The thread is joined before reply
// is read, so its write is visible.
TEST_F(MessageBox, ABoxAskedForOffTheGuiThreadIsRefused) {
  bool observed = false;
  SETBOXOBSERVER([&](const TEXTBOX&) {
    observed = true;
    return BOXREPLYYES;
  });
  int reply = -1;
  testing::internal::CaptureStderr();
  std::thread([&] { reply = TEXTBOX(nullptr, "Tesselmar", "from a thread", 36).SHOW(); }).join();
  const std::string err = testing::internal::GetCapturedStderr();
  SETBOXOBSERVER({});
  EXPECT_EQ(reply, 0);
  EXPECT_FALSE(observed);
  EXPECT_NE(err.find("off the GUI thread"), std::string::npos);
  EXPECT_NE(err.find("from a thread"), std::string::npos);
  // The refusal is one line on stderr that names the reason and carries the box's text.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
}

}  // namespace
