// A 50-page print job on the PDF printer (A4 portrait, 300 dpi): each page a map-like picture
// (filled bands, a grid of lines) and 60 lines of text, as the map and protocol print-outs draw.
// Prints the seconds per page, the peak memory of the process (VmHWM) before and after the job,
// and the size of the PDF.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gui/printer.h"
#include "platform/gui/printing_device.h"

namespace {

constexpr int PAGES = 50;

// The peak resident memory of the process in MiB.
double peakMiB() {
  std::ifstream s("/proc/self/status");
  std::string line;
  while (std::getline(s, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

class BENCHJOB : public PRINTER {
 public:
  using PRINTER::PRINTER;
  bool PRINTEREXPOSE(PRINTEREXPOSEEVENT& e) override {
    const gdi::HDC dc = HANDLE();
    const int w = e.EXPOSEDAREA().WIDTH(), h = e.EXPOSEDAREA().HEIGHT();
    for (int band = 0; band < 8; ++band) {
      const gdi::HBRUSH b = gdi::CreateSolidBrush(0x00C0E0F0 - band * 0x00101008);
      const gdi::RECT r{w / 10, h / 2 + band * h / 20, w - w / 10, h / 2 + (band + 1) * h / 20};
      gdi::FillRect(dc, &r, b);
      gdi::DeleteObject(b);
    }
    for (int x = w / 10; x < w - w / 10; x += 100) {
      gdi::MoveToEx(dc, x, h / 2, nullptr);
      gdi::LineTo(dc, x, h - h / 10);
    }
    for (int line = 0; line < 60; ++line)
      TEXTPRINT("Line " + std::to_string(line) + " of page " + std::to_string(e.PAGENO()) +
                    ": 51.2345678 12.3456789 0.000123 -0.000456",
                POINT(w / 10, h / 2 - 60 - line * 30));
    return e.PAGENO() < PAGES;
  }
};

}  // namespace

int main() {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tsm-bench-print-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const PRINTINGDEVICE device("PDF,pdf," + dir.string());
  BENCHJOB job("Bench", &device);
  FONT font(0, 9, "Courier New");
  job.SETFONT(font);
  const double before = peakMiB();
  const auto t0 = std::chrono::steady_clock::now();
  const bool ok = job.START();
  const auto t1 = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(t1 - t0).count();
  const BOUNDINGBOX page = job.CANVASAREA();
  const double pageMiB = double(page.WIDTH()) * page.HEIGHT() * 4 / (1024.0 * 1024.0);
  std::printf("print job of %d pages (%d x %d pixels): %s\n", PAGES, page.WIDTH(), page.HEIGHT(),
              ok ? "written" : "FAILED");
  std::printf("  %.3f s per page (%.1f s in all)\n", seconds / PAGES, seconds);
  std::printf("  peak memory %.1f MiB before the job, %.1f MiB after (one page image: %.1f MiB)\n",
              before, peakMiB(), pageMiB);
  if (ok) std::printf("  PDF: %.1f MiB\n", std::filesystem::file_size(job.OUTPUTFILE()) / 1048576.0);
  std::filesystem::remove_all(dir);
  return ok ? 0 : 1;
}
