// Windows of the GUI class library: DISPATCH routes messages to the named handlers, positions
// count y upward, closing asks QUERYCLOSE, button clicks call the owner's method by name.
#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <array>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gui/app_window.h"
#include "platform/gui/buttons.h"
#include "platform/gui/fixed_controls.h"
#include "platform/gui/late_bind.h"
#include "platform/user/desktop.h"
#include "platform/user/qt_widgets.h"
#include "platform/user/user.h"
#include "tests/platform/gui/gui_test_support.h"

namespace {

class PROBEWINDOW : public TOPAPPWINDOW {
 public:
  PROBEWINDOW() : TOPAPPWINDOW(nullptr) {}
  void RESIZE(RESIZEEVENT& e) override {
    ++resizes;
    lastSize = e.SIZE();
  }
  void EXPOSE(EXPOSEEVENT* e) override {
    ++exposes;
    if (e) lastExposed = e->EXPOSEDAREA();
  }
  bool QUERYCLOSE(EVENT&) override {
    ++queries;
    return allowClose;
  }
  void CLOSE(EVENT&) override { ++closes; }
  void TIMER() override { ++ticks; }
  void MOUSEBUTTONDOWN(MOUSEEVENT& e) override { lastMouse = e.POSITION(); }
  void BUTOK() { ++okCalls; }

