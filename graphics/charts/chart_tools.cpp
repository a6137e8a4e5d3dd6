/*
 * Implements the helpers the chart methods share: one-based slot reads from a parameter array,
 * checks on size values, new colour and dimension values, number-to-text conversion, the axis
 * mapping read from a completed parameter array, and a guard that puts canvas fields back when it
 * leaves scope. axisOf reads every slot through element, so a short array or a value that is not
 * an array yields NIL slots. A KEEPER has to outlive every canvas change a chart makes, because
 * its destructor writes the kept fields back.
 */
#include "graphics/charts/chart_tools.h"

#include <cstdio>
#include <ctime>

#include "platform/gdi/gdi.h"
#include "platform/gui/color.h"

// Only the exact names WIDTH and HEIGHT are answered. Any other name returns false and leaves
// value untouched.
bool CHARTDIMENSION::IVARGET(std::string_view name, USUAL& value) const {
  if (name == "WIDTH") {
    value = WIDTH;
    return true;
  }
  if (name == "HEIGHT") {
    value = HEIGHT;
    return true;
  }
  return false;
}

namespace chart {

USUAL element(const USUAL& list, std::size_t n) {
  if (!list.isArray()) return NIL;
  const ARRAY a = list.asArray();
  // Slots are one-based: n = 0 or n past the size gives NIL, and element(list, 1) is the first
  // slot.
  return n >= 1 && n <= a.size() ? a[n] : NIL;
}

bool isFinite(const USUAL& u) { return u.isNumeric() && std::isfinite(u.asFloat()); }

bool sizeOf(const USUAL& u, double& width, double& height) {
  if (u.isNumeric()) {
    width = height = u.asFloat();
  } else if (const OBJECT* o = u.asObject()) {
    USUAL w, h;
    if (!o->IVARGET("WIDTH", w) || !o->IVARGET("HEIGHT", h) || !w.isNumeric() || !h.isNumeric())
      return false;
    width = w.asFloat();
    height = h.asFloat();
  } else {
    return false;
  }
  // The number 12 gives 12 by 12 and passes, while 1 fails. NaN fails every comparison and is
  // rejected.
  return width >= 2 && width <= 50 && height >= 2 && height <= 50;
}

USUAL colourValue(uint32_t rgb) {
  // The low byte is red, the next green and the third blue, so 0xFF00 gives the COLOR (0, 255, 0).
  return USUAL::OWN<COLOR>(int(rgb & 0xFF), int(rgb >> 8 & 0xFF), int(rgb >> 16 & 0xFF));
}

USUAL dimensionValue(double width, double height) {
  return USUAL::OWN<CHARTDIMENSION>(width, height);
}

std::string wholeText(double v) {
  if (!std::isfinite(v)) return "0";
  const double r = std::round(v);  // halves away from zero
  // A value such as -0.4 rounds to -0, which %.0f would print as "-0", so a zero result returns
  // "0" directly.
  if (r == 0.0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", r);
  return buf;
}

std::string numberText(double v) {
  char buf[64];
  if (v == 0) v = 0;  // -0 reads as 0
  // NaN fails the floor equality and takes the two-decimal branch. Whole values of 1e15 or more
  // print with ".00", so 1e16 gives "10000000000000000.00".
  if (v == std::floor(v) && std::abs(v) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.2f", v);
  }
  return buf;
}

double roundTo(double x, int decimals) {
  const double f = std::pow(10.0, decimals);
  // The value is scaled by 10^decimals before rounding: roundTo(1.25, 1) is round(12.5) / 10 =
  // 1.3.
  return std::round(x * f) / f;
}

AXIS axisOf(const USUAL& chart, std::size_t first) {
  AXIS a;
  const double start = element(chart, first).asFloat(), end = element(chart, first + 1).asFloat();
  // Start and end are put in order, so an axis given end before start still has lo < hi. Only the
  // mirrored flag sets the direction.
  a.lo = std::min(start, end);
  a.hi = std::max(start, end);
  a.startValue = element(chart, first + 2).asFloat();
  a.endValue = element(chart, first + 3).asFloat();
  a.mirrored = element(chart, first + 20).asFloat() == 1.0;
  const double range = a.endValue - a.startValue;
  // For example lo 100, hi 500 and values 0 to 200 give a scale of 2. An empty value range gives
  // 0, which scaled() reports as unscaled.
  a.scale = range != 0.0 ? (a.hi - a.lo) / range : 0.0;
  // endValue is not tested here; a non-finite end makes the scale non-finite, which scaled()
  // rejects.
  if (!std::isfinite(a.lo) || !std::isfinite(a.hi) || !std::isfinite(a.startValue)) a.scale = 0.0;
  return a;
}

KEEPER::KEEPER(GRAPHICS& g, unsigned what)
    : text(g._NTEXTCOLOR), fill(g._NFILLCOLOR), line(g._NLINECOLOR), width(g._NLINEWIDTH),
      pattern(g._NLINEPATTERN), g_(g), what_(what), font_(g._PFONT) {
  // The field is cleared for the chart's own fonts, while font_ keeps the caller's handle until
  // the destructor.
  if (what_ & FONT) g_._PFONT = nullptr;
}

KEEPER::~KEEPER() {
  if (what_ & TEXT) g_._NTEXTCOLOR = text;
  if (what_ & FILL) g_._NFILLCOLOR = fill;
  if (what_ & LINE) g_._NLINECOLOR = line;
  if (what_ & WIDTH) g_._NLINEWIDTH = width;
  if (what_ & PATTERN) g_._NLINEPATTERN = pattern;
  if (what_ & FONT) {
    if (g_._PFONT != nullptr && g_._PFONT != font_) gdi::DeleteObject(g_._PFONT);
    g_._PFONT = font_;
  }
}

uint32_t SECONDSOFTHEDAY() {
  const std::time_t now = std::time(nullptr);
  std::tm tm {};
  localtime_r(&now, &tm);
  // Seconds since local midnight; a leap second can make this 86400.
  return uint32_t(tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec);
}

uint32_t (*CHARTSEEDSOURCE)() = &SECONDSOFTHEDAY;

}  // namespace chart
