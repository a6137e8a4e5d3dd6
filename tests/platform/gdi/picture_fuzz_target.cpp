#include "platform/gdi/picture_fuzz_target.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/picture.h"

namespace gdifuzz {

using namespace gdi;

namespace {

void expect(bool holds) {
  if (!holds) std::abort();
}

// One file per process for the loaders that read from files, written anew for each input.
const std::string& scratchFile() {
  static const std::string name = [] {
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/tsm_picture_fuzz_" +
                       std::to_string(::getpid()) + ".img";
    return path;
  }();
  return name;
}

bool writeScratch(const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(scratchFile().c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

// A bitmap a loader gave: its size is the one reported (when one was), a pixel of it can be read
// on a context, and it is freed again.
void check(HBITMAP bmp, int width, int height, bool sizeReported) {
  if (bmp == nullptr) {
    if (sizeReported) expect(width == 0 && height == 0);
    return;
  }
  BITMAP bm{};
  expect(GetObjectA(bmp, sizeof bm, &bm) != 0);
  expect(bm.bmWidth > 0 && bm.bmHeight > 0);
  if (sizeReported) expect(bm.bmWidth == width && bm.bmHeight == height);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  expect(old != nullptr);
  expect(GetPixel(dc, bm.bmWidth - 1, bm.bmHeight - 1) != CLR_INVALID);
  SelectObject(dc, old);
  DeleteDC(dc);
  expect(DeleteObject(bmp) != FALSE);
}

}  // namespace

void loadPicture(const uint8_t* data, size_t size) {
  // each loader runs before its reported size is looked at
  int w = -1, h = -1;
  HBITMAP fromMemory = LoadPictureData(data, size, &w, &h);
  check(fromMemory, w, h, true);
  if (!writeScratch(data, size)) return;
  const std::string& file = scratchFile();
  w = h = -1;
  HBITMAP fromFile = LoadPictureFile(file.c_str(), &w, &h);
  check(fromFile, w, h, true);
  check(LoadImageA(file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), 0, 0, false);
  // stretched on loading, as a picture of a fixed size is
  check(LoadImageA(file.c_str(), IMAGE_BITMAP, 17, 9, LR_LOADFROMFILE), 17, 9, false);
  std::remove(file.c_str());
}

}  // namespace gdifuzz
