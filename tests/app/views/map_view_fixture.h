#pragma once
// The map views in a test: the real main window and tool form (toolform_fixture.h), views started
// through the form's file slots and Start buttons, synthetic grids from the generator, question
// boxes answered by the test, and memory pictures whose pixels the tests read.
#include <cmath>
#include <cstdint>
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
