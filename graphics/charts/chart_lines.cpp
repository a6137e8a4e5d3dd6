// GRAPHICS:PAINTCHARTLINE, PAINTCHARTSPLINE and PAINTCHARTSCATTER: one series as a polyline, a
// spline or a cloud of points, mapped into a chart frame.
#include <algorithm>

#include "graphics/charts/chart_tools.h"

namespace {

using chart::AXIS;
using chart::element;

// The world points {x, y} of the data points that have numeric x and y.
ARRAY worldPoints(const USUAL& points, double nX, double nY, const AXIS& ax, const AXIS& ay) {
  ARRAY out;
  if (!points.isArray()) return out;
  for (const USUAL& p : points.asArray().items()) {
    if (!chart::isFinite(element(p, 1)) || !chart::isFinite(element(p, 2))) continue;
    out.add(ARRAY{ax.world(nX, element(p, 1).asFloat()), ay.world(nY, element(p, 2).asFloat())});
  }
  return out;
}

// The series colour, or the current line colour.
void seriesColour(GRAPHICS& g, const USUAL& colour) {
  if (chart::isColour(colour)) g.SETLINECOLOR(colour);
}

// Fill of the filled marker kinds: the chart's background colour when the background is on,
// white otherwise.
void markerFill(GRAPHICS& g, const USUAL& chartArg) {
  g.SETFILLCOLOR(chart::wholeOf(element(chartArg, 54)) == 1 ? element(chartArg, 53) : USUAL(15));
}

}  // namespace

GRAPHICS& GRAPHICS::PAINTCHARTLINE(double x, double y, USUAL chart, USUAL points, USUAL markers,
                                   USUAL colour) {
  using chart::KEEPER;
  KEEPER keep(*this, KEEPER::FILL | KEEPER::LINE);
  const AXIS ax = chart::axisOf(chart, 1), ay = chart::axisOf(chart, 25);
  if (!ax.scaled() || !ay.scaled()) return *this;
  ARRAY line = worldPoints(points, x, y, ax, ay);
  if (line.size() == 0) return *this;
  seriesColour(*this, colour);
  // the first element is a segment from the first point to itself, so that a single point shows
  ARRAY first = line[1].asArray();
  line[1] = ARRAY{first[1], first[2], first[1], first[2]};
  PAINTLINEGROUP(line);
  if (chart::isOn(markers)) {
    markerFill(*this, chart);
    line[1] = first;
    PAINTMARKERGROUP(line);
  }
  return *this;
}

GRAPHICS& GRAPHICS::PAINTCHARTSPLINE(double x, double y, USUAL chart, USUAL points, USUAL param,
                                     USUAL markers, USUAL colour) {
  using chart::KEEPER;
  KEEPER keep(*this, KEEPER::FILL | KEEPER::LINE);
  const AXIS ax = chart::axisOf(chart, 1), ay = chart::axisOf(chart, 25);
  if (!ax.scaled() || !ay.scaled()) return *this;
  ARRAY curve = worldPoints(points, x, y, ax, ay);
  if (curve.size() == 0) return *this;
  seriesColour(*this, colour);
  // a series in falling world x reaches the spline reversed
  if (curve[1].asArray()[1].asFloat() > curve[curve.size()].asArray()[1].asFloat())
    std::reverse(curve.items().begin(), curve.items().end());
  PAINTSPLINE(curve, param);
  if (chart::isOn(markers)) {
    markerFill(*this, chart);
    PAINTMARKERGROUP(curve);
  }
  return *this;
}

GRAPHICS& GRAPHICS::PAINTCHARTSCATTER(double x, double y, USUAL chart, USUAL points) {
  const AXIS ax = chart::axisOf(chart, 1), ay = chart::axisOf(chart, 25);
  if (!ax.scaled() || !ay.scaled() || !points.isArray()) return *this;
  // a copy whose x and y are world values; a colour in entry 3 goes with its point
  ARRAY cloud;
  for (const USUAL& p : points.asArray().items()) {
    if (!chart::isFinite(element(p, 1)) || !chart::isFinite(element(p, 2))) continue;
    ARRAY q = p.asArray().clone();
    q[1] = ax.world(x, q[1].asFloat());
    q[2] = ay.world(y, q[2].asFloat());
    cloud.add(q);
  }
  if (cloud.size() == 0) return *this;
  if (_NMARKERSURF == 1) {
    PAINTPOINTGROUP(cloud);
  } else {
    PAINTMARKERGROUP(cloud);
  }
  return *this;
}
