// Playing metafiles whose numbers are as large as the format allows: clip rectangles and regions
// spanning the whole 32-bit range, pens and shapes billions of pixels wide, restore levels no
// save can have. Each must play in a time and space bounded by the surface and draw what the
// records ask for on the part of the picture the surface shows.
#include <climits>
#include <fstream>
#include <iterator>

#include "platform/gdi/emf.h"
#include "platform/gdi/emf_records.h"
#include "surface.h"

namespace gdi_test {
namespace {

class MetafilePlay : public GdiTest {};

using emf::RECORD;
using Pixels = std::set<std::pair<int, int>>;

constexpr int SIZE = 64;
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr uint32_t STOCK_BLACK_BRUSH = emf::STOCK | BLACK_BRUSH;

// A metafile whose frame is SIZE x SIZE pixels of its reference device, so that played onto
// (0, 0, SIZE, SIZE) one of its pixels is one pixel of the surface.
std::vector<uint8_t> Metafile(const std::vector<std::vector<uint8_t>>& records) {
  RECORD h(emf::HEADER);
  // frame in 0.01 mm on a 1920 x 1080 device of 508 x 286 mm: 1693 units are 64 pixels
  h.rect({0, 0, SIZE - 1, SIZE - 1}).rect({0, 0, 1693, 1693}).u32(ENHMETA_SIGNATURE).u32(0x10000);
  h.u32(0).u32(0).u16(8).u16(0).u32(0).u32(0).u32(0);
  h.i32(1920).i32(1080).i32(508).i32(286);
  std::vector<uint8_t> all = h.finish();
  for (const auto& r : records) all.insert(all.end(), r.begin(), r.end());
  RECORD eof(emf::EOF_);
  eof.u32(0).u32(16).u32(20);
  const std::vector<uint8_t>& e = eof.finish();
  all.insert(all.end(), e.begin(), e.end());
  const uint32_t bytes = uint32_t(all.size()), count = uint32_t(records.size() + 2);
  std::memcpy(&all[48], &bytes, 4);
  std::memcpy(&all[52], &count, 4);
  return all;
}

std::vector<uint8_t> Rec(uint32_t type, std::initializer_list<int32_t> fields) {
  RECORD r(type);
  for (int32_t v : fields) r.i32(v);
  return r.finish();
}

// Paints the whole surface with the black stock brush, through whatever clip is in force.
std::vector<uint8_t> PaintAll() {
  RECORD blt(emf::BITBLT);
  blt.rect({0, 0, SIZE - 1, SIZE - 1}).i32(0).i32(0).i32(SIZE).i32(SIZE).u32(PATCOPY);
  for (int i = 0; i < 14; ++i) blt.u32(0);  // source position, transform, colour, no bitmap
  return blt.finish();
}

void Play(Surface& s, const std::vector<uint8_t>& bytes) {
  HENHMETAFILE m = SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
  ASSERT_NE(m, nullptr);
  const RECT to{0, 0, SIZE, SIZE};
  EXPECT_TRUE(PlayEnhMetaFile(s.dc, m, &to));
  DeleteEnhMetaFile(m);
}

TEST_F(MetafilePlay, ClipRectanglesOverTheWholeRangeAreHeldToTheSurface) {
  const Pixels all = Surface::Box(0, 0, SIZE, SIZE);
  const Pixels column0 = Surface::Box(0, 0, 1, SIZE);
  const Pixels row3 = Surface::Box(0, 3, SIZE, 4);
  Pixels allButColumn0 = all, allButRow3 = all;
  for (auto p : column0) allButColumn0.erase(p);
  for (auto p : row3) allButRow3.erase(p);
  struct Case {
    const char* name;
    uint32_t type;
    RECT r;
    const Pixels& black;
  } cases[] = {
      {"intersect one column", emf::INTERSECTCLIPRECT, {0, INT_MIN, 1, INT_MAX}, column0},
      {"exclude one column", emf::EXCLUDECLIPRECT, {0, INT_MIN, 1, INT_MAX}, allButColumn0},
      {"intersect one row", emf::INTERSECTCLIPRECT, {INT_MIN, 3, INT_MAX, 4}, row3},
      {"exclude one row", emf::EXCLUDECLIPRECT, {INT_MAX, 4, INT_MIN, 3}, allButRow3},
      {"intersect everything", emf::INTERSECTCLIPRECT, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, all},
      {"exclude everything", emf::EXCLUDECLIPRECT, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface s(SIZE, SIZE);
    Play(s, Metafile({Rec(c.type, {c.r.left, c.r.top, c.r.right, c.r.bottom}),
                      Rec(emf::SELECTOBJECT, {int32_t(STOCK_BLACK_BRUSH)}), PaintAll()}));
    EXPECT_EQ(s.Where(BLACK), c.black);
  }
}

// Many rectangles over the same rows, each as tall as the range: the region holds their union.
TEST_F(MetafilePlay, ClipRegionsOfManyTallRectanglesKeepTheirUnion) {
  constexpr int COUNT = 3000;
  RECORD rgn(emf::EXTSELECTCLIPRGN);
  rgn.u32(32 + COUNT * 16).u32(RGN_COPY);
  rgn.u32(32).u32(1 /* rectangles */).u32(COUNT).u32(COUNT * 16).rect({0, INT_MIN, SIZE, INT_MAX});
  for (int i = 0; i < COUNT; ++i) {
    const int x = 2 * (i % 32);  // every even column, each many times
    rgn.rect({x, INT_MIN, x + 1, INT_MAX});
  }
  Surface s(SIZE, SIZE);
  Play(s, Metafile({rgn.finish(), Rec(emf::SELECTOBJECT, {int32_t(STOCK_BLACK_BRUSH)}), PaintAll()}));
  Pixels even;
  for (int x = 0; x < SIZE; x += 2)
    for (int y = 0; y < SIZE; ++y) even.insert({x, y});
  EXPECT_EQ(s.Where(BLACK), even);
}

// A metafile takes back only its own saves, and no level that no save can have.
TEST_F(MetafilePlay, RestoreLevelsOutsideTheSavesAreRefused) {
  struct Case {
    int32_t level;
    bool restores;
  } cases[] = {{INT_MIN, false}, {INT_MIN + 1, false}, {-2, false}, {-1, true}, {0, false},
               {1, true},        {2, false},           {INT_MAX, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Surface s(SIZE, SIZE);
    // the save is taken before the clip, so a restore brings back the whole surface
    Play(s, Metafile({Rec(emf::SAVEDC, {}), Rec(emf::INTERSECTCLIPRECT, {0, 0, 10, 10}),
                      Rec(emf::RESTOREDC, {c.level}),
                      Rec(emf::SELECTOBJECT, {int32_t(STOCK_BLACK_BRUSH)}), PaintAll()}));
    EXPECT_EQ(s.Where(BLACK), c.restores ? Surface::Box(0, 0, SIZE, SIZE) : Surface::Box(0, 0, 10, 10));
  }
}

// Pens and figures far larger than the surface: what reaches the surface is drawn, at the cost
// of what the surface holds.
TEST_F(MetafilePlay, HugePensAndFiguresDrawTheirPartOnTheSurface) {
  const int32_t WIDE = 0x79540003;  // a pen about two billion pixels wide
  const Pixels all = Surface::Box(0, 0, SIZE, SIZE);
  // A geometric dotted pen 3 wide with flat caps: 3 pixels on, 3 off, counted from the line's
  // start at x = -1,000,000,002, which is 0 modulo 6; the band covers rows 9 to 11.
  Pixels dots, dotsBack;
  for (int x = 0; x < SIZE; ++x)
    if (x % 6 <= 2)
      for (int y = 9; y <= 11; ++y) dots.insert({x, y});
  // The same line goes on to x = 1,000,000,000 (a run of 2,000,000,002), 30 down and back left
  // along row 40: at x the run is 2,000,000,032 + 1,000,000,000 - x, 2 - x modulo 6; a dot
  // covers the runs (6k, 6k + 3] there (each pixel lies left of its run), so x is 5, 0 or 1
  // modulo 6.
  dotsBack = dots;
  for (int x = 0; x < SIZE; ++x)
    if (x % 6 == 5 || x % 6 <= 1)
      for (int y = 39; y <= 41; ++y) dotsBack.insert({x, y});
  const uint32_t DOTTED = PS_GEOMETRIC | PS_DOT | PS_ENDCAP_FLAT;
  auto extPen = [](uint32_t style, int32_t width, COLORREF color) {
    return Rec(emf::EXTCREATEPEN, {1, 0, 0, 0, 0, int32_t(style), width, BS_SOLID, int32_t(color), 0, 0});
  };
  struct Case {
    const char* name;
    std::vector<std::vector<uint8_t>> records;
    Pixels red;
  } cases[] = {
      {"ellipse with a pen two billion wide",
       {Rec(emf::CREATEPEN, {1, PS_SOLID, WIDE, 0, int32_t(RED)}), Rec(emf::SELECTOBJECT, {1}),
        Rec(emf::ELLIPSE, {5, 5, 30, 0x41D3AAAB})},
       all},
      {"ellipse far away with a pen two billion wide",
       {Rec(emf::CREATEPEN, {1, PS_SOLID, WIDE, 0, int32_t(RED)}), Rec(emf::SELECTOBJECT, {1}),
        Rec(emf::ELLIPSE, {INT_MAX - 100, INT_MAX - 100, INT_MAX, INT_MAX})},
       {}},
      {"line with a wide pen, far beyond both sides",
       {Rec(emf::CREATEPEN, {1, PS_SOLID, 5, 0, int32_t(RED)}), Rec(emf::SELECTOBJECT, {1}),
        Rec(emf::MOVETOEX, {INT_MIN, 20}), Rec(emf::LINETO, {INT_MAX, 20})},
       Surface::Box(0, 18, SIZE, 23)},
      {"dotted wide line a billion pixels long on each side",
       {extPen(DOTTED, 3, RED), Rec(emf::SELECTOBJECT, {1}), Rec(emf::MOVETOEX, {-1000000002, 10}),
        Rec(emf::LINETO, {1000000000, 10})},
       dots},
      {"dotted wide line that leaves and comes back",
       {extPen(DOTTED, 3, RED), Rec(emf::SELECTOBJECT, {1}),
        [] {
          RECORD r(emf::POLYLINE);
          r.rect({0, 0, 0, 0}).u32(4).i32(-1000000002).i32(10);
          r.i32(1000000000).i32(10).i32(1000000000).i32(40).i32(-1000000002).i32(40);
          return r.finish();
        }()},
       dotsBack},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface s(SIZE, SIZE);
    c.records.push_back(Rec(emf::SELECTOBJECT, {int32_t(emf::STOCK | BLACK_PEN)}));
    c.records.push_back(Rec(emf::DELETEOBJECT, {1}));
    Play(s, Metafile(c.records));
    EXPECT_EQ(s.Where(RED), c.red);
    EXPECT_EQ(s.Where(RED).size() + s.Where(WHITE).size(), std::size_t(SIZE * SIZE));
  }
}

// The files found by fuzzing play to their end (they are seeds of the metafile fuzz target).
TEST_F(MetafilePlay, FoundFilesPlay) {
  const std::string dir = std::string(TSM_SOURCE_DIR) + "/fuzz/seeds/emf/";
  for (const char* name : {"intersect-clip-huge.emf", "exclude-clip-huge.emf", "restoredc-intmin.emf",
                           "ellipse-wide-pen-tall.emf", "slow-ellipse-min.emf"}) {
    SCOPED_TRACE(name);
    std::ifstream in(dir + name, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    Surface s(SIZE, SIZE);
    Play(s, bytes);
  }
}

}  // namespace
}  // namespace gdi_test
