// Times the drawing layer on a 1000 x 1000 memory surface (GMEMORY's bitmap context, mapped
// y-up) against the same work done with QPainter on a QImage, in the same run: a full-surface
// fill, 10,000 lines and 10,000 filled polygons. Prints the minimum and the median of the runs
// in milliseconds and the ratios of the minima. An argument names the one part to run
// ("fill", "lines" or "polygons"), for a profiler.
//
// QPainter is the yardstick, so this one file outside platform/ includes Qt directly.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "graphics/windows/g_memory.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr int SIZE = 1000;
constexpr int LINES = 10000;
constexpr int POLYGONS = 10000;
constexpr int FILLS = 200;
constexpr int REPEAT = 7;  // runs of each part

struct Work {
  std::vector<gdi::POINT> lines;     // pairs
  std::vector<gdi::POINT> polygons;  // 6 points each
  std::vector<unsigned> colours;
};

Work makeWork() {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> any(0, SIZE - 1), local(-60, 60);
  Work w;
  for (int i = 0; i < LINES; ++i) {
    w.lines.push_back({any(rng), any(rng)});
    w.lines.push_back({any(rng), any(rng)});
  }
  for (int i = 0; i < POLYGONS; ++i) {
    const int cx = any(rng), cy = any(rng);
    for (int k = 0; k < 6; ++k) w.polygons.push_back({cx + local(rng), cy + local(rng)});
    w.colours.push_back(rng() & 0xFFFFFF);
  }
  return w;
}

struct Times {
  double min = 0, median = 0;
};

template <class F>
Times timesMs(F&& f) {
  std::vector<double> t;
  for (int r = 0; r < REPEAT; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const auto t1 = std::chrono::steady_clock::now();
    t.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::sort(t.begin(), t.end());
  return {t.front(), t[t.size() / 2]};
}

// The memory surface of the program, without a first painting.
struct GdiSurface {
  GMEMORY memory{2, SIZE, SIZE, false};
  gdi::HDC dc = memory.GETMEMORYDC();
};

void report(const char* what, Times ours, Times qt) {
  std::printf("%-24s gdi min %8.2f median %8.2f ms   QPainter min %8.2f median %8.2f ms   ratio %5.2f\n",
              what, ours.min, ours.median, qt.min, qt.median, ours.min / qt.min);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const Work w = makeWork();
  GdiSurface g;
  QImage img(SIZE, SIZE, QImage::Format_RGB32);
  const std::string only = argc > 1 ? argv[1] : "";
  auto runs = [&](const char* part) { return only.empty() || only == part; };

  // full-surface fill
  if (runs("fill")) {
  const Times gFill = timesMs([&] {
    for (int i = 0; i < FILLS; ++i) {
      gdi::HBRUSH b = gdi::CreateSolidBrush(gdi::RGB(i, 255 - i, 128));
      gdi::RECT r{0, -1, SIZE, SIZE - 1};
      gdi::FillRect(g.dc, &r, b);
      gdi::DeleteObject(b);
    }
  });
  const Times qFill = timesMs([&] {
    QPainter p(&img);
    for (int i = 0; i < FILLS; ++i) p.fillRect(0, 0, SIZE, SIZE, QColor(i % 256, 255 - i % 256, 128));
  });
  report("full fill x200", gFill, qFill);
  }

  // lines
  if (runs("lines")) {
  const Times gLines = timesMs([&] {
    gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, gdi::RGB(0, 0, 0));
    gdi::HPEN old = gdi::SelectObject(g.dc, pen);
    for (int i = 0; i < LINES; ++i) {
      gdi::MoveToEx(g.dc, w.lines[2 * i].x, w.lines[2 * i].y, nullptr);
      gdi::LineTo(g.dc, w.lines[2 * i + 1].x, w.lines[2 * i + 1].y);
    }
    gdi::SelectObject(g.dc, old);
    gdi::DeleteObject(pen);
  });
  const Times qLines = timesMs([&] {
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 0));
    for (int i = 0; i < LINES; ++i)
      p.drawLine(w.lines[2 * i].x, SIZE - 1 - w.lines[2 * i].y, w.lines[2 * i + 1].x,
                 SIZE - 1 - w.lines[2 * i + 1].y);
  });
  report("10,000 lines", gLines, qLines);
  }

  // filled polygons, each with its own brush, outlined with a one-pixel pen
  if (runs("polygons")) {
  const Times gPolys = timesMs([&] {
    gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, gdi::RGB(0, 0, 0));
    gdi::HPEN oldPen = gdi::SelectObject(g.dc, pen);
    for (int i = 0; i < POLYGONS; ++i) {
      gdi::HBRUSH b = gdi::CreateSolidBrush(w.colours[i]);
      gdi::HBRUSH old = gdi::SelectObject(g.dc, b);
      gdi::Polygon(g.dc, &w.polygons[6 * i], 6);
      gdi::SelectObject(g.dc, old);
      gdi::DeleteObject(b);
    }
    gdi::SelectObject(g.dc, oldPen);
    gdi::DeleteObject(pen);
  });
  const Times qPolys = timesMs([&] {
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 0));
    QPolygon poly(6);
    for (int i = 0; i < POLYGONS; ++i) {
      for (int k = 0; k < 6; ++k)
        poly[k] = QPoint(w.polygons[6 * i + k].x, SIZE - 1 - w.polygons[6 * i + k].y);
      p.setBrush(QColor(QRgb(w.colours[i])));
      p.drawPolygon(poly, Qt::OddEvenFill);
    }
  });
  report("10,000 filled polygons", gPolys, qPolys);
  }
  return 0;
}
