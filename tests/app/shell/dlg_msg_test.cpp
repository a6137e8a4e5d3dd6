// The message service: three boxes that show at the top-left corner of the screen without taking
// the focus, stack the other visible boxes below themselves in a fixed order, count down in their
// captions, play their sound, and drop once-only messages after an error.
#include "app/shell/dlg_msg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/globals.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/picture_save.h"
#include "platform/gui/app_window.h"
#include "platform/sys/sound.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"
#include "shell_fixture.h"

namespace {

class DlgMsgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // a player that notes each sound file it is given, one line per sound
    const std::string player = sounds.file("player.sh");
    tsmtest::writeFile(player, "#!/bin/sh\necho \"$1\" >> \"" + sounds.file("played") + "\"\n");
    ::chmod(player.c_str(), 0755);
    for (const char* s : {"dialog-error", "dialog-information", "dialog-warning"})
      tsmtest::writeFile(sounds.file(std::string(s) + ".oga"), "");
    sys::SetSoundPlayer({player});
    sys::SetSoundFolders({sounds.path().string()});
    main.SHOW();
    user::SetFocus(main.HANDLE());
    msg = std::make_unique<DLGMSG>();
    GOMSG = msg.get();
  }
  void TearDown() override {
    msg->DESTROY();
    EXPECT_EQ(GOMSG, nullptr);
    sys::SetSoundPlayer({});
    sys::SetSoundFolders({});
    main.DESTROY();
  }

  // The sounds played, as freedesktop names, once count of them have arrived (the player runs on
  // its own).
  std::vector<std::string> played(std::size_t count) {
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i) {
      names.clear();
      std::istringstream lines(tsmtest::readFile(sounds.file("played")));
      for (std::string line; std::getline(lines, line);)
        names.push_back(std::filesystem::path(line).stem().string());
      if (names.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return names;
  }

  // The outer top-left corner on the screen, counted from its top-left corner.
  static std::pair<int, int> place(const WAITBOX& box) {
    user::RECT r{};
    user::GetWindowRect(box.HANDLE(), &r);
    return {r.left, r.top};
  }

  // The top-left corner of the screen with the boxes drawn where they stand, as a PNG picture.
  static void screenCorner(const std::vector<WAITBOX*>& boxes, const std::string& name) {
    int width = 0, height = 0;
    for (WAITBOX* b : boxes) {
      user::RECT r{};
      user::GetWindowRect(b->HANDLE(), &r);
      width = std::max<int>(width, r.right + 10);
      height = std::max<int>(height, r.bottom + 10);
    }
    gdi::HDC screen = gdi::CreateCompatibleDC(nullptr);
    gdi::HBITMAP corner = gdi::CreateBitmap(width, height, 1, 32, nullptr);
    gdi::HBITMAP old = gdi::SelectObject(screen, corner);
    gdi::HBRUSH desk = gdi::CreateSolidBrush(0x705030);
    const gdi::RECT all{0, 0, width, height};
    gdi::FillRect(screen, &all, desk);
    gdi::DeleteObject(desk);
    for (WAITBOX* b : boxes) {
      user::POINT at{0, 0};
      user::ClientToScreen(b->HANDLE(), &at);
      gdi::HBITMAP shot = user::CaptureWindow(b->HANDLE());
      gdi::BITMAP info{};
      gdi::GetObjectA(reinterpret_cast<gdi::HGDIOBJ>(shot), sizeof info, &info);
      gdi::HDC from = gdi::CreateCompatibleDC(nullptr);
      gdi::HBITMAP fromOld = gdi::SelectObject(from, shot);
      gdi::BitBlt(screen, at.x, at.y, info.bmWidth, info.bmHeight, from, 0, 0, gdi::SRCCOPY);
      gdi::SelectObject(from, fromOld);
      gdi::DeleteDC(from);
      gdi::DeleteObject(reinterpret_cast<gdi::HGDIOBJ>(shot));
    }
    gdi::SelectObject(screen, old);
    gdi::DeleteDC(screen);
    const std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/" + name;
    EXPECT_TRUE(gdi::SavePictureFile(corner, file.c_str())) << file;
    gdi::DeleteObject(reinterpret_cast<gdi::HGDIOBJ>(corner));
  }

  tsmtest::ShellSurroundings shell;
  tsmtest::TempDir sounds;
  TOPAPPWINDOW main;
  std::unique_ptr<DLGMSG> msg;
};