  int resizes = 0, exposes = 0, queries = 0, closes = 0, ticks = 0, okCalls = 0;
  bool allowClose = true;
  DIMENSION lastSize;
  BOUNDINGBOX lastExposed;
  POINT lastMouse;
};

const bool registered = DEFINEMETHODS<PROBEWINDOW>({{"BUTOK", &PROBEWINDOW::BUTOK}});

TEST(GuiWindow, ResizeAndExposeReachTheirHandlersInCanvasCoordinates) {
  PROBEWINDOW w;
  user::MoveWindow(w.HANDLE(), 50, 50, 300, 200, user::FALSE);
  w.SHOW();
  ASSERT_TRUE(waitFor([&] { return w.exposes >= 1; }));
  // a window placed while hidden takes its outer size once its frame is known, which may shrink
  // the canvas after the first expose: a whole-window invalidation exposes the final canvas
  const int first = w.exposes;
  user::InvalidateRect(w.HANDLE(), nullptr, user::FALSE);
  ASSERT_TRUE(waitFor([&] { return w.exposes > first; }));
  const BOUNDINGBOX ca = w.CANVASAREA();
  EXPECT_EQ(w.lastSize, ca.SIZE());
  EXPECT_EQ(w.lastExposed, BOUNDINGBOX(POINT(0, 0), ca.SIZE()));
  // a partial invalidation is exposed as a box counted from the lower-left corner
  user::RECT r{10, 20, 40, 30};
  user::InvalidateRect(w.HANDLE(), &r, user::FALSE);
  const int before = w.exposes;
  ASSERT_TRUE(waitFor([&] { return w.exposes > before; }));
  EXPECT_EQ(w.lastExposed, BOUNDINGBOX(POINT(10, ca.HEIGHT() - 30), DIMENSION(30, 10)));
  user::UserClick(w.HANDLE(), 5, ca.HEIGHT() - 1 - 7);
  EXPECT_EQ(w.lastMouse, POINT(5, 7));
}

TEST(GuiWindow, ClosingAsksQueryCloseAndDestroysOnlyWhenAllowed) {
  PROBEWINDOW w;
  w.SHOW();
  w.allowClose = false;
  w.ENDWINDOW();
  EXPECT_EQ(w.queries, 1);
  EXPECT_EQ(w.closes, 0);
  EXPECT_NE(w.HANDLE(), nullptr);
  w.allowClose = true;
  user::UserCloseWindow(w.HANDLE());
  EXPECT_EQ(w.queries, 2);
  EXPECT_EQ(w.closes, 1);
  EXPECT_EQ(w.HANDLE(), nullptr);
}

TEST(GuiWindow, AMessageForAWindowWhoseObjectIsGoneReachesOnlyThePlatform) {
  user::HWND h;
  {
    auto w = std::make_unique<PROBEWINDOW>();
    h = w->HANDLE();
    // the object is deleted while a message for its window still waits
    user::PostMessageA(h, user::WM_SIZE, 0, 0);
  }
  EXPECT_FALSE(user::IsWindow(h));
  settle();  // the posted message finds no window and no object: nothing happens
  EXPECT_EQ(user::SendMessageA(h, user::WM_SIZE, 0, 0), 0);
}

TEST(GuiWindow, RegisteredTimerCallsTimer) {
  PROBEWINDOW w;
  w.REGISTERTIMER(1);
  ASSERT_TRUE(waitFor([&] { return w.ticks >= 1; }, 8000));
  w.REGISTERTIMER(0);
  const int ticks = w.ticks;
  settle(1200);
  EXPECT_EQ(w.ticks, ticks);
}

TEST(GuiWindow, AButtonClickCallsTheOwnersMethodNamedAfterTheButton) {
  PROBEWINDOW w;
  user::MoveWindow(w.HANDLE(), 0, 0, 300, 200, user::FALSE);
  PUSHBUTTON ok(&w, 100, POINT(10, 10), DIMENSION(80, 24), "OK");
  ok.SETHYPERLABEL(HYPERLABEL(SYMBOL("ButOk"), "Weiter"));
  EXPECT_EQ(ok.CAPTION(), "Weiter");
  PUSHBUTTON other(&w, 101, POINT(100, 10), DIMENSION(80, 24), "Other");
  other.SETHYPERLABEL(HYPERLABEL(SYMBOL("BUTNONE"), "Other"));
  w.SHOW();
  ok.SHOW();
  other.SHOW();
  settle();
  user::UserClick(ok.HANDLE(), 40, 12);
  EXPECT_EQ(w.okCalls, 1);
  // a button whose name is no method of the owner calls nothing
  user::UserClick(other.HANDLE(), 40, 12);
  EXPECT_EQ(w.okCalls, 1);
}

TEST(GuiWindow, ControlPositionsCountUpwardFromTheCanvasBottom) {
  PROBEWINDOW w;
  user::MoveWindow(w.HANDLE(), 0, 0, 300, 200, user::FALSE);
  const int32_t h = w.CANVASAREA().HEIGHT();
  FIXEDTEXT t(&w, 100, POINT(10, 20), DIMENSION(50, 30), "x");
  user::RECT r;
  user::GetWindowRect(t.HANDLE(), &r);
  user::POINT tl{r.left, r.top};
  user::ScreenToClient(w.HANDLE(), &tl);
  EXPECT_EQ(tl.x, 10);
  EXPECT_EQ(tl.y, h - 50);
  EXPECT_EQ(t.ORIGIN(), POINT(10, 20));
  // a new size keeps the lower-left corner
  t.SETSIZE(DIMENSION(20, 10));
  EXPECT_EQ(t.ORIGIN(), POINT(10, 20));
  EXPECT_EQ(t.SIZE(), DIMENSION(20, 10));
  t.SETORIGIN(POINT(0, 0));
  user::GetWindowRect(t.HANDLE(), &r);
  tl = {r.left, r.top};
  user::ScreenToClient(w.HANDLE(), &tl);
  EXPECT_EQ(tl.y, h - 10);
}

// A top-level window owned by a window stands in its owner's canvas (y upward from the canvas's
// lower-left corner where the owner stands now); a window without owner stands on the screen.
TEST(GuiWindow, AnOwnedWindowsOriginCountsInItsOwnersCanvasWhereverTheOwnerStands) {
  PROBEWINDOW owner;
  user::MoveWindow(owner.HANDLE(), 100, 80, 500, 400, user::FALSE);
  owner.SHOW();
  owner.ENABLESTATUSBAR(true);
  ASSERT_TRUE(waitFor([&] { return owner.exposes >= 1; }));
  ASSERT_NE(owner.STATUSBAROBJECT(), nullptr);
  // the owner's canvas on the screen: its client area less the status bar along its lower edge
  auto canvasCorner = [&] {
    user::RECT client;
    user::GetClientRect(owner.HANDLE(), &client);
    user::POINT top{0, 0};
    user::ClientToScreen(owner.HANDLE(), &top);
    return user::POINT{top.x, top.y + client.bottom - owner.STATUSBAROBJECT()->SIZE().HEIGHT};
  };
  // a window's outer rectangle on the screen: left, top, right, bottom
  using Edges = std::array<int, 4>;
  auto screenRect = [](const GUIWINDOW& w) {
    user::RECT r;
    user::GetWindowRect(w.HANDLE(), &r);
    return Edges{int(r.left), int(r.top), int(r.right), int(r.bottom)};
  };
  // where an origin in the owner's canvas puts a window of the size on the screen
  auto inCanvas = [&](POINT origin, DIMENSION size) {
    const user::POINT c = canvasCorner();
    return Edges{int(c.x) + origin.X, int(c.y) - origin.Y - size.HEIGHT, int(c.x) + origin.X + size.WIDTH,
                 int(c.y) - origin.Y};
  };

  TOPAPPWINDOW owned(&owner);
  ASSERT_EQ(user::GetWindowLongA(owned.HANDLE(), user::GWL_STYLE) & user::WS_CHILD, 0u);
  const DIMENSION size(200, 100);
  owned.SETSIZE(size);
  owned.SETORIGIN(POINT(30, 40));
  EXPECT_EQ(owned.ORIGIN(), POINT(30, 40));
  EXPECT_EQ(screenRect(owned), inCanvas(POINT(30, 40), size));
  EXPECT_EQ(owned.WINDOWAREA(), BOUNDINGBOX(POINT(30, 40), size));
  // a new size keeps the lower-left corner in the canvas
  owned.SETSIZE(DIMENSION(250, 150));
  EXPECT_EQ(owned.ORIGIN(), POINT(30, 40));
  EXPECT_EQ(screenRect(owned), inCanvas(POINT(30, 40), DIMENSION(250, 150)));
  owned.SETSIZE(size);

  // the owner moves: the owned window stays where it is on the screen, and its origin is read in
  // the canvas where it stands now; an origin set now counts from there
  const Edges before = screenRect(owned);
  const user::POINT oldCorner = canvasCorner();
  user::MoveWindow(owner.HANDLE(), 340, 210, 500, 400, user::FALSE);
  const user::POINT corner = canvasCorner();
  ASSERT_EQ(corner.x - oldCorner.x, 240);
  ASSERT_EQ(corner.y - oldCorner.y, 130);
  EXPECT_EQ(screenRect(owned), before);
  EXPECT_EQ(owned.ORIGIN(), POINT(30 - 240, 40 + 130));
  owned.SETORIGIN(POINT(30, 40));
  EXPECT_EQ(owned.ORIGIN(), POINT(30, 40));
  EXPECT_EQ(screenRect(owned), inCanvas(POINT(30, 40), size));

  // a minimised owner keeps the place it comes back to: the window stands over that place
  user::ShowWindow(owner.HANDLE(), user::SW_MINIMIZE);
  ASSERT_TRUE(waitFor([&] { return user::IsIconic(owner.HANDLE()) != 0; }));
  owned.SETORIGIN(POINT(60, 20));
  EXPECT_EQ(owned.ORIGIN(), POINT(60, 20));
  user::ShowWindow(owner.HANDLE(), user::SW_RESTORE);
  ASSERT_TRUE(waitFor([&] { return user::IsIconic(owner.HANDLE()) == 0; }));
  EXPECT_EQ(screenRect(owned), inCanvas(POINT(60, 20), size));

  // an owner not shown has no place the user sees: the window stands on the screen
  owner.HIDE();
  const int screenHeight = user::GetSystemMetrics(user::SM_CYSCREEN);
  owned.SETORIGIN(POINT(30, 40));
  EXPECT_EQ(owned.ORIGIN(), POINT(30, 40));
  EXPECT_EQ(screenRect(owned), (Edges{30, screenHeight - 40 - 100, 230, screenHeight - 40}));

  // a window without owner stands on the screen, wherever another window stands
  owner.SHOW();
  TOPAPPWINDOW loose(nullptr);
  loose.SETSIZE(size);
  loose.SETORIGIN(POINT(30, 40));
  EXPECT_EQ(loose.ORIGIN(), POINT(30, 40));
  EXPECT_EQ(screenRect(loose), (Edges{30, screenHeight - 40 - 100, 230, screenHeight - 40}));
}

TEST(GuiWindow, ACheckBoxSeesEveryChangeOfItsCheckBeforeItHappens) {
  PROBEWINDOW w;
  CHECKBOX box(&w, 100, POINT(10, 10), DIMENSION(100, 20), "Box");
  std::vector<std::pair<bool, bool>> seen;  // (requested, checked when seen)
  CONTROLEXTENSIONS().BEFOREBUTTONDISPATCH = [&](CONTROL& c, EVENT& e) {
    if (e.MESSAGE == user::BM_SETCHECK && &c == &box)
      seen.push_back({e.WPARAM == user::BST_CHECKED, box.CHECKED()});
  };
  w.SHOW();
  box.SHOW();
  settle();
  box.SETCHECKED(true);
  user::UserClick(box.HANDLE(), 5, 10);  // the user's click goes the same way
  CONTROLEXTENSIONS().BEFOREBUTTONDISPATCH = nullptr;
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(true, false));
  EXPECT_EQ(seen[1], std::make_pair(false, true));
  EXPECT_FALSE(box.CHECKED());
}

