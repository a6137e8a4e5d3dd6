// Border drags under a window manager: an operation window keeps its minimum height, and the edge
// the user did not drag stays where it was; a window disabled under a modal dialog keeps its size.
// Both hold also when the program asked for its rectangle while the user still held the border.
// A drag the user holds ends at the release, not after a pause.
#include <algorithm>
#include <vector>

#include "desktop/desktop_fixture.h"

namespace {

using namespace tsmtest;

// The mouse pressed at (px, py) on a border of window w and dragged vertically by dy in five
// steps, each taken by the window manager before the next; the border held until the program has
// answered the last step and the window manager has dealt with the answer (the answer follows the
// step's event, so it has gone out once a second ping after it comes back; the program has also
// painted what it painted then: an exposed window paints in the round after the one that answers
// the first ping). False when the program or the window manager did not answer.
bool pressAndDragBorder(XDesktop& x, XWindow w, int px, int py, int dy) {
  x.moveTo(px, py);
  x.press();
  for (int step = 1; step <= 5; ++step) {
    x.moveTo(px, py + dy * step / 5);
    x.syncWithWindowManager();
  }
  bool answered = true;
  for (int ping = 0; ping < 2; ++ping) answered = x.syncWithProgram(w) && answered;
  return x.syncWithWindowManager() && answered;
}

// Whether the window manager took a drag of the watched window w: the server reported the window
// lower than `height` since it had reported `seen` heights. The program may have answered every
// step before the test could look, so the server's reports tell it, not the window's rectangle.
bool tookDrag(XDesktop& x, XWindow w, std::size_t seen, int height) {
  const std::vector<int> heights = x.configuredHeights(w);
  return std::any_of(heights.begin() + std::ptrdiff_t(seen), heights.end(), [&](int h) { return h < height; });
}

// A border drag as pressAndDragBorder holds it, then released, and the window manager has ended
// the drag: what changes the window from then on is the program. True when both answered and the
// window manager took the drag.
bool dragBorder(XDesktop& x, XWindow w, int px, int py, int dy, int height) {
  const std::size_t seen = x.configuredHeights(w).size();
  bool answered = pressAndDragBorder(x, w, px, py, dy);
  x.release();
  answered = x.syncWithWindowManager() && answered;
  return answered && tookDrag(x, w, seen, height);
}

// The analysis window at its minimum height of 300 pixels, at its stored place right of the main
// window, with or without a window manager.
class DesktopMinimumHeightTest : public DesktopTest {
 protected:
  XWindow analysisAtMinimumHeight(bool windowManager) {
    startDesktop(windowManager);
    if (IsSkipped() || HasFatalFailure()) return 0;
    writeSettings("\n[Analyse]\nAnsicht=" + positionString(860, 200, 360, 300) + "\n");
    startProgram();
    if (HasFatalFailure()) return 0;
    const XWindow w = analyseSample();
    if (HasFatalFailure()) return 0;
    EXPECT_NE(w, 0u) << "no analysis window";
    if (w == 0) return 0;
    const XRect stored = rectOfPosition(positionString(860, 200, 360, 300), x().screenHeight());
    EXPECT_TRUE(x().waitUntil([&] { return x().frameRect(w) == stored; }))
        << describe(x().frameRect(w)) << " instead of " << describe(stored);
    x().watch(w);
    return w;
  }
};

TEST_F(DesktopMinimumHeightTest, ATopBorderDragBelowTheMinimumHeightKeepsTheLowerEdge) {
  const XWindow w = analysisAtMinimumHeight(true);
  if (w == 0 || HasFailure()) return;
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

// The test stands in for a window manager that takes each step of a border drag as openbox does:
// it sizes the window, moves it to keep the lower edge, and only then deals with what the program
// asked meanwhile. The program hears the step's new size while the window still stands where the
// step before left it. The top border of the analysis window, at its minimum height, is pulled
// down by 50 pixels in two steps: the program holds the window at its minimum height with the
// lower edge it had.
TEST_F(DesktopMinimumHeightTest, ATopBorderDragWhoseSizeComesBeforeItsPositionKeepsTheLowerEdge) {
  const XWindow w = analysisAtMinimumHeight(false);
  if (w == 0 || HasFailure()) return;
  // without a window manager the window has no frame
  const XRect before = x().clientRect(w);
  // the mouse button held on the top border (just above the window: nobody draws a frame here)
  x().moveTo(before.x + before.width / 2, before.y - 2);
  x().press();
  x().redirect(true);
  auto dealtWith = [&] {
    for (int ping = 0; ping < 2; ++ping) ASSERT_TRUE(x().syncWithProgram(w)) << "the program does not answer";
  };
  for (int step = 1; step <= 2; ++step) {
    const int dy = 25 * step;
    x().moveTo(before.x + before.width / 2, before.y + dy - 2);
    x().resizeWindow(w, before.width, before.height - dy);
    // the program answers the size with its minimum height (it answers a ping before it deals
    // with the size, so its request is what tells that it has)
    ASSERT_TRUE(x().waitUntil([&] { return x().waitingRequests() > 0; }))
        << "the program asked for nothing at step " << step;
    x().moveWindow(w, before.x, before.y + dy);
    x().grantRequests();
    dealtWith();
    if (HasFatalFailure()) break;
  }
  x().redirect(false);
  x().release();
  EXPECT_TRUE(x().waitUntil([&] {
    const XRect now = x().clientRect(w);
    return now.height == 300 && now.bottom() == before.bottom();
  })) << "before " << describe(before) << ", after " << describe(x().clientRect(w));
  EXPECT_TRUE(screenshot("after_a_top_border_drag_without_a_window_manager.png"));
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

// The colours of every third row of a part of the screen: enough to tell text from a bare
// background, and one text from another.
std::vector<unsigned long> rowsOf(XDesktop& x, const XRect& part) {
  std::vector<unsigned long> out;
  for (int y = part.y + 1; y < part.bottom(); y += 3)
    for (int px = part.x; px < part.right(); ++px) out.push_back(x.pixel(px, y));
  return out;
}

bool oneColour(const std::vector<unsigned long>& pixels) {
  return !pixels.empty() && std::all_of(pixels.begin(), pixels.end(), [&](unsigned long p) { return p == pixels[0]; });
}

// The time in the main window's status bar (its last field, at the lower right of the client
// area), which the program shows anew every second.
XRect statusClock(const XRect& client) { return {client.right() - 60, client.bottom() - 18, 56, 14}; }

// The main window's lower border held after a drag for longer than the quiet time that ends a drag
// without a button: the drag goes on while the button is down and ends at its release. A drag
// leaves the tool form unpainted until it ends, and the end of the drag paints it.
TEST_F(DesktopTest, AHeldBorderDragEndsOnlyAtTheRelease) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  startProgram();
  if (HasFatalFailure()) return;
  const XWindow w = mainWindow();
  auto formPainted = [&] { return !oneColour(rowsOf(x(), formCorner())); };
  ASSERT_TRUE(x().waitUntil(formPainted)) << "the form shows no group box before the drag";
  x().watch(w);
  const std::size_t seen = x().configuredHeights(w).size();
  const XRect before = x().frameRect(w);
  const int height = x().clientRect(w).height;
  // the middle of the lower border dragged up by 60 pixels and held
  ASSERT_TRUE(pressAndDragBorder(x(), w, before.x + before.width / 2, before.bottom() - 2, -60))
      << "the program or the window manager does not answer";
  ASSERT_TRUE(tookDrag(x(), w, seen, height)) << "the window manager took no step of the drag";
  EXPECT_FALSE(formPainted()) << "the form was painted during the drag";
  // The status bar's clock shows a new time twice: the program's timers have run for more than a
  // second since the last step, far beyond the quiet time after which a drag without a button
  // ends (its timer, due before, has had its turn).
  const XRect clock = statusClock(x().clientRect(w));
  std::vector<unsigned long> time = rowsOf(x(), clock);
  for (int tick = 0; tick < 2; ++tick)
    ASSERT_TRUE(x().waitUntil([&] {
      std::vector<unsigned long> now = rowsOf(x(), clock);
      if (now == time) return false;
      time = std::move(now);
      return true;
    })) << "the status bar's clock stands still";
  for (int ping = 0; ping < 2; ++ping) ASSERT_TRUE(x().syncWithProgram(w)) << "the program does not answer";
  EXPECT_FALSE(formPainted()) << "the drag ended while the mouse button was down";
  x().release();
  EXPECT_TRUE(x().waitUntil(formPainted)) << "the form was not painted after the drag";
  EXPECT_TRUE(screenshot("after_a_held_border_drag.png"));
}

}  // namespace
