// Border drags under a window manager: an operation window keeps its minimum height, and the edge
// the user did not drag stays where it was; a window disabled under a modal dialog keeps its size.
// Both hold also when the program asked for its rectangle while the user still held the border.
// A drag the user holds ends at the release, not after a pause.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/desktop_fixture.h"
#include "platform/user/dialog.h"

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

// A desktop with or without a window manager, and on it the analysis window of a sample grid,
// stored at `stored` (its frame; without a window manager there is none) and shown there.
class DesktopAnalysisTest : public DesktopTest {
 protected:
  XWindow analysisAt(const XRect& stored, bool windowManager = true) {
    startDesktop(windowManager);
    if (IsSkipped() || HasFatalFailure()) return 0;
    writeSettings("\n[Analyse]\nAnsicht=" +
                  positionString(stored.x, x().screenHeight() - stored.bottom(), stored.width, stored.height) + "\n");
    startProgram();
    if (HasFatalFailure()) return 0;
    const XWindow w = analyseSample();
    if (HasFatalFailure()) return 0;
    EXPECT_NE(w, 0u) << "no analysis window";
    if (w == 0) return 0;
    EXPECT_TRUE(x().waitUntil([&] { return x().frameRect(w) == stored; }))
        << describe(x().frameRect(w)) << " instead of " << describe(stored);
    x().watch(w);
    return w;
  }
};

// The analysis window at its minimum height of 300 pixels, right of the main window.
class DesktopMinimumHeightTest : public DesktopAnalysisTest {
 protected:
  XWindow analysisAtMinimumHeight(bool windowManager) { return analysisAt({860, 524, 360, 300}, windowManager); }
};

// A border or corner of the analysis window dragged past its minimum size under a window manager,
// from where the window stands: the window ends with the rectangle its size rules give the drag.
// Its minimum height is 300 pixels; it grows upward to it, its lower edge where the user let go,
// and no higher than the top of the screen. Its minimum width leaves room for its two buttons; it
// keeps its left edge. The sides the user did not drag stay where they were.
struct BorderDrag {
  std::string what;
  XRect start;  // the frame before the drag
  // where the user holds the frame, given the frame
  std::function<std::pair<int, int>(const XRect& frame)> grip;
  int dx, dy;  // how far the pointer moves, in twelve steps
  // the frame after the drag, given the frame before and the minimum width
  std::function<XRect(const XRect& frame, int minimumWidth)> after;
};

const std::vector<BorderDrag>& borderDrags() {
  static const std::vector<BorderDrag> drags = {
      {"the lower right corner past both minima", {300, 200, 400, 500},
       [](const XRect& f) { return std::pair<int, int>{f.right() - 2, f.bottom() - 2}; }, -300, -300,
       [](const XRect& f, int w) { return XRect{f.x, f.bottom() - 300 - 300, w, 300}; }},
      {"the right border below the minimum width", {300, 200, 400, 500},
       [](const XRect& f) { return std::pair<int, int>{f.right() - 1, f.y + f.height / 2}; }, -300, 0,
       [](const XRect& f, int w) { return XRect{f.x, f.y, w, f.height}; }},
      {"the left border below the minimum width", {300, 200, 400, 500},
       [](const XRect& f) { return std::pair<int, int>{f.x, f.y + f.height / 2}; }, 300, 0,
       [](const XRect& f, int w) { return XRect{f.x + 300, f.y, w, f.height}; }},
      {"the top border below the minimum height", {300, 200, 400, 500},
       [](const XRect& f) { return std::pair<int, int>{f.x + f.width / 2, f.y}; }, 0, 250,
       [](const XRect& f, int) { return XRect{f.x, f.bottom() - 300, f.width, 300}; }},
      {"the lower border below the minimum height near the top of the screen", {300, 10, 400, 500},
       [](const XRect& f) { return std::pair<int, int>{f.x + f.width / 2, f.bottom() - 2}; }, 0, -250,
       // it would reach 40 pixels above the screen: it stands at the top instead
       [](const XRect& f, int) { return XRect{f.x, 0, f.width, 300}; }},
  };
  return drags;
}

