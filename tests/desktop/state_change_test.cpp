// Changes of the minimised/maximised state under a window manager, made as a user makes them: the
// caption's maximise and iconify buttons, and the task bar's request that brings an iconified window
// back. The rectangles the window manager gives a window for its states are no drag of the user's:
// the window paints its picture for each change at once. A border drag the user holds right after
// such changes is a drag: the window is left unpainted while the button is down and painted after
// the release, an operation window keeps its minimum height with its lower edge, and the main
// window, disabled under a modal dialog, keeps its rectangle.
//
// The main window minimised and brought back many times in a row, faster than the window manager
// deals with it, takes the tool windows with it each time and brings every one of them back.
//
// The program learns of each change late, as a busy machine makes it: it is held while the window
// manager carries the change out, and goes on only once the user holds the mouse button down on the
// window's title. A drag that the change's rectangle started by mistake cannot end then by its quiet
// time: it leaves the window unpainted until the button comes up. The window's picture is painted
// over while the program is held, so what shows afterwards is what the program painted since.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "desktop/desktop_fixture.h"

namespace {

using namespace tsmtest;
using Button = XDesktop::CaptionButton;

// A colour none of the program's pictures has.
constexpr unsigned long kPaintedOver = 0xFF00FF;

// Whether a part of the screen shows a window's picture there: more than one colour (not a canvas
// left bare), and nothing of what the test painted over it.
bool showsPicture(const std::vector<uint32_t>& pixels) {
  return std::adjacent_find(pixels.begin(), pixels.end(), std::not_equal_to<>()) != pixels.end() &&
         std::find(pixels.begin(), pixels.end(), kPaintedOver) == pixels.end();
}

// A window whose state the test changes and which the user drags.
struct Subject {
  std::string name;
  XWindow window;
  // the part of the screen where the window's canvas shows its picture
  std::function<XRect()> canvas;
  // the border the user drags: a point on it, given the frame
  std::function<std::pair<int, int>(const XRect& frame)> border;
  // how far the user's n-th drag pulls the border down (up where negative): first, then (while
  // the button is still down) further
  std::function<std::pair<int, int>(int n)> pulls;
  // the frame the window manager gives the window while the border is pulled by dy, given the
  // frame before
  std::function<XRect(const XRect& before, int dy)> pulled;
  // the frame the window has after the drag, given the frame before it and the pulls
  std::function<XRect(const XRect& before, std::pair<int, int> pulls)> dragged;
  int drags = 0;
};

class DesktopStateChangeTest : public DesktopTest {
 protected:
  // The window's canvas shows its picture.
  bool painted(const Subject& s) { return showsPicture(x().pixels(s.canvas())); }
  // Something the user does that the program learns of late: the program is held while the window
  // manager deals with it and the window's picture is painted over, then it goes on. True once the
  // window shows its picture again.
  bool late(XWindow w, const std::function<bool()>& shown, const std::function<void()>& act) {
    pauseProgram(true);
    act();
    const bool answered = x().syncWithWindowManager();
    x().paintOver(w, kPaintedOver);
    pauseProgram(false);
    EXPECT_TRUE(answered) << "the window manager does not answer";
    return x().waitUntil(shown);
  }
  // A change of state made that way, and the mouse button down on the window's title when the
  // program goes on: a drag the change started by mistake goes on until letGo().
  bool lateChange(const Subject& s, const std::function<void()>& act) {
    const XWindow w = s.window;
    return late(w, [&] { return painted(s); }, [&] {
      act();
      EXPECT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
      const auto [tx, ty] = x().captionTitle(w);
      x().moveTo(tx, ty);
      x().press();
    });
  }
  // The button comes up, and the user goes on once the program has dealt with everything so far
  // and has heard the window manager's answers to what it asked meanwhile.
  void letGo(XWindow w) {
    x().release();
    bool answered = x().syncWithWindowManager();
    for (int round = 0; round < 2; ++round) {
      for (int ping = 0; ping < 2; ++ping) answered = x().syncWithProgram(w) && answered;
      if (round == 0) answered = x().syncWithWindowManager() && answered;
    }
    EXPECT_TRUE(answered) << "the program or the window manager does not answer";
  }
  void clickCaption(XWindow w, Button b) {
    const auto [bx, by] = x().captionButton(w, b);
    x().click(bx, by);
  }

  // The window stands at the rectangle it had before a change of state (openbox shows a window's
  // way back from its icon with its frame after it has brought it back: once the frame has
  // arrived); where it does not, the screen of that moment is kept.
  void expectBackAt(const Subject& s, const XRect& normal, const std::string& after) {
    x().waitUntil([&] { return x().frameRect(s.window) == normal; });
    const XRect now = x().frameRect(s.window);
    if (now != normal)
      ADD_FAILURE() << s.name << " " << after << ": " << describe(now) << " instead of " << describe(normal)
                    << "; the screen then: " << screenNow("not_back_at_its_rectangle");
  }

