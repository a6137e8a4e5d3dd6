// GRAPHICS:PAINTCHARTBAR, PAINTCHARTPILLAR and PAINTCHARTMULTIBAR: columns into a chart frame,
// one per row, stacked or grouped.
#include <algorithm>
#include <cmath>

#include "graphics/charts/chart_tools.h"

namespace {

using chart::AXIS;
using chart::element;

enum class KIND { BAR, PILLAR, MULTI };

// The rows' value lists (element 2) and the largest number of values in any row.
std::size_t largestRow(const ARRAY& rows) {
  std::size_t m = 0;
  for (const USUAL& row : rows.items()) {
    const USUAL v = element(row, 2);
    if (row.isArray() && row.asArray().size() >= 2 && v.isArray()) m = std::max(m, v.asArray().size());
  }
  return m;
}

// aColours completed in place: lengthened to m, every element that is no colour replaced by a
// COLOR of the current fill colour; a missing list becomes a list of its own.
ARRAY completeColours(const USUAL& colours, std::size_t m, uint32_t fill) {
  ARRAY list = colours.isArray() ? colours.asArray() : ARRAY();
  if (list.size() < m) list.resize(m);
  for (std::size_t j = 1; j <= m; ++j)
    if (!chart::isColour(list[j])) list[j] = chart::colourValue(fill);
  return list;
}

void columns(GRAPHICS& g, KIND kind, double nX, double nY, const USUAL& chartArg,
             const USUAL& data, const USUAL& colour, const USUAL& overlap) {
  using chart::KEEPER;
  KEEPER keep(g, KEEPER::FILL | KEEPER::LINE);
  const AXIS ax = chart::axisOf(chartArg, 1), ay = chart::axisOf(chartArg, 25);
  if (!data.isArray() || data.asArray().size() == 0 || !ax.scaled() || !ay.scaled()) return;
  const ARRAY rows = data.asArray();
  const std::size_t m = largestRow(rows);
  ARRAY colours;
  if (kind == KIND::BAR) {
    g.SETFILLCOLOR(chart::isColour(colour) ? colour : chart::colourValue(keep.fill));
  } else {
    colours = completeColours(colour, m, keep.fill);
  }
  g.SETLINECOLOR(element(chartArg, 12));
  const double n = double(rows.size());
  double f = 0.0;
  double w0 = (ax.hi - ax.lo) / n * 0.6;
  if (kind == KIND::MULTI) {
    if (chart::isFinite(overlap) && overlap.asFloat() >= -1.0 && overlap.asFloat() <= 1.0)
      f = 1.0 - overlap.asFloat();
    w0 = ((ax.hi - ax.lo) / n) / ((double(m) - 1) * f + 1.0 + 1.33333333);
  }
  // the world y of a value above the base nY
  auto extent = [&](double v) { return ay.mirrored ? nY - ay.offset(v) : nY + ay.offset(v); };
  for (const USUAL& row : rows.items()) {
    if (!row.isArray() || row.asArray().size() < 2 || !chart::isFinite(element(row, 1))) continue;
    const double xc = ax.world(nX, element(row, 1).asFloat());
    const USUAL own = element(row, 3);
    const double w = chart::isFinite(own) && own.asFloat() >= 0.0 ? own.asFloat() : w0;
    const USUAL values = element(row, 2);
    if (kind == KIND::BAR) {
      if (!chart::isFinite(values)) continue;
      g.PAINTRECTANGLEALIGNED(xc - w / 2.0, nY, xc + w / 2.0, extent(values.asFloat()), 1);
      continue;
    }
    if (!values.isArray()) continue;
    const ARRAY list = values.asArray();
    const std::size_t k = list.size();
    double sum = 0;
    double xj = xc - (double(k) - 1) * w * (f / 2.0);
    for (std::size_t j = 1; j <= k; ++j) {
      const double v = chart::isFinite(list[j]) ? list[j].asFloat() : 0.0;
      g.SETFILLCOLOR(colours[j]);
      if (kind == KIND::PILLAR) {
        // segment j from the mapped sum of the values before it to the mapped sum with it
        const double base = j == 1 ? nY : extent(sum);
        sum += v;
        g.PAINTRECTANGLEALIGNED(xc - w / 2.0, base, xc + w / 2.0, extent(sum), 1);
      } else {
        g.PAINTRECTANGLEALIGNED(xj - w / 2.0, nY, xj + w / 2.0, extent(v), 1);
        xj += w * f;
      }
    }
  }
}

}  // namespace

GRAPHICS& GRAPHICS::PAINTCHARTBAR(double x, double y, USUAL chart, USUAL data, USUAL colour) {
  columns(*this, KIND::BAR, x, y, chart, data, colour, NIL);
  return *this;
}

GRAPHICS& GRAPHICS::PAINTCHARTPILLAR(double x, double y, USUAL chart, USUAL data, USUAL colours) {
  columns(*this, KIND::PILLAR, x, y, chart, data, colours, NIL);
  return *this;
}

GRAPHICS& GRAPHICS::PAINTCHARTMULTIBAR(double x, double y, USUAL chart, USUAL data,
                                       USUAL colours, USUAL overlap) {
  columns(*this, KIND::MULTI, x, y, chart, data, colours, overlap);
  return *this;
}
