// The enhanced-metafile surface and our metafile player: the file's header (bounds, frame,
// description), its default name and size, and a picture recorded through the surface and
// played back into a memory surface pixel for pixel equal to the same drawing made directly.
#include "graphics/windows/g_enh_meta_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "graphics/canvas/object_shape.h"
#include "graphics/windows/g_memory.h"
#include "../canvas/picture_fixture.h"
#include "platform/gdi/gdi.h"

namespace {

using namespace picturetest;
using tsmtest::readFile;

class Metafile : public PictureTest {};

// A drawing that uses every kind of call the recorder knows: pens, brushes, fonts, shapes,
// curves, a path, text, pixels, a flood fill, a blit, mix modes, a clip region and saved states.
class SCENE : public OBJECTSHAPE {
 public:
  SCENE& DRAW() override {
    using namespace gdi;
    const HDC dc = SELECTDRAWDC(1);
    const gdi::RECT all{0, 0, 240, 180};
    HBRUSH back = CreateSolidBrush(RGB(240, 240, 220));
    FillRect(dc, &all, back);
    DeleteObject(back);
    HPEN pen = CreatePen(PS_DASH, 1, RGB(200, 0, 0));
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 160));
    HGDIOBJ oldPen = SelectObject(dc, HGDIOBJ(pen));
    HGDIOBJ oldBrush = SelectObject(dc, HGDIOBJ(hatch));
    Rectangle(dc, 10, 10, 70, 50);
    Ellipse(dc, 80, 10, 150, 60);
    LOGBRUSH lb;
    lb.lbColor = RGB(0, 120, 0);
    HPEN wide = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_BEVEL, 5, &lb, 0, nullptr);
    SelectObject(dc, HGDIOBJ(wide));
    DeleteObject(pen);
    std::vector<uint32_t> cells(64);
    for (int i = 0; i < 64; ++i) cells[i] = (i + i / 8) % 2 ? 0xFFAA00u : 0x3300CCu;
    HBRUSH pattern = CREATEBMPBRUSH(cells);
    SelectObject(dc, HGDIOBJ(pattern));
    DeleteObject(hatch);
    RoundRect(dc, 160, 10, 230, 70, 20, 14);
    Pie(dc, 10, 70, 80, 140, 80, 100, 10, 70);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Chord(dc, 90, 70, 150, 130, 150, 100, 90, 70);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    Arc(dc, 160, 80, 230, 150, 230, 115, 160, 80);
    const gdi::POINT tri[3] = {{20, 150}, {60, 175}, {90, 145}};
    Polygon(dc, tri, 3);
    const gdi::POINT two[8] = {{100, 140}, {130, 140}, {130, 170}, {100, 170},
                          {105, 145}, {125, 145}, {125, 165}, {105, 165}};
    const int counts[2] = {4, 4};
    SetPolyFillMode(dc, ALTERNATE);
    PolyPolygon(dc, two, counts, 2);
    const gdi::POINT line[4] = {{140, 150}, {170, 175}, {200, 150}, {235, 175}};
    Polyline(dc, line, 4);
    const gdi::POINT curve[4] = {{10, 60}, {40, 100}, {60, 20}, {100, 65}};
    PolyBezier(dc, curve, 4);
    MoveToEx(dc, 0, 0, nullptr);
    SetROP2(dc, R2_XORPEN);
    LineTo(dc, 239, 179);
    SetROP2(dc, R2_COPYPEN);
    BeginPath(dc);
    MoveToEx(dc, 180, 20, nullptr);
    LineTo(dc, 220, 40);
    LineTo(dc, 190, 60);
    CloseFigure(dc);
    EndPath(dc);
    StrokeAndFillPath(dc);
    for (int i = 0; i < 20; ++i) SetPixelV(dc, 5 + i, 175 - i, RGB(i * 12, 0, 255 - i * 12));
    HFONT font = CreateFontA(16, 0, 300, 300, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0,
                             NONANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
    HGDIOBJ oldFont = SelectObject(dc, HGDIOBJ(font));
    SetTextColor(dc, RGB(0, 0, 120));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    TextOutA(dc, 100, 100, "Grün 42", int(std::string("Grün 42").size()));
    // a picture copied in, mirrored top to bottom
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 12, 8);
    HGDIOBJ oldBmp = SelectObject(mem, HGDIOBJ(bmp));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 12; ++x) SetPixelV(mem, x, y, RGB(x * 20, y * 30, 90));
    StretchBlt(dc, 200, 100, 24, 16, mem, 0, 0, 12, 8, SRCCOPY);
    BitBlt(dc, 200, 130, 12, 8, mem, 0, 0, SRCINVERT);
    SelectObject(mem, oldBmp);
    DeleteObject(bmp);
    DeleteDC(mem);
    // a clip region for a while; the saved state brings the old clip back
    SaveDC(dc);
    HRGN rgn = CreateEllipticRgn(30, 20, 110, 90);
    SelectClipRgn(dc, rgn);
    DeleteObject(rgn);
    HBRUSH fill = CreateSolidBrush(RGB(90, 200, 90));
    SelectObject(dc, HGDIOBJ(fill));
    ExtFloodFill(dc, 60, 120, RGB(240, 240, 220), FLOODFILLSURFACE);
    Rectangle(dc, 0, 0, 240, 180);
    RestoreDC(dc, -1);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(fill);
    Rectangle(dc, 225, 5, 238, 18);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(wide);
    DeleteObject(pattern);
    return *this;
  }
};

