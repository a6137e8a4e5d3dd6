#pragma once
// The map views in a test: the real main window and tool form (toolform_fixture.h), views started
// through the form's file slots and Start buttons, synthetic grids from the generator, question
// boxes answered by the test, and memory pictures whose pixels the tests read.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "../toolform/toolform_fixture.h"
#include "app/shell/win_shell_fenster.h"
#include "app/views/caw_views.h"
#include "graphics/windows/g_memory.h"
#include "platform/gdi/shapes.h"
#include "platform/gui/text_box.h"
#include "platform/user/message.h"
#include "support/ntv2_fixture.h"

namespace tsmtest {

// G1: one sub-grid 47-55 N, 5-15 E at 0.5 degrees (1800 seconds); the shift function given.
inline ntv2test::TestGrid gridG1(const ntv2test::ShiftFunction& shift = ntv2test::smoothShift,
                                 double west = 5, double east = 15, double south = 47, double north = 55,
                                 double incSeconds = 1800) {
  ntv2test::TestGrid g;
  g.subGrids.push_back(ntv2test::makeSubGrid("G1", "NONE", west, east, south, north, incSeconds, incSeconds, shift));
  return g;
}

inline std::string textOf(CAWVIEW& v, std::size_t row) { return v._ACONTROLS.at(row).oControl->TEXTVALUE(); }

// A memory picture of a view: a blank bitmap whose canvas the view's PAINT draws on.
class Picture {
 public:
  Picture(CAWVIEW& v, int w, int h) : width(w), height(h), memory(std::make_unique<GMEMORY>(2, w, h, false)) {
    v.PAINT(memory->_OGRAPHICS);
  }
  // 0x00RRGGBB of the pixel x from the left, y from the top.
  uint32_t at(int x, int yFromTop) const {
    const uint32_t bgr = gdi::GetPixel(memory->GETMEMORYDC(), x, height - 1 - yFromTop) & 0xFFFFFFu;
    return (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
  }
  int count(uint32_t rgb) const {
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) n += at(x, y) == rgb;
    return n;
  }
  int width, height;
  std::unique_ptr<GMEMORY> memory;
};

inline uint32_t rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// An action offered once on every turn of the event loop, until it answers that it acted: a
// message to a hidden window of the test's own that posts itself again, so that it comes once
// in each pass of a pump, also the one right after a step that runs no events.
inline constexpr user::UINT kEachTurn = user::WM_USER + 77;
inline std::function<bool()> gEachTurn;
inline user::LRESULT eachTurnProc(user::HWND h, user::UINT msg, user::WPARAM wp, user::LPARAM lp) {
  if (msg != kEachTurn) return user::DefWindowProcA(h, msg, wp, lp);
  if (!gEachTurn) return 0;
  std::function<bool()> act = std::move(gEachTurn);
  gEachTurn = nullptr;  // the action may run the event loop itself
  if (!act()) {
    gEachTurn = std::move(act);
    user::PostMessageA(h, kEachTurn, 0, 0);
  }
  return 0;
}
class EACHTURN {
 public:
  explicit EACHTURN(std::function<bool()> act) {
    static const bool registered = [] {
      user::WNDCLASSA c;
      c.lpfnWndProc = eachTurnProc;
      c.lpszClassName = "TsmEachTurn";
      return user::RegisterClassA(&c) != 0;
    }();
    EXPECT_TRUE(registered);
    _window = user::CreateWindowExA(0, "TsmEachTurn", "", 0, 0, 0, 10, 10, nullptr, 0);
    gEachTurn = std::move(act);
    user::PostMessageA(_window, kEachTurn, 0, 0);
  }
  ~EACHTURN() {
    gEachTurn = nullptr;
    user::DestroyWindow(_window);
  }
  EACHTURN(const EACHTURN&) = delete;
  EACHTURN& operator=(const EACHTURN&) = delete;

 private:
  user::HWND _window = nullptr;
};

// Closes the open window of the registry key and lets the event loop free it.
inline void closeAndFree(const char* key) {
  GUIWINDOW* w = nullptr;
  if (WINGET(key, w)) dynamic_cast<WINDOW*>(w)->ENDWINDOW();
  user::RunEventsFor(20);
}

class MapViews : public ::testing::Test {
 protected:
  MapViews() {
    SETBOXOBSERVER([this](const TEXTBOX&) {
      ++questions;
      return answer;
    });
  }
  ~MapViews() override {
    for (const char* k : {"GITTER", "POLY", "SHIFT"}) {
      GUIWINDOW* w = nullptr;
      if (WINGET(k, w)) dynamic_cast<WINDOW*>(w)->ENDWINDOW();
    }
    user::RunEventsFor(20);
    SETBOXOBSERVER({});
  }

  std::string write(const std::string& name, const ntv2test::TestGrid& g) {
    const std::string p = dir.file(name);
    ntv2test::writeFile(p, ntv2test::toBinary(g));
    return p;
  }

  // Puts the path into the view's file slot and presses its Start button; the open view.
  CAWVIEW* start(const std::string& key, const std::string& path) {
    DTACALCTOOLS& f = *form.form;
    if (key == "GITTER") f.ODCSLEGITTERDATEI->SETTEXTVALUE(path), f.BUTGITTERSTART();
    if (key == "POLY") f.ODCSLEPOLYDATEI->SETTEXTVALUE(path), f.BUTPOLYSTART();
    if (key == "SHIFT") f.ODCSLESHIFTDATEI->SETTEXTVALUE(path), f.BUTSHIFTSTART();
    return view(key);
  }
  static CAWVIEW* view(const std::string& key) {
    GUIWINDOW* w = nullptr;
    return WINGET(key, w) ? dynamic_cast<CAWVIEW*>(w) : nullptr;
  }
  // Sizes the view so that its canvas is w x h pixels and repaints it.
  static void canvas(CAWVIEW& v, int w, int h) {
    const DIMENSION s = v.SIZE();
    const BOUNDINGBOX c = v.CANVASAREA();
    v.SETSIZE(DIMENSION(w + s.WIDTH - c.WIDTH(), h + s.HEIGHT - c.HEIGHT()));
    user::PumpEvents();
  }
  static std::string viewText(const std::string& cls, int n, const std::string& code = "eng") {
    char key[16];
    std::snprintf(key, sizeof key, "STRING_%03d", n);
    return languageText(langFile(code), cls + "_STRING", key);
  }

  ToolForm form;
  ntv2test::TempDir dir;
  int questions = 0;
  int answer = BOXREPLYYES;
};

}  // namespace tsmtest
