#include "platform/gdi/metafile_fuzz_target.h"

#include <cstdlib>

#include "platform/gdi/emf.h"
#include "platform/gdi/gdi.h"

namespace gdifuzz {

using namespace gdi;

namespace {

// A context that reports any state the play left behind by aborting, like any other fault.
void expectSame(bool same) {
  if (!same) std::abort();
}

void playOnto(HENHMETAFILE m, int w, int h, bool yUp, const RECT& to) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
  HGDIOBJ old = SelectObject(dc, bmp);
  if (yUp) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, w, -h, nullptr);
    SetViewportExtEx(dc, w, h, nullptr);
    SetViewportOrgEx(dc, 0, h - 1, nullptr);
  }
  HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN), brush = GetCurrentObject(dc, OBJ_BRUSH);
  const int rop = GetROP2(dc), mode = GetMapMode(dc);
  PlayEnhMetaFile(dc, m, &to);
  expectSame(GetCurrentObject(dc, OBJ_PEN) == pen && GetCurrentObject(dc, OBJ_BRUSH) == brush &&
             GetROP2(dc) == rop && GetMapMode(dc) == mode);
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
}

}  // namespace

void playMetafile(const uint8_t* data, size_t size) {
  HENHMETAFILE m = SetEnhMetaFileBits(UINT(size), data);
  if (m == nullptr) return;
  playOnto(m, 64, 64, false, RECT{0, 0, 64, 64});
  playOnto(m, 48, 40, false, RECT{40, 35, 5, -20});  // mirrored both ways, partly outside
  playOnto(m, 64, 64, true, RECT{3, 60, 190, 2});   // y-up and stretched beyond the surface
  DeleteEnhMetaFile(m);
}

}  // namespace gdifuzz