std::vector<uint32_t> Picture(GMEMORY& m) {
  return BitmapPixels(static_cast<gdi::HBITMAP>(gdi::GetCurrentObject(m.GETMEMORYDC(), gdi::OBJ_BITMAP)));
}

TEST_F(Metafile, PlaysBackPixelForPixel) {
  // about 240 x 180 pixels given in millimetres; the surface's pixels are the screen's pixels
  // per millimetre times the millimetres
  gdi::HDC screen = gdi::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const double perMmX = double(gdi::GetDeviceCaps(screen, gdi::HORZRES)) / gdi::GetDeviceCaps(screen, gdi::HORZSIZE);
  const double perMmY = double(gdi::GetDeviceCaps(screen, gdi::VERTRES)) / gdi::GetDeviceCaps(screen, gdi::VERTSIZE);
  gdi::DeleteDC(screen);
  const double mmW = std::ceil(241 / perMmX), mmH = std::ceil(181 / perMmY);
  const int w = int(std::lround(mmW * perMmX)), h = int(std::lround(mmH * perMmY));
  GMEMORY direct(2, w, h);
  {
    SCENE s;
    s._OOWNER = direct._OGRAPHICS;
    DRAWONSURFACE(*direct._OGRAPHICS, s);
  }
  const std::string file = dir.file("scene.emf");
  {
    GENHMETAFILE meta(file, mmW, mmH, "Test;Scene");
    EXPECT_EQ(meta._NMETAWIDTH, w);
    EXPECT_EQ(meta._NMETAHEIGHT, h);
    SCENE s;
    s._OOWNER = meta._OGRAPHICS;
    DRAWONSURFACE(*meta._OGRAPHICS, s);
    EXPECT_FALSE(std::filesystem::exists(file)) << "complete only when the surface is destroyed";
  }
  ASSERT_TRUE(std::filesystem::exists(file));
  GMEMORY played(2, w, h);
  played._OGRAPHICS->PAINTENHMETACANVAS(file);
  const auto want = Picture(direct), got = Picture(played);
  std::size_t differ = 0;
  for (std::size_t i = 0; i < want.size(); ++i) differ += want[i] != got[i];
  EXPECT_EQ(differ, 0u) << "pixels that differ from the direct drawing";

  // header: bounds of what was drawn (the whole area, by the background), the frame as given,
  // the description, the size and the reference device
  gdi::HENHMETAFILE m = gdi::GetEnhMetaFileA(file.c_str());
  ASSERT_NE(m, nullptr);
  gdi::ENHMETAHEADER hd;
  ASSERT_NE(gdi::GetEnhMetaFileHeader(m, sizeof hd, &hd), 0u);
  EXPECT_EQ(hd.iType, 1u);
  EXPECT_EQ(hd.dSignature, gdi::ENHMETA_SIGNATURE);
  EXPECT_EQ(hd.nVersion, 0x10000u);
  EXPECT_EQ(hd.nBytes, readFile(file).size());
  // the background's corners y = 0 and y = 180 are device rows h - 1 and h - 181, the lower
  // one left out
  EXPECT_EQ(hd.rclBounds.left, 0);
  EXPECT_EQ(hd.rclBounds.top, h - 181);
  EXPECT_EQ(hd.rclBounds.right, 239);
  EXPECT_EQ(hd.rclBounds.bottom, h - 2);
  EXPECT_EQ(hd.rclFrame.left, 0);
  EXPECT_EQ(hd.rclFrame.top, 0);
  EXPECT_EQ(hd.rclFrame.right, int(mmW * 100));
  EXPECT_EQ(hd.rclFrame.bottom, int(mmH * 100));
  EXPECT_EQ(gdi::GetEnhMetaFileDescription(m), std::string("Lumavex / Test\0Scene\0\0", 22));
  EXPECT_EQ(hd.nDescription, 22u);
  EXPECT_GT(hd.nHandles, 1);
  gdi::DeleteEnhMetaFile(m);

  // into an area of its own size on a larger canvas: the same pixels, moved by the area's
  // lower-left corner, and nothing beside them (moved by whole hatch tiles of 8 pixels, which
  // keep their place on the device)
  GMEMORY area(2, w + 16, h + 24);
  area._OGRAPHICS->PAINTENHMETAAREA(16, 24, w, h, file);
  const auto moved = Picture(area);
  std::size_t wrong = 0;
  for (int y = 0; y < h + 24; ++y)
    for (int x = 0; x < w + 16; ++x) {
      const uint32_t expected = x >= 16 && y < h ? want[std::size_t(y) * w + (x - 16)] : 0u;
      wrong += moved[std::size_t(y) * (w + 16) + x] != expected;
    }
  EXPECT_EQ(wrong, 0u);
}