TEST(GuiWindow, TheStatusBarTakesItsHeightOffTheCanvas) {
  PROBEWINDOW w;
  user::MoveWindow(w.HANDLE(), 0, 0, 400, 300, user::FALSE);
  w.SHOW();
  const int32_t full = w.CANVASAREA().HEIGHT();
  w.ENABLESTATUSBAR(true);
  ASSERT_NE(w.STATUSBAROBJECT(), nullptr);
  const int32_t bar = w.STATUSBAROBJECT()->SIZE().HEIGHT;
  EXPECT_GT(bar, 0);
  EXPECT_EQ(w.CANVASAREA().HEIGHT(), full - bar);
  STATUSBAR& sb = *w.STATUSBAROBJECT();
  sb.ADDITEM(STATUSBARITEM(SYMBOL("SB_DATE"), 65));
  sb.SETTEXT("01.02.2024", SYMBOL("SB_DATE"));
  EXPECT_EQ(sb.GETTEXT(SYMBOL("SB_DATE")), "01.02.2024");
  sb.SETMESSAGE("base", 1);
  sb.SETMESSAGE("control", 3);
  sb.SETMESSAGE("menu", 2);  // below the shown kind: kept, not shown
  EXPECT_EQ(sb.GETTEXT(), "control");
  sb.SETMESSAGE("", 3);
  EXPECT_EQ(sb.GETTEXT(), "menu");
  // the clock shows the time of day at once (a second may begin meanwhile)
  auto timeNow = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &local);
    return std::string(buf);
  };
  const std::string before = timeNow();
  sb.DISPLAYTIME();
  const std::string shown = sb.GETTEXT(SYMBOL("SB_TIME")), after = timeNow();
  EXPECT_TRUE(shown == before || shown == after) << shown << " between " << before << " and " << after;
}

