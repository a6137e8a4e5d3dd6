// Border drags under a window manager: an operation window keeps its minimum height, and the edge
// the user did not drag stays where it was; a window disabled under a modal dialog keeps its size.
// Both hold also when the program asked for its rectangle while the user still held the border.
#include <algorithm>
#include <vector>

#include "desktop/desktop_fixture.h"

namespace {

using namespace tsmtest;

// The mouse pressed at (px, py) on a border of the watched window w and dragged vertically by dy
// in five steps, each taken by the window manager before the next; the border held until the
// program has answered the last step and the window manager has dealt with the answer (the answer
// follows the step's event, so it has gone out once a second ping after it comes back); then
// released, and the window manager has ended the drag: what changes the window from then on is the
// program. True when the window manager took the drag: the server reported the window lower than
// `height` on the way. The program may have answered every step before the test could look, so
// the server's reports tell it, not the window's rectangle.
bool dragBorder(XDesktop& x, XWindow w, int px, int py, int dy, int height) {
  const std::size_t seen = x.configuredHeights(w).size();
  x.moveTo(px, py);
  x.press();
  for (int step = 1; step <= 5; ++step) {
    x.moveTo(px, py + dy * step / 5);
    x.syncWithWindowManager();
  }
  bool answered = true;
  for (int ping = 0; ping < 2; ++ping) answered = x.syncWithProgram(w) && answered;
  answered = x.syncWithWindowManager() && answered;
  x.release();
  answered = x.syncWithWindowManager() && answered;
  const std::vector<int> heights = x.configuredHeights(w);
  return answered && std::any_of(heights.begin() + std::ptrdiff_t(seen), heights.end(),
                                 [&](int h) { return h < height; });
}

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
  x().watch(w);
  const XRect before = x().frameRect(w);
  // the top border dragged down until the window would be 250 pixels high
  ASSERT_TRUE(dragBorder(x(), w, before.x + before.width / 2, before.y, before.height - 250, x().clientRect(w).height))
      << "the window manager took no step of the drag";
  EXPECT_TRUE(x().waitUntil([&] {
    const XRect now = x().frameRect(w);
    return now.height == 300 && now.bottom() == before.bottom();
  })) << "before " << describe(before) << ", after " << describe(x().frameRect(w));
  EXPECT_EQ(x().frameRect(w).x, before.x);
  EXPECT_TRUE(screenshot("after_a_top_border_drag.png"));
}

// The main window, disabled while the language dialog is open over it, keeps its size when the
// user drags its lower border up.
TEST_F(DesktopTest, ADisabledWindowKeepsItsSizeThroughABorderDrag) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  startProgram();
  if (HasFatalFailure()) return;
  openLanguageDialog();
  if (HasFatalFailure()) return;
  const XWindow dialog = waitWindowNamed(languageText("eng", "DLGSPRACHE_STRING", "STRING_001"));
  ASSERT_NE(dialog, 0u) << "the language dialog did not open";
  const XWindow w = mainWindow();
  x().watch(w);
  const XRect before = x().frameRect(w);
  // the middle of the lower border dragged up by 60 pixels
  ASSERT_TRUE(dragBorder(x(), w, before.x + before.width / 2, before.bottom() - 2, -60, x().clientRect(w).height))
      << "the window manager took no step of the drag";
  EXPECT_TRUE(x().waitUntil([&] { return x().frameRect(w) == before; }))
      << "before " << describe(before) << ", after " << describe(x().frameRect(w));
  EXPECT_TRUE(x().viewable(dialog));
  EXPECT_TRUE(screenshot("disabled_main_window_after_a_border_drag.png"));
}

}  // namespace
