#pragma once
// Fonts (CreateFontA, CreateFontIndirectA). Faces resolve to installed fonts: the Windows names
// the program uses ("Arial", "MS Shell Dlg", "MS Sans Serif", "Microsoft Sans Serif", "System")
// to Liberation Sans, "Courier New" to Liberation Mono, "Times New Roman" to Liberation Serif,
// which are metric-compatible; a font without a face name by its pitch and family.
#include <memory>

#include "platform/gdi/object.h"

namespace gdi {

struct FontFace;  // the resolved face and its metrics (font_face.h)

class Font : public Object {
 public:
  Font() : Object(KIND::FONT) {}
  LOGFONTA lf;
  // Resolved on first use for a height in device pixels.
  std::shared_ptr<const FontFace> face(double pixelScale) const;

 private:
  mutable std::shared_ptr<const FontFace> face_;
  mutable double faceScale_ = 0;
};

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight,
                  DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                  DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                  const char* faceName);
HFONT CreateFontIndirectA(const LOGFONTA* lf);

// The installed family a face name (or, without one, a pitch and family) resolves to.
const char* ResolveFaceName(const char* faceName, int pitchAndFamily);

}  // namespace gdi
