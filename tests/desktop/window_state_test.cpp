// The window layer on a real desktop, in the test's own process: the minimised state and the size
// of top-level windows as the program changes them and the desktop reports them.
// - A window minimised and brought back at once comes back: the map that brings it back would do
//   nothing while the minimise asked just before is still on its way through the window manager,
//   which is held here until the layer waits for it.
// - What Qt reports of a window's state it read from the server before the program changed the
//   state (the program changes it while it deals with another window's report, as the main window
//   takes its tool windows along) does not undo the program's change.
// - The last size a window hears is the size it has, also where Qt reads two sizes at once.
// - A border drag begins where the window stood at its press, also where Qt reads another
//   program's placing of the window with the drag's first step.
// - A size given while no button is down is no drag, also where Qt reads the press that follows
//   with it, and where that press is the program's first and comes while the layer reads the size; a drag of a disabled window whose steps Qt reads with the release is put back; a
//   drag begun while the window waits for the window manager's answers to a change of its state
//   is a drag; the steps of a drag that Qt reads with its release end that drag and begin no other,
//   and a drag that the quiet time ends (its release read with no step) keeps its press: a step of
//   it that Qt reads afterwards begins no other drag either.
// - A size Qt reports while the server has changed the window again since is answered once Qt has
//   read the newer one: a window that answers its size by sizing itself does not undo another
//   program's placing of it that came while the program dealt with a drag it heard late.
#include <signal.h>
#include <unistd.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "desktop/desktop_fixture.h"
#include "platform/user/desktop_x11.h"
#include "platform/user/user.h"

namespace {

using namespace tsmtest;

class DesktopLayerTest : public DesktopTest {
 protected:
  // The layer's application made on the test's desktop, with a window class whose procedure is
  // given. False (the test skipped or failed) where it cannot be had.
  bool startLayer(user::WNDPROC procedure, bool windowManager = true) {
    startDesktop(windowManager);
    if (IsSkipped() || HasFatalFailure()) return false;
    // ctest runs every test in a process of its own
    if (QCoreApplication::instance() != nullptr) {
      ADD_FAILURE() << "this process has made its application already; the test needs a process of its own";
      return false;
    }
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("DISPLAY", x().displayName().c_str(), 1);
    user::WNDCLASSA c;
    c.lpfnWndProc = procedure;
    c.lpszClassName = "TsmStateWindow";
    c.hbrBackground = user::GetSysColorBrush(user::COLOR_BTNFACE);
    EXPECT_TRUE(user::RegisterClassA(&c));
    return !HasFailure();
  }

  // A captioned window of the class, shown at (x, y), and its client window on the X server.
  std::pair<user::HWND, XWindow> showWindow(const std::string& title, int left, int top) {
    const user::HWND w = user::CreateWindowExA(0, "TsmStateWindow", title.c_str(), user::WS_OVERLAPPEDWINDOW, left,
                                               top, 320, 200, nullptr, 0);
    EXPECT_NE(w, nullptr);
    if (w == nullptr) return {nullptr, 0};
    user::ShowWindow(w, user::SW_SHOW);
    XWindow shown = 0;
    EXPECT_TRUE(x().waitUntil([&] {
      user::PumpEvents();
      shown = x().findWindow(::getpid(), [&](const std::string& n) { return n == title; });
      return shown != 0 && x().viewable(shown);
    })) << title << " did not come up";
    return {w, shown};
  }

