// Draws the program's own pictures and writes them as the resource files the build compiles into
// the program: the application icon, the three button pictures of the tool form and the three
// pictures of the message boxes. Run by hand after a change of a motif; the files it writes are
// kept with the sources.
//
// Usage: tsm_pictures OUTPUT_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"

namespace {

using gdi::COLORREF;
using gdi::HDC;
using gdi::POINT;

constexpr COLORREF rgb(int r, int g, int b) { return COLORREF(r | g << 8 | b << 16); }

constexpr COLORREF kWhite = rgb(255, 255, 255);
constexpr COLORREF kBlack = rgb(0, 0, 0);

// A drawing surface of 32-bit pixels with a context (y downward, the context's default).
class Surface {
 public:
  Surface(int width, int height) : width_(width), height_(height) {
    dc_ = gdi::CreateCompatibleDC(nullptr);
    bitmap_ = gdi::CreateBitmap(width, height, 1, 32, nullptr);
    old_ = gdi::SelectObject(dc_, bitmap_);
    fill(kWhite);
  }
  ~Surface() {
    gdi::SelectObject(dc_, old_);
    gdi::DeleteObject(reinterpret_cast<gdi::HGDIOBJ>(bitmap_));
    gdi::DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void fill(COLORREF c) { shape(c, c, 1, [&] { gdi::Rectangle(dc_, 0, 0, width_ + 1, height_ + 1); }); }

  // Runs a drawing call with a solid pen (width w, round ends) and a solid brush; a pen or brush
  // colour of kNone draws no outline or no inside.
  static constexpr COLORREF kNone = 0xFFFFFFFF;
  void shape(COLORREF line, COLORREF inside, int w, const std::function<void()>& draw) {
    gdi::LOGBRUSH lb{};
    lb.lbStyle = 0;
    lb.lbColor = line;
    gdi::HPEN pen = line == kNone ? reinterpret_cast<gdi::HPEN>(gdi::GetStockObject(gdi::NULL_PEN))
                                  : gdi::ExtCreatePen(gdi::PS_GEOMETRIC | gdi::PS_SOLID | gdi::PS_ENDCAP_ROUND |
                                                          gdi::PS_JOIN_ROUND,
                                                      gdi::DWORD(w), &lb, 0, nullptr);
    gdi::HBRUSH brush = inside == kNone ? reinterpret_cast<gdi::HBRUSH>(gdi::GetStockObject(gdi::NULL_BRUSH))
                                        : gdi::CreateSolidBrush(inside);
    gdi::HPEN oldPen = gdi::SelectObject(dc_, pen);
    gdi::HBRUSH oldBrush = gdi::SelectObject(dc_, brush);
    draw();
    gdi::SelectObject(dc_, oldPen);
    gdi::SelectObject(dc_, oldBrush);
    if (line != kNone) gdi::DeleteObject(reinterpret_cast<gdi::HGDIOBJ>(pen));
    if (inside != kNone) gdi::DeleteObject(reinterpret_cast<gdi::HGDIOBJ>(brush));
  }
  void line(COLORREF c, int w, std::vector<POINT> points) {
    shape(c, kNone, w, [&] { gdi::Polyline(dc_, points.data(), int(points.size())); });
  }
  void polygon(COLORREF line, COLORREF inside, int w, std::vector<POINT> points) {
    shape(line, inside, w, [&] { gdi::Polygon(dc_, points.data(), int(points.size())); });
  }
  void ellipse(COLORREF line, COLORREF inside, int w, int l, int t, int r, int b) {
    shape(line, inside, w, [&] { gdi::Ellipse(dc_, l, t, r, b); });
  }
  void rect(COLORREF line, COLORREF inside, int w, int l, int t, int r, int b, int round = 0) {
    shape(line, inside, w, [&] {
      if (round > 0) gdi::RoundRect(dc_, l, t, r, b, round, round);
      else gdi::Rectangle(dc_, l, t, r, b);
    });
  }
  void arc(COLORREF c, int w, int l, int t, int r, int b, POINT from, POINT to) {
    shape(c, kNone, w, [&] { gdi::Arc(dc_, l, t, r, b, from.x, from.y, to.x, to.y); });
  }

  // Pixels 0x00RRGGBB, rows top to bottom.
  std::vector<uint32_t> pixels() const {
    std::vector<uint32_t> out(std::size_t(width_) * height_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const COLORREF c = gdi::GetPixel(dc_, x, y);
        out[std::size_t(y) * width_ + x] = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
      }
    return out;
  }

 private:
  int width_, height_;
  HDC dc_;
  gdi::HBITMAP bitmap_;
  gdi::HBITMAP old_;
};

// ---- file writers

void put16(std::string& out, uint32_t v) { out += char(v & 0xFF), out += char(v >> 8 & 0xFF); }
void put32(std::string& out, uint32_t v) { put16(out, v & 0xFFFF), put16(out, v >> 16); }

// The information header and colour table of a bottom-up DIB; the rows follow.
std::string dibHeader(int width, int height, int bits, const std::vector<uint32_t>& table, int rowsHeight) {
  std::string out;
  put32(out, 40);
  put32(out, uint32_t(width));
  put32(out, uint32_t(rowsHeight));
  put16(out, 1);
  put16(out, uint32_t(bits));
  put32(out, 0);
  put32(out, uint32_t(gdi::DIBStride(width, bits) * height));
  put32(out, 3780), put32(out, 3780);  // 96 dpi
  put32(out, uint32_t(table.size()));
  put32(out, 0);
  for (uint32_t c : table) out += char(c & 0xFF), out += char(c >> 8 & 0xFF), out += char(c >> 16 & 0xFF), out += char(0);
  return out;
}

// Rows bottom-up of pixels, or of their indices into the table for 4 and 8 bits.
std::string dibRows(int width, int height, int bits, const std::vector<uint32_t>& px,
                    const std::vector<uint32_t>& table) {
  const std::size_t stride = gdi::DIBStride(width, bits);
  std::map<uint32_t, int> index;
  for (std::size_t i = 0; i < table.size(); ++i) index.emplace(table[i], int(i));
  std::string out;
  for (int y = height - 1; y >= 0; --y) {
    std::string row(stride, '\0');
    for (int x = 0; x < width; ++x) {
      const uint32_t c = px[std::size_t(y) * width + x];
      if (bits == 24) {
        row[3 * x] = char(c & 0xFF), row[3 * x + 1] = char(c >> 8 & 0xFF), row[3 * x + 2] = char(c >> 16 & 0xFF);
      } else if (bits == 8) {
        row[x] = char(index.at(c));
      } else {  // 4 bits, the high nibble first
        row[x / 2] = char(row[x / 2] | index.at(c) << (x % 2 ? 0 : 4));
      }
    }
    out += row;
  }
  return out;
}

void writeFile(const std::string& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    std::exit(1);
  }
}

// The nearest colour of a table (the smallest squared distance).
uint32_t nearest(uint32_t c, const std::vector<uint32_t>& table) {
  long best = -1;
  uint32_t found = table.front();
  for (uint32_t t : table) {
    long d = 0;
    for (int shift : {0, 8, 16}) {
      const long a = long(c >> shift & 0xFF) - long(t >> shift & 0xFF);
      d += a * a;
    }
    if (best < 0 || d < best) best = d, found = t;
  }
  return found;
}

// A BMP file of 24 bits, or of 8 bits with a table of 256 entries (the picture's own colours,
// the rest black).
void writeBmp(const std::string& file, const Surface& s, int bits) {
  std::vector<uint32_t> px = s.pixels();
  std::vector<uint32_t> table;
  if (bits == 8) {
    for (uint32_t c : px)
      if (std::find(table.begin(), table.end(), c) == table.end()) table.push_back(c);
    if (table.size() > 256) {
      std::fprintf(stderr, "%s: %zu colours\n", file.c_str(), table.size());
      std::exit(1);
    }
    table.resize(256, 0);
  }
  const std::string info = dibHeader(s.width(), s.height(), bits, table, s.height());
  const std::string rows = dibRows(s.width(), s.height(), bits, px, table);
  std::string out = "BM";
  put32(out, uint32_t(14 + info.size() + rows.size()));
  put32(out, 0);
  put32(out, uint32_t(14 + info.size()));
  writeFile(file, out + info + rows);
}

// The 16 colours of the classic VGA palette.
const std::vector<uint32_t> kVga = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                    0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                    0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// An icon file with one 16-colour image; pixels of the colour `transparent` are masked out.
void writeIco(const std::string& file, const Surface& s, uint32_t transparent) {
  std::vector<uint32_t> px = s.pixels();
  std::vector<bool> mask(px.size());
  for (std::size_t i = 0; i < px.size(); ++i) {
    mask[i] = px[i] == transparent;
    px[i] = mask[i] ? 0 : nearest(px[i], kVga);
  }
  const int w = s.width(), h = s.height();
  // the image's header counts the colour rows and the mask rows together
  std::string image = dibHeader(w, h, 4, kVga, 2 * h) + dibRows(w, h, 4, px, kVga);
  const std::size_t maskStride = gdi::DIBStride(w, 1);
  for (int y = h - 1; y >= 0; --y) {
    std::string row(maskStride, '\0');
    for (int x = 0; x < w; ++x)
      if (mask[std::size_t(y) * w + x]) row[x / 8] = char(row[x / 8] | 0x80 >> (x % 8));
    image += row;
  }
  std::string out;
  put16(out, 0), put16(out, 1), put16(out, 1);  // reserved, type icon, one image
  out += char(w), out += char(h), out += char(16), out += char(0);
  put16(out, 1), put16(out, 4);  // planes, bits
  put32(out, uint32_t(image.size()));
  put32(out, 6 + 16);
  writeFile(file, out + image);
}

// ---- the motifs

POINT pt(double x, double y) { return POINT{int(std::lround(x)), int(std::lround(y))}; }

// A bell curve over a grid.
void drawGauss(Surface& s) {
  s.fill(rgb(250, 252, 255));
  for (int x = 6; x < 120; x += 12) s.line(rgb(200, 210, 225), 1, {{x, 4}, {x, 56}});
  for (int y = 8; y <= 56; y += 12) s.line(rgb(200, 210, 225), 1, {{4, y}, {116, y}});
  std::vector<POINT> curve;
  for (int x = 6; x <= 114; ++x) {
    const double u = (x - 60) / 17.0;
    curve.push_back(pt(x, 56 - 46 * std::exp(-u * u / 2)));
  }
  std::vector<POINT> area = curve;
  area.push_back({114, 56});
  area.push_back({6, 56});
  s.polygon(Surface::kNone, rgb(170, 205, 240), 1, area);
  s.line(rgb(20, 70, 160), 3, curve);
  s.line(rgb(40, 40, 40), 2, {{4, 57}, {116, 57}});
  s.line(rgb(200, 40, 40), 1, {{60, 8}, {60, 56}});
}

// Two coordinate frames, the second turned and moved against the first.
void drawHelmert(Surface& s) {
  s.fill(rgb(252, 252, 246));
  auto frame = [&](double ox, double oy, double angle, COLORREF c) {
    const double ca = std::cos(angle), sa = std::sin(angle), len = 40;
    auto axis = [&](double dx, double dy) {
      const POINT tip = pt(ox + dx * len, oy - dy * len);
      s.line(c, 2, {pt(ox, oy), tip});
      // the arrow head, made of two strokes back from the tip
      for (double side : {-1.0, 1.0}) {
        const double bx = -dx * 7 + side * -dy * 4, by = -dy * 7 + side * dx * 4;
        s.line(c, 2, {tip, pt(ox + dx * len + bx, oy - (dy * len + by))});
      }
    };
    axis(ca, sa);
    axis(-sa, ca);
    s.ellipse(c, c, 1, int(ox) - 3, int(oy) - 3, int(ox) + 4, int(oy) + 4);
  };
  frame(22, 56, 0.0, rgb(30, 30, 30));
  frame(58, 50, 0.45, rgb(200, 40, 30));
  s.line(rgb(30, 110, 60), 1, {{22, 56}, {58, 50}});
}

// A graticule: meridians evenly, parallels apart as on a Mercator map, over a coast.
void drawMercator(Surface& s) {
  s.fill(rgb(205, 228, 245));
  s.polygon(rgb(90, 130, 70), rgb(170, 205, 140), 1,
            {{0, 10}, {22, 6}, {38, 14}, {44, 28}, {36, 40}, {48, 52}, {40, 64}, {0, 64}});
  s.polygon(rgb(90, 130, 70), rgb(170, 205, 140), 1,
            {{78, 0}, {120, 0}, {120, 40}, {104, 36}, {96, 24}, {82, 18}});
  for (int x = 0; x <= 120; x += 15) s.line(rgb(60, 70, 110), 1, {{x, 0}, {x, 63}});
  for (int lat = -60; lat <= 60; lat += 15) {
    const double phi = lat * M_PI / 180;
    const int y = int(std::lround(32 - 16 * std::log(std::tan(M_PI / 4 + phi / 2))));
    s.line(rgb(60, 70, 110), 1, {{0, y}, {119, y}});
  }
  s.rect(rgb(40, 40, 70), Surface::kNone, 1, 0, 0, 120, 64);
}

// A red cartoon devil with a trident.
void drawFehler(Surface& s) {
  const COLORREF red = rgb(215, 30, 30), dark = rgb(90, 10, 10), steel = rgb(80, 80, 90);
  // the trident behind the devil's shoulder
  s.line(steel, 3, {{52, 62}, {52, 14}});
  s.line(steel, 3, {{44, 20}, {44, 8}});
  s.line(steel, 3, {{60, 20}, {60, 8}});
  s.line(steel, 3, {{44, 20}, {60, 20}});
  s.line(steel, 3, {{52, 20}, {52, 5}});
  // horns
  s.polygon(dark, red, 1, {{12, 20}, {6, 3}, {22, 14}});
  s.polygon(dark, red, 1, {{40, 20}, {46, 3}, {30, 14}});
  // the head
  s.ellipse(dark, red, 2, 6, 10, 47, 55);
  // eyes with a frown
  s.ellipse(kBlack, kWhite, 1, 13, 24, 24, 34);
  s.ellipse(kBlack, kWhite, 1, 29, 24, 40, 34);
  s.ellipse(kBlack, kBlack, 1, 18, 28, 22, 32);
  s.ellipse(kBlack, kBlack, 1, 31, 28, 35, 32);
  s.line(dark, 3, {{12, 21}, {24, 25}});
  s.line(dark, 3, {{41, 21}, {29, 25}});
  // a wide grin with two fangs
  s.arc(dark, 3, 14, 28, 40, 48, {14, 40}, {40, 40});
  s.polygon(dark, kWhite, 1, {{19, 44}, {22, 44}, {20, 49}});
  s.polygon(dark, kWhite, 1, {{32, 44}, {35, 44}, {34, 49}});
  // the pointed beard
  s.polygon(dark, red, 1, {{22, 53}, {32, 53}, {27, 62}});
  // the hand round the shaft
  s.ellipse(dark, red, 1, 47, 38, 58, 48);
}

// An orange thumb raised.
void drawErfolg(Surface& s) {
  const COLORREF orange = rgb(245, 150, 30), line = rgb(130, 60, 10), cuff = rgb(60, 90, 170);
  // the thumb
  s.rect(line, orange, 2, 20, 4, 34, 32, 14);
  // the fist: four fingers folded
  s.rect(line, orange, 2, 16, 26, 52, 58, 12);
  for (int y : {34, 42, 50}) s.line(line, 2, {{30, y}, {50, y}});
  s.line(line, 2, {{20, 30}, {30, 30}});
  // the sleeve
  s.rect(rgb(30, 50, 110), cuff, 2, 4, 30, 18, 60);
}

// A raised index finger.
void drawHinweis(Surface& s) {
  const COLORREF skin = rgb(250, 205, 160), line = rgb(140, 80, 40), cuff = rgb(40, 120, 60);
  // the index finger, straight up
  s.rect(line, skin, 2, 26, 3, 38, 36, 12);
  s.line(line, 1, {{28, 9}, {36, 9}});  // the nail's edge
  // the folded fingers and the palm
  s.rect(line, skin, 2, 18, 28, 50, 56, 12);
  for (int y : {36, 43, 50}) s.line(line, 2, {{38, y}, {49, y}});
  // the thumb across the palm
  s.rect(line, skin, 2, 14, 34, 32, 44, 10);
  // the sleeve
  s.rect(rgb(20, 70, 35), cuff, 2, 20, 54, 48, 63);
}

// The application icon: a grid of cells with a shift arrow.
void drawIcon(Surface& s) {
  s.fill(rgb(255, 0, 255));  // transparent
  s.rect(rgb(0, 0, 128), rgb(0, 128, 128), 1, 1, 1, 31, 31, 6);
  for (int v = 8; v <= 24; v += 8) {
    s.line(rgb(192, 192, 192), 1, {{v, 3}, {v, 29}});
    s.line(rgb(192, 192, 192), 1, {{3, v}, {29, v}});
  }
  s.line(rgb(255, 255, 0), 3, {{8, 24}, {23, 9}});
  s.polygon(rgb(255, 255, 0), rgb(255, 255, 0), 1, {{25, 7}, {15, 9}, {23, 17}});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string out = std::string(argv[1]) + "/";
  struct Bmp {
    const char* name;
    int width, height, bits;
    void (*draw)(Surface&);
  } const bitmaps[] = {
      {"bmpGauss.bmp", 120, 64, 24, drawGauss},   {"bmpHelmert.bmp", 120, 64, 24, drawHelmert},
      {"bmpMercator.bmp", 120, 64, 24, drawMercator}, {"bmpFehler.bmp", 64, 64, 8, drawFehler},
      {"bmpErfolg.bmp", 64, 64, 8, drawErfolg},  {"bmpHinweis.bmp", 64, 64, 24, drawHinweis},
  };
  for (const Bmp& b : bitmaps) {
    Surface s(b.width, b.height);
    b.draw(s);
    writeBmp(out + b.name, s, b.bits);
  }
  Surface icon(32, 32);
  drawIcon(icon);
  writeIco(out + "icoApp_vo.ico", icon, 0xFF00FF);
  return 0;
}
