#include "graphics/canvas/image_funct.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/picture.h"

gdi::HBITMAP LOADIMAGEOLE(const std::string& file, int32_t& width, int32_t& height, gdi::HDC dc) {
  (void)dc;  // the picture keeps its pixel size: a bitmap's size in 0.01 mm converts back to it
  int w = 0, h = 0;
  gdi::HBITMAP b = gdi::LoadPictureFile(file.c_str(), &w, &h);
  width = w;
  height = h;
  return b;
}

gdi::HBITMAP LOADIMAGEAPI(const std::string& file, int32_t& width, int32_t& height) {
  width = 0;
  height = 0;
  gdi::HBITMAP b = gdi::LoadImageA(file.c_str(), gdi::IMAGE_BITMAP, 0, 0, gdi::LR_LOADFROMFILE);
  if (b != nullptr) {
    gdi::BITMAP bm;
    gdi::GetObjectA(b, sizeof bm, &bm);
    width = bm.bmWidth;
    height = bm.bmHeight;
  }
  return b;
}

gdi::HBITMAP LOADIMAGEVO(const std::string&, int32_t& width, int32_t& height, gdi::HDC) {
  width = 0;
  height = 0;
  return nullptr;
}

bool SAVEIMAGEOLE(const std::string& file, gdi::HBITMAP bitmap, gdi::HPALETTE palette) {
  gdi::PICTDESC desc;
  desc.picType = gdi::PICTYPE_BITMAP;
  desc.hbitmap = bitmap;
  desc.hpal = palette;
  gdi::Picture* picture = gdi::OleCreatePictureIndirect(&desc, gdi::FALSE);
  if (picture == nullptr) return false;
  const bool ok = !file.empty() && gdi::OleSavePictureFile(picture, file);
  gdi::OleReleasePicture(picture);
  return ok;
}