  // Maximise and restore through the caption's maximise button: the window fills the screen, then
  // comes back to the rectangle it had before, painted at once each time.
  void maximiseAndRestore(const Subject& s) {
    const XRect normal = x().frameRect(s.window);
    const XRect screen{0, 0, x().screenWidth(), x().screenHeight()};
    ASSERT_TRUE(lateChange(s, [&] { clickCaption(s.window, Button::Maximize); }))
        << s.name << " was left unpainted after its maximise";
    EXPECT_TRUE(x().maximized(s.window)) << s.name << " was not maximised";
    EXPECT_EQ(x().frameRect(s.window), screen) << s.name << " maximised: " << describe(x().frameRect(s.window));
    letGo(s.window);
    ASSERT_TRUE(lateChange(s, [&] { clickCaption(s.window, Button::Maximize); }))
        << s.name << " was left unpainted after its restore";
    EXPECT_FALSE(x().maximized(s.window)) << s.name << " was not restored";
    expectBackAt(s, normal, "restored");
    letGo(s.window);
  }

  // Minimise through the caption's iconify button, and back as a task bar brings the window.
  void minimiseAndRestore(const Subject& s) {
    const XRect normal = x().frameRect(s.window);
    clickCaption(s.window, Button::Iconify);
    ASSERT_TRUE(x().waitUntil([&] { return x().iconified(s.window) && !x().viewable(s.window); }))
        << s.name << " was not iconified";
    ASSERT_TRUE(lateChange(s, [&] { x().activate(s.window); }))
        << s.name << " was left unpainted after it came back";
    EXPECT_TRUE(x().viewable(s.window) && !x().iconified(s.window)) << s.name << " did not come back";
    expectBackAt(s, normal, "back");
    letGo(s.window);
  }

  // Whether the window shows its picture just now, as the program has it: the test paints over
  // the window and has the desktop tell the program that it is exposed.
  bool showsPictureNow(const Subject& s) {
    x().paintOver(s.window, kPaintedOver);
    x().expose(s.window);
    EXPECT_TRUE(x().waitUntil([&] {
      const std::vector<uint32_t> p = x().pixels(s.canvas());
      return std::find(p.begin(), p.end(), kPaintedOver) == p.end();
    })) << s.name << " did not show itself again";
    return painted(s);
  }

  // Whether the window manager took a step of a drag of the watched window: the server reported
  // another client height than `height` since it had reported `seen` heights.
  bool tookDrag(XWindow w, std::size_t seen, int height) {
    const std::vector<int> heights = x().configuredHeights(w);
    return std::any_of(heights.begin() + std::ptrdiff_t(seen), heights.end(), [&](int h) { return h != height; });
  }

  // Moves the pressed pointer from (px, py) down by dy in five steps, each of which has reached the
  // window manager before the next. It sizes the window by a step only once the program has drawn
  // the step before (_NET_WM_SYNC_REQUEST), and then by all the pointer has moved since.
  bool pull(int px, int py, int dy) {
    bool answered = true;
    for (int step = 1; step <= 5; ++step) {
      x().moveTo(px, py + dy * step / 5);
      answered = x().syncWithWindowManager() && answered;
    }
    return answered;
  }

