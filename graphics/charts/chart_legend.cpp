// GRAPHICS:PAINTCHARTLEGEND: a box of legend rows (a sample line in the series' colour and
// pattern, the series' name beside it), measured in rows of the legend font.
#include <algorithm>

#include "graphics/charts/chart_tools.h"
#include "platform/gui/color.h"

namespace {

using chart::element;

// A slot of the legend array: a whole number from lo to hi, otherwise the default.
int32_t legendRange(ARRAY& a, std::size_t n, int32_t lo, int32_t hi, int32_t def) {
  // A slot that is not finite, or whose whole value lies outside lo to hi, is overwritten with def
  // in a, so later reads of a see the value in force.
  if (chart::isFinite(a[n])) {
    const int32_t v = chart::wholeOf(a[n]);
    if (v >= lo && v <= hi) return v;
  }
  a[n] = def;
  return def;
}

}  // namespace

GRAPHICS& GRAPHICS::PAINTCHARTLEGEND(double x, double y, USUAL legend, USUAL entries,
                                     USUAL anchor) {
  ARRAY a = legend.isArray() ? legend.asArray() : ARRAY();
  // Slots are read up to index 7, so the array is grown to at least 7 entries.
  if (a.size() < 7) a.resize(7);
  const int32_t thickness = legendRange(a, 1, 1, 10, 5);
  double fw, fh;
  // The legend font falls back to 6 by 9 when slot 2 holds no readable size.
  if (!chart::sizeOf(a[2], fw, fh)) {
    a[2] = chart::dimensionValue(6, 9);
    fw = 6;
    fh = 9;
  }
  legendRange(a, 3, 0, 50, 1);
  if (!chart::isColour(a[4])) a[4] = chart::colourValue(_NLINECOLOR);
  const bool framed = legendRange(a, 5, 0, 1, 0) == 1;
  if (!chart::isColour(a[6])) a[6] = chart::colourValue(_NFILLCOLOR);
  const bool filled = legendRange(a, 7, 0, 1, 0) == 1;
  // The slots are repaired even when there are no entries; nothing is drawn then.
  if (!entries.isArray() || entries.asArray().size() == 0) return *this;
  const ARRAY rows = entries.asArray();

  using chart::KEEPER;
  KEEPER keep(*this, KEEPER::TEXT | KEEPER::LINE | KEEPER::WIDTH | KEEPER::PATTERN | KEEPER::FONT);
  SETSTRINGFONT(32, fw, fh, 0, 4, 0);
  const double n = double(rows.size());
  double textWidth = 0;
  for (const USUAL& e : rows.items())
    textWidth = std::max(textWidth, GETSTRINGWIDTH(element(e, 1).asString()));
  // Worked sizes: a letter height of 12 gives unit 9 and gap 4.5; two framed rows are then 9 + 4.5
  // + 18 = 31.5 high and 49.5 plus the widest name wide.
  const double unit = 0.75 * GETSTRINGHEIGHT("A");
  const double gap = unit / 2.0;
  const double width = (framed ? 11 : 9) * gap + textWidth;
  const double height = (framed ? 2 * gap : 0.0) + (n - 1) * gap + n * unit;
  double cx = x, cy = y;
  const int64_t code = chart::isFinite(anchor) ? chart::wholeOf(anchor) : 0;
  // A positive anchor code moves the corner through GETORIGINPOINT; zero or a non-numeric anchor
  // keeps (x, y) as given.
  if (code > 0) GETORIGINPOINT(cx, cy, width, height, code);
  const double ix = framed ? cx + gap : cx, iy = framed ? cy + gap : cy;
  if (framed || filled) {
    if (framed) SETLINEWIDTH(a[3]).SETLINECOLOR(a[4]);
    if (filled) {
      SETFILLCOLOR(a[6]);
      if (!framed) SETLINECOLOR(a[6]);
    }
    PAINTRECTANGLE(cx, cy, width, height, filled ? 1 : 0);
    // The box's line width and colour are set back to the values saved in keep before the rows are
    // drawn.
    _NLINEWIDTH = keep.width;
    _NLINECOLOR = keep.line;
  }
  // The sample line is thickness tenths of a unit, scaled by _FFACTORY and at least 1; e.g.
  // thickness 5, unit 9 and factor 1 give 4.5.
  SETLINEWIDTH(std::max(1.0, thickness / 10.0 * unit * _FFACTORY));
  SETSTRINGCOLOR(USUAL::OWN<COLOR>(0, 0, 0));
  double rowY = iy + gap;
  // Entries are drawn from the last to the first, each 3 gaps (one unit plus one gap) further
  // along y, so the first entry gets the largest y.
  for (std::size_t i = rows.size(); i >= 1; --i) {
    const USUAL e = rows[i];
    SETLINECOLOR(element(e, 2));
    // The pattern changes only when entry 3 is finite; otherwise the previous row's pattern
    // carries over.
    if (chart::isFinite(element(e, 3))) _NLINEPATTERN = chart::wholeOf(element(e, 3));
    PAINTLINE(ix, rowY, ix + 8 * gap, rowY);
    PAINTSTRING(ix + 9 * gap, rowY, element(e, 1).asString(), 1);
    rowY += 3 * gap;
  }
  return *this;
}
