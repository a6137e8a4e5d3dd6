// The tab window: its selected data-window page fitted into the tab control's display area (one
// pixel further left, one pixel less high), nothing fitted during a border drag and once after
// it, twice on maximising, never on a move, and once when the user selects another tab. Fits are
// counted at the page's WM_EXITSIZEMOVE, which only the fit sends.
#include "graphics/windows/g_tab_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/windows/g_data_window.h"
#include "tests/graphics/windows/window_test_support.h"

namespace {


class PAGE : public GDATAWINDOW {
 public:
  explicit PAGE(OBJECT* owner) : GDATAWINDOW(owner, RESOURCEID("TabPage")) {}
  intptr_t DISPATCH(EVENT& e) override {
    if (e.MESSAGE == user::WM_EXITSIZEMOVE && e.HWND == HANDLE()) ++fits;
    return GDATAWINDOW::DISPATCH(e);
  }
  int fits = 0;
};

class TabWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    user::RegisterDialogTemplate(ONETEXTFORM("TabPage", 160, 90, "Page"));
    owner = std::make_unique<TOPAPPWINDOW>();
    user::MoveWindow(owner->HANDLE(), 0, 0, 900, 700, user::FALSE);
    owner->SHOW();
    tab = std::make_unique<GTABWINDOW>(owner.get());
    user::MoveWindow(tab->HANDLE(), 20, 20, 500, 360, user::TRUE);
    TABPAGESURFACE* surface = tab->_OTABCONTROL->__FORMSURFACE();
    first = std::make_unique<PAGE>(surface);
    second = std::make_unique<PAGE>(surface);
    tab->_OTABCONTROL->APPENDTAB("ONE", first.get(), "One");
    tab->_OTABCONTROL->APPENDTAB("TWO", second.get(), "Two");
    tab->SHOW();
    SETTLE(200);
  }
  void TearDown() override {
    tab.reset();  // the pages' windows go with the tab window; their objects are ours
    first.reset();
    second.reset();
    owner.reset();
  }
  // The page's rectangle in its parent's client coordinates.
  user::RECT placeOf(WINDOW& page) const {
    user::RECT r{};
    user::GetWindowRect(page.HANDLE(), &r);
    user::POINT p[2] = {{r.left, r.top}, {r.right, r.bottom}};
    user::MapWindowPoints(nullptr, user::GetParent(page.HANDLE()), p, 2);
    return user::RECT{p[0].x, p[0].y, p[1].x, p[1].y};
  }

  std::unique_ptr<TOPAPPWINDOW> owner;
  std::unique_ptr<GTABWINDOW> tab;
  std::unique_ptr<PAGE> first, second;
};

TEST_F(TabWindow, ThePageLiesOnePixelLeftAndOnePixelLessHigh) {
  tab->GDATAWINTAB();
  // the display area is the tab control's client rectangle less the tabs and the edges
  user::RECT area{};
  user::GetClientRect(tab->_OTABCONTROL->HANDLE(), &area);
  user::SendMessageA(tab->_OTABCONTROL->HANDLE(), TABCONTROL::TCM_ADJUSTRECT, user::FALSE,
                     reinterpret_cast<user::LPARAM>(&area));
  const int w = area.right - area.left, h = area.bottom - area.top;
  const user::RECT r = placeOf(*first);
  EXPECT_EQ(r.left, -1);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right - r.left, w);
  EXPECT_EQ(r.bottom - r.top, h - 1);
  // the tab control fills the window
  EXPECT_EQ(tab->_OTABCONTROL->SIZE(), tab->CANVASAREA().SIZE());
  std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/gtabwindow.png";
  EXPECT_TRUE(user::SaveWindowScreenshot(owner->HANDLE(), file.c_str()));
}

TEST_F(TabWindow, DragsMaximiseAndMovesFitAsOften) {
  struct CASE {
    const char* name;
    void (*act)(user::HWND);
    int during, after;
  };
  const CASE cases[] = {
      {"border drag",
       [](user::HWND h) {
         user::UserHoldDrag(h);
         user::UserResizeWindow(h, 540, 380);
         user::UserResizeWindow(h, 580, 400);
       },
       0, 1},
      {"move", [](user::HWND h) { user::UserMoveWindow(h, 40, 50); }, 0, 0},
      {"maximise", [](user::HWND h) { user::UserMaximizeWindow(h); }, -1, 2},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    first->fits = 0;
    c.act(tab->HANDLE());
    if (c.during >= 0) {
      SETTLE(50);
      EXPECT_EQ(first->fits, c.during);
    }
    user::UserReleaseDrag(tab->HANDLE());
    SETTLE(3 * user::DRAG_QUIET_MS);
    EXPECT_EQ(first->fits, c.after);
    EXPECT_FALSE(tab->_LSIZING);
  }
  EXPECT_EQ(second->fits, 0);  // a page that is not selected is never fitted
}

TEST_F(TabWindow, ChoosingAnotherTabFitsItsPage) {
  EXPECT_EQ(tab->_OTABCONTROL->SELECTEDTAB(), "ONE");
  user::UserClick(tab->_OTABCONTROL->HANDLE(), TABCONTROL::TABWIDTH + 10, 10);
  SETTLE(100);
  EXPECT_EQ(tab->_OTABCONTROL->SELECTEDTAB(), "TWO");
  EXPECT_EQ(tab->_OTABCONTROL->SELECTEDTABPAGE(), second.get());
  EXPECT_EQ(second->fits, 1);
  EXPECT_TRUE(second->ISVISIBLE());
  EXPECT_FALSE(first->ISVISIBLE());
  // a click on the selected tab changes nothing
  user::UserClick(tab->_OTABCONTROL->HANDLE(), TABCONTROL::TABWIDTH + 10, 10);
  SETTLE(50);
  EXPECT_EQ(second->fits, 1);
}

}  // namespace
