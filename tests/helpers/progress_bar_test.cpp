// The helper library's progress bar: percent of a shared maximum, cut to whole numbers and held to
// the bar; one shared timer that lets TIMEOK answer TRUE at most once per tick.
#include "platform/gui/progress_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/gui/app_window.h"
#include "platform/user/user.h"

namespace {

class ProgressBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    user::MoveWindow(window.HANDLE(), 0, 0, 400, 200, user::FALSE);
    bar = new PROGRESSBAR(&window, 100, POINT(10, 10), DIMENSION(300, 20));
    other = new PROGRESSBAR(&window, 101, POINT(10, 40), DIMENSION(300, 20));
  }
  void TearDown() override {
    bar->DESTROY();
    other->DESTROY();
    delete bar;
    delete other;
  }
  TOPAPPWINDOW window;
  PROGRESSBAR* bar = nullptr;
  PROGRESSBAR* other = nullptr;
};

TEST_F(ProgressBarTest, PercentOfTheSharedMaximumCutAndHeld) {
  bar->START();
  EXPECT_EQ(bar->RANGE(), RANGE(0, 100));
  EXPECT_EQ(bar->POSITION(), 0);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct CASE {
    USUAL maximum;
    double value;
    int position;
  };
  for (const CASE& c : {CASE{NIL, 50, 50}, CASE{200, 50, 25}, CASE{3, 2, 66},  // 66.7 cut
                        CASE{200.0, 199.9, 99}, CASE{"abc", 30, 30},
                        // a maximum of 0, below 0 or not finite counts as 100
                        CASE{0, 40, 40}, CASE{-5, 40, 40}, CASE{nan, 40, 40}, CASE{inf, 40, 40},
                        // held to 0..100 before the conversion
                        CASE{100, 1e12, 100}, CASE{100, -7, 0}, CASE{100, nan, 0},
                        CASE{100, -inf, 0}}) {
    bar->START();
    bar->SETMAX(c.maximum);
    bar->UPDATE(c.value);
    EXPECT_EQ(bar->POSITION(), c.position) << c.value;
  }
  // after START an update to the percentage shown before START shows it again
  bar->START();
  bar->SETMAX(100);
  bar->UPDATE(40);
  bar->START();
  bar->UPDATE(40);
  EXPECT_EQ(bar->POSITION(), 40);
  // all bars share the maximum
  bar->SETMAX(200);
  other->START();
  other->UPDATE(50);
  EXPECT_EQ(other->POSITION(), 25);
  bar->FINISH();
  EXPECT_EQ(bar->POSITION(), 100);
}

TEST_F(ProgressBarTest, TimeOkAtMostOncePerTick) {
  bar->START();
  bar->SETMAX(100, 30);
  EXPECT_FALSE(bar->TIMEOK());
  ASSERT_TRUE(user::RunEventsUntil([&] { return bar->TIMEOK(); }, 5000));
  EXPECT_FALSE(bar->TIMEOK());  // the same tick answers once
  EXPECT_FALSE(other->TIMEOK());
  // the shared timer ticks for every bar
  ASSERT_TRUE(user::RunEventsUntil([&] { return other->TIMEOK(); }, 5000));
  bar->FINISH();
  EXPECT_EQ(bar->POSITION(), 100);
  user::RunEventsFor(120);
  EXPECT_FALSE(bar->TIMEOK());  // no timer runs after FINISH
  // SETMAX starts it again; DESTROY of a bar stops it
  bar->SETMAX();
  ASSERT_TRUE(user::RunEventsUntil([&] { return bar->TIMEOK(); }, 5000));
  other->DESTROY();
  (void)bar->TIMEOK();
  user::RunEventsFor(120);
  EXPECT_FALSE(bar->TIMEOK());
}

}  // namespace
