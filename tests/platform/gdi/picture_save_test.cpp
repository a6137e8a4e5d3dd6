// Writing a bitmap to a picture file and reading it back through the picture reader.
#include "platform/gdi/picture_save.h"

#include "platform/gdi/picture.h"
#include "support/temp_dir.h"
#include "surface.h"

namespace {

using namespace gdi_test;

class PictureSave : public GdiTest {};

TEST_F(PictureSave, PixelsSurviveAPngAndABmpFile) {
  tsmtest::TempDir dir;
  Surface s(7, 5);
  s.Clear(RGB(10, 20, 30));
  // The two corner pixels differ from the background and from each other, so a file read back
  // flipped or mirrored fails the pixel comparison below.
  SetPixelV(s.dc, 0, 0, RGB(255, 0, 0));
  SetPixelV(s.dc, 6, 4, RGB(0, 0, 255));
  for (const char* name : {"picture.png", "picture.bmp"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(SavePictureFile(s.bmp, dir.file(name).c_str()));
    int w = 0, h = 0;
    // The same name is read back, so each format is checked on a round trip of its own.
    HBITMAP back = LoadPictureFile(dir.file(name).c_str(), &w, &h);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    // Comparing the stored pixel arrays of both bitmaps checks colour and row order at once.
    auto a = Lookup<Bitmap>(s.bmp), b = Lookup<Bitmap>(back);
    EXPECT_EQ(a->pixels, b->pixels) << "top row first, red in the top-left corner";
    DeleteObject(back);
  }
}

TEST_F(PictureSave, FailsCleanly) {
  tsmtest::TempDir dir;
  Surface s(3, 3);
  EXPECT_FALSE(SavePictureFile(s.bmp, dir.file("picture.unknownformat").c_str()));
  EXPECT_FALSE(SavePictureFile(s.bmp, dir.file("missing/folder/picture.png").c_str()));
  EXPECT_FALSE(SavePictureFile(s.bmp, nullptr));
  // A handle created and deleted at once no longer names a live bitmap, so saving it must fail.
  HBITMAP gone = CreateCompatibleBitmap(s.dc, 2, 2);
  DeleteObject(gone);
  EXPECT_FALSE(SavePictureFile(gone, dir.file("gone.png").c_str()));
}

}  // namespace
