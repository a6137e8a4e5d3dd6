// The graphics split window: a graphics pane, a data-window pane and a plain pane side by side.
// A release on a split bar repaints every graphics pane once (the data window too), a border drag
// lays the panes out once at its end through WM_SIZE and repaints the graphics panes that are not
// data windows, nothing happens before the first SHOW, and SHOW shows the data-window panes.
// Repaints are counted at the panes' exposes.
#include "graphics/windows/g_split_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/windows/g_child_app_window.h"
#include "graphics/windows/g_data_window.h"
#include "tests/graphics/windows/window_test_support.h"

namespace {

class PANE : public GCHILDAPPWINDOW {
 public:
  using GCHILDAPPWINDOW::GCHILDAPPWINDOW;
  void PAINT() override {
    ++paints;
    FILLCANVAS(*_OGRAPHICS, gdi::RGB(60, 140, 200), 0, 0, _OGRAPHICS->_ODIM.WIDTH, _OGRAPHICS->_ODIM.HEIGHT);
  }
  void EXPOSE(EXPOSEEVENT* e) override {
    ++exposes;
    GCHILDAPPWINDOW::EXPOSE(e);
  }
  int paints = 0, exposes = 0;
};


class FORMPANE : public GDATAWINDOW {
 public:
  explicit FORMPANE(OBJECT* owner) : GDATAWINDOW(owner, RESOURCEID("SplitForm")) {}
  void EXPOSE(EXPOSEEVENT* e) override {
    ++exposes;
    GDATAWINDOW::EXPOSE(e);
  }
  int exposes = 0;
};

class SPLIT : public GSPLITWINDOW {
 public:
  using GSPLITWINDOW::GSPLITWINDOW;
  intptr_t DISPATCH(EVENT& e) override {
    if (e.MESSAGE == user::WM_SIZE) sizes.push_back({e.WPARAM, e.LPARAM});
    return GSPLITWINDOW::DISPATCH(e);
  }
  struct SIZEMSG {
    uintptr_t type;
    intptr_t size;
    bool operator==(const SIZEMSG&) const = default;
  };
  std::vector<SIZEMSG> sizes;
};

class SplitWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    user::RegisterDialogTemplate(ONETEXTFORM("SplitForm", 120, 80, "Form"));
    owner = std::make_unique<TOPAPPWINDOW>();
    user::MoveWindow(owner->HANDLE(), 0, 0, 900, 700, user::FALSE);
    owner->SHOW();
    split = std::make_unique<SPLIT>(owner.get());
    user::MoveWindow(split->HANDLE(), 10, 10, 640, 420, user::TRUE);
    split->SETLAYOUT(DIMENSION(3, 1));
    graphics = std::make_unique<PANE>(split.get());
    form = std::make_unique<FORMPANE>(split.get());
    plain = std::make_unique<CHILDAPPWINDOW>(split.get());
    split->SETPANECLIENT(graphics.get(), 1);
    split->SETPANECLIENT(form.get(), 2);
    split->SETPANECLIENT(plain.get(), 3);
  }
  void TearDown() override {
    plain.reset();
    form.reset();
    graphics.reset();
    split.reset();
    owner.reset();
  }
  void showAll() {
    split->SHOW();
    ASSERT_TRUE(WAITFOR([&] { return graphics->paints >= 1; }));
    SETTLE(150);
  }
  void signal() {
    user::SendMessageA(split->HANDLE(), user::WM_LBUTTONUP, 99, 99);
    SETTLE(100);
  }
  int width(WINDOW& w) const { return w.SIZE().WIDTH; }

  std::unique_ptr<TOPAPPWINDOW> owner;
  std::unique_ptr<SPLIT> split;
  std::unique_ptr<PANE> graphics;
  std::unique_ptr<FORMPANE> form;
  std::unique_ptr<CHILDAPPWINDOW> plain;
};

TEST(SplitWindowOptions, DefaultsAndValuesOfTheWrongKind) {
  TOPAPPWINDOW owner;
  struct CASE {
    const char* name;
    USUAL h, v, a;
    bool hDrag, vDrag;
    int align;
  };
  const CASE cases[] = {
      {"none", NIL, NIL, NIL, true, true, 2},
      {"given", false, true, 5, false, true, 5},
      {"a number as a logical, a text as a number", 0, "no", "3", true, true, 2},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    GSPLITWINDOW s(&owner, c.h, c.v, c.a);
    EXPECT_EQ(s.HORIZONTALDRAG, c.hDrag);
    EXPECT_EQ(s.VERTICALDRAG, c.vDrag);
    EXPECT_EQ(s.HORIZONTALALIGN, c.align);
    EXPECT_EQ(s._WPANES, 0);
    EXPECT_FALSE(s._LSIZING);
  }
}