  // A border drag the user holds: the window is unpainted while the button is down (once the
  // program has answered the steps and painted what it paints for them) and painted after the
  // release, with the rectangle the drag gives it.
  void heldBorderDrag(Subject& s) {
    const XRect before = x().frameRect(s.window);
    const std::size_t seen = x().configuredHeights(s.window).size();
    const int height = x().clientRect(s.window).height;
    const auto [px, py] = s.border(before);
    const std::pair<int, int> pulls = s.pulls(s.drags++);
    x().moveTo(px, py);
    x().press();
    ASSERT_TRUE(pull(px, py, pulls.first)) << "the window manager does not answer";
    // the window manager takes a step once the program has drawn the one before: the window has
    // the rectangle of the whole pull only once it has taken the last
    const XRect pulled = s.pulled(before, pulls.first);
    ASSERT_TRUE(x().waitUntil([&] { return x().frameRect(s.window) == pulled; }))
        << s.name << " pulled: " << describe(x().frameRect(s.window)) << " instead of " << describe(pulled);
    for (int ping = 0; ping < 2; ++ping) ASSERT_TRUE(x().syncWithProgram(s.window)) << "the program does not answer";
    EXPECT_TRUE(tookDrag(s.window, seen, height)) << "the window manager took no step of the drag of " << s.name;
    if (showsPictureNow(s))
      ADD_FAILURE() << s.name << " was painted while the user held its border; the screen then: "
                    << screenNow("painted_while_held");
    if (pulls.second != 0) {
      ASSERT_TRUE(pull(px, py + pulls.first, pulls.second)) << "the window manager does not answer";
    }
    // the drag ends: the window has the rectangle the drag gives it, and its picture painted anew
    const XRect expected = s.dragged(before, pulls);
    ASSERT_TRUE(late(s.window, [&] { return x().frameRect(s.window) == expected && painted(s); }, [&] { x().release(); }))
        << s.name << " after the drag: " << describe(x().frameRect(s.window)) << " instead of " << describe(expected)
        << (painted(s) ? "" : ", not painted");
  }
};

TEST_F(DesktopStateChangeTest, StateChangesThroughTheCaptionAreNoDragAndADragRightAfterThemIs) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  // the analysis window at its minimum height, right of the main window
  const int minimumHeight = 300;
  writeSettings("\n[Analyse]\nAnsicht=" + positionString(860, 200, 360, minimumHeight) + "\n");
  startProgram();
  if (HasFatalFailure()) return;
  const XWindow analysis = analyseSample();
  if (HasFatalFailure()) return;
  ASSERT_NE(analysis, 0u);
  x().watch(analysis);
  // the message service's notice of the analysis, which stays on top of the screen's corner for a
  // while, closed as its close box closes it
  const XWindow notice = waitWindow([&](XWindow w) {
    return x().name(w).rfind(languageText("eng", "DLGMSG_STRING", "STRING_002") + " -- ", 0) == 0;
  });
  ASSERT_NE(notice, 0u) << "no notice of the analysis";
  x().requestClose(notice);
  ASSERT_TRUE(waitGone(notice)) << "the notice stayed";

  Subject mainWindowSubject{
      "the main window", mainWindow(), [&] { return formCorner(); },
      // the middle of the lower border, up by 60 pixels and down again by turns
      [](const XRect& f) { return std::pair<int, int>{f.x + f.width / 2, f.bottom() - 2}; },
      [](int n) { return std::pair<int, int>{n % 2 == 0 ? -60 : 60, 0}; },
      [](const XRect& f, int dy) { return XRect{f.x, f.y, f.width, f.height + dy}; },
      [](const XRect& f, std::pair<int, int> p) { return XRect{f.x, f.y, f.width, f.height + p.first + p.second}; }};
  Subject analysisSubject{
      "the analysis window", analysis,
      [&] {
        // the canvas below the protocol, left of the buttons
        const XRect c = x().clientRect(analysis);
        return XRect{c.x + 2, c.bottom() - 8, c.width / 3, 6};
      },
      // the middle of the top border: up by 40 pixels, then down until the window would be 50
      // pixels lower than its minimum height
      [](const XRect& f) { return std::pair<int, int>{f.x + f.width / 2, f.y}; },
      [&](int) { return std::pair<int, int>{-40, 40 + 50 + x().frameRect(analysis).height - minimumHeight}; },
      [](const XRect& f, int dy) { return XRect{f.x, f.y + dy, f.width, f.height - dy}; },
      // it keeps its minimum height and its lower edge
      [&](const XRect& f, std::pair<int, int>) { return XRect{f.x, f.bottom() - minimumHeight, f.width, minimumHeight}; }};
  ASSERT_EQ(x().frameRect(analysis).height, minimumHeight);
  ASSERT_TRUE(x().waitUntil([&] { return painted(mainWindowSubject); })) << "the form is not painted";
  ASSERT_TRUE(x().waitUntil([&] { return painted(analysisSubject); })) << "the analysis window is not painted";