// The analysis window's minimum width: its frame, and a client area that holds its two buttons
// (40 and 64 dialog units of its template's font wide) with 3 pixels on either side and 5 between.
int minimumWidth(XDesktop& x, XWindow w) {
  user::DLGTEMPLATE t;
  t.fontFace = "MS Sans Serif";
  t.pointSize = 8;
  const int help = user::MapDialogUnits(t, user::RECT{0, 0, 40, 8}).right;
  const int close = user::MapDialogUnits(t, user::RECT{0, 0, 64, 8}).right;
  const XExtents e = x.frameExtents(w);
  return e.left + e.right + 3 + help + 5 + close + 3;
}

const BorderDrag& borderDrag(const std::string& what) {
  for (const BorderDrag& d : borderDrags())
    if (d.what == what) return d;
  ADD_FAILURE() << "no drag of " << what;
  return borderDrags().front();
}

// The pressed pointer moved from (px, py) by (dx, dy) in twelve steps, each of which has reached
// the window manager before the next. False when the window manager did not answer.
bool pull(XDesktop& x, int px, int py, int dx, int dy) {
  bool answered = true;
  for (int step = 1; step <= 12; ++step) {
    x.moveTo(px + dx * step / 12, py + dy * step / 12);
    answered = x.syncWithWindowManager() && answered;
  }
  return answered;
}

// The pointer pressed at (px, py) and pulled by (dx, dy); released once the program has answered
// the last step and the window manager has dealt with its answer. False when the program or the
// window manager did not answer.
bool dragFrom(XDesktop& x, XWindow w, int px, int py, int dx, int dy) {
  x.moveTo(px, py);
  x.press();
  bool answered = pull(x, px, py, dx, dy);
  for (int ping = 0; ping < 2; ++ping) answered = x.syncWithProgram(w) && answered;
  answered = x.syncWithWindowManager() && answered;
  x.release();
  return x.syncWithWindowManager() && answered;
}

class DesktopBorderDragTest : public DesktopAnalysisTest {
 protected:
  // The drag, and the rectangle it leaves the window with once the program has dealt with it.
  void expectDragEnds(XWindow w, const BorderDrag& d) {
    const XRect before = x().frameRect(w);
    ASSERT_EQ(before, d.start);
    const auto [px, py] = d.grip(before);
    ASSERT_TRUE(dragFrom(x(), w, px, py, d.dx, d.dy)) << "the program or the window manager does not answer";
    expectEndsAt(w, d);
  }
  // The drag ends a moment after the release, with the rectangle the drag gives the window; the
  // window stays there.
  void expectEndsAt(XWindow w, const BorderDrag& d) {
    const XRect expected = d.after(d.start, minimumWidth(x(), w));
    const bool ended = x().waitUntil([&] { return x().frameRect(w) == expected; });
    for (int ping = 0; ping < 2; ++ping) ASSERT_TRUE(x().syncWithProgram(w)) << "the program does not answer";
    ASSERT_TRUE(x().syncWithWindowManager());
    const XRect now = x().frameRect(w);
    if (!ended || now != expected)
      ADD_FAILURE() << d.what << ": " << describe(now) << " instead of " << describe(expected)
                    << "; the screen then: " << screenNow("drag_ended_elsewhere");
  }
};

TEST_F(DesktopBorderDragTest, ACornerDragPastBothMinimaEndsWhereTheUserLetGo) {
  const BorderDrag& corner = borderDrags().front();
  const XWindow w = analysisAt(corner.start);
  if (w == 0 || HasFailure()) return;
  expectDragEnds(w, corner);
  EXPECT_TRUE(screenshot("after_a_corner_drag_past_both_minima.png"));
}

