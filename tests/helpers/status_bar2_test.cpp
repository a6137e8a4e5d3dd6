// The status bar with message kinds: a message shows when its kind is at least the kind shown;
// an empty message makes the area fall back from the kind shown, so the shown kind's last text
// comes back; errors beep; the bar replaces the owner's old bar.
#include "helpers/status_bar2.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/gui/app_window.h"
#include "platform/sys/sound.h"
#include "platform/user/user.h"

namespace {

struct Step {
  USUAL text;
  USUAL kind;
  const char* shown;  // the message area afterwards
  int shownKind;
};

class StatusBar2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    user::MoveWindow(window.HANDLE(), 0, 0, 500, 300, user::FALSE);
    bar = new STATUSBAR2(&window);
    window.SETSTATUSBAR(bar);
    bar->ERRORMESSAGEBEEP = false;
  }
  void run(const std::vector<Step>& steps) {
    int n = 0;
    for (const Step& s : steps) {
      ++n;
      bar->SETMESSAGE(s.text, s.kind);
      EXPECT_EQ(bar->GETTEXT(), s.shown) << "step " << n;
      EXPECT_EQ(bar->_NSHOWNKIND, s.shownKind) << "step " << n;
    }
  }
  TOPAPPWINDOW window;
  STATUSBAR2* bar = nullptr;
};

TEST_F(StatusBar2Test, AMessageShowsWhenItsKindIsAtLeastTheKindShown) {
  run({
      {"Bereit", NIL, "Bereit", 1},       // a missing kind is 1
      {"Steuerung", 3, "Steuerung", 3},
      {"Menue", 2, "Steuerung", 3},       // below the shown kind: kept, not shown
      {"Fehler", 4, "Fehler", 4},
      {"Steuerung neu", 3, "Fehler", 4},
      {"anders", 0, "Fehler", 4},         // no kind 0 or 5
      {"anders", 5, "Fehler", 4},
      {NIL, 4, "Fehler", 4},              // no text, no change
  });
  EXPECT_EQ((*bar->_AMESSAGES)[1], "Menue");
  EXPECT_EQ((*bar->_AMESSAGES)[2], "Steuerung neu");
  EXPECT_EQ(bar->_AKINDTEXTS[2], "Steuerung neu");
}

TEST_F(StatusBar2Test, AnEmptyMessageBringsBackTheLastTextOfTheShownKind) {
  run({
      {"Bereit", 1, "Bereit", 1},
      {"Menue", 2, "Menue", 2},
      {"Steuerung", 3, "Steuerung", 3},
      {"", 3, "Steuerung", 3},             // its entry is kept: the shown kind's text comes back
      {"", 2, "Steuerung", 3},             // below the shown kind: nothing changes
      {"Fehler", 4, "Fehler", 4},
      {"", 4, "Fehler", 4},
      {"", 1, "Fehler", 4},                // the base kind stores even an empty text, unseen
  });
  EXPECT_EQ(*bar->_AMESSAGES, (std::array<std::string, 4>{"", "Menue", "Steuerung", "Fehler"}));
  EXPECT_EQ(bar->_AKINDTEXTS, (std::array<std::string, 4>{"", "", "", ""})) << "the kind texts are what came";
}

TEST_F(StatusBar2Test, AnEmptyMessageFallsBackFromTheShownKind) {
  run({
      {"Menue", 2, "Menue", 2},
      {"", 3, "Menue", 2},                 // a kind with nothing remembered: the kind below shows
      {"Bereit", 1, "Menue", 2},
      {"", 1, "Menue", 2},
  });
}

TEST_F(StatusBar2Test, AnEmptyBaseKindMessageEmptiesTheArea) {
  run({
      {"Bereit", 1, "Bereit", 1},
      {"", 1, "", 1},                      // the base kind remembers its empty text
      {"", 3, "", 0},                      // and nothing is left to fall back to
      {"Fehler", 4, "Fehler", 4},
  });
}

TEST_F(StatusBar2Test, AnErrorWithTextBeepsOnceWhenTheBeepIsOn) {
  int tones = 0;
  sys::SetToneObserver([&](uint32_t, uint32_t) { ++tones; });
  bar->ERRORMESSAGEBEEP = true;
  bar->SETMESSAGE("Fehler", 4);
  EXPECT_EQ(tones, 1);
  bar->SETMESSAGE("   ", 4);
  bar->SETMESSAGE("", 4);
  bar->SETMESSAGE("Steuerung", 3);
  EXPECT_EQ(tones, 1);
  bar->ERRORMESSAGEBEEP = false;
  bar->SETMESSAGE("Fehler", 4);
  EXPECT_EQ(tones, 1);
  sys::SetToneObserver({});
}

TEST_F(StatusBar2Test, MessagesAboveTheBaseKindWaitForTheTimeOut) {
  bar->SETMESSAGE("Bereit", 1);
  EXPECT_FALSE(bar->_LTIMEOUTPENDING);
  bar->SETMESSAGE("Menue", 2);
  EXPECT_FALSE(bar->_LTIMEOUTPENDING);  // no time-out set
  bar->TIMEOUT = 7;
  bar->SETMESSAGE("Bereit", 1);
  EXPECT_FALSE(bar->_LTIMEOUTPENDING);
  bar->SETMESSAGE("Steuerung", 3);
  EXPECT_TRUE(bar->_LTIMEOUTPENDING);
  EXPECT_EQ(bar->_NTIMEOUTCOUNT, 0);
}

TEST(StatusBar2, ReplacesTheBarItsOwnerHad) {
  TOPAPPWINDOW window;
  window.ENABLESTATUSBAR(true);
  const user::HWND old = window.STATUSBAROBJECT()->HANDLE();
  ASSERT_TRUE(user::IsWindow(old));
  auto* bar = new STATUSBAR2(&window);
  EXPECT_FALSE(user::IsWindow(old));
  // the bar does not install itself: the owner makes it its own
  EXPECT_NE(window.STATUSBAROBJECT(), bar);
  window.SETSTATUSBAR(bar);
  EXPECT_EQ(window.STATUSBAROBJECT(), bar);
  window.SHOW();
  EXPECT_TRUE(bar->ISVISIBLE());
  // a window without a bar keeps none
  TOPAPPWINDOW plain;
  STATUSBAR2 loose(&plain);
  EXPECT_EQ(plain.STATUSBAROBJECT(), nullptr);
}

}  // namespace