TEST(GuiWindow, ShellWindowKnowsItsMdiChildren) {
  SHELLWINDOW shell;
  user::MoveWindow(shell.HANDLE(), 0, 0, 500, 400, user::FALSE);
  CHILDAPPWINDOW a(&shell, true), b(&shell, true);
  CHILDAPPWINDOW loose(nullptr);
  auto kids = shell.GETALLCHILDREN();
  ASSERT_EQ(kids.size(), 2u);
  EXPECT_EQ(kids[0], &a);
  EXPECT_EQ(kids[1], &b);
  EXPECT_EQ(user::GetParent(a.HANDLE()), shell.MDICLIENTHANDLE());
  EXPECT_EQ(shell.CANVASHANDLE(), shell.MDICLIENTHANDLE());
  shell.DESTROY();
  EXPECT_FALSE(user::IsWindow(a.HANDLE()));
  EXPECT_TRUE(user::IsWindow(loose.HANDLE()));
}

TEST(GuiWindow, MaximisedAndMinimisedMdiChildrenFollowTheMdiClient) {
  SHELLWINDOW shell;
  user::MoveWindow(shell.HANDLE(), 0, 0, 500, 400, user::FALSE);
  shell.SHOW();
  CHILDAPPWINDOW big(&shell, true), small(&shell, true), plain(&shell, true);
  for (CHILDAPPWINDOW* w : {&big, &small, &plain}) {
    user::MoveWindow(w->HANDLE(), 10, 10, 200, 150, user::FALSE);
    w->SHOW();
  }
  user::ShowWindow(big.HANDLE(), user::SW_MAXIMIZE);
  user::ShowWindow(small.HANDLE(), user::SW_MINIMIZE);
  user::PumpEvents();
  auto outerIn = [&](const CHILDAPPWINDOW& w) {
    user::RECT r{};
    user::GetWindowRect(w.HANDLE(), &r);
    user::MapWindowPoints(nullptr, shell.MDICLIENTHANDLE(), reinterpret_cast<user::POINT*>(&r), 2);
    return r;
  };
  const user::RECT stripBefore = outerIn(small);
  for (const int grow : {120, -60}) {
    SCOPED_TRACE(grow);
    user::RECT frame{};
    user::GetWindowRect(shell.HANDLE(), &frame);
    user::MoveWindow(shell.HANDLE(), 0, 0, frame.right - frame.left + grow, frame.bottom - frame.top + grow, user::TRUE);
    user::PumpEvents();
    user::RECT client{};
    user::GetClientRect(shell.MDICLIENTHANDLE(), &client);
    const user::RECT b = outerIn(big);
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.right, client.right);
    EXPECT_EQ(b.bottom, client.bottom);
    EXPECT_TRUE(user::IsZoomed(big.HANDLE()));
    // the strip stays at the lower left with its own size
    const user::RECT s = outerIn(small);
    EXPECT_EQ(s.bottom, client.bottom);
    EXPECT_EQ(s.left, stripBefore.left);
    EXPECT_EQ(s.bottom - s.top, stripBefore.bottom - stripBefore.top);
    // a window in its normal state stays where it was
    const user::RECT p = outerIn(plain);
    EXPECT_EQ(p.left, 10);
    EXPECT_EQ(p.right - p.left, 200);
  }
  // restored, the maximised window gets its own rectangle back
  user::ShowWindow(big.HANDLE(), user::SW_RESTORE);
  user::PumpEvents();
  const user::RECT r = outerIn(big);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.right - r.left, 200);
  shell.DESTROY();
}