  for (Subject* s : {&mainWindowSubject, &analysisSubject}) {
    SCOPED_TRACE(s->name);
    // a maximise and a restore, several in a row, a minimise and a restore: each followed by a drag
    const std::vector<std::function<void()>> changes = {
        [&] { maximiseAndRestore(*s); },
        [&] {
          for (int cycle = 0; cycle < 3 && !HasFatalFailure(); ++cycle) maximiseAndRestore(*s);
        },
        [&] { minimiseAndRestore(*s); }};
    for (const auto& change : changes) {
      change();
      if (HasFatalFailure()) return;
      heldBorderDrag(*s);
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_TRUE(screenshot("after_changes_of_state_and_drags.png"));

  // after a maximise and a restore the main window, disabled under the language dialog, keeps its
  // rectangle through a drag of its lower border
  maximiseAndRestore(mainWindowSubject);
  if (HasFatalFailure()) return;
  openLanguageDialog();
  if (HasFatalFailure()) return;
  const XWindow dialog = waitWindowNamed(languageText("eng", "DLGSPRACHE_STRING", "STRING_001"));
  ASSERT_NE(dialog, 0u) << "the language dialog did not open";
  const XWindow w = mainWindow();
  const XRect before = x().frameRect(w);
  const std::size_t seen = x().configuredHeights(w).size();
  const int height = x().clientRect(w).height;
  const auto [px, py] = mainWindowSubject.border(before);
  x().moveTo(px, py);
  x().press();
  ASSERT_TRUE(pull(px, py, -60)) << "the window manager does not answer";
  letGo(w);
  EXPECT_TRUE(tookDrag(w, seen, height)) << "the window manager took no step of the drag";
  EXPECT_TRUE(x().waitUntil([&] { return x().frameRect(w) == before; }))
      << "before " << describe(before) << ", after " << describe(x().frameRect(w));
  EXPECT_TRUE(x().viewable(dialog));
  EXPECT_TRUE(screenshot("disabled_main_window_after_a_restore_and_a_drag.png"));
}

// The main window minimised and brought back eight times in a row as a task bar or a script asks
// for it, with no pause, while an analysis window, a sub-grid map and a shift map are open: each
// tool window goes with the main window and comes back with it. After the last restore every
// window is on the screen at its rectangle, and stays there.
TEST_F(DesktopTest, ABurstOfMinimisesAndRestoresOfTheMainWindowBringsEveryWindowBack) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  // the tool windows right of the main window, one below the other
  writeSettings("\n[Analyse]\nAnsicht=" + positionString(860, 724, 400, 260) + "\n" +
                "\n[Gitter]\nAnsicht=" + positionString(860, 404, 400, 300) + "\n" +
                "\n[Shift]\nAnsicht=" + positionString(860, 44, 400, 340) + "\n");
  startProgram();
  if (HasFatalFailure()) return;
  std::vector<std::pair<std::string, XWindow>> windows = {{"the main window", mainWindow()}};
  const XWindow analysis = analyseSample();
  if (HasFatalFailure()) return;
  windows.emplace_back("the analysis window", analysis);
  chooseFile(120, "ntf_r93.gsb");
  runOperation([&] { clickForm(119); });
  if (HasFatalFailure()) return;
  windows.emplace_back("the sub-grid map", waitWindowNamed(languageText("eng", "CAWGITTER_STRING", "STRING_001")));
  chooseFile(150, "BETA2007.gsb");
  runOperation([&] { clickForm(152); });
  if (HasFatalFailure()) return;
  windows.emplace_back("the shift map", waitWindowNamed(languageText("eng", "CAWSHIFT_STRING", "STRING_001")));
  std::vector<XRect> rects;
  for (const auto& [name, w] : windows) {
    ASSERT_NE(w, 0u) << name << " did not come up";
    rects.push_back(x().frameRect(w));
  }
  auto back = [&](std::size_t i) {
    const XWindow w = windows[i].second;
    return x().viewable(w) && !x().iconified(w) && x().frameRect(w) == rects[i];
  };
  auto allBack = [&] {
    for (std::size_t i = 0; i < windows.size(); ++i)
      if (!back(i)) return false;
    return true;
  };

  // each request is dealt with by the window manager before the next goes out; the program hears
  // of them as it gets to them
  for (int burst = 0; burst < 8; ++burst) {
    x().minimize(mainWindow());
    ASSERT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
    x().activate(mainWindow());
    ASSERT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
  }
  const bool cameBack = x().waitUntil(allBack);
  // the program has dealt with everything the window manager told it, and the window manager with
  // everything the program asked in answer
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
    for (int ping = 0; ping < 2; ++ping) ASSERT_TRUE(x().syncWithProgram(mainWindow())) << "the program does not answer";
  }
  ASSERT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
  // openbox shows a window's way back from its icon with its frame after it has brought it back:
  // each window is back once the frame has arrived
  const bool stayed = x().waitUntil(allBack);
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const XWindow w = windows[i].second;
    EXPECT_TRUE(back(i)) << windows[i].first << " is " << (x().viewable(w) ? "viewable" : "not viewable")
                         << (x().iconified(w) ? ", iconified" : "") << " at " << describe(x().frameRect(w))
                         << " instead of at " << describe(rects[i]);
  }
  if (!cameBack || !stayed) ADD_FAILURE() << "the screen then: " << screenNow("not_every_window_back");
  EXPECT_TRUE(screenshot("every_window_back_after_a_burst_of_minimises.png"));
}

}  // namespace
