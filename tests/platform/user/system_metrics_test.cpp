// The screen's size as the system metrics give it: the primary screen of the desktop, unless a
// test has put its own figure in; clearing the overrides gives the desktop's figures back.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "platform/user/system.h"
#include "platform/user/user.h"

using namespace user;

namespace {

TEST(SystemMetrics, TheScreenSizeIsThePrimaryScreensAndTestsMayOverrideIt) {
  ClearSystemMetricOverrides();
  // the layer starts the application itself when asked first
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  const QScreen* primary = QGuiApplication::primaryScreen();
  ASSERT_NE(primary, nullptr);
  EXPECT_EQ(width, primary->geometry().width());
  EXPECT_EQ(height, primary->geometry().height());
  EXPECT_GT(height, 0);

  struct Case {
    int index, value;
  };
  for (const Case& c : {Case{SM_CYSCREEN, 1024}, Case{SM_CXSCREEN, 1280}, Case{SM_CYSCREEN, 600}}) {
    OverrideSystemMetric(c.index, c.value);
    EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
  }
  // an override of one metric leaves the others to the desktop
  OverrideSystemMetric(SM_CXSCREEN, 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), primary->geometry().width());
  ClearSystemMetricOverrides();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), width);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), height);
}

}  // namespace