TEST(GuiWindow, DrawGivesObjectsAnUpwardContextOfTheCanvas) {
  struct DOT : DRAWOBJECT {
    DRAWOBJECT& DRAW() override {
      gdi::SetPixel(HANDLE(), 0, 0, gdi::RGB(255, 0, 0));
      return *this;
    }
  };
  PROBEWINDOW w;
  user::MoveWindow(w.HANDLE(), 0, 0, 200, 100, user::FALSE);
  DOT dot;
  w.DRAW(dot);
  gdi::HBITMAP copy = user::CopyWindowImage(w.HANDLE());
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::HBITMAP old = gdi::SelectObject(dc, copy);
  EXPECT_EQ(gdi::GetPixel(dc, 0, w.CANVASAREA().HEIGHT() - 1), gdi::RGB(255, 0, 0));
  gdi::SelectObject(dc, old);
  gdi::DeleteDC(dc);
  gdi::DeleteObject(copy);
}

}  // namespace

namespace {

uint32_t pixelOf(gdi::HBITMAP b, int x, int y) {
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::HBITMAP old = gdi::SelectObject(dc, b);
  const uint32_t c = gdi::GetPixel(dc, x, y);
  gdi::SelectObject(dc, old);
  gdi::DeleteDC(dc);
  gdi::DeleteObject(b);
  return c;
}

TEST(GuiWindow, AControlShowsOnlyWhenItIsShownNotWithItsWindow) {
  TOPAPPWINDOW w;
  user::MoveWindow(w.HANDLE(), 0, 0, 200, 100, user::FALSE);
  FIXEDTEXT t(&w, 100, POINT(0, 0), DIMENSION(200, 100), "");
  t.SETBACKGROUND(BRUSH(COLOR(255, 0, 0)));
  w.SHOW();
  settle();
  EXPECT_FALSE(t.ISVISIBLE());
  // nothing of the (red) control on the screen yet
  EXPECT_NE(pixelOf(user::CaptureWindow(w.HANDLE()), 100, 50), gdi::RGB(255, 0, 0));
  t.SETCAPTION("now");
  t.SHOW();
  settle();
  EXPECT_TRUE(t.ISVISIBLE());
  EXPECT_EQ(pixelOf(user::CaptureWindow(w.HANDLE()), 100, 50), gdi::RGB(255, 0, 0));
}

}  // namespace

namespace {

// What a drawing finds in its context when it starts, and what it leaves behind.
struct SEEN {
  int rop = 0;
  gdi::HGDIOBJ pen = nullptr;
  int clip = -1;
  gdi::COLORREF back = 0;
};

SEEN seenIn(gdi::HDC dc) {
  SEEN s;
  s.rop = gdi::GetROP2(dc);
  s.pen = gdi::GetCurrentObject(dc, gdi::OBJ_PEN);
  gdi::HRGN r = gdi::CreateRectRgn(0, 0, 0, 0);
  s.clip = gdi::GetClipRgn(dc, r);
  gdi::DeleteObject(r);
  s.back = gdi::GetBkColor(dc);
  return s;
}

// Draws a red dot at the canvas's lower left corner after noting what it found, and leaves its
// context changed as careless drawing code might: an XOR mix, a pen of its own, a clip, a colour.
// With an inner object it draws that one on the same window in between.
struct CARELESS : DRAWOBJECT {
  WINDOW* window = nullptr;
  DRAWOBJECT* inner = nullptr;
  SEEN before, after;
  DRAWOBJECT& DRAW() override {
    const gdi::HDC dc = HANDLE();
    before = seenIn(dc);
    gdi::SetPixel(dc, 0, 0, gdi::RGB(255, 0, 0));
    gdi::SetROP2(dc, gdi::R2_XORPEN);
    gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 3, gdi::RGB(0, 255, 0));
    gdi::SelectObject(dc, pen);
    gdi::DeleteObject(pen);
    gdi::HRGN clip = gdi::CreateRectRgn(0, 0, 2, 2);
    gdi::SelectClipRgn(dc, clip);
    gdi::DeleteObject(clip);
    gdi::SetBkColor(dc, gdi::RGB(1, 2, 3));
    if (inner != nullptr && window != nullptr) window->DRAW(*inner);
    after = seenIn(dc);
    return *this;
  }
};

