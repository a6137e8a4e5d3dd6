// GRAPHICS:SETAUTOSCALE and GRAPHICS:SETLOGARITHMIC: axis ranges and tick steps from the data,
// and a copy of the data passed through transforms for logarithmic scales.
#include <algorithm>
#include <cmath>

#include "graphics/canvas/functions.h"
#include "graphics/charts/chart_tools.h"

namespace {

using chart::element;

// Whether element 2 of a row is a list of numbers in this layout.
bool listLayout(int32_t layout) { return layout == 1 || layout == 2 || layout == 4; }

double listSum(const USUAL& list) {
  double s = 0;
  if (list.isArray())
    for (const USUAL& v : list.asArray().items())
      if (chart::isFinite(v)) s += v.asFloat();
  return s;
}

// The data range of one axis: x values for the first axis, the y part by the layout for the
// second; false when no row has a value for it.
bool dataRange(const ARRAY& data, bool first, int32_t layout, double& mn, double& mx) {
  bool any = false;
  auto take = [&](double v) {
    if (!std::isfinite(v)) return;
    mn = any ? std::min(mn, v) : v;
    mx = any ? std::max(mx, v) : v;
    any = true;
  };
  for (const USUAL& row : data.items()) {
    if (first) {
      if (chart::isFinite(element(row, 1))) take(element(row, 1).asFloat());
      continue;
    }
    const USUAL y = element(row, 2);
    if (layout == 0 || layout == 3) {
      if (chart::isFinite(y)) take(y.asFloat());
    } else if (layout == 1 || layout == 4) {
      if (y.isArray()) take(listSum(y));
    } else if (layout == 2 && y.isArray()) {
      for (const USUAL& v : y.asArray().items())
        if (chart::isFinite(v)) take(v.asFloat());
    }
  }
  if (any && !first && layout != 0) {  // widened to include 0
    mn = std::min(mn, 0.0);
    mx = std::max(mx, 0.0);
  }
  return any;
}

}  // namespace

GRAPHICS& GRAPHICS::SETAUTOSCALE(USUAL chart, USUAL data, USUAL intervals1, USUAL intervals2,
                                 USUAL layout, USUAL* shift1, USUAL* shift2) {
  if (!data.isArray() || data.asArray().size() == 0 || !chart.isArray()) return *this;
  ARRAY a = chart.asArray();
  if (a.size() < chart::CHARTSLOTS) a.resize(chart::CHARTSLOTS);
  const ARRAY rows = data.asArray();
  const int32_t lay = chart::isFinite(layout) ? chart::wholeOf(layout) : 0;
  double mn = 0, mx = 0;
  for (int k = 0; k < 2; ++k) {
    const USUAL& count = k == 0 ? intervals1 : intervals2;
    const int32_t n = chart::isFinite(count) ? chart::wholeOf(count) : 0;
    if (n <= 0) continue;
    const std::size_t b = k == 0 ? 0 : 24;
    if (k == 0 || (lay >= 0 && lay <= 4)) {
      mn = mx = 0;
      dataRange(rows, k == 0, lay, mn, mx);
    }
    if (mn == mx) {
      if (mn > 0) {
        mn /= 2;
        mx *= 2;
      } else {
        mn *= 2;
        mx /= 2;
      }
    }
    const double em = mx == 0 ? 0 : GINTEG(std::log10(std::abs(mx)));
    const double en = mn == 0 ? 0 : GINTEG(std::log10(std::abs(mn)));
    if (((mn > 0 && mx > 0) || (mn < 0 && mx < 0)) && mn / mx < 1.0 / n) mn = 0;
    const double pn = std::pow(10.0, en), pm = std::pow(10.0, em);
    mn = mn >= 0 ? GINTEG(mn / pn) * pn : chart::roundTo(mn / pn - 0.1, 1) * pn;
    mx = mx >= 0 ? chart::roundTo(mx / pm + 0.1, 1) * pm : GINTEG(mx / pm) * pm;
    double st = (mx - mn) / n;
    const double es = st > 0 ? GINTEG(std::log10(st)) : 0;
    st = chart::roundTo(st / std::pow(10.0, es) + 0.5, 0) * std::pow(10.0, es);
    if (mn < 0) {
      // move the axis so that 0 lies on the origin, keeping its length; a mirrored axis keeps
      // its direction (the larger offset stays in the start slot)
      const double start = chart::isFinite(a[b + 1]) ? a[b + 1].asFloat() : -100.0;
      const double end = chart::isFinite(a[b + 2]) ? a[b + 2].asFloat() : start + 200.0;
      const bool mirrored = start > end;
      const double len = std::abs(end - start);
      const double newStart = len / ((std::max(mx, 0.0) - mn) / mn);
      const double newEnd = len - std::abs(newStart);
      const double s1 = mirrored ? newEnd : newStart, s2 = mirrored ? newStart : newEnd;
      USUAL* shift = k == 0 ? shift1 : shift2;
      if (shift != nullptr && shift->isNumeric())
        *shift = shift->asFloat() + (mirrored ? s1 - start : start - s1);
      a[b + 1] = s1;
      a[b + 2] = s2;
    }
    a[b + 3] = mn;
    a[b + 4] = mx;
    a[b + 5] = st;
  }
  return *this;
}

ARRAY GRAPHICS::SETLOGARITHMIC(USUAL data, USUAL transform1, USUAL transform2, USUAL layout) {
  if (!data.isArray() || data.asArray().size() == 0) return ARRAY();
  const ARRAY source = data.asArray();
  ARRAY copy = source.clone();
  const int32_t lay = chart::isFinite(layout) ? chart::wholeOf(layout) : 0;
  auto apply = [](const USUAL& f, const USUAL& v) {
    return v.isNumeric() ? f.EVAL({v}) : v;
  };
  for (std::size_t i = 1; i <= copy.size(); ++i) {
    if (!copy[i].isArray()) continue;
    ARRAY row = copy[i].asArray();
    const USUAL original = source[i];
    if (transform1.isCodeblock() && row.size() >= 1) row[1] = apply(transform1, element(original, 1));
    if (!transform2.isCodeblock() || row.size() < 2) continue;
    if (lay == 0 || lay == 3) {
      row[2] = apply(transform2, element(original, 2));
    } else if (listLayout(lay) && row[2].isArray()) {
      ARRAY ys = row[2].asArray();
      const USUAL from = element(original, 2);
      for (std::size_t j = 1; j <= ys.size(); ++j) ys[j] = apply(transform2, element(from, j));
    }
  }
  return copy;
}
