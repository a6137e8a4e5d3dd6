// The window scroll bars of CHILDAPPWINDOW: the room they take off the canvas area and the
// WM_SIZE that tells the window of it, their thumb positions from 0 to 100 (the vertical one at
// 100 on top), and what the user's clicks and drags on them tell the window as SCROLLEVENTs.
#include "platform/gui/window_scroll_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/gui/app_window.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"
#include "tests/platform/gui/gui_test_support.h"

namespace {

struct SCROLL {
  bool vertical;
  int type, position;
  bool own;
  bool operator==(const SCROLL&) const = default;
};

class HOLDER : public CHILDAPPWINDOW {
 public:
  using CHILDAPPWINDOW::CHILDAPPWINDOW;
  void RESIZE(RESIZEEVENT& e) override { sizes.push_back(e.SIZE()); }
  void HORIZONTALSCROLL(CONTROLEVENT& e) override { note(false, e); }
  void VERTICALSCROLL(CONTROLEVENT& e) override { note(true, e); }
  void note(bool vertical, CONTROLEVENT& e) {
    auto* s = dynamic_cast<SCROLLEVENT*>(&e);
    ASSERT_NE(s, nullptr);
    scrolls.push_back({vertical, s->TYPE(), s->POSITION(), s->ISWINDOWSCROLL()});
  }
  std::vector<DIMENSION> sizes;
  std::vector<SCROLL> scrolls;
};

class WindowScrollBars : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = std::make_unique<TOPAPPWINDOW>();
    user::MoveWindow(owner->HANDLE(), 0, 0, 700, 600, user::FALSE);
    owner->SHOW();
    window = std::make_unique<HOLDER>(owner.get());
    user::MoveWindow(window->HANDLE(), 10, 10, 400, 300, user::TRUE);
    window->SHOW();
    settle();
    client = window->CANVASAREA().SIZE();
  }
  void TearDown() override {
    window.reset();
    owner.reset();
  }
  std::unique_ptr<TOPAPPWINDOW> owner;
  std::unique_ptr<HOLDER> window;
  DIMENSION client;
};

TEST_F(WindowScrollBars, BarsTakeTheirRoomAndTellTheWindow) {
  const int tv = WINDOWSCROLLBAR::THICKNESS(true), th = WINDOWSCROLLBAR::THICKNESS(false);
  struct STEP {
    bool vertical, on;
    int width, height;  // the canvas area after the step, less the client area
    bool changes;
  };
  const STEP steps[] = {
      {false, true, 0, -th, true},  {true, true, -tv, -th, true},
      {false, true, -tv, -th, false},  // a bar the window has already: nothing changes
      {false, false, -tv, 0, true}, {true, false, 0, 0, true},
  };
  for (const STEP& s : steps) {
    window->sizes.clear();
    WINDOWSCROLLBAR* bar = s.vertical ? window->ENABLEVERTICALSCROLL(s.on)
                                      : window->ENABLEHORIZONTALSCROLL(s.on);
    EXPECT_EQ(bar != nullptr, s.on);
    const DIMENSION expected(client.WIDTH + s.width, client.HEIGHT + s.height);
    EXPECT_EQ(window->CANVASAREA().SIZE(), expected);
    settle();
    if (s.on && bar != nullptr) {
      EXPECT_EQ(bar->THUMBPOSITION(), s.vertical ? 100 : 0);
      EXPECT_TRUE(bar->ISVISIBLE());
      // the bar lies along the edge of the client area, outside the canvas area
      const BOUNDINGBOX b = bar->WINDOWAREA();
      EXPECT_EQ(s.vertical ? b.WIDTH() : b.HEIGHT(), s.vertical ? tv : th);
    }
    if (s.changes) {
      ASSERT_EQ(window->sizes.size(), 1u);
      EXPECT_EQ(window->sizes.back(), expected);
    } else {
      EXPECT_TRUE(window->sizes.empty());
    }
  }
}