TEST(GuiWindow, EveryDrawingStartsWithAFreshContextWhateverTheLastOneLeft) {
  const std::size_t dcsBefore = gdi::GetLiveObjects().dcs;
  {
    PROBEWINDOW w;
    user::MoveWindow(w.HANDLE(), 0, 0, 200, 100, user::FALSE);
    const gdi::HGDIOBJ blackPen = gdi::GetStockObject(gdi::BLACK_PEN);
    CARELESS first, second, inner, outer;
    outer.window = &w;
    outer.inner = &inner;
    for (CARELESS* o : {&first, &second, &outer}) {
      w.DRAW(*o);
      SCOPED_TRACE(o == &first ? "first" : o == &second ? "second" : "outer");
      EXPECT_EQ(o->before.rop, gdi::R2_COPYPEN);
      EXPECT_EQ(o->before.pen, blackPen);
      EXPECT_EQ(o->before.clip, 0) << "no clip";
      EXPECT_EQ(o->before.back, gdi::RGB(255, 255, 255));
    }
    // a drawing on the same window while one is under way has a context of its own: it starts
    // afresh and leaves the outer drawing's settings alone
    EXPECT_EQ(inner.before.rop, gdi::R2_COPYPEN);
    EXPECT_EQ(inner.before.clip, 0);
    EXPECT_EQ(outer.after.rop, gdi::R2_XORPEN);
    EXPECT_EQ(outer.after.clip, 1);
    EXPECT_EQ(outer.after.back, gdi::RGB(1, 2, 3));
    // every drawing reached the window's picture, mapped upward
    EXPECT_EQ(pixelOf(user::CopyWindowImage(w.HANDLE()), 0, w.CANVASAREA().HEIGHT() - 1), gdi::RGB(255, 0, 0));
    w.DESTROY();
  }
  EXPECT_EQ(gdi::GetLiveObjects().dcs, dcsBefore) << "the window's contexts go with it";
}

}  // namespace

namespace {

// Counts the paints of a widget and of everything inside it.
class PAINTCOUNTER : public QObject {
 public:
  explicit PAINTCOUNTER(QWidget* top) {
    top->installEventFilter(this);
    for (QWidget* c : top->findChildren<QWidget*>()) c->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

// Sets a pixel, then lets the application run as a long drawing does between its parts, until
// the window is painted or a few seconds have gone by.
struct PUMPING : DRAWOBJECT {
  PAINTCOUNTER* counter = nullptr;
  int paintsWhileDrawing = 0;
  DRAWOBJECT& DRAW() override {
    gdi::SetPixel(HANDLE(), 0, 0, gdi::RGB(255, 0, 0));
    const int before = counter->paints;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (counter->paints == before && std::chrono::steady_clock::now() < until) user::PumpEvents();
    paintsWhileDrawing = counter->paints - before;
    return *this;
  }
};

// A drawing that lets the application run shows what it has drawn so far while it goes on, not
// only when it ends.
TEST(GuiWindow, ALongDrawingThatLetsTheApplicationRunIsShownAsItGrows) {
  PROBEWINDOW w;
  user::MoveWindow(w.HANDLE(), 50, 50, 200, 100, user::FALSE);
  w.SHOW();
  ASSERT_TRUE(waitFor([&] { return w.exposes >= 1; }));
  settle();
  QWidget* widget = user::WindowWidget(w.HANDLE());
  ASSERT_NE(widget, nullptr);
  PAINTCOUNTER counter(widget);
  // twice: the second drawing follows one that asked to be shown already
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    PUMPING drawing;
    drawing.counter = &counter;
    w.DRAW(drawing);
    EXPECT_GT(drawing.paintsWhileDrawing, 0);
  }
  w.DESTROY();
}

}  // namespace