// Each drag right after another program has placed the window: the window knows where it stands
// however it got there.
TEST_F(DesktopBorderDragTest, DragsPastTheMinimaEndWhereTheUserLetGoAfterAnotherProgramPlacedTheWindow) {
  const XWindow w = analysisAt({860, 200, 360, 400});
  if (w == 0 || HasFailure()) return;
  for (const BorderDrag& d : borderDrags()) {
    SCOPED_TRACE(d.what);
    placeByAnotherProgram(w, d.start);
    if (HasFatalFailure()) return;
    expectDragEnds(w, d);
    if (HasFatalFailure()) return;
  }
}

// The program hears late of a drag's release, of another program placing the window and of the
// next drag's press (it is held meanwhile, as a busy machine holds it): the first drag ends at its
// release, the placing is no step of it, and the next drag begins where the window was placed.
TEST_F(DesktopBorderDragTest, ADragHeardLateEndsAtItsReleaseNotAtTheNextDrag) {
  const BorderDrag& first = borderDrag("the top border below the minimum height");
  const BorderDrag& next = borderDrag("the lower border below the minimum height near the top of the screen");
  const XWindow w = analysisAt(first.start);
  if (w == 0 || HasFailure()) return;
  const auto [px, py] = first.grip(first.start);
  x().moveTo(px, py);
  x().press();
  ASSERT_TRUE(pull(x(), px, py, first.dx, first.dy)) << "the window manager does not answer";
  for (int ping = 0; ping < 2; ++ping) ASSERT_TRUE(x().syncWithProgram(w)) << "the program does not answer";
  ASSERT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
  pauseProgram(true);
  x().release();
  ASSERT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
  placeQuietly(w, next.start);
  const auto [nx, ny] = next.grip(next.start);
  x().moveTo(nx, ny);
  x().press();
  const bool answered = x().syncWithWindowManager();
  pauseProgram(false);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(answered) << "the window manager does not answer";
  ASSERT_TRUE(pull(x(), nx, ny, next.dx, next.dy)) << "the window manager does not answer";
  for (int ping = 0; ping < 2; ++ping) ASSERT_TRUE(x().syncWithProgram(w)) << "the program does not answer";
  ASSERT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
  x().release();
  ASSERT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
  expectEndsAt(w, next);
}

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
// it sizes the window, moves it to keep the opposite edge, and only then deals with what the
// program asked meanwhile. The program hears the step's new size while the window still stands
// where the step before left it. The analysis window stands at its minimum height.
// - Its top border is pulled down by 50 pixels in two steps: the program holds the window at its
//   minimum height with the lower edge it had.
// - Its left border is pulled right by 300 pixels in two steps: the right edge stays through the
//   first, and the second, below the minimum width, leaves the window at its minimum width with
//   its left edge where the user let go.
TEST_F(DesktopMinimumHeightTest, BorderDragsWhoseSizeComesBeforeItsPositionEndWhereTheUserLetGo) {
  const XWindow w = analysisAtMinimumHeight(false);
  if (w == 0 || HasFailure()) return;
  // without a window manager the window has no frame
  const XRect before = x().clientRect(w);
  struct Step {
    int dx, dy;          // where the pulled border is, from where it began
    bool programAsks;    // the step takes the window below a minimum: the program answers it
  };
  struct Drag {
    std::string what;
    std::pair<int, int> grip;  // just outside the window: nobody draws a frame here
    std::vector<Step> steps;
    XRect after;
  };
  const int mid = before.y + before.height / 2;
  const std::vector<Drag> drags = {
      {"the top border", {before.x + before.width / 2, before.y - 2}, {{0, 25, true}, {0, 50, true}}, before},
      {"the left border", {before.x - 2, mid}, {{150, 0, false}, {300, 0, true}},
       {before.x + 300, before.y, minimumWidth(x(), w), before.height}},
  };
  auto dealtWith = [&] {
    for (int ping = 0; ping < 2; ++ping) ASSERT_TRUE(x().syncWithProgram(w)) << "the program does not answer";
  };
  for (const Drag& d : drags) {
    SCOPED_TRACE(d.what);
    ASSERT_EQ(x().clientRect(w), before);
    const auto [px, py] = d.grip;
    x().moveTo(px, py);
    x().press();
    x().redirect(true);
    for (const Step& s : d.steps) {
      x().moveTo(px + s.dx, py + s.dy);
      x().resizeWindow(w, before.width - s.dx, before.height - s.dy);
      // the program answers the size with its minimum (it answers a ping before it deals with the
      // size, so its request is what tells that it has)
      if (s.programAsks) {
        ASSERT_TRUE(x().waitUntil([&] { return x().waitingRequests() > 0; }))
            << "the program asked for nothing at " << s.dx << ", " << s.dy;
      } else {
        dealtWith();
        if (HasFatalFailure()) break;
      }
      x().moveWindow(w, before.x + s.dx, before.y + s.dy);
      x().grantRequests();
      dealtWith();
      if (HasFatalFailure()) break;
    }
    x().redirect(false);
    x().release();
    if (HasFatalFailure()) return;
    // (the top border's drag leaves the window where it was, for the left border's)
    ASSERT_TRUE(x().waitUntil([&] { return x().clientRect(w) == d.after; }))
        << describe(x().clientRect(w)) << " instead of " << describe(d.after);
  }
  EXPECT_TRUE(screenshot("after_border_drags_without_a_window_manager.png"));
}