TEST_F(WindowScrollBars, PositionsRunFromZeroToAHundred) {
  WINDOWSCROLLBAR* h = window->ENABLEHORIZONTALSCROLL(true);
  WINDOWSCROLLBAR* v = window->ENABLEVERTICALSCROLL(true);
  struct CASE {
    int set, get;
  };
  const CASE cases[] = {{0, 0}, {37, 37}, {100, 100}, {-5, 0}, {250, 100}};
  for (const CASE& c : cases) {
    h->SETTHUMBPOSITION(c.set);
    v->SETTHUMBPOSITION(c.set);
    EXPECT_EQ(h->THUMBPOSITION(), c.get);
    EXPECT_EQ(v->THUMBPOSITION(), c.get);
  }
  // the vertical control counts down from its top: 100 is the thumb at the top
  v->SETTHUMBPOSITION(100);
  EXPECT_EQ(v->SCROLLBAR::THUMBPOSITION(), 0);
}

TEST_F(WindowScrollBars, TheUsersArrowsAndDragsReachTheWindow) {
  WINDOWSCROLLBAR* h = window->ENABLEHORIZONTALSCROLL(true);
  WINDOWSCROLLBAR* v = window->ENABLEVERTICALSCROLL(true);
  settle();
  const BOUNDINGBOX hb = h->CANVASAREA(), vb = v->CANVASAREA();
  // an arrow moves by one, with no end of the action
  window->scrolls.clear();
  user::UserClick(h->HANDLE(), hb.WIDTH() - 5, hb.HEIGHT() / 2);  // the right arrow
  user::UserClick(v->HANDLE(), vb.WIDTH() / 2, vb.HEIGHT() - 5);  // the lower arrow
  const std::vector<SCROLL> arrows{{false, SCROLLEVENT::SCROLLLINE, 1, true},
                                   {true, SCROLLEVENT::SCROLLLINE, 99, true}};
  EXPECT_EQ(window->scrolls, arrows);
  EXPECT_EQ(h->THUMBPOSITION(), 1);
  EXPECT_EQ(v->THUMBPOSITION(), 99);

  // a drag of the vertical thumb from the top towards the lower end, then let go
  v->SETTHUMBPOSITION(100);
  window->scrolls.clear();
  const int x = vb.WIDTH() / 2, top = WINDOWSCROLLBAR::THICKNESS(false) + 5;
  user::UserMouseDown(v->HANDLE(), x, top);
  user::UserMouseMove(v->HANDLE(), x, top + 60);
  user::UserMouseUp(v->HANDLE(), x, top + 60);
  ASSERT_GE(window->scrolls.size(), 2u);
  const SCROLL last = window->scrolls.back();
  EXPECT_EQ(last.type, SCROLLEVENT::SCROLLEND);
  EXPECT_TRUE(last.own);
  EXPECT_LT(last.position, 100);
  EXPECT_EQ(last.position, v->THUMBPOSITION());
  // the moves before the end are thumb moves, none of them an end
  for (size_t i = 0; i + 1 < window->scrolls.size(); ++i) {
    EXPECT_NE(window->scrolls[i].type, SCROLLEVENT::SCROLLEND);
    EXPECT_TRUE(window->scrolls[i].vertical);
  }
}

TEST_F(WindowScrollBars, AnotherScrollBarIsNotTheWindows) {
  SCROLLBAR other(window.get(), 12, POINT(0, 0), DIMENSION(150, 17));
  other.SETRANGE(0, 100);
  other.SHOW();
  settle();
  window->scrolls.clear();
  user::UserClick(other.HANDLE(), 150 - 5, 8);
  ASSERT_EQ(window->scrolls.size(), 1u);
  EXPECT_FALSE(window->scrolls[0].own);
  EXPECT_EQ(window->scrolls[0].position, 1);
}

}  // namespace
