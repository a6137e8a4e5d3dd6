/*
 * Turns LOGFONTA descriptions into Qt fonts with GDI-style metrics. CreateFontA packs its
 * arguments into a LOGFONTA, and CreateFontIndirectA registers a Font holding a copy of it.
 * Font::face later resolves that copy through resolve, once per pixel scale. resolve maps the face
 * name with ResolveFaceName, sizes the Qt font and derives ascent, descent, leading and character
 * widths. EnsureGuiApplication runs first because Qt font metrics need an application object, made
 * by the registered factory or else a bare one.
 */
#include "platform/gdi/font.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/gdi/font_face.h"

namespace gdi {

namespace {
void (*applicationFactory)() = nullptr;
}  // namespace

void SetApplicationFactory(void (*factory)()) { applicationFactory = factory; }

void EnsureGuiApplication() {
  // An application already exists, from the factory or from the program, so nothing is created.
  if (QCoreApplication::instance() != nullptr) return;
  if (applicationFactory != nullptr) {
    applicationFactory();
    if (QCoreApplication::instance() != nullptr) return;
  }
  // The offscreen platform is chosen only when no platform is set and neither display variable is
  // set, so a headless run still gets fonts.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // These are static because Qt keeps argc and argv by reference for the whole life of the
  // application.
  static int argc = 1;
  static char name[] = "tesselmar";
  static char* argv[] = {name, nullptr};
  // Lives for the rest of the program; the windows of the program create their own application
  // object before anything is drawn, so this one only serves programs without windows (tests,
  // benchmarks, batch output).
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

const char* ResolveFaceName(const char* faceName, int pitchAndFamily) {
  static const char* const SANS[] = {"Arial", "MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif",
                                     "Microsoft Sans Serif", "System", "Helvetica", "Tahoma"};
  static const char* const MONO[] = {"Courier New", "Courier", "Fixedsys", "Terminal"};
  static const char* const SERIF[] = {"Times New Roman", "Times"};
  // Names compare without case, so "arial" maps like "Arial". An unknown name passes through
  // unchanged; only a null or empty name falls back to pitch and family.
  if (faceName != nullptr && faceName[0] != '\0') {
    for (const char* n : SANS)
      if (strcasecmp(faceName, n) == 0) return "Liberation Sans";
    for (const char* n : MONO)
      if (strcasecmp(faceName, n) == 0) return "Liberation Mono";
    for (const char* n : SERIF)
      if (strcasecmp(faceName, n) == 0) return "Liberation Serif";
    return faceName;
  }
  // The family sits in the high nibble and the pitch in the low two bits. For example, FIXED_PITCH
  // | FF_SWISS still picks the mono family through the pitch test.
  const int family = pitchAndFamily & 0xF0;
  if (family == FF_ROMAN) return "Liberation Serif";
  if (family == FF_MODERN || (pitchAndFamily & 0x3) == FIXED_PITCH) return "Liberation Mono";
  return "Liberation Sans";
}

int FontFace::textWidth(const QString& s) const {
  QFontMetricsF fm(qfont);
  return int(std::lround(fm.horizontalAdvance(s) * stretch));
}

namespace {

std::shared_ptr<FontFace> resolve(const LOGFONTA& lf, double scale) {
  EnsureGuiApplication();
  // The buffer is one byte larger and zeroed, so the name stays terminated even when lfFaceName
  // fills all LF_FACESIZE bytes.
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
  auto f = std::make_shared<FontFace>();
  QFont q(QString::fromUtf8(ResolveFaceName(face, lf.lfPitchAndFamily)));
  // A weight of 0 or below means the default 400; other values are clamped into Qt's range of 1 to
  // 1000.
  const int weight = lf.lfWeight <= 0 ? 400 : std::clamp(int(lf.lfWeight), 1, 1000);
  q.setWeight(QFont::Weight(weight));
  q.setItalic(lf.lfItalic != 0);
  q.setUnderline(lf.lfUnderline != 0);
  q.setStrikeOut(lf.lfStrikeOut != 0);
  q.setKerning(false);
  if (lf.lfQuality == NONANTIALIASED_QUALITY || lf.lfQuality == DRAFT_QUALITY)
    q.setStyleStrategy(QFont::NoAntialias);
  // A negative height asks for the character (em) height, a positive one for the cell height
  // (ascent + descent), 0 for the default cell of 16 pixels.
  const double h = std::abs(double(lf.lfHeight)) * scale;
  int pixels;
  if (lf.lfHeight < 0) {
    pixels = int(std::lround(h));
  } else {
    const double cell = lf.lfHeight == 0 ? 16.0 : h;
    QFont probe = q;
    probe.setPixelSize(100);
    QFontMetricsF pm(probe);
    // This measures cell height per pixel of em at a 100-pixel probe. If ascent plus descent there
    // is 115, a cell height of 20 gives 20 / 1.15 = 17.39, so 17 pixels.
    const double perEm = (pm.ascent() + pm.descent()) / 100.0;
    pixels = int(std::lround(cell / (perEm > 0 ? perEm : 1.0)));
  }
  q.setPixelSize(std::clamp(pixels, 1, 4096));
  f->qfont = q;
  QFontMetricsF fm(q);
  // The small subtraction keeps a metric such as 12.0000001 from rounding up to 13.
  f->ascent = int(std::ceil(fm.ascent() - 1e-6));
  f->descent = int(std::ceil(fm.descent() - 1e-6));
  // This is the part of the cell above the em, never negative.
  f->internalLeading = std::max(0, f->ascent + f->descent - q.pixelSize());
  f->aveCharWidth = std::max(1, int(std::lround(fm.averageCharWidth())));
  f->maxCharWidth = int(std::ceil(fm.maxWidth()));
  if (lf.lfWidth != 0) {
    // A width stretches every glyph so that the average character is that wide.
    const double target = std::abs(double(lf.lfWidth)) * scale;
    // For example, a requested width of 8 at scale 1 over a natural average of 6.4 gives a stretch
    // of 1.25. The stretch is applied in textWidth and to the maximum width below.
    f->stretch = target / fm.averageCharWidth();
    f->aveCharWidth = std::max(1, int(std::lround(target)));
    f->maxCharWidth = int(std::ceil(fm.maxWidth() * f->stretch));
  }
  return f;
}

}  // namespace

std::shared_ptr<const FontFace> Font::face(double pixelScale) const {
  // Only the last scale is cached. Asking for another scale rebuilds the face, while callers
  // holding the old shared pointer keep that face.
  if (!face_ || faceScale_ != pixelScale) {
    face_ = resolve(lf, pixelScale);
    faceScale_ = pixelScale;
  }
  return face_;
}

HFONT CreateFontIndirectA(const LOGFONTA* lf) {
  if (lf == nullptr) return nullptr;
  auto f = std::make_shared<Font>();
  f->lf = *lf;
  return Register(std::move(f));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight,
                  DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                  DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                  const char* faceName) {
  LOGFONTA lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = BYTE(italic);
  lf.lfUnderline = BYTE(underline);
  lf.lfStrikeOut = BYTE(strikeOut);
  lf.lfCharSet = BYTE(charSet);
  lf.lfOutPrecision = BYTE(outPrecision);
  lf.lfClipPrecision = BYTE(clipPrecision);
  lf.lfQuality = BYTE(quality);
  lf.lfPitchAndFamily = BYTE(pitchAndFamily);
  if (faceName != nullptr) {
    // Longer names are cut to LF_FACESIZE - 1 characters and then terminated.
    std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
  }
  return CreateFontIndirectA(&lf);
}

}  // namespace gdi
