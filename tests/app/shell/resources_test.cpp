// The program's pictures: compiled into the program, found by name in any case, with the size and
// depth of their files, and pixel for pixel what an independent reader (ImageMagick) reads from the
// files kept with the sources; the graphics library's bitmap drawing and memory surface find them
// by name.
#include "app/shell/resources.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/dlg_msg.h"
#include "graphics/windows/g_memory.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "support/image_magick.h"

namespace {

std::string source(const std::string& file) { return std::string(TSM_SOURCE_DIR) + "/resources/pictures/" + file; }

std::vector<uint8_t> bytesOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string withCase(std::string name, int how) {
  for (char& c : name)
    c = char(how == 0 ? std::tolower((unsigned char)c) : how == 1 ? std::toupper((unsigned char)c) : c);
  return name;
}

// Pixels 0x00RRGGBB of a bitmap, rows top to bottom.
std::vector<uint32_t> pixelsOf(gdi::HBITMAP bitmap, int width, int height) {
  gdi::BITMAPINFO info{};
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biBitCount = 32;
  std::vector<uint32_t> px(std::size_t(width) * height);
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::GetDIBits(dc, bitmap, 0, gdi::UINT(height), px.data(), &info, gdi::DIB_RGB_COLORS);
  gdi::DeleteDC(dc);
  for (uint32_t& p : px) p &= 0xFFFFFF;
  return px;
}

TEST(ProgramPictures, EachBitmapLoadsByNameInAnyCaseWithItsSizeDepthAndPixels) {
  struct Row {
    const char* name;
    int width, height, bits;
    std::function<BITMAP*()> make;  // the picture's own class
    bool whiteGround;
  } const rows[] = {
      {"bmpGauss", 120, 64, 24, [] { return new BMPGAUSS(); }, false},
      {"bmpHelmert", 120, 64, 24, [] { return new BMPHELMERT(); }, false},
      {"bmpMercator", 120, 64, 24, [] { return new BMPMERCATOR(); }, false},
      {"bmpFehler", 64, 64, 8, [] { return new BMPFEHLER(); }, true},
      {"bmpErfolg", 64, 64, 8, [] { return new BMPERFOLG(); }, true},
      {"bmpHinweis", 64, 64, 24, [] { return new BMPHINWEIS(); }, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string file = source(std::string(r.name) + ".bmp");
    // the file's own header: the bits per pixel at offset 28
    const std::vector<uint8_t> bytes = bytesOf(file);
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes[28] | bytes[29] << 8, r.bits);
    tsmtest::DECODED decoded;
    ASSERT_TRUE(tsmtest::DecodeWithImageMagick(file, decoded));
    EXPECT_EQ(decoded.width, r.width);
    EXPECT_EQ(decoded.height, r.height);
    if (r.whiteGround) {
      for (auto [x, y] : {std::pair{0, 0}, {r.width - 1, 0}, {0, r.height - 1}, {r.width - 1, r.height - 1}})
        EXPECT_EQ(decoded.at(x, y), 0xFFFFFFu) << x << "," << y;
    }

    std::unique_ptr<BITMAP> own(r.make());
    for (int how = 0; how < 3; ++how) {
      BITMAP bitmap{RESOURCEID(withCase(r.name, how))};
      const gdi::HBITMAP handle = how == 2 ? own->HANDLE() : bitmap.HANDLE();
      ASSERT_NE(handle, nullptr) << withCase(r.name, how);
      gdi::BITMAP info{};
      ASSERT_NE(gdi::GetObjectA(reinterpret_cast<gdi::HGDIOBJ>(handle), sizeof info, &info), 0);
      EXPECT_EQ(info.bmWidth, r.width);
      EXPECT_EQ(info.bmHeight, r.height);
      EXPECT_EQ(info.bmBitsPixel, r.bits);
      EXPECT_EQ(pixelsOf(handle, r.width, r.height), decoded.pixels);
    }
  }
  BITMAP none{RESOURCEID("bmpNowhere")};
  EXPECT_EQ(none.HANDLE(), nullptr);
}

TEST(ProgramPictures, TheBitmapDrawingAndTheMemorySurfaceTakeThemByName) {
  PROGRAMMPICTURESREGISTRIEREN();
  struct Row {
    const char* what;
    USUAL source;
    const char* file;  // the picture named, none for a source that names no bitmap
  };
  const Row rows[] = {
      {"a name that is no file", "bmpGauss", "bmpGauss.bmp"},
      {"a name in another case", "BMPHELMERT", "bmpHelmert.bmp"},
      {"a list of name and module", ARRAY{"bmpMercator", PROGRAMMODULE()}, "bmpMercator.bmp"},
      {"an unknown name", "bmpNowhere", nullptr},
      {"a list without a module", ARRAY{"bmpGauss", USUAL()}, nullptr},
      {"a list with a resource number", ARRAY{1, PROGRAMMODULE()}, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // the memory surface built from the source
    GMEMORY memory(r.source, NIL, NIL, false);
    // the bitmap drawing object restoring the source at the origin of a white 130 x 70 canvas
    GMEMORY canvas(2, 130, 70, false);
    canvas._OGRAPHICS->SETBACKGROUNDCOLOR(15).PAINTERASECANVAS();
    canvas._OGRAPHICS->PAINTBMPRESTORE(r.source);
    const std::vector<uint32_t> drawn = pixelsOf(canvas.GETMEMORYHANDLE(), 130, 70);
    if (r.file == nullptr) {
      EXPECT_EQ(memory.GETMEMORYDC(), nullptr) << "no bitmap, no surface";
      EXPECT_EQ(drawn, std::vector<uint32_t>(130 * 70, 0xFFFFFFu)) << "nothing drawn";
      continue;
    }
    tsmtest::DECODED decoded;
    ASSERT_TRUE(tsmtest::DecodeWithImageMagick(source(r.file), decoded));
    ASSERT_NE(memory.GETMEMORYDC(), nullptr);
    EXPECT_EQ(memory.CANVASAREA().SIZE(), DIMENSION(decoded.width, decoded.height));
    EXPECT_EQ(pixelsOf(memory.GETMEMORYHANDLE(), decoded.width, decoded.height), decoded.pixels);
    // the picture upright at the canvas's lower-left corner, white above and beside it
    for (int y = 0; y < 70; ++y)
      for (int x = 0; x < 130; ++x) {
        const int row = y - (70 - decoded.height);
        const bool inside = x < decoded.width && row >= 0;
        ASSERT_EQ(drawn[std::size_t(y) * 130 + x], inside ? decoded.at(x, row) : 0xFFFFFFu) << x << "," << y;
      }
  }
}

TEST(ProgramPictures, TheApplicationIconHasSixteenColoursAndLoadsByNameInAnyCase) {
  const std::string file = source("icoApp_vo.ico");
  const std::vector<uint8_t> bytes = bytesOf(file);
  ASSERT_GT(bytes.size(), 22u);
  // the directory entry: width, height, colour count, then planes and bits
  EXPECT_EQ(bytes[6], 32);
  EXPECT_EQ(bytes[7], 32);
  EXPECT_EQ(bytes[8], 16);
  EXPECT_EQ(bytes[12] | bytes[13] << 8, 4);
  tsmtest::DECODED decoded;
  ASSERT_TRUE(tsmtest::DecodeWithImageMagick(file, decoded));
  EXPECT_EQ(decoded.format, "ICO");

  ICOAPP_VO own;
  for (const char* name : {"icoapp_vo", "ICOAPP_VO", "icoApp_vo"}) {
    SCOPED_TRACE(name);
    ICON icon{RESOURCEID(name)};
    ASSERT_NE(icon.HANDLE(), nullptr);
    int w = 0, h = 0;
    ASSERT_TRUE(user::GetIconSize(icon.HANDLE(), &w, &h));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
  }
  ASSERT_NE(own.HANDLE(), nullptr);
  // the colour picture against ImageMagick's reading, where the mask lets it show
  user::ICONINFO info{};
  ASSERT_TRUE(user::GetIconInfo(own.HANDLE(), &info));
  const std::vector<uint32_t> colour = pixelsOf(info.hbmColor, 32, 32);
  const std::vector<uint32_t> mask = pixelsOf(info.hbmMask, 32, 32);
  int opaque = 0;
  for (std::size_t i = 0; i < colour.size(); ++i)
    if (mask[i] == 0) {
      ++opaque;
      EXPECT_EQ(colour[i], decoded.pixels[i]) << i;
    }
  EXPECT_GT(opaque, 32 * 32 / 2);
  EXPECT_LT(opaque, 32 * 32) << "the corners are transparent";
  gdi::DeleteObject(reinterpret_cast<gdi::HGDIOBJ>(info.hbmColor));
  gdi::DeleteObject(reinterpret_cast<gdi::HGDIOBJ>(info.hbmMask));
}

}  // namespace
