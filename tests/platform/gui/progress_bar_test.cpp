// The platform's progress bar control: its range, a position held within it, steps of UNITSIZE.
#include "platform/gui/progress_bar.h"

#include <gtest/gtest.h>

#include "platform/gui/app_window.h"
#include "platform/user/user.h"

namespace {

TEST(ProgressBarControl, PositionsStayInTheRangeAndAdvanceByUnits) {
  TOPAPPWINDOW window;
  user::MoveWindow(window.HANDLE(), 0, 0, 300, 100, user::FALSE);
  PROGRESSBAR bar(&window, 7, POINT(5, 5), DIMENSION(200, 16));
  ASSERT_NE(bar.HANDLE(), nullptr);
  EXPECT_EQ(bar.RANGE(), RANGE(0, 100));
  bar.SETRANGE(RANGE(10, 60));
  EXPECT_EQ(bar.RANGE(), RANGE(10, 60));
  struct STEP {
    int set;    // -1: ADVANCE instead
    int shown;  // POSITION afterwards
  };
  bar.SETUNITSIZE(15);
  for (const STEP s : {STEP{20, 20}, STEP{-1, 35}, STEP{-1, 50}, STEP{-1, 60},  // held at the end
                       STEP{5, 10}, STEP{99, 60}}) {
    if (s.set < 0) bar.ADVANCE();
    else bar.SETPOSITION(s.set);
    EXPECT_EQ(bar.POSITION(), s.shown) << s.set;
  }
  bar.SETPOSITION(30);
  EXPECT_EQ(bar.OLDPOSITION(), 60);
  bar.ADVANCE(2);
  EXPECT_EQ(bar.POSITION(), 60);
  EXPECT_EQ(bar.OLDPOSITION(), 30);
  bar.SETBARCOLOR(COLOR(0, 128, 0));
  bar.SETBACKGROUNDCOLOR(COLOR(255, 255, 255));
  bar.DESTROY();
  EXPECT_EQ(bar.HANDLE(), nullptr);
}

}  // namespace
