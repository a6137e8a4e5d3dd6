// The container windows at work: one scroll step of a scroll window showing a 4000 x 4000 canvas
// at 1200 x 900 (one copy of the visible part from the backing bitmap), and one uncover of a
// graphics MDI frame's client (the whole client copied from its backing bitmap). Prints the mean
// time of each and how many PAINTs ran meanwhile (none expected). Run offscreen.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "graphics/windows/g_scroll_window.h"
#include "graphics/windows/g_shell_window.h"
#include "platform/gdi/gdi.h"
#include "platform/user/message.h"
#include "platform/user/user.h"

namespace {

// Bands of colour over the whole canvas, as a big map would fill it.
template <class BASE>
class BANDS : public BASE {
 public:
  using BASE::BASE;
  void PAINT() override {
    ++paints;
    GRAPHICS& g = *this->_OGRAPHICS;
    for (int i = 0; i < 40; ++i) {
      g.SETFILLCOLOR(1 + i % 16);
      g.SETLINECOLOR(1 + i % 16);
      g.PAINTRECTANGLE(0, i * g._ODIM.HEIGHT / 40.0, g._ODIM.WIDTH, g._ODIM.HEIGHT / 40.0 + 1, 1);
    }
  }
  int paints = 0;
};

double millisecondsSince(std::chrono::steady_clock::time_point t0, int steps) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / steps;
}

}  // namespace

int main() {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  constexpr int STEPS = 200;

  {
    TOPAPPWINDOW owner;
    user::MoveWindow(owner.HANDLE(), 0, 0, 1400, 1100, user::FALSE);
    owner.SHOW();
    BANDS<GSCROLLWINDOW> scroll(&owner, 4000, 4000);
    const DIMENSION outer = scroll.SIZE(), inner = scroll.CANVASAREA().SIZE();
    user::MoveWindow(scroll.HANDLE(), 0, 0, 1200 + WINDOWSCROLLBAR::THICKNESS(true) + outer.WIDTH - inner.WIDTH,
                     900 + WINDOWSCROLLBAR::THICKNESS(false) + outer.HEIGHT - inner.HEIGHT, user::TRUE);
    scroll.SHOW();
    user::RunEventsUntil([&] { return scroll.paints >= 1 && scroll._OVSCROLLBAR != nullptr; }, 10000);
    user::RunEventsFor(200);
    const int before = scroll.paints;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < STEPS; ++i) {
      const int position = 1 + i % 99;
      user::SendMessageA(scroll.HANDLE(), user::WM_HSCROLL, user::MAKEWPARAM(user::SB_THUMBTRACK, position),
                         reinterpret_cast<user::LPARAM>(scroll._OHSCROLLBAR->HANDLE()));
    }
    const double ms = millisecondsSince(t0, STEPS);
    std::printf("scroll step, 4000 x 4000 canvas shown at %d x %d: %.3f ms per step, %d PAINT\n",
                scroll.CANVASAREA().WIDTH(), scroll.CANVASAREA().HEIGHT(), ms, scroll.paints - before);
  }
  {
    BANDS<GSHELLWINDOW> shell;
    user::MoveWindow(shell.HANDLE(), 0, 0, 1400, 1100, user::FALSE);
    shell.SHOW();
    user::RunEventsUntil([&] { return shell.paints >= 1; }, 10000);
    user::RunEventsFor(200);
    const int before = shell.paints;
    const user::HWND client = shell.MDICLIENTHANDLE();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < STEPS; ++i) {
      user::InvalidateRect(client, nullptr, user::TRUE);
      user::UpdateWindow(client);
    }
    const double ms = millisecondsSince(t0, STEPS);
    std::printf("MDI uncover of a %d x %d client: %.3f ms per uncover, %d PAINT\n", shell.CANVASAREA().WIDTH(),
                shell.CANVASAREA().HEIGHT(), ms, shell.paints - before);
  }
  return 0;
}