TEST_F(Metafile, DefaultsAndDescriptions) {
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  {
    GENHMETAFILE meta;
    meta.INIT();
    EXPECT_EQ(meta._NMETAWIDTH, 500);
    EXPECT_EQ(meta._NMETAHEIGHT, 500);
    EXPECT_EQ(meta._NDEVICETYP, 3);
    EXPECT_EQ(meta.CANVASAREA(), BOUNDINGBOX(POINT(0, 0), DIMENSION(500, 500)));
    // a small rectangle: without a frame, the frame is what was drawn
    gdi::HBRUSH b = gdi::CreateSolidBrush(gdi::RGB(10, 20, 30));
    const gdi::RECT r{100, 50, 200, 120};  // logical, y upward
    gdi::FillRect(meta._PMETAFILEDC, &r, b);
    gdi::DeleteObject(b);
  }
  const std::string file = (dir.path() / "lumavex.emf").string();
  std::filesystem::current_path(old);
  gdi::HENHMETAFILE m = gdi::GetEnhMetaFileA(file.c_str());
  ASSERT_NE(m, nullptr);
  gdi::ENHMETAHEADER hd;
  gdi::GetEnhMetaFileHeader(m, sizeof hd, &hd);
  // the rectangle's corners y = 50 and y = 120 are device rows 449 and 379; the rows from 379
  // up to 449, left out, are filled
  EXPECT_EQ(hd.rclBounds.left, 100);
  EXPECT_EQ(hd.rclBounds.right, 199);
  EXPECT_EQ(hd.rclBounds.top, 379);
  EXPECT_EQ(hd.rclBounds.bottom, 448);
  const double perPx = 100.0 * hd.szlMillimeters.cx / hd.szlDevice.cx;
  EXPECT_NEAR(hd.rclFrame.left, 100 * perPx, 1);
  EXPECT_NEAR(hd.rclFrame.right, 200 * perPx, 1);
  EXPECT_EQ(gdi::GetEnhMetaFileDescription(m), std::string("Lumavex\0Enhanced Meta File\0\0", 28));
  gdi::DeleteEnhMetaFile(m);

  struct Case {
    std::string given, expected;
  };
  const Case cases[] = {
      {"plain", std::string("Lumavex\0plain\0\0", 15)},
      {"A;B", std::string("Lumavex / A\0B\0\0", 15)},
      {"A;B;C", std::string("Lumavex / A\0B;C\0\0", 17)},
      {";B", std::string("Lumavex / \0B\0\0", 14)},
  };
  for (const Case& c : cases) EXPECT_EQ(GENHMETAFILE::DESCRIPTIONOF(c.given), c.expected) << c.given;
  {
    GENHMETAFILE sized(dir.file("sized.emf"), 100, 0);
    EXPECT_EQ(sized._NMETAWIDTH, 500) << "one dimension missing: the default size";
  }
  gdi::HENHMETAFILE s = gdi::GetEnhMetaFileA(dir.file("sized.emf").c_str());
  ASSERT_NE(s, nullptr);
  gdi::GetEnhMetaFileHeader(s, sizeof hd, &hd);
  EXPECT_EQ(hd.rclFrame.right, -1) << "nothing drawn, no frame: an empty picture";
  gdi::DeleteEnhMetaFile(s);
  {
    GENHMETAFILE sized(dir.file("cm.emf"), 100, 50);
    gdi::HDC screen = gdi::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(sized._NMETAWIDTH, int(std::lround(100.0 * gdi::GetDeviceCaps(screen, gdi::HORZRES) /
                                                 gdi::GetDeviceCaps(screen, gdi::HORZSIZE))));
    gdi::DeleteDC(screen);
  }
  gdi::HENHMETAFILE cm = gdi::GetEnhMetaFileA(dir.file("cm.emf").c_str());
  gdi::GetEnhMetaFileHeader(cm, sizeof hd, &hd);
  EXPECT_EQ(hd.rclFrame.right, 10000);
  EXPECT_EQ(hd.rclFrame.bottom, 5000);
  gdi::DeleteEnhMetaFile(cm);
  // a metafile that cannot be created records nothing and leaves no file
  {
    GENHMETAFILE none(dir.file("missing/x.emf"), 10, 10);
    EXPECT_EQ(none._PMETAFILEDC, nullptr);
    ASSERT_NE(none._OGRAPHICS, nullptr);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing/x.emf")));
}

TEST_F(Metafile, DamagedFilesAndUnknownRecordsPlaySafely) {
  const std::string file = dir.file("base.emf");
  {
    GENHMETAFILE meta(file, NIL, NIL, NIL, false);
    SCENE s;
    s._OOWNER = meta._OGRAPHICS;
    meta.PAINTNEW();
    DRAWONSURFACE(*meta._OGRAPHICS, s);
  }
  const std::string good = readFile(file);
  ASSERT_GT(good.size(), 200u);
  GMEMORY reference(2, 500, 500);
  reference._OGRAPHICS->PAINTENHMETACANVAS(file);
  // an unknown record after the header is passed over
  std::string extra = good;
  const uint32_t headerSize = uint32_t(uint8_t(extra[4])) | uint32_t(uint8_t(extra[5])) << 8;
  const char unknown[12] = {char(200), 0, 0, 0, 12, 0, 0, 0, 1, 2, 3, 4};
  extra.insert(headerSize, unknown, 12);
  uint32_t n = uint32_t(extra.size());
  std::memcpy(&extra[48], &n, 4);
  tsmtest::writeFile(dir.file("extra.emf"), extra);
  GMEMORY withExtra(2, 500, 500);
  withExtra._OGRAPHICS->PAINTENHMETACANVAS(dir.file("extra.emf"));
  EXPECT_EQ(Picture(withExtra), Picture(reference));
  // damaged copies play without a crash and leave no object behind
  std::mt19937 rng(99);
  GMEMORY target(2, 120, 90);
  for (int i = 0; i < 300; ++i) {
    std::string bad = good;
    const int changes = 1 + int(rng() % 8);
    for (int k = 0; k < changes; ++k) {
      const std::size_t at = 88 + rng() % (bad.size() - 88);
      switch (rng() % 4) {
        case 0: bad[at] = char(rng()); break;
        case 1: std::memset(&bad[at & ~std::size_t(3)], 0xFF, std::min<std::size_t>(4, bad.size() - (at & ~std::size_t(3)))); break;
        case 2: bad.resize(at); break;
        default: std::memset(&bad[at & ~std::size_t(3)], 0, std::min<std::size_t>(4, bad.size() - (at & ~std::size_t(3)))); break;
      }
      if (bad.size() <= 100) break;
    }
    tsmtest::writeFile(dir.file("bad.emf"), bad);
    target._OGRAPHICS->PAINTENHMETACANVAS(dir.file("bad.emf"));
  }
  tsmtest::writeFile(dir.file("text.emf"), "no metafile");
  target._OGRAPHICS->PAINTENHMETACANVAS(dir.file("text.emf"));
  target._OGRAPHICS->PAINTENHMETACANVAS(dir.file("none.emf"));
}

}  // namespace
