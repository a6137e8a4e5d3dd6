// The list box and the slider of the GUI library: entries with values, the selection, the user's
// clicks and double clicks reaching the dialog's DISPATCH; the slider's range, block size, tick
// marks, thumb and the moves that reach HORIZONTALSLIDE.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/dialog_window.h"
#include "platform/gui/edits.h"
#include "platform/gui/list_box.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"
#include "tests/platform/gui/gui_test_support.h"

namespace {

using user::DLGITEMTEMPLATE;
using user::DLGTEMPLATE;

void registerTemplate() {
  DLGTEMPLATE t;
  t.name = "ListSliderTest";
  t.style = user::WS_POPUP | user::WS_CAPTION | user::WS_SYSMENU;
  t.cx = 160;
  t.cy = 120;
  DLGITEMTEMPLATE list;
  list.className = "LISTBOX";
  list.style = user::LBS_NOTIFY | user::WS_VSCROLL | user::WS_BORDER | user::WS_VISIBLE;
  list.x = 0;
  list.y = 0;
  list.cx = 160;
  list.cy = 80;
  list.id = 103;
  t.items.push_back(list);
  DLGITEMTEMPLATE slider;
  slider.className = "msctls_trackbar32";
  slider.style = user::TBS_AUTOTICKS | user::WS_VISIBLE | user::WS_TABSTOP;
  slider.x = 4;
  slider.y = 90;
  slider.cx = 128;
  slider.cy = 14;
  slider.id = 116;
  t.items.push_back(slider);
  user::RegisterDialogTemplate(t);
}

struct COMMAND {
  int id;
  int code;
  bool operator==(const COMMAND&) const = default;
};
struct SLIDE {
  int type;
  int position;
  bool operator==(const SLIDE&) const = default;
};

class PROBE : public DIALOGWINDOW {
 public:
  PROBE() : DIALOGWINDOW(nullptr, RESOURCEID("ListSliderTest"), false) {}
  intptr_t DISPATCH(EVENT& e) override {
    if (e.MESSAGE == user::WM_COMMAND && e.LPARAM != 0)
      commands.push_back({int(user::LOWORD(e.WPARAM)), int(user::HIWORD(e.WPARAM))});
    return DIALOGWINDOW::DISPATCH(e);
  }
  void HORIZONTALSLIDE(SLIDEREVENT& e) override {
    slides.push_back({e.SCROLLTYPE(), e.POSITION()});
    EXPECT_EQ(e.CONTROLOBJECT()->ID(), 116);
  }
  std::vector<COMMAND> commands;
  std::vector<SLIDE> slides;
};

TEST(ListBox, EntriesCarryTheirValuesAndTheSelectionCountsFromOne) {
  registerTemplate();
  PROBE dlg;
  LISTBOX list(&dlg, RESOURCEID(103));
  list.FILLUSING(ARRAY{ARRAY{"Deutsch", "ger"}, ARRAY{"English", "eng"}, "plain"});
  ASSERT_EQ(list.ITEMCOUNT(), 3);
  EXPECT_EQ(list.CURRENTITEMNO(), 0);
  EXPECT_TRUE(list.VALUE().isNil());
  struct CASE {
    int select;
    int selected;
    const char* text;
    const char* value;  // null: no value
  };
  const CASE cases[] = {
      {2, 2, "English", "eng"}, {1, 1, "Deutsch", "ger"}, {3, 3, "plain", "plain"},
      {0, 0, "", nullptr},      {4, 0, "", nullptr},      {-1, 0, "", nullptr},
  };
  for (const CASE& c : cases) {
    list.SETCURRENTITEMNO(c.select);
    EXPECT_EQ(list.CURRENTITEMNO(), c.selected) << c.select;
    EXPECT_EQ(list.CURRENTITEM(), c.text) << c.select;
    if (c.value) EXPECT_EQ(list.VALUE().asString(), c.value) << c.select;
    else EXPECT_TRUE(list.VALUE().isNil()) << c.select;
  }
  // the program's own selections are not reported
  EXPECT_TRUE(dlg.commands.empty());
  // a new filling replaces the entries and leaves nothing selected
  list.SETCURRENTITEMNO(2);
  list.FILLUSING(ARRAY{ARRAY{"No language files found", "???"}});
  EXPECT_EQ(list.ITEMCOUNT(), 1);
  EXPECT_EQ(list.GETITEM(1), "No language files found");
  EXPECT_EQ(list.GETITEMVALUE(1).asString(), "???");
  EXPECT_EQ(list.GETITEM(2), "");
  EXPECT_EQ(list.CURRENTITEMNO(), 0);
}

TEST(ListBox, TheUsersClickAndDoubleClickReachTheDialog) {
  registerTemplate();
  PROBE dlg;
  LISTBOX list(&dlg, RESOURCEID(103));
  list.FILLUSING(ARRAY{ARRAY{"one", 1}, ARRAY{"two", 2}, ARRAY{"three", 3}});
  list.SETCURRENTITEMNO(3);
  dlg.SHOW(user::SW_SHOWNORMAL);
  settle();
  // a double click on the first row: it selects the row, then says so and reports the double
  // click, both with the list's id
  user::UserDoubleClick(list.HANDLE(), 20, 5);
  settle();
  EXPECT_EQ(list.CURRENTITEMNO(), 1);
  EXPECT_EQ(list.VALUE().asLong(), 1);
  const std::vector<COMMAND> expected{{103, int(user::LBN_SELCHANGE)}, {103, int(user::LBN_DBLCLK)}};
  EXPECT_EQ(dlg.commands, expected);
  dlg.DESTROY();
}

TEST(Slider, RangeBlockSizeTicksAndThumb) {
  registerTemplate();
  PROBE dlg;
  HORIZONTALSLIDER slider(&dlg, RESOURCEID(116));
  slider.SETRANGE(0, 20);
  EXPECT_EQ(slider.RANGEMIN(), 0);
  EXPECT_EQ(slider.RANGEMAX(), 20);
  // automatic ticks: one at every value between the ends
  std::vector<int> every;
  for (int v = 1; v < 20; ++v) every.push_back(v);
  EXPECT_EQ(slider.TICKPOSITIONS(), every);
  slider.CLEARTICKS();
  EXPECT_TRUE(slider.TICKPOSITIONS().empty());
  EXPECT_TRUE(slider.SETTICKPOS(15));
  EXPECT_FALSE(slider.SETTICKPOS(21));
  EXPECT_EQ(slider.TICKPOSITIONS(), std::vector<int>{15});
  slider.SETBLOCKSIZE(1);
  EXPECT_EQ(slider.BLOCKSIZE(), 1);
  slider.SETTHUMBPOSITION(7);
  EXPECT_EQ(slider.THUMBPOSITION(), 7);
  EXPECT_TRUE(dlg.slides.empty());  // the program's own move is not reported
}

TEST(Slider, TheUsersKeysMoveTheThumbAndReachHorizontalSlide) {
  registerTemplate();
  PROBE dlg;
  HORIZONTALSLIDER slider(&dlg, RESOURCEID(116));
  slider.SETRANGE(0, 20);
  slider.SETBLOCKSIZE(3);
  slider.SETTHUMBPOSITION(7);
  dlg.SHOW(user::SW_SHOWNORMAL);
  settle();
  struct CASE {
    user::WPARAM key;
    int type;
    int position;
  };
  // each move is followed by the end of the move; the event carries the thumb's new position
  const CASE cases[] = {
      {user::VK_RIGHT, user::TB_LINEDOWN, 8}, {user::VK_LEFT, user::TB_LINEUP, 7},
      {user::VK_UP, user::TB_LINEUP, 6},      {user::VK_NEXT, user::TB_PAGEDOWN, 9},
      {user::VK_PRIOR, user::TB_PAGEUP, 6},   {user::VK_END, user::TB_BOTTOM, 20},
      {user::VK_HOME, user::TB_TOP, 0},       {user::VK_LEFT, user::TB_LINEUP, 0},
  };
  for (const CASE& c : cases) {
    dlg.slides.clear();
    user::UserKeyDown(slider.HANDLE(), c.key);
    user::UserKeyUp(slider.HANDLE(), c.key);
    const std::vector<SLIDE> expected{{c.type, c.position}, {user::TB_ENDTRACK, c.position}};
    EXPECT_EQ(dlg.slides, expected) << c.key;
    EXPECT_EQ(slider.THUMBPOSITION(), c.position) << c.key;
  }
  dlg.DESTROY();
}

}  // namespace
