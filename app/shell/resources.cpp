/*
 * Registers every compiled-in picture with the platform once, on first use, and gives each picture
 * class its resource by name; each constructor goes through picture, so registration precedes
 * every lookup.
 */
#include "app/shell/resources.h"

#include <string>
#include <vector>

#include "platform/user/resource.h"
#include "resources/pictures.h"

void PROGRAMMPICTURESREGISTRIEREN() {
  // A function-local static set by a lambda runs the loop exactly once, however many pictures are
  // made.
  static const bool done = [] {
    for (std::size_t n = 0; n < PROGRAMPICTURECOUNT; ++n) {
      const PROGRAMPICTURE& p = PROGRAMPICTURES[n];
      const std::string file = p.name;
      // Strips the last extension: "ICOAPP_VO.ico" gives "ICOAPP_VO"; a name without a dot is kept
      // whole.
      const std::string name = file.substr(0, file.rfind('.'));
      const std::vector<uint8_t> bytes(p.bytes, p.bytes + p.size);
      // Only .ico files register as icons; every other file registers as a bitmap.
      if (file.ends_with(".ico")) user::RegisterIconFile(name, bytes);
      else user::RegisterBitmapResource(name, bytes);
    }
    return true;
  }();
  (void)done;
}

namespace {

RESOURCEID picture(const char* name) {
  PROGRAMMPICTURESREGISTRIEREN();
  return RESOURCEID(name);
}

}  // namespace

ICOAPP_VO::ICOAPP_VO() : ICON(picture("ICOAPP_VO")) {}
BMPGAUSS::BMPGAUSS() : BITMAP(picture("bmpGauss")) {}
BMPHELMERT::BMPHELMERT() : BITMAP(picture("bmpHelmert")) {}
BMPMERCATOR::BMPMERCATOR() : BITMAP(picture("bmpMercator")) {}
