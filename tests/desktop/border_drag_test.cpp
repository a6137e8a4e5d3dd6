// A border drag under a window manager: an operation window keeps its minimum height, and the edge
// the user did not drag stays where it was.
#include "desktop/desktop_fixture.h"

namespace {

using namespace tsmtest;

TEST_F(DesktopTest, ATopBorderDragBelowTheMinimumHeightKeepsTheLowerEdge) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  // the analysis window at its minimum height of 300 pixels
  writeSettings("\n[Analyse]\nAnsicht=" + positionString(860, 200, 360, 300) + "\n");
  startProgram();
  if (HasFatalFailure()) return;
  chooseFile(101, "BETA2007.gsb");
  runOperation([&] { clickForm(116); });
  if (HasFatalFailure()) return;
  const XWindow w = waitWindowNamed(languageText("eng", "DLGANALYSE_STRING", "STRING_001"));
  ASSERT_NE(w, 0u);
  const XRect stored = rectOfPosition(positionString(860, 200, 360, 300), x().screenHeight());
  EXPECT_TRUE(x().waitUntil([&] { return x().frameRect(w) == stored; }))
      << describe(x().frameRect(w)) << " instead of " << describe(stored);
  // the top border pressed and dragged down in steps until the window would be 250 pixels high,
  // held until the release
  const XRect before = x().frameRect(w);
  const int px = before.x + before.width / 2, drag = before.height - 250;
  x().moveTo(px, before.y);
  x().press();
  int followed = 0;
  for (int step = 1; step <= 5; ++step) {
    x().moveTo(px, before.y + drag * step / 5);
    // each step is taken by the window manager before the next
    x().syncWithWindowManager();
    if (!(x().frameRect(w) == before)) ++followed;
  }
  x().release();
  ASSERT_GT(followed, 0) << "the window manager took no step of the drag";
  EXPECT_TRUE(x().waitUntil([&] {
    const XRect now = x().frameRect(w);
    return now.height == 300 && now.bottom() == before.bottom();
  })) << "before " << describe(before) << ", after " << describe(x().frameRect(w));
  EXPECT_EQ(x().frameRect(w).x, before.x);
  EXPECT_TRUE(screenshot("after_a_top_border_drag.png"));
}

}  // namespace
