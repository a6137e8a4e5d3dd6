// The window registry: rows in the order of registration, look-up by key and by number, removal
// of the first row of a window, and walks that survive windows closing while they run.
#include "app/shell/win_shell_fenster.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/globals.h"
#include "platform/gui/app_window.h"

namespace {

class WinShellFensterTest : public ::testing::Test {
 protected:
  void SetUp() override { WININIT(); }
  void TearDown() override { WINEXIT(); }

  // A free-standing window, as a tool window stands beside the main window.
  std::unique_ptr<CHILDAPPWINDOW> window() { return std::make_unique<CHILDAPPWINDOW>(); }

  std::vector<std::string> keys() {
    std::vector<std::string> out;
    for (int32_t n = 1; n <= WINCOUNT(); ++n) {
      std::string key;
      EXPECT_TRUE(WININDEX(n, nullptr, &key));
      out.push_back(key);
    }
    return out;
  }
};

TEST_F(WinShellFensterTest, RowsStandInTheOrderOfRegistrationAndAreFoundByKey) {
  auto analyse = window(), shift = window();
  REGISTERCHILD(analyse.get(), "ANALYSE", 1, "tsm_Analyse", 1);
  REGISTERCHILD(shift.get(), "SHIFT", 1, "tsm_Shifts", 2);
  EXPECT_EQ(keys(), (std::vector<std::string>{"ANALYSE", "SHIFT"}));

  GUIWINDOW* found = nullptr;
  EXPECT_TRUE(WINGET("SHIFT", found));
  EXPECT_EQ(found, shift.get());
  GUIWINDOW* untouched = analyse.get();
  EXPECT_FALSE(WINGET("POLY", untouched));
  EXPECT_EQ(untouched, analyse.get());

  // asking for the name alone fills only the name
  GUIWINDOW* w = analyse.get();
  std::string key = "k", name = "n";
  int32_t typ = -1, art = -1;
  EXPECT_TRUE(WININDEX(2, nullptr, nullptr, nullptr, &name));
  EXPECT_EQ(name, "tsm_Shifts");
  EXPECT_TRUE(WININDEX(2, &w, &key, &typ, &name, &art));
  EXPECT_EQ(w, shift.get());
  EXPECT_EQ(key, "SHIFT");
  EXPECT_EQ(typ, 1);
  EXPECT_EQ(art, 2);
  for (int32_t n : {0, -1, 3}) {
    std::string none = "unchanged";
    EXPECT_FALSE(WININDEX(n, nullptr, &none)) << n;
    EXPECT_EQ(none, "unchanged") << n;
  }
}

TEST_F(WinShellFensterTest, RemovingTakesTheFirstRowOfTheWindowOnly) {
  auto a = window(), b = window();
  REGISTERCHILD(a.get(), "ANALYSE", 1, "tsm_Analyse", 1);
  REGISTERCHILD(b.get(), "ASCII", 1, "tsm_Ascii", 1);
  REGISTERCHILD(a.get(), "ANALYSE2", 1, "tsm_Analyse", 1);  // twice: not done by the program
  REMOVECHILD(a.get());
  EXPECT_EQ(keys(), (std::vector<std::string>{"ASCII", "ANALYSE2"}));
  auto stranger = window();
  REMOVECHILD(stranger.get());  // not registered: nothing removed
  REMOVECHILD(nullptr);
  EXPECT_EQ(WINCOUNT(), 2);
  REMOVECHILD(a.get());
  REMOVECHILD(b.get());
  EXPECT_EQ(WINCOUNT(), 0);
  REMOVECHILD(b.get());  // an empty registry: nothing to bring to the top
  EXPECT_EQ(WINCOUNT(), 0);
}

TEST_F(WinShellFensterTest, AWindowGoneWithoutLeavingIsDroppedNeverReached) {
  auto a = window(), b = window(), c = window();
  REGISTERCHILD(a.get(), "ANALYSE", 1, "tsm_Analyse", 1);
  REGISTERCHILD(b.get(), "ASCII", 1, "tsm_Ascii", 1);
  REGISTERCHILD(c.get(), "BINARY", 1, "tsm_Binary", 1);
  b.reset();  // destroyed without REMOVECHILD
  EXPECT_EQ(keys(), (std::vector<std::string>{"ANALYSE", "BINARY"}));
  GUIWINDOW* found = nullptr;
  EXPECT_FALSE(WINGET("ASCII", found));
  EXPECT_EQ(found, nullptr);
  c->DESTROY();  // the object stays, its window is gone
  EXPECT_FALSE(WINGET("BINARY", found));
  EXPECT_EQ(WINCOUNT(), 1);
}

TEST_F(WinShellFensterTest, WalksSkipWindowsThatCloseWhileTheWalkRuns) {
  const char* const names[] = {"ANALYSE", "ASCII", "BINARY", "EXTRACT"};
  struct Row {
    WINORDER order;
    std::vector<int> visited;
  } const rows[] = {
      // the first window visited closes the third and unregisters the fourth
      {WINORDER::FORWARD, {0, 1}},
      // from the end: the last window visited first closes its predecessor in the walk
      {WINORDER::BACKWARD, {3, 1, 0}},
  };
  for (const Row& r : rows) {
    std::vector<std::unique_ptr<CHILDAPPWINDOW>> fresh;
    WINEXIT();
    WININIT();
    for (const char* key : names) {
      fresh.push_back(window());
      REGISTERCHILD(fresh.back().get(), key, 1, key, 1);
    }
    std::vector<int> visited;
    bool first = true;
    WINWALK(
        [&](GUIWINDOW& w) {
          for (int n = 0; n < 4; ++n)
            if (fresh[n].get() == &w) visited.push_back(n);
          if (!first) return;
          first = false;
          if (r.order == WINORDER::FORWARD) {
            fresh[2].reset();
            REMOVECHILD(fresh[3].get());
          } else {
            fresh[2]->DESTROY();
          }
        },
        r.order);
    EXPECT_EQ(visited, r.visited);
  }
}

TEST_F(WinShellFensterTest, ClosingEveryWindowFromTheLastRowWhileEachRemovesItself) {
  std::vector<std::unique_ptr<CHILDAPPWINDOW>> windows;
  for (const char* key : {"ANALYSE", "GITTER", "POLY"}) {
    windows.push_back(window());
    REGISTERCHILD(windows.back().get(), key, 1, key, 2);
  }
  std::vector<GUIWINDOW*> closed;
  WINWALK(
      [&](GUIWINDOW& w) {
        closed.push_back(&w);
        REMOVECHILD(&w);
        w.DESTROY();
      },
      WINORDER::BACKWARD);
  EXPECT_EQ(closed, (std::vector<GUIWINDOW*>{windows[2].get(), windows[1].get(), windows[0].get()}));
  EXPECT_EQ(WINCOUNT(), 0);
  WINEXIT();
  EXPECT_EQ(WINCOUNT(), 0);
  GUIWINDOW* none = nullptr;
  EXPECT_FALSE(WINGET("ANALYSE", none));
  WINWALK([](GUIWINDOW&) { ADD_FAILURE() << "no registry, no walk"; });
}

}  // namespace
