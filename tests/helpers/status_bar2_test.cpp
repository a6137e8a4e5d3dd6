// The status bar with message kinds: a message shows when its kind is at least the kind shown;
// an empty message of a kind clears that kind and the area falls back to what lies below; errors
// beep; the bar replaces the owner's old bar.
#include "helpers/status_bar2.h"

#include <gtest/gtest.h>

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

TEST_F(StatusBar2Test, AnEmptyMessageClearsItsKindAndTheAreaFallsBack) {
  run({
      {"Bereit", 1, "Bereit", 1},
      {"Menue", 2, "Menue", 2},
      {"Steuerung", 3, "Steuerung", 3},
      {"", 3, "Menue", 2},                 // the shown kind cleared: kind 2 shows again
      {"", 3, "Menue", 2},                 // and the cleared text never comes back
      {"Fehler", 4, "Fehler", 4},
      {"", 2, "Fehler", 4},                // a kind below is cleared without a change
      {"", 4, "Bereit", 1},                // so the fall-back passes it
      {"", 1, "", 1},                      // the base kind keeps even an empty text
      {"Menue", 2, "Menue", 2},
      {"", 2, "", 0},                      // nothing left: the area is empty
  });
}

TEST_F(StatusBar2Test, TheBarCanBeClearedCompletely) {
  run({
      {"Steuerung", 3, "Steuerung", 3},
      {"", 3, "", 0},
      {"Fehler", 4, "Fehler", 4},
      {"", 4, "", 0},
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