// The main window, disabled while the language dialog is open over it, takes no border drag: no
// side of it moves while the user drags its top or its lower border, and it has its rectangle
// after the release.
TEST_F(DesktopTest, ADisabledWindowTakesNoBorderDrag) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  startProgram();
  if (HasFatalFailure()) return;
  openLanguageDialog();
  if (HasFatalFailure()) return;
  const XWindow dialog = waitWindowNamed(languageText("eng", "DLGSPRACHE_STRING", "STRING_001"));
  ASSERT_NE(dialog, 0u) << "the language dialog did not open";
  const XWindow w = mainWindow();
  const XRect before = x().frameRect(w);
  struct Border {
    std::string what;
    std::pair<int, int> grip;
  };
  const std::vector<Border> borders = {{"the top border", {before.x + before.width / 2, before.y}},
                                       {"the lower border", {before.x + before.width / 2, before.bottom() - 2}}};
  for (const Border& b : borders) {
    SCOPED_TRACE(b.what);
    const auto [px, py] = b.grip;
    // pulled up by 60 pixels in six steps, each looked at once the window manager has taken it and
    // the program has answered it
    x().moveTo(px, py);
    x().press();
    for (int step = 1; step <= 6; ++step) {
      x().moveTo(px, py - 10 * step);
      bool answered = x().syncWithWindowManager();
      for (int ping = 0; ping < 2; ++ping) answered = x().syncWithProgram(w) && answered;
      answered = x().syncWithWindowManager() && answered;
      ASSERT_TRUE(answered) << "the program or the window manager does not answer";
      if (const XRect now = x().frameRect(w); now != before) {
        ADD_FAILURE() << "at step " << step << ": " << describe(now) << " instead of " << describe(before)
                      << "; the screen then: " << screenNow("disabled_window_moved");
        break;
      }
    }
    x().release();
    ASSERT_TRUE(x().syncWithWindowManager());
    for (int ping = 0; ping < 2; ++ping) ASSERT_TRUE(x().syncWithProgram(w)) << "the program does not answer";
    EXPECT_TRUE(x().waitUntil([&] { return x().frameRect(w) == before; }))
        << "before " << describe(before) << ", after " << describe(x().frameRect(w));
    EXPECT_TRUE(x().viewable(dialog));
  }
  EXPECT_TRUE(screenshot("disabled_main_window_after_border_drags.png"));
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
