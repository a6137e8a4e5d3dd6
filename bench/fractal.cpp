// Times the fractal drawing with the default parameters at 1000 x 1000 pixels, in pixels per
// second: non-interactive on a memory picture; interactive on an idle offscreen window (looking
// for pending messages at every pixel); and a plain loop of the same single-precision iteration
// writing colours into an array, the limit of what computing the pixels costs. While the
// interactive drawing runs, another thread posts a message every 20 ms; the window's latency in
// handling them is printed as well.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "bench/best_of.h"
#include "graphics/charts/object_fractal.h"
#include "graphics/windows/g_memory.h"
#include "graphics/windows/g_top_app_window.h"
#include "platform/user/user.h"

namespace {

constexpr int SIZE = 1000;
constexpr int REPEAT = 3;  // best of
constexpr unsigned PING = user::WM_USER + 0x77;

double best(const std::function<void()>& f) { return bench::best(f, REPEAT); }
using bench::seconds;

// The default picture in a plain loop: the mapping, the iteration, the shade towards white of
// base red by (n / L)^0.25 for escaped points, white inside.
void plainLoop(std::vector<uint32_t>& out) {
  const float left = -1.5f, right = 0.5f, bottom = -1.1f, top = 1.1f;
  for (int row = 0; row < SIZE; ++row)
    for (int col = 0; col < SIZE; ++col) {
      const float x = left + ((right - left) * float(col - 1)) / float(SIZE - 1);
      const float y = bottom + ((top - bottom) * float(row - 1)) / float(SIZE - 1);
      float zr = x, zi = y, zr2 = zr * zr, zi2 = zi * zi, m = zr2 + zi2;
      int n = 1;
      while (n <= 64 && m <= 4.0f) {
        const float t = zr;
        zr = (zr2 - zi2) + x;
        zi = ((2.0f * t) * zi) + y;
        zr2 = zr * zr;
        zi2 = zi * zi;
        m = zr2 + zi2;
        ++n;
      }
      uint32_t c = 0xFFFFFF;
      if (n <= 64) {
        const float s = float(std::pow(double(float(n) / 64.0f), 0.25));
        const uint32_t g = uint32_t(std::lround(255.0f * s));
        c = 0xFF | g << 8 | g << 16;
      }
      out[std::size_t(row) * SIZE + std::size_t(col)] = c;
    }
}

// A window that answers the pings of the other thread and keeps their latencies.
class PINGWINDOW : public GTOPAPPWINDOW {
 public:
  intptr_t DISPATCH(EVENT& e) override {
    if (e.MESSAGE == PING) {
      const auto sent = std::chrono::steady_clock::time_point(
          std::chrono::steady_clock::duration(int64_t(e.LPARAM)));
      latencies.push_back(std::chrono::duration<double, std::milli>(
                              std::chrono::steady_clock::now() - sent).count());
      return 0;
    }
    return GTOPAPPWINDOW::DISPATCH(e);
  }
  std::vector<double> latencies;
};

}  // namespace

int main() {
  const double pixels = double(SIZE) * SIZE;

  std::vector<uint32_t> plain(std::size_t(SIZE) * SIZE);
  const double plainS = best([&] { plainLoop(plain); });

  GMEMORY memory(2, SIZE, SIZE, false);
  const double memoryS = best([&] {
    memory._OGRAPHICS->PAINTFRACTAL(0, SIZE - 1, SIZE, SIZE, 0, NIL, false);
  });

  PINGWINDOW window;
  user::MoveWindow(window.HANDLE(), 0, 0, SIZE + 40, SIZE + 80, user::FALSE);
  window.SHOW();
  user::RunEventsFor(200);
  GRAPHICS& g = *window._OGRAPHICS;
  const int w = g._ODIM.WIDTH, h = g._ODIM.HEIGHT;
  const user::HWND target = window.HANDLE();
  // idle: nothing is posted
  const double idleS = best([&] {
    g.PAINTFRACTAL(0, h - 1, SIZE, SIZE, 0, NIL, true);
  });
  // with a message posted every 20 ms from another thread
  std::atomic<bool> running{true};
  std::thread poster([&] {
    while (running) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      user::PostMessageA(target, PING, 0,
                         user::LPARAM(std::chrono::steady_clock::now().time_since_epoch().count()));
    }
  });
  const auto t0 = std::chrono::steady_clock::now();
  g.PAINTFRACTAL(0, h - 1, SIZE, SIZE, 0, NIL, true);
  const double busyS = seconds(t0);
  running = false;
  poster.join();
  user::RunEventsFor(50);

  std::printf("fractal %d x %d, default parameters (canvas %d x %d)\n", SIZE, SIZE, w, h);
  std::printf("  plain loop            %8.3f s  %12.0f pixels/s\n", plainS, pixels / plainS);
  std::printf("  memory picture        %8.3f s  %12.0f pixels/s  (%.2f of the plain loop)\n",
              memoryS, pixels / memoryS, plainS / memoryS);
  std::printf("  interactive, idle     %8.3f s  %12.0f pixels/s  (%.2f of the memory picture)\n",
              idleS, pixels / idleS, memoryS / idleS);
  std::vector<double>& l = window.latencies;
  std::sort(l.begin(), l.end());
  if (!l.empty()) {
    std::printf("  interactive, pinged   %8.3f s  %zu messages handled, latency median %.2f ms, "
                "max %.2f ms\n",
                busyS, l.size(), l[l.size() / 2], l.back());
  }
  window.DESTROY();
  return 0;
}