TEST_F(SplitWindow, NothingBeforeTheFirstShowAndDataPanesShownBySHOW) {
  SETTLE(100);
  const int g = graphics->exposes;
  signal();
  EXPECT_EQ(split->_WPANES, 0);
  EXPECT_EQ(graphics->exposes, g);
  form->HIDE();
  showAll();
  EXPECT_EQ(split->_WPANES, 3);
  EXPECT_TRUE(form->ISVISIBLE());
}

TEST_F(SplitWindow, AReleaseOnABarRepaintsEveryGraphicsPaneOnce) {
  showAll();
  // the user clicks on the first bar without moving it: the panes keep their sizes
  const int bar = split->COLUMNBAR(1), y = 100;
  const int g = graphics->exposes, f = form->exposes, paints = graphics->paints;
  user::UserMouseDown(split->SPLITVIEW()->HANDLE(), bar + 2, y);
  user::UserMouseUp(split->SPLITVIEW()->HANDLE(), bar + 2, y);
  SETTLE(150);
  EXPECT_EQ(split->COLUMNBAR(1), bar);
  EXPECT_EQ(graphics->exposes, g + 1);
  EXPECT_EQ(form->exposes, f + 1);  // data windows too
  EXPECT_EQ(graphics->paints, paints);  // the same size: copied from the backing bitmap

  // a drag of the bar to the right: the bar follows the mouse, the first pane grows and paints anew
  const int before = width(*graphics);
  user::UserMouseDown(split->SPLITVIEW()->HANDLE(), bar + 2, y);
  user::UserMouseMove(split->SPLITVIEW()->HANDLE(), bar + 42, y);
  user::UserMouseUp(split->SPLITVIEW()->HANDLE(), bar + 42, y);
  SETTLE(150);
  EXPECT_EQ(split->COLUMNBAR(1), bar + 40);
  EXPECT_EQ(width(*graphics), before + 40);
  EXPECT_EQ(graphics->paints, paints + 1);

  std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/gsplitwindow.png";
  EXPECT_TRUE(user::SaveWindowScreenshot(owner->HANDLE(), file.c_str()));
}

TEST_F(SplitWindow, ABorderDragLaysThePanesOutOnceAtItsEnd) {
  showAll();
  const int before = width(*graphics);
  const DIMENSION s = split->SIZE();
  // The desktop tells a child window the first step of a drag as WM_SIZE before its WM_SIZING:
  // the layout follows that step; from then on the drag is known.
  user::UserHoldDrag(split->HANDLE());
  user::UserResizeWindow(split->HANDLE(), s.WIDTH + 60, s.HEIGHT + 20);
  SETTLE(50);
  ASSERT_TRUE(split->_LSIZING);
  const int first = width(*graphics), g = graphics->exposes, paints = graphics->paints;
  split->sizes.clear();
  user::UserResizeWindow(split->HANDLE(), s.WIDTH + 90, s.HEIGHT + 30);
  user::UserResizeWindow(split->HANDLE(), s.WIDTH + 120, s.HEIGHT + 40);
  SETTLE(50);
  EXPECT_TRUE(split->_LSIZING);
  EXPECT_EQ(width(*graphics), first);  // the panes keep their layout during the drag
  EXPECT_EQ(graphics->exposes, g);
  user::UserReleaseDrag(split->HANDLE());
  SETTLE(3 * user::DRAG_QUIET_MS);
  EXPECT_FALSE(split->_LSIZING);
  ASSERT_FALSE(split->sizes.empty());
  EXPECT_EQ(split->sizes.back(), (SPLIT::SIZEMSG{user::SIZE_RESTORED, 0}));
  // each pane a third of the new width (the bars keep their shares)
  EXPECT_EQ(width(*graphics), split->COLUMNBAR(1));
  EXPECT_GT(width(*graphics), before);
  EXPECT_EQ(graphics->paints, paints + 1);

  // a maximised split window ends a drag with WM_SIZE of type 2
  user::ShowWindow(split->HANDLE(), user::SW_MAXIMIZE);
  SETTLE(100);
  split->sizes.clear();
  user::SendMessageA(split->HANDLE(), user::WM_SIZING, user::WMSZ_BOTTOMRIGHT, 0);
  user::SendMessageA(split->HANDLE(), user::WM_EXITSIZEMOVE, 0, 0);
  ASSERT_FALSE(split->sizes.empty());
  EXPECT_EQ(split->sizes.back(), (SPLIT::SIZEMSG{user::SIZE_MAXIMIZED, 0}));
  // a plain move ends without a layout
  split->sizes.clear();
  user::SendMessageA(split->HANDLE(), user::WM_EXITSIZEMOVE, 0, 0);
  EXPECT_TRUE(split->sizes.empty());
}

}  // namespace
