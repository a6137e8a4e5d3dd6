// A brief fuzzing run of the metafile player inside the test suite: mutations of metafiles our
// recorder writes and of the files found earlier, each played through the fuzz target. The
// libFuzzer build in fuzz/ runs the same target for as long as one likes.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/gdi/emf.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/metafile_fuzz_target.h"

namespace {

using namespace gdi;
using Bytes = std::vector<uint8_t>;

// A picture that uses most kinds of record the recorder writes: mapping, pens and brushes of each
// kind, shapes, curves, a path, clipping, a blit of a bitmap, text.
Bytes Recorded() {
  const RECT frame{0, 0, 1693, 1693};
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
  HPEN dashed = CreatePen(PS_DASH, 1, RGB(200, 0, 0));
  LOGBRUSH lb{BS_SOLID, RGB(0, 0, 200), 0};
  HPEN wide = ExtCreatePen(PS_GEOMETRIC | PS_DASHDOT | PS_ENDCAP_SQUARE | PS_JOIN_MITER, 5, &lb, 0, nullptr);
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0));
  HBRUSH solid = CreateSolidBrush(RGB(250, 200, 0));
  SaveDC(dc);
  SelectObject(dc, dashed);
  SelectObject(dc, hatch);
  SetBkMode(dc, TRANSPARENT);
  Rectangle(dc, 2, 2, 30, 20);
  Ellipse(dc, 10, 10, 50, 40);
  Pie(dc, 5, 30, 40, 60, 40, 45, 5, 30);
  RestoreDC(dc, -1);
  SelectObject(dc, wide);
  SelectObject(dc, solid);
  SetROP2(dc, R2_XORPEN);
  const POINT star[] = {{32, 2}, {40, 60}, {2, 20}, {62, 20}, {24, 60}};
  SetPolyFillMode(dc, WINDING);
  Polygon(dc, star, 5);
  const POINT curve[] = {{2, 60}, {20, 0}, {40, 64}, {62, 4}};
  PolyBezier(dc, curve, 4);
  RoundRect(dc, 40, 40, 63, 63, 10, 8);
  Arc(dc, 0, 0, 64, 64, 64, 0, 0, 64);
  Chord(dc, 20, 20, 44, 44, 0, 0, 64, 32);
  BeginPath(dc);
  MoveToEx(dc, 5, 5, nullptr);
  LineTo(dc, 50, 12);
  LineTo(dc, 30, 50);
  CloseFigure(dc);
  EndPath(dc);
  StrokeAndFillPath(dc);
  HRGN clip = CreateEllipticRgn(8, 8, 56, 56);
  SelectClipRgn(dc, clip);
  DeleteObject(clip);
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(mem, 6, 5);
  HGDIOBJ oldBmp = SelectObject(mem, bmp);
  PatBlt(mem, 0, 0, 6, 5, WHITENESS);
  SetPixel(mem, 2, 2, RGB(255, 0, 0));
  StretchBlt(dc, 10, 40, 30, -20, mem, 0, 0, 6, 5, SRCCOPY);
  SelectObject(mem, oldBmp);
  DeleteObject(bmp);
  DeleteDC(mem);
  HFONT font = CreateFontA(-12, 0, 450, 450, 700, 1, 0, 0, 0, 0, 0, 0, 0, "Sans");
  SelectObject(dc, font);
  SetTextColor(dc, RGB(10, 20, 30));
  TextOutA(dc, 4, 30, "Tesselmar", 9);
  SetPixelV(dc, 1, 1, RGB(1, 2, 3));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  DeleteObject(dashed);
  DeleteObject(wide);
  DeleteObject(hatch);
  DeleteObject(solid);
  HENHMETAFILE m = CloseEnhMetaFile(dc);
  Bytes b(GetEnhMetaFileBits(m, 0, nullptr));
  GetEnhMetaFileBits(m, UINT(b.size()), b.data());
  DeleteEnhMetaFile(m);
  return b;
}

std::vector<Bytes> Seeds() {
  std::vector<Bytes> seeds{Recorded()};
  const std::filesystem::path dir = std::filesystem::path(TSM_SOURCE_DIR) / "fuzz/seeds/emf";
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    seeds.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  return seeds;
}

// Mutations aimed at a record format: boundary values over whole 32-bit fields, flipped bits,
// records cut, doubled or moved, and a record's type or size changed.
Bytes Mutate(Bytes s, std::mt19937& rng, const std::vector<Bytes>& corpus) {
  auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
  const int steps = 1 + int(pick(4));
  for (int i = 0; i < steps && s.size() > 8; ++i) {
    switch (pick(7)) {
      case 0:
        s[pick(s.size())] ^= uint8_t(1u << pick(8));
        break;
      case 1: {
        const int32_t values[] = {0, -1, 1, 2, 64, -64, 0x7FFF, -0x8000, 0x10000, INT_MAX, INT_MIN,
                                  0x79540003, 0x41D3AAAB};
        const size_t at = pick(s.size() / 4) * 4;
        if (at + 4 <= s.size()) std::memcpy(&s[at], &values[pick(std::size(values))], 4);
        break;
      }
      case 2:  // cut short, the header kept
        if (s.size() > 88) s.resize(88 + pick(s.size() - 87));
        break;
      case 3: {  // a stretch of this or another seed inserted on a word boundary
        const Bytes& from = pick(3) == 0 ? corpus[pick(corpus.size())] : s;
        const size_t at = pick(from.size() / 4) * 4, n = std::min<size_t>(pick(64) * 4, from.size() - at);
        const Bytes piece(from.begin() + long(at), from.begin() + long(at + n));
        s.insert(s.begin() + long(pick(s.size() / 4) * 4), piece.begin(), piece.end());
        break;
      }
      case 4: {
        const size_t at = pick(s.size() / 4) * 4;
        s.erase(s.begin() + long(at), s.begin() + long(std::min(s.size(), at + 4 * (1 + pick(16)))));
        break;
      }
      case 5: {  // a record type from the range the player knows
        const size_t at = pick(s.size() / 4) * 4;
        const uint32_t type = 1 + uint32_t(pick(100));
        if (at + 4 <= s.size()) std::memcpy(&s[at], &type, 4);
        break;
      }
      case 6:
        s[pick(s.size())] = uint8_t(pick(256));
        break;
    }
  }
  return s;
}

TEST(MetafileFuzz, PlayerSurvivesMutatedFiles) {
  std::vector<Bytes> corpus = Seeds();
  ASSERT_GE(corpus.size(), 6u);
  const std::size_t before = GetLiveObjects().total();
  for (const Bytes& seed : corpus) gdifuzz::playMetafile(seed.data(), seed.size());
  std::mt19937 rng(20261212);
#ifdef TSM_SANITIZE
  const int runs = 400;  // the sanitizers slow each play down about twentyfold
#else
  const int runs = 1500;
#endif
  for (int i = 0; i < runs; ++i) {
    const Bytes input = Mutate(corpus[std::size_t(i) % corpus.size()], rng, corpus);
    gdifuzz::playMetafile(input.data(), input.size());
    if (i % 53 == 0 && corpus.size() < 40) corpus.push_back(input);
  }
  EXPECT_EQ(GetLiveObjects().total(), before) << "GDI objects leaked";
}

}  // namespace
