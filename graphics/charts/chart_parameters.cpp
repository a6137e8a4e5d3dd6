// The chart parameter array: its 59 slots, their defaults and the validation pass that completes
// a caller's array in place before anything is drawn.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "graphics/charts/chart_tools.h"

namespace chart {

namespace {

// Each check reads one slot, keeps it when it qualifies, otherwise writes the default into the
// slot, and returns the value then in force, so later checks can build on earlier ones.
class VALIDATION {
 public:
  VALIDATION(GRAPHICS& g, ARRAY a) : g_(g), a_(std::move(a)) {}

  // A number from lo to hi (both included), otherwise the default; the value in force after.
  double number(std::size_t n, double lo, double hi, double def) {
    const USUAL& u = a_[n];
    if (isFinite(u) && u.asFloat() >= lo && u.asFloat() <= hi) return u.asFloat();
    a_[n] = def;
    return def;
  }
  // A whole number among the allowed ones, otherwise the default.
  int32_t code(std::size_t n, std::initializer_list<int32_t> allowed, int32_t def) {
    const USUAL& u = a_[n];
    if (isFinite(u)) {
      const int32_t c = wholeOf(u);
      if (std::find(allowed.begin(), allowed.end(), c) != allowed.end()) return c;
    }
    a_[n] = def;
    return def;
  }
  int32_t range(std::size_t n, int32_t lo, int32_t hi, int32_t def) {
    const USUAL& u = a_[n];
    // The value must lie within half a unit of the range before its whole part is checked; e.g.
    // with 0 to 3, 3.4 passes and 3.5 gets the default.
    if (isFinite(u) && u.asFloat() >= lo - 0.5 && u.asFloat() < hi + 0.5) {
      const int32_t c = wholeOf(u);
      if (c >= lo && c <= hi) return c;
    }
    a_[n] = def;
    return def;
  }
  void colour(std::size_t n, const USUAL& def) {
    if (!isColour(a_[n])) a_[n] = def;
  }
  void size(std::size_t n, double w, double h) {
    double sw, sh;
    if (!sizeOf(a_[n], sw, sh)) a_[n] = dimensionValue(w, h);
  }

  void axis(std::size_t b, bool first) {
    // The start offset defaults to -100 and the end to start + 200, so an invalid end after a
    // start of 50 becomes 250.
    const double start = number(b + 1, -1e9, 1e9, -100.0);
    number(b + 2, -1e9, 1e9, start + 200.0);
    const double end = a_[b + 2].asFloat();
    // The start and end values default to the smaller and larger offset, whatever the axis
    // direction.
    const double lo = std::min(start, end), hi = std::max(start, end);
    const double sv = number(b + 3, -1e9, 1e9, lo);
    const double ev = number(b + 4, -1e9, 1e9, hi);
    const double d = std::abs(ev - sv);
    // The tick step must lie between a thousandth of the value span and the whole span, default a
    // tenth; values 0 to 50 allow 0.05 to 50 and default to 5.
    number(b + 5, d / 1000.0, d, d / 10.0);
    // Tick side defaults to 2 on the first axis and 1 on the second.
    range(b + 6, 0, 3, first ? 2 : 1);
    number(b + 7, 0.0, 1000.0, 10.0);
    range(b + 8, 0, 2, 0);
    range(b + 9, 0, 3, 3);
    range(b + 10, 0, 1, 0);
    if (!a_[b + 11].isCodeblock() || !a_[b + 11].asCodeblock().valid())
      a_[b + 11] = defaultLabelFormat();
    colour(b + 12, colourValue(g_._NTEXTCOLOR));
    size(b + 13, 6, 9);
    number(b + 14, -1e9, 1e9, 0.0);
    if (!a_[b + 15].isString()) a_[b + 15] = std::string();
    const std::string title = a_[b + 15].asString();
    // A title counts only when it has a character other than a space; then side and alignment
    // default to 4, which the drawing resolves from the label side and the axis direction.
    const bool titled = title.find_first_not_of(' ') != std::string::npos;
    const int32_t side = code(b + 16, {0, 1, 2, 4}, titled ? 4 : 0);
    const int32_t alignment = range(b + 17, 0, 4, titled ? 4 : 0);
    // A zero in either slot switches both off, so the title is either fully placed or absent.
    if (side == 0 || alignment == 0) {
      a_[b + 16] = 0;
      a_[b + 17] = 0;
    }
    colour(b + 18, colourValue(g_._NTEXTCOLOR));
    size(b + 19, 8, 12);
    range(b + 20, 0, 1, 0);
    // The direction flag is always recomputed: 1 when the start offset exceeds the end offset,
    // whatever the caller stored.
    a_[b + 21] = start > end ? 1 : 0;
    colour(b + 22, colourValue(g_._NLINECOLOR));
    range(b + 23, 0, 3, 0);
    colour(b + 24, 2);
  }

  void run() {
    axis(0, true);
    axis(24, false);
    range(49, 0, 50, 1);
    colour(50, colourValue(g_._NLINECOLOR));
    range(51, 0, 1, 0);
    range(52, 0, 3, 0);
    colour(53, colourValue(g_._NFILLCOLOR));
    range(54, 0, 1, 0);
    // The tick list slot is always emptied, so it collects only the ticks of the coming drawing.
    a_[55] = ARRAY();
    range(56, 0, 2, 0);
    colour(57, colourValue(g_._NLINECOLOR));
    // Both font unit slots accept only 4 or 5.
    code(58, {4, 5}, 4);
    code(59, {4, 5}, 4);
  }

 private:
  GRAPHICS& g_;
  ARRAY a_;
};

}  // namespace

CODEBLOCK defaultLabelFormat() {
  // A single static codeblock serves every call; it writes a tick value through wholeText.
  static const CODEBLOCK format =
      CODEBLOCK::UNARY([](const USUAL& v) { return USUAL(wholeText(v.asFloat())); });
  return format;
}

// A chart that is not an array is replaced by an empty one, and any array is grown to CHARTSLOTS
// before validation.
void completeChart(GRAPHICS& g, USUAL& chart) {
  if (!chart.isArray()) chart = ARRAY();
  ARRAY a = chart.asArray();
  if (a.size() < CHARTSLOTS) a.resize(CHARTSLOTS);
  VALIDATION(g, a).run();
}

}  // namespace chart
