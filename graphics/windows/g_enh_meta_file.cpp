/*
 * Creates a surface that records into an enhanced metafile. INIT picks the file name, the pixel
 * size and the description, opens a recording context referenced to a memory context that holds a
 * screen-compatible bitmap, and wraps that context in a canvas of device type 3. PAINTNEW runs the
 * subclass's PAINT only when PREPAREPAINT accepts the canvas. DESTROY closes the recording, which
 * completes the file, and then frees the reference context and the canvas.
 */
#include "graphics/windows/g_enh_meta_file.h"

#include <filesystem>

#include "graphics/windows/off_screen.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/whole.h"

// Only the first semicolon splits: "Tool;Map 3" gives "Lumavex / Tool", a character 0, "Map 3" and
// two characters 0; without a semicolon the whole text is the title.
std::string GENHMETAFILE::DESCRIPTIONOF(const std::string& description) {
  std::string application = "Lumavex", title = description;
  const std::size_t p = description.find(';');
  if (p != std::string::npos) {
    application = "Lumavex / " + description.substr(0, p);
    title = description.substr(p + 1);
  }
  return application + std::string(1, '\0') + title + std::string(2, '\0');
}

GENHMETAFILE& GENHMETAFILE::INIT(USUAL file, USUAL width, USUAL height, USUAL description,
                                 USUAL repaint) {
  std::string name;
  if (file.isString()) {
    name = file.asString();
  } else {
    std::error_code ec;
    // When current_path fails, the error code leaves it empty, and the name becomes the bare
    // "lumavex.emf".
    name = (std::filesystem::current_path(ec) / "lumavex.emf").string();
  }
  const double mmW = width.isNumeric() ? width.asFloat() : 0.0;
  const double mmH = height.isNumeric() ? height.asFloat() : 0.0;
  const std::string desc =
      DESCRIPTIONOF(description.isString() ? description.asString() : "Enhanced Meta File");
  const bool paint = repaint.isLogic() ? repaint.asLogic() : true;

  gdi::HDC screen = gdi::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  // If either size is 0 or below, both are dropped, giving 500 x 500 pixels and no frame.
  const bool sized = mmW > 0 && mmH > 0;
  if (sized) {
    // the screen's pixels per millimetre times the millimetres, to the nearest pixel
    const double perMmX = double(gdi::GetDeviceCaps(screen, gdi::HORZRES)) /
                          gdi::GetDeviceCaps(screen, gdi::HORZSIZE);
    const double perMmY = double(gdi::GetDeviceCaps(screen, gdi::VERTRES)) /
                          gdi::GetDeviceCaps(screen, gdi::VERTSIZE);
    _NMETAWIDTH = whole(perMmX * mmW);
    _NMETAHEIGHT = whole(perMmY * mmH);
  } else {
    _NMETAWIDTH = 500;
    _NMETAHEIGHT = 500;
  }
  _PREFBMP = gdi::CreateCompatibleBitmap(screen, _NMETAWIDTH, _NMETAHEIGHT);
  _PREFDC = gdi::CreateCompatibleDC(screen);
  _PREFBMPOLD = _PREFBMP ? gdi::SelectObject(_PREFDC, _PREFBMP) : nullptr;
  // CreateEnhMetaFile takes its frame in hundredths of a millimetre; a null frame makes the
  // metafile take its bounds from what is drawn.
  const gdi::RECT frame{0, 0, whole(mmW * 100), whole(mmH * 100)};
  const gdi::RECT* f = sized ? &frame : nullptr;
  _PMETAFILEDC = gdi::CreateEnhMetaFileA(_PREFDC, name.c_str(), f, desc.c_str());
  // When the reference context is refused, a null reference makes the display the reference
  // device.
  if (_PMETAFILEDC == nullptr)
    _PMETAFILEDC = gdi::CreateEnhMetaFileA(nullptr, name.c_str(), f, desc.c_str());
  MAKEGRAPHICS(3, _PMETAFILEDC, _NMETAWIDTH, _NMETAHEIGHT);
  if (paint) PAINTNEW();
  gdi::DeleteDC(screen);
  return *this;
}

GENHMETAFILE& GENHMETAFILE::PAINTNEW() {
  if (PREPAREPAINT(_OGRAPHICS)) PAINT();
  return *this;
}

void GENHMETAFILE::DRAW(DRAWOBJECT& object) { object.DRAW(); }

void GENHMETAFILE::DRAW(const USUAL& objects) { DRAWEACH(objects); }

BOUNDINGBOX GENHMETAFILE::CANVASAREA() const {
  return BOUNDINGBOX(POINT(0, 0), DIMENSION(_NMETAWIDTH, _NMETAHEIGHT));
}

GENHMETAFILE& GENHMETAFILE::DESTROY() {
  if (_PMETAFILEDC != nullptr) {
    // CloseEnhMetaFile finishes the file on disk; deleting the returned handle frees only the
    // handle, not the file.
    gdi::DeleteEnhMetaFile(gdi::CloseEnhMetaFile(_PMETAFILEDC));
    _PMETAFILEDC = nullptr;
  }
  if (_PREFDC != nullptr) {
    if (_PREFBMPOLD != nullptr) gdi::SelectObject(_PREFDC, _PREFBMPOLD);
    gdi::DeleteObject(_PREFBMP);
    gdi::DeleteDC(_PREFDC);
    _PREFDC = nullptr;
    _PREFBMP = nullptr;
    _PREFBMPOLD = nullptr;
  }
  FREEGRAPHICS();
  return *this;
}