TEST_F(DlgMsgTest, TheBoxesAreMadeHiddenWithTheirCaptionsAndPictures) {
  struct Row {
    WAITBOX* box;
    const char* caption;
  } const rows[] = {{msg->FEHLERBOX(), "Error -- 15"}, {msg->ERFOLGBOX(), "Success -- 15"}, {msg->HINWEISBOX(), "Notice -- 15"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caption);
    ASSERT_NE(r.box, nullptr);
    EXPECT_FALSE(r.box->ISVISIBLE());
    EXPECT_EQ(r.box->CAPTION(), r.caption);
    ASSERT_TRUE(r.box->_OPICTURE._LHASBITMAP);
    EXPECT_EQ(r.box->_OPICTURE._NWIDTH, 64);
    EXPECT_EQ(r.box->_OPICTURE._NHEIGHT, 64);
    EXPECT_EQ(r.box->_NWRAPWIDTH, 300);
    EXPECT_TRUE(r.box->_LFIXEDWIDTH && r.box->_LPICTURERIGHT && r.box->_LHIDEONCLOSE);
  }
  EXPECT_EQ(msg->GETFEHLER(), "xxx");
  EXPECT_FALSE(msg->STATUSFEHLER());
}

TEST_F(DlgMsgTest, TheNewBoxStandsAtTheTopAndTheVisibleOnesCloseUpBelowIt) {
  WAITBOX* const error = msg->FEHLERBOX();
  WAITBOX* const success = msg->ERFOLGBOX();
  WAITBOX* const notice = msg->HINWEISBOX();
  struct Row {
    const char* name;
    std::vector<WAITBOX*> showing;   // visible before the message
    void (DLGMSG::*message)(const std::string&, const std::string&);
    std::vector<WAITBOX*> stacked;   // top to bottom afterwards
  };
  // MELDUNGFEHLER has a third argument; a small adapter gives it the shape of the others
  struct Adapter {
    static void fehler(DLGMSG& m, const std::string& t) { m.MELDUNGFEHLER(t); }
  };
  const Row rows[] = {
      {"an error while the success box shows", {success}, nullptr, {error, success}},
      {"a success while the error and notice boxes show", {error, notice}, &DLGMSG::MELDUNGERFOLG, {success, notice, error}},
      {"a notice while all three show", {error, success, notice}, &DLGMSG::MELDUNGHINWEIS, {notice, success, error}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    for (WAITBOX* b : {error, success, notice}) b->HIDE();
    for (WAITBOX* b : r.showing) {
      b->SETTEXT("shown before");
      user::SetWindowPos(b->HANDLE(), user::HWND_TOP, 600, 500, 0, 0, user::SWP_NOSIZE | user::SWP_NOACTIVATE | user::SWP_SHOWWINDOW);
    }
    if (r.message) (msg.get()->*r.message)("the message<LF>on two lines", "SystemAsterisk");
    else Adapter::fehler(*msg, "the message<LF>on two lines");
    int y = 10;
    for (WAITBOX* b : r.stacked) {
      EXPECT_TRUE(b->ISVISIBLE());
      EXPECT_EQ(place(*b), std::make_pair(10, y));
      y += b->SIZE().HEIGHT;
    }
    for (WAITBOX* b : {error, success, notice})
      if (std::find(r.stacked.begin(), r.stacked.end(), b) == r.stacked.end()) {
        EXPECT_FALSE(b->ISVISIBLE());
      }
    EXPECT_EQ(user::GetFocus(), main.HANDLE()) << "the main window keeps the keyboard focus";
  }
  // the corner of the screen as the user sees it after the last message: three boxes stacked
  screenCorner({notice, success, error}, "message_boxes_stacked.png");
}

TEST_F(DlgMsgTest, TheSameTextAgainRestartsTheCountdownWithoutANewLayout) {
  WAITBOX* const box = msg->FEHLERBOX();
  msg->MELDUNGFEHLER("Grid file not found");
  EXPECT_EQ(msg->GETFEHLER(), "Grid file not found");
  EXPECT_TRUE(msg->STATUSFEHLER());
  const int height = box->SIZE().HEIGHT;
  for (int tick = 0; tick < 3; ++tick) box->TIMER();
  ASSERT_NE(box->CAPTION(), "Error -- 15");
  // a mark in the text control shows whether the text was laid out again
  box->_OFIXEDTEXT->SETCAPTION("mark");
  msg->MELDUNGFEHLER("Grid file not found");
  EXPECT_EQ(box->CAPTION(), "Error -- 15");
  EXPECT_EQ(box->_OFIXEDTEXT->CAPTION(), "mark");
  EXPECT_EQ(played(2), (std::vector<std::string>{"dialog-error", "dialog-error"}));

  // another text takes the height it needs
  msg->MELDUNGFEHLER("Grid file not found<LF>and a second line<LF>and a third");
  EXPECT_NE(box->_OFIXEDTEXT->CAPTION(), "mark");
  EXPECT_GT(box->SIZE().HEIGHT, height);
  EXPECT_EQ(user::GetFocus(), main.HANDLE());
}

TEST_F(DlgMsgTest, AOnceOnlyMessageIsDroppedSilentlyAfterAnError) {
  msg->MELDUNGFEHLER("first notice of the run", "SystemHand", false);
  EXPECT_TRUE(msg->FEHLERBOX()->ISVISIBLE());
  ASSERT_EQ(played(1).size(), 1u);  // the players run on their own: one sound at a time
  EXPECT_EQ(msg->GETFEHLER(), "first notice of the run");
  msg->FEHLERBOX()->HIDE();
  msg->MELDUNGFEHLER("second notice", "SystemHand", false);
  EXPECT_FALSE(msg->FEHLERBOX()->ISVISIBLE());
  EXPECT_EQ(msg->GETFEHLER(), "first notice of the run");
  msg->MELDUNGERFOLG("done");
  // the success sound arrives after the one error sound: the dropped message made none
  EXPECT_EQ(played(2), (std::vector<std::string>{"dialog-error", "dialog-information"}));
  // STATUSFEHLER can clear the flag again
  EXPECT_FALSE(msg->STATUSFEHLER(false));
  msg->MELDUNGFEHLER("third notice", "SystemHand", false);
  EXPECT_TRUE(msg->FEHLERBOX()->ISVISIBLE());
}

TEST_F(DlgMsgTest, ABoxClosedByTheUserComesBackWithTheNextMessage) {
  msg->MELDUNGHINWEIS("choose a file");
  WAITBOX* const box = msg->HINWEISBOX();
  ASSERT_TRUE(box->ISVISIBLE());
  user::UserCloseWindow(box->HANDLE());
  EXPECT_FALSE(box->ISVISIBLE());
  ASSERT_NE(box->HANDLE(), nullptr) << "closing only hides the box";
  msg->MELDUNGHINWEIS("choose a file");
  EXPECT_TRUE(box->ISVISIBLE());
  EXPECT_EQ(place(*box), std::make_pair(10, 10));
  EXPECT_EQ(played(2), (std::vector<std::string>{"dialog-warning", "dialog-warning"}));
  msg->HIDEHINWEIS();
  EXPECT_FALSE(box->ISVISIBLE());
}

TEST_F(DlgMsgTest, AfterALanguageSwitchEachBoxTakesItsNewCaptionWithItsNextMessage) {
  msg->MELDUNGFEHLER("one");
  EXPECT_EQ(msg->FEHLERBOX()->CAPTION(), "Error -- 15");
  GCSPRACHE = "ger";
  msg->MELDUNGFEHLER("two");
  EXPECT_EQ(msg->FEHLERBOX()->CAPTION(), "Fehler -- 15");
  EXPECT_EQ(msg->ERFOLGBOX()->CAPTION(), "Success -- 15") << "not before a message of its own";
  msg->MELDUNGERFOLG("drei");
  EXPECT_EQ(msg->ERFOLGBOX()->CAPTION(), "Erfolg -- 15");
}

TEST_F(DlgMsgTest, NothingIsShownAfterDestroy) {
  msg->DESTROY();
  EXPECT_EQ(msg->FEHLERBOX(), nullptr);
  msg->MELDUNGFEHLER("late");
  msg->MELDUNGERFOLG("late");
  msg->MELDUNGHINWEIS("late");
  msg->HIDEFEHLER();
  EXPECT_FALSE(msg->STATUSFEHLER());
}

}  // namespace