  // The program has heard everything the window manager did, and the window manager has dealt with
  // everything the program asked in answer.
  void settle() {
    for (int round = 0; round < 2; ++round) {
      pumpAllAtOnce();
      if (HasFatalFailure()) return;
      ASSERT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
    }
    pumpAllAtOnce();
  }
  // A window shown as showWindow() shows it, once the program has heard everything about it.
  std::pair<user::HWND, XWindow> showSettled(const std::string& title) {
    const auto shown = showWindow(title, 100, 100);
    if (!HasFailure()) settle();
    return shown;
  }
  // Where the layer believes the window stands (without a window manager, its client area).
  static XRect layerRect(user::HWND w) {
    user::RECT r{};
    user::GetWindowRect(w, &r);
    return XRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
  }
  // The user presses just below the window, where nobody draws a frame, to drag its lower border.
  void pressBelow(const XRect& window) {
    x().moveTo(window.x + window.width / 2, window.bottom() + 2);
    x().press();
  }
  // A step of that drag, which the test takes as a window manager: the pointer and the lower edge
  // up by `dy` from where the drag began.
  void pullUp(XWindow shown, const XRect& from, int dy) {
    x().moveTo(from.x + from.width / 2, from.bottom() + 2 - dy);
    x().placeWindow(shown, XRect{from.x, from.y, from.width, from.height - dy});
  }
  // Everything the server sent so far is with the layer before it deals with any of it (a busy
  // program reads it all at once), and then the layer deals with it, up to a mark the server sends
  // after it. The program's round trip brings the events onto its connection; Qt's reader thread
  // hands them on together and only then wakes the event loop, which the test waits for (a busy
  // machine may let that thread run only after a while: a look at once would find nothing).
  void pumpAllAtOnce() {
    xcb_connection_t* c = user::detail::XConnection();
    ASSERT_NE(c, nullptr);
    const xcb_window_t mark = user::detail::XMakeProbe(c, user::detail::XRoot(c));
    MarkWatch watch(mark);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, mark, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 4, "mark");
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    // a safety net for a program that never hears the mark
    QTimer net;
    net.setSingleShot(true);
    bool gaveUp = false;
    QObject::connect(&net, &QTimer::timeout, [&] { gaveUp = true; });
    net.start(XDesktop::kSafetyNetMs);
    while (!watch.seen() && !gaveUp) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    xcb_destroy_window(c, mark);
    xcb_flush(c);
    ASSERT_FALSE(gaveUp) << "the program did not hear what the server sent it";
  }
  // Sees the server's report of a change of the mark's property as Qt deals with it.
  class MarkWatch : public QAbstractNativeEventFilter {
   public:
    explicit MarkWatch(xcb_window_t mark) : mark_(mark) { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~MarkWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool seen() const { return seen_; }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
      const auto* e = static_cast<const xcb_generic_event_t*>(message);
      if (type == "xcb_generic_event_t" && (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
          reinterpret_cast<const xcb_property_notify_event_t*>(e)->window == mark_)
        seen_ = true;
      return false;
    }

   private:
    xcb_window_t mark_;
    bool seen_ = false;
  };
  // A drag of the lower border that the layer hears late, with the drag's end heard one of two
  // ways (see below, with the window procedure it needs).
  void dragHeardLate(const std::string& title, bool endedByQuietTime);
  // A new size given to the window and a press beside it, heard in one of two orders (see below).
  void sizedThenPressed(const std::string& title, bool pressWhileRead);
  // What follows the release of a drag the program answered, heard late (see below).
  enum class AfterDrag { LastWord, LastWordThenPlaced, SizedInstead, PlacedInstead };
  void afterAnAnsweredDrag(const std::string& title, AfterDrag after);
};

TEST_F(DesktopLayerTest, AWindowMinimisedAndBroughtBackAtOnceComesBack) {
  if (!startLayer(user::DefWindowProcA)) return;
  const auto [w, shown] = showWindow("minimised and brought back", 100, 100);
  if (HasFailure()) return;
  ASSERT_TRUE(x().syncWithWindowManager());

  // A connection of its own sees what reaches the window manager: the window manager goes on once
  // a question of the layer's comes to it (or at the latest the test's own).
  XDesktop watcher(x().displayName());
  ASSERT_TRUE(watcher.ok()) << watcher.error();
  x().pauseWindowManager(true);
  const std::size_t asked = watcher.frameRequests().size();
  std::thread goOn([&] {
    watcher.waitUntil([&] { return watcher.frameRequests().size() > asked; });
    x().pauseWindowManager(false);
  });
  user::ShowWindow(w, user::SW_SHOWMINIMIZED);
  user::ShowWindow(w, user::SW_SHOWNORMAL);
  const bool answered = x().syncWithWindowManager();
  goOn.join();
  ASSERT_TRUE(answered) << "the window manager does not answer";

  settle();
  ASSERT_TRUE(x().viewable(shown) && !x().iconified(shown)) << "the window stayed minimised";
  EXPECT_TRUE(x().waitUntil([&] {
    user::PumpEvents();
    return !user::IsIconic(w);
  })) << "the window believes itself minimised";
  user::DestroyWindow(w);
  user::PumpEvents();
}

// The owner brings the tool window back when it is minimised itself, as the main window does
// when it is restored (here the other way round, so that the tool window's own minimise comes
// before the owner's in the server's notices).
user::HWND toolWindow = nullptr;
std::vector<user::WPARAM> toolSizes;  // the WM_SIZE kinds the tool window heard

user::LRESULT ownerProcedure(user::HWND hwnd, user::UINT msg, user::WPARAM wParam, user::LPARAM lParam) {
  if (msg == user::WM_SIZE && wParam == user::SIZE_MINIMIZED && toolWindow != nullptr)
    user::ShowWindow(toolWindow, user::SW_SHOWNORMAL);
  if (msg == user::WM_SIZE && hwnd == toolWindow) toolSizes.push_back(wParam);
  return user::DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(DesktopLayerTest, AReportOfAStateReadBeforeTheProgramChangedItDoesNotUndoTheChange) {
  if (!startLayer(ownerProcedure)) return;
  const auto [owner, ownerShown] = showWindow("the owner", 100, 100);
  const auto [tool, toolShown] = showWindow("the tool window", 500, 100);
  if (HasFailure()) return;
  settle();
  if (HasFatalFailure()) return;

  // The user minimises the owner, and the program its tool window, before the program has heard of
  // the owner: Qt reads both states from the server in one round and tells them after each other.
  // The owner's minimise brings the tool window back; the tool window's minimise, read before,
  // comes to it after that.
  x().minimize(ownerShown);
  ASSERT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
  user::ShowWindow(tool, user::SW_SHOWMINIMIZED);
  ASSERT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
  toolWindow = tool;
  toolSizes.clear();
  user::PumpEvents();
  EXPECT_TRUE(user::IsIconic(owner)) << "the owner did not hear of its minimise";
  ASSERT_FALSE(toolSizes.empty()) << "the tool window was not brought back";
  EXPECT_EQ(toolSizes.back(), user::WPARAM(user::SIZE_RESTORED)) << "the tool window heard of its minimise again";
  EXPECT_FALSE(user::IsIconic(tool)) << "the tool window believes itself minimised";

  settle();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(x().viewable(toolShown) && !x().iconified(toolShown)) << "the tool window is minimised";
  EXPECT_FALSE(user::IsIconic(tool)) << "the tool window believes itself minimised";
  toolWindow = nullptr;
  user::DestroyWindow(tool);
  user::DestroyWindow(owner);
  user::PumpEvents();
}

std::vector<std::pair<int, int>> heardSizes;  // the client sizes WM_SIZE told the window

user::LRESULT sizeProcedure(user::HWND hwnd, user::UINT msg, user::WPARAM wParam, user::LPARAM lParam) {
  if (msg == user::WM_SIZE) heardSizes.emplace_back(user::LOWORD(lParam), user::HIWORD(lParam));
  return user::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Another program (a window manager maximising in two steps does the same) sizes the window twice
// before the layer has read either report: Qt tells the first and sizes the window by the second
// at once, and tells that one no more. The window hears the size it has.
TEST_F(DesktopLayerTest, TwoSizesReadAtOnceLeaveTheWindowWithTheSecond) {
  if (!startLayer(sizeProcedure)) return;
  const auto [w, shown] = showSettled("sized twice");
  if (HasFailure()) return;
  const XRect before = x().clientRect(shown);
  heardSizes.clear();
  x().resizeWindow(shown, before.width + 40, before.height + 30);
  x().resizeWindow(shown, before.width + 200, before.height + 150);
  ASSERT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
  const std::pair<int, int> second{before.width + 200, before.height + 150};
  ASSERT_EQ(x().clientRect(shown).width, second.first) << "the window manager did not size the window";
  // both reports are with the layer before it deals with either
  ASSERT_TRUE(user::detail::XSyncWithDesktop());
  user::PumpEvents();
  settle();
  if (HasFatalFailure()) return;
  ASSERT_FALSE(heardSizes.empty()) << "the window heard no size";
  EXPECT_EQ(heardSizes.back(), second) << "the window heard " << heardSizes.back().first << " x "
                                       << heardSizes.back().second << " last";
  user::RECT r{};
  user::GetClientRect(w, &r);
  EXPECT_EQ(std::make_pair(int(r.right), int(r.bottom)), second);
  user::DestroyWindow(w);
  user::PumpEvents();
}

// Without a window manager: another program places the window, the user presses the window's
// top border, and the test, standing in for a window manager, takes the drag's first step (the
// top edge down by 40 pixels); all before the layer reads any of it (a busy program). The drag
// began where the window was placed: the window stands where the server has it.
TEST_F(DesktopLayerTest, ADragHeardWithAPlacingBeforeItBeginsWhereTheWindowWasPlaced) {
  if (!startLayer(user::DefWindowProcA, false)) return;
  const auto [w, shown] = showSettled("placed, then dragged");
  if (HasFailure()) return;
  const XRect before = x().clientRect(shown);
  const XRect placed{before.x + 200, before.y + 150, before.width, before.height};
  x().moveWindow(shown, placed.x, placed.y);
  // a grip just outside the window: nobody draws a frame here
  const int gx = placed.x + placed.width / 2;
  x().moveTo(gx, placed.y - 2);
  x().press();
  x().moveTo(gx, placed.y + 38);
  const XRect pulled{placed.x, placed.y + 40, placed.width, placed.height - 40};
  x().placeWindow(shown, pulled);
  ASSERT_EQ(x().clientRect(shown), pulled);
  pumpAllAtOnce();
  if (HasFatalFailure()) return;
  const XRect held = layerRect(w);
  EXPECT_EQ(held, pulled) << "the window believes it stands at " << describe(held) << " instead of "
                          << describe(pulled);
  x().release();
  settle();
  EXPECT_EQ(x().clientRect(shown), pulled);
  user::DestroyWindow(w);
  user::PumpEvents();
}

// WM_SIZE and a drag's WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE, as the window heard them
std::vector<user::UINT> sizeMoves;

user::LRESULT sizeMoveProcedure(user::HWND hwnd, user::UINT msg, user::WPARAM wParam, user::LPARAM lParam) {
  if (msg == user::WM_SIZE || msg == user::WM_ENTERSIZEMOVE || msg == user::WM_EXITSIZEMOVE) sizeMoves.push_back(msg);
  return user::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Runs an action once, the moment Qt tells a window of the program (the test's only one) its new
// size: Qt has read the server's report of it, and the layer has not heard of it yet.
class OnFirstResize : public QObject {
 public:
  explicit OnFirstResize(std::function<void()> action) : action_(std::move(action)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~OnFirstResize() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool ran() const { return !action_; }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (action_ && watched->isWindowType() && e->type() == QEvent::Resize) std::exchange(action_, nullptr)();
    return false;
  }

 private:
  std::function<void()> action_;
};

// Without a window manager: the test, standing in for one, gives the window the rectangle of a new
// state (or another program places it), and then the user presses the mouse button, beside the
// window as on another window's title; the layer reads the press with the new size, or the press
// comes while the layer reads the size (`pressWhileRead`). The new size came while no button was
// down: the window hears it as a size, and no drag begins (a drag would leave the window unpainted
// until the user lets go).
void DesktopLayerTest::sizedThenPressed(const std::string& title, bool pressWhileRead) {
  if (!startLayer(sizeMoveProcedure, false)) return;
  const auto [w, shown] = showSettled(title);
  if (HasFailure()) return;
  if (pressWhileRead) {
    ASSERT_EQ(user::detail::XButtonsInOrder().presses, 0u) << "the program has seen a press already";
  }
  const XRect before = x().clientRect(shown);
  const XRect sized{before.x, before.y, before.width + 200, before.height + 150};
  auto press = [&] {
    x().moveTo(sized.right() + 20, sized.y + 10);
    x().press();
  };
  sizeMoves.clear();
  OnFirstResize pressMeanwhile(pressWhileRead ? std::function<void()>(press) : nullptr);
  x().placeWindow(shown, sized);
  ASSERT_EQ(x().clientRect(shown), sized);
  if (!pressWhileRead) press();
  pumpAllAtOnce();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(pressMeanwhile.ran()) << "the program read no report of the new size";
  const std::vector<user::UINT> heard = sizeMoves;
  x().release();
  settle();
  EXPECT_NE(std::find(heard.begin(), heard.end(), user::UINT(user::WM_SIZE)), heard.end()) << "the window heard no size";
  EXPECT_EQ(std::find(heard.begin(), heard.end(), user::UINT(user::WM_ENTERSIZEMOVE)), heard.end())
      << "the window took its new size for a drag";
  EXPECT_EQ(layerRect(w), sized);
  EXPECT_EQ(x().clientRect(shown), sized);
  user::DestroyWindow(w);
  user::PumpEvents();
}

TEST_F(DesktopLayerTest, ASizeGivenBeforeAPressHeardWithItIsNoDrag) { sizedThenPressed("sized, then pressed", false); }

// The press is the first the program has seen (a window manager gives a program's window its
// rectangle as it starts, and the user clicks at once): the buttons are known before a press has
// come, and the size came with none down.
TEST_F(DesktopLayerTest, ASizeReadBeforeTheProgramsFirstPressIsNoDrag) {
  sizedThenPressed("sized before the first press", true);
}

// Without a window manager: the user drags the lower border of a disabled window up, and the
// test, standing in for a window manager that takes a step only once the program has drawn the
// one before, takes one step while the button is down and the drag's last at the release; all
// before the layer reads any of it (a busy program). The window takes no drag: it is put back.
TEST_F(DesktopLayerTest, ADisabledWindowsDragHeardWithItsReleaseIsPutBack) {
  if (!startLayer(user::DefWindowProcA, false)) return;
  const auto [w, shown] = showSettled("disabled, then dragged");
  if (HasFailure()) return;
  user::EnableWindow(w, false);
  settle();
  if (HasFatalFailure()) return;
  const XRect before = x().clientRect(shown);
  pressBelow(before);
  pullUp(shown, before, 30);
  x().moveTo(before.x + before.width / 2, before.bottom() + 2 - 60);
  x().release();
  x().placeWindow(shown, XRect{before.x, before.y, before.width, before.height - 60});
  pumpAllAtOnce();
  if (HasFatalFailure()) return;
  settle();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(x().waitUntil([&] {
    user::PumpEvents();
    return x().clientRect(shown) == before;
  })) << "before " << describe(before) << ", after " << describe(x().clientRect(shown));
  EXPECT_EQ(layerRect(w), before);
  user::DestroyWindow(w);
  user::PumpEvents();
}

// Without a window manager: the program maximises and restores the window, which then waits for
// the window manager's answers about its new state (the test announces a window manager that
// answers the question the layer asks, and never answers it). Meanwhile the user presses, and the
// test, standing in for the window manager, takes the first step of a border drag. The press came
// after the window began to wait: the step is the user's drag.
TEST_F(DesktopLayerTest, ADragBegunWhileTheWindowWaitsForItsStateIsADrag) {
  if (!startLayer(sizeMoveProcedure, false)) return;
  const auto [w, shown] = showSettled("restored, then dragged");
  if (HasFailure()) return;
  x().announceSupport({"_NET_REQUEST_FRAME_EXTENTS"});
  user::ShowWindow(w, user::SW_MAXIMIZE);
  user::ShowWindow(w, user::SW_RESTORE);
  user::PumpEvents();
  ASSERT_FALSE(user::IsZoomed(w));
  const XRect before = x().clientRect(shown);
  sizeMoves.clear();
  pressBelow(before);
  pullUp(shown, before, 30);
  pumpAllAtOnce();
  if (HasFatalFailure()) return;
  const std::vector<user::UINT> heard = sizeMoves;
  x().release();
  settle();
  EXPECT_NE(std::find(heard.begin(), heard.end(), user::UINT(user::WM_ENTERSIZEMOVE)), heard.end())
      << "the window took the user's drag for the window manager's change";
  user::DestroyWindow(w);
  user::PumpEvents();
}

// Without a window manager: the user drags the lower border up, and the test, standing in for a
// window manager, takes a step that the layer hears at once, then another while the button is
// down and the drag's last at the release; the layer hears the rest late (a busy program), one of
// two ways (`endedByQuietTime`). Either way the drag ends with its press: its steps heard after
// its end begin no second drag, and the window stands at the last step.
void DesktopLayerTest::dragHeardLate(const std::string& title, bool endedByQuietTime) {
  if (!startLayer(sizeMoveProcedure, false)) return;
  const auto [w, shown] = showSettled(title);
  if (HasFailure()) return;
  const XRect before = x().clientRect(shown);
  sizeMoves.clear();
  pressBelow(before);
  pullUp(shown, before, 30);
  pumpAllAtOnce();
  if (HasFatalFailure()) return;
  pullUp(shown, before, 60);
  if (endedByQuietTime) {
    pumpAllAtOnce();
    if (HasFatalFailure()) return;
    x().release();
    pumpAllAtOnce();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(x().waitUntil([&] {
      user::PumpEvents();
      return std::count(sizeMoves.begin(), sizeMoves.end(), user::UINT(user::WM_EXITSIZEMOVE)) > 0;
    })) << "the drag did not end after the release";
  } else {
    x().release();
  }
  const XRect last{before.x, before.y, before.width, before.height - 62};
  x().placeWindow(shown, last);
  pumpAllAtOnce();
  if (HasFatalFailure()) return;
  settle();
  if (HasFatalFailure()) return;
  EXPECT_EQ(std::count(sizeMoves.begin(), sizeMoves.end(), user::UINT(user::WM_ENTERSIZEMOVE)), 1)
      << "a step heard after the drag's end began another drag";
  EXPECT_EQ(layerRect(w), last);
  user::DestroyWindow(w);
  user::PumpEvents();
}

// The layer reads the second step, the release and the last step all at once: the release ends
// the drag.
TEST_F(DesktopLayerTest, StepsOfADragHeardWithItsReleaseBeginNoOtherDrag) {
  dragHeardLate("dragged, heard late", false);
}

// The layer hears the second step while the button is down (it follows a drag's steps as the
// drag's, without asking their press), then the release with no step: the quiet time ends the
// drag. Only then does the last step reach it, the first report since the drag's first step that
// it asks the press of, and so one that tells the second step's press.
TEST_F(DesktopLayerTest, AStepOfADragHeardAfterItsQuietTimeBeginsNoOtherDrag) {
  dragHeardLate("dragged, ended by the quiet time", true);
}

// A window that keeps a least height by answering its size (as a window whose content needs room
// does), and where the test, standing in for another program, places the window at the drag's
// beginning: the moment the layer has read the drag's step and deals with it.
int leastHeight = 0;  // the least client height the window keeps (none while 0)
std::function<void()> placeMeanwhile;

// The window's answer to a size below the least height: it grows downward, or upward with its
// lower edge where it is (as the program's operation windows do).
void keepLeastHeight(user::HWND hwnd, user::UINT msg, user::WPARAM wParam, user::LPARAM lParam, bool upward) {
  if (msg != user::WM_SIZE || wParam == user::SIZE_MINIMIZED || user::HIWORD(lParam) >= leastHeight) return;
  user::RECT r{};
  user::GetWindowRect(hwnd, &r);
  const int grow = leastHeight - user::HIWORD(lParam);
  user::SetWindowPos(hwnd, nullptr, r.left, r.top - grow, r.right - r.left, r.bottom - r.top + grow,
                     (upward ? 0 : user::SWP_NOMOVE) | user::SWP_NOZORDER | user::SWP_NOACTIVATE);
}

user::LRESULT leastHeightProcedure(user::HWND hwnd, user::UINT msg, user::WPARAM wParam, user::LPARAM lParam) {
  if (msg == user::WM_ENTERSIZEMOVE && placeMeanwhile) std::exchange(placeMeanwhile, nullptr)();
  keepLeastHeight(hwnd, msg, wParam, lParam, false);
  return user::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Without a window manager: the user drags the lower border of a window that keeps a least height
// up beyond it and lets go, and the test, standing in for a window manager, takes the step; all
// before the layer reads any of it (a busy program). While the layer deals with the step, another
// program places the window (larger, elsewhere): the server has changed the window again, in a
// report still on its way. The window hears no size of the past, which it would answer by sizing
// itself back: it stands where the other program placed it.
TEST_F(DesktopLayerTest, AWindowPlacedWhileTheProgramHearsADragLateStaysWhereItWasPlaced) {
  if (!startLayer(leastHeightProcedure, false)) return;
  const auto [w, shown] = showSettled("placed while a drag is heard");
  if (HasFailure()) return;
  const XRect before = x().clientRect(shown);
  const XRect placed{before.x + 150, before.y + 100, before.width + 120, before.height + 90};
  leastHeight = before.height - 20;
  bool wasPlaced = false;
  placeMeanwhile = [&] {
    x().placeWindow(shown, placed);
    wasPlaced = true;
  };
  pressBelow(before);
  pullUp(shown, before, 60);
  x().release();
  pumpAllAtOnce();
  if (HasFatalFailure()) return;
  placeMeanwhile = nullptr;
  ASSERT_TRUE(wasPlaced) << "the layer took the user's step for no drag";
  settle();
  if (HasFatalFailure()) return;
  EXPECT_EQ(x().clientRect(shown), placed) << "the window stands at " << describe(x().clientRect(shown))
                                           << " instead of where it was placed, " << describe(placed);
  EXPECT_EQ(layerRect(w), placed) << "the window believes it stands at " << describe(layerRect(w));
  leastHeight = 0;
  user::DestroyWindow(w);
  user::PumpEvents();
}

// A window that keeps a least height by growing upward, and where the test, standing in for another
// program, places the window at the drag's end: the moment the layer has read the report that
// ends the drag and deals with it.
user::LRESULT growsUpwardProcedure(user::HWND hwnd, user::UINT msg, user::WPARAM wParam, user::LPARAM lParam) {
  if (msg == user::WM_EXITSIZEMOVE && placeMeanwhile) std::exchange(placeMeanwhile, nullptr)();
  keepLeastHeight(hwnd, msg, wParam, lParam, true);
  return user::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Without a window manager: the test stands in for one that deals with what a program asks during a
// drag as openbox can: it takes the program's new rectangle, and at the release gives the window
// the drag's own size at the position the program asked for. The user pulls the lower border of a
// window that keeps a least height up beyond it; the window grows upward in answer. The layer reads
// the answer taken, the release and what came after it at once (a busy program): the window
// manager's last word, the last word and another program's placing while the layer deals with it,
// or instead of the last word another program's new size for the window where it stands, or its
// placing of the window elsewhere at the drag's size.
void DesktopLayerTest::afterAnAnsweredDrag(const std::string& title, AfterDrag after) {
  if (!startLayer(growsUpwardProcedure, false)) return;
  const auto [w, shown] = showSettled(title);
  if (HasFailure()) return;
  const XRect before = x().clientRect(shown);
  leastHeight = before.height - 20;
  x().redirect(true);
  pressBelow(before);
  pullUp(shown, before, 60);
  pumpAllAtOnce();
  if (HasFatalFailure()) return;
  ASSERT_GT(x().waitingRequests(), 0u) << "the window did not grow in the drag";
  // the answer: the least height, the lower edge where the user holds it
  const XRect asked{before.x, before.bottom() - 60 - leastHeight, before.width, leastHeight};
  x().grantRequests();
  ASSERT_EQ(x().clientRect(shown), asked) << "the window asked for " << describe(x().clientRect(shown));
  x().release();
  const XRect lastWord{asked.x, asked.y, before.width, before.height - 60};
  const XRect sized{asked.x, asked.y, asked.width + 120, asked.height + 90};
  const XRect elsewhere{asked.x + 150, asked.y + 100, lastWord.width, lastWord.height};
  x().placeWindow(shown, after == AfterDrag::SizedInstead    ? sized
                         : after == AfterDrag::PlacedInstead ? elsewhere
                                                             : lastWord);
  const XRect placed{before.x + 150, before.y + 100, before.width + 120, before.height + 90};
  const bool placedAfter = after == AfterDrag::LastWordThenPlaced;
  bool wasPlaced = false;
  if (placedAfter)
    placeMeanwhile = [&] {
      x().placeWindow(shown, placed);
      wasPlaced = true;
    };
  x().redirect(false);
  pumpAllAtOnce();
  placeMeanwhile = nullptr;
  if (HasFatalFailure()) return;
  ASSERT_EQ(wasPlaced, placedAfter) << "the layer heard no end of the drag";
  settle();
  if (HasFatalFailure()) return;
  // (placed elsewhere below its least height, the window grows upward from there)
  const XRect expected = placedAfter                         ? placed
                         : after == AfterDrag::SizedInstead  ? sized
                         : after == AfterDrag::PlacedInstead ? XRect{elsewhere.x, elsewhere.bottom() - leastHeight,
                                                                     elsewhere.width, leastHeight}
                                                             : asked;
  EXPECT_TRUE(x().waitUntil([&] {
    user::PumpEvents();
    return x().clientRect(shown) == expected;
  })) << "the window stands at " << describe(x().clientRect(shown)) << " instead of " << describe(expected);
  EXPECT_EQ(layerRect(w), expected);
  leastHeight = 0;
  user::DestroyWindow(w);
  user::PumpEvents();
}

// The window manager's last word is no rectangle of the user's nor of another program's: the
// window stands where it grew to in the drag, its lower edge where the user let go.
TEST_F(DesktopLayerTest, TheWindowManagersLastWordOnADragAtTheProgramsPositionLeavesWhatTheProgramAsked) {
  afterAnAnsweredDrag("grown upward in a drag", AfterDrag::LastWord);
}

// Another program's placing after the last word stands: the program, hearing the last word late,
// does not undo it with what it asked for in the drag.
TEST_F(DesktopLayerTest, AWindowPlacedAfterTheWindowManagersLastWordOnADragStaysWhereItWasPlaced) {
  afterAnAnsweredDrag("placed after a drag's last word", AfterDrag::LastWordThenPlaced);
}

// A size another program gives the window where it stands, after the drag, is no last word of the
// window manager's (not the drag's size): it stands.
TEST_F(DesktopLayerTest, AWindowSizedByAnotherProgramAfterADragKeepsThatSize) {
  afterAnAnsweredDrag("sized after a drag", AfterDrag::SizedInstead);
}

// ... and so is a placing elsewhere at the drag's size: the window answers it as any size below its
// least height, growing upward from where it was placed.
TEST_F(DesktopLayerTest, AWindowPlacedElsewhereAtTheDragsSizeAfterADragGrowsFromThere) {
  afterAnAnsweredDrag("placed elsewhere after a drag", AfterDrag::PlacedInstead);
}

}  // namespace
