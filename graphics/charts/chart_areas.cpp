// GRAPHICS:PAINTCHARTINTEGRAL: a stacked-area chart, one filled band per value position from the
// first axis up to the running total, the first colour on top.
#include <algorithm>
#include <random>
#include <vector>

#include "graphics/canvas/color_table.h"
#include "graphics/charts/chart_tools.h"

namespace {

using chart::AXIS;
using chart::element;

struct BANDPOINT {
  double x = 0;  // world x
  double total = 0;  // running total in data units
  ARRAY values;
};

}  // namespace

GRAPHICS& GRAPHICS::PAINTCHARTINTEGRAL(double x, double y, USUAL chart, USUAL bands, USUAL colours,
                                       USUAL outline, USUAL markers) {
  using chart::KEEPER;
  KEEPER keep(*this, KEEPER::FILL | KEEPER::LINE | KEEPER::WIDTH | KEEPER::PATTERN);
  if (!bands.isArray()) return *this;
  // entries {x, {values}}; the shorter value lists are lengthened with zeros in place
  std::vector<ARRAY> lists;
  std::size_t m = 0;
  for (const USUAL& entry : bands.asArray().items()) {
    const USUAL values = element(entry, 2);
    if (!chart::isFinite(element(entry, 1)) || !values.isArray()) continue;
    lists.push_back(values.asArray());
    m = std::max(m, values.asArray().size());
  }
  for (ARRAY& list : lists)
    while (list.size() < m) list.add(0);
  if (lists.empty() || m == 0) return *this;
  // the colour list: lengthened to m, missing colours chosen at random once and kept
  ARRAY palette = colours.isArray() ? colours.asArray() : ARRAY();
  if (palette.size() < m) palette.resize(m);
  std::mt19937 random;
  bool seeded = false;
  for (std::size_t k = 1; k <= m; ++k) {
    if (chart::isColour(palette[k])) continue;
    if (!seeded) {
      random.seed(chart::CHARTSEEDSOURCE());
      seeded = true;
    }
    const double u = double(random()) / 4294967296.0;  // uniform in [0, 1)
    const double entries = double(GACOLORARRAY().size());
    palette[k] = std::max<int64_t>(1, int64_t(u * entries));
  }
  const AXIS ax = chart::axisOf(chart, 1), ay = chart::axisOf(chart, 25);
  if (!ax.scaled() || !ay.scaled()) return *this;
  std::vector<BANDPOINT> points;
  std::size_t i = 0;
  for (const USUAL& entry : bands.asArray().items()) {
    if (!chart::isFinite(element(entry, 1)) || !element(entry, 2).isArray()) continue;
    BANDPOINT p;
    p.x = ax.world(x, element(entry, 1).asFloat());
    p.values = lists[i++];
    for (const USUAL& v : p.values.items()) p.total += chart::isFinite(v) ? v.asFloat() : 0.0;
    points.push_back(p);
  }
  // in rising data x: rising world x on a normal axis, falling on a mirrored one
  std::stable_sort(points.begin(), points.end(), [&](const BANDPOINT& a, const BANDPOINT& b) {
    return ax.mirrored ? a.x > b.x : a.x < b.x;
  });
  const bool outlined = chart::isOn(outline), marked = chart::isOn(markers);
  for (std::size_t k = 1; k <= m; ++k) {
    ARRAY band;
    for (BANDPOINT& p : points) {
      band.add(ARRAY{p.x, ay.world(y, p.total)});
      const USUAL& v = p.values[m - k + 1];
      p.total -= chart::isFinite(v) ? v.asFloat() : 0.0;
    }
    ARRAY polygon = band.clone();
    polygon.add(ARRAY{band[band.size()].asArray()[1], y});
    polygon.add(ARRAY{band[1].asArray()[1], y});
    polygon.add(band[1].asArray().clone());
    SETLINECOLOR(palette[k]).SETFILLCOLOR(palette[k]);
    PAINTPOLYGON(polygon, 1);
    if (outlined) {
      _NLINECOLOR = keep.line;  // the colour in force at the call, as it was
      SETLINEWIDTH(1).SETLINEPATTERN(0);
      PAINTLINEGROUP(band);
    }
    if (marked) {
      SETFILLCOLOR(chart::wholeOf(element(chart, 54)) == 1 ? element(chart, 53) : USUAL(15));
      PAINTMARKERGROUP(band);
    }
  }
  return *this;
}
