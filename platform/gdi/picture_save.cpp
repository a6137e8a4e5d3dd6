/*
 * Converts a live, non-empty bitmap to a Qt image and lets QImageWriter pick the format from the
 * file name.
 */
#include "platform/gdi/picture_save.h"

#include <QImage>
#include <QImageWriter>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/qt_image.h"

namespace gdi {

BOOL SavePictureFile(HBITMAP bitmap, const char* file) {
  auto b = Lookup<Bitmap>(bitmap);
  if (!b || file == nullptr || b->width <= 0 || b->height <= 0) return FALSE;
  QImageWriter writer(QString::fromUtf8(file));
  return writer.write(QtImageOf(*b)) ? TRUE : FALSE;
}

}  // namespace gdi
