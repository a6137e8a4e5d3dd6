#pragma once
// Inside the layer only: a font resolved to a Qt font with GDI's metrics.
#include <QFont>
#include <QFontMetricsF>

#include "platform/gdi/types.h"

namespace gdi {

struct FontFace {
  QFont qfont;          // pixel size set; glyphs are drawn with it
  double stretch = 1;   // horizontal scale that gives the requested average character width
  int ascent = 0, descent = 0, internalLeading = 0, aveCharWidth = 0, maxCharWidth = 0;
  int height() const { return ascent + descent; }
  // Advance width of a text in device pixels (with the stretch).
  int textWidth(const QString& s) const;
};

// Makes sure a Qt GUI application exists (fonts and glyphs need one); without a display the
// offscreen platform serves.
void EnsureGuiApplication();
// A program with windows makes its own application object (a widget application) instead of the
// bare one above: EnsureGuiApplication calls the factory when one is set.
void SetApplicationFactory(void (*factory)());

}  // namespace gdi
