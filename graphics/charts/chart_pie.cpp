// GRAPHICS:PAINTCHARTPIE: a pie of whole-degree sectors, clockwise from the top, with exploded
// sectors and labels that may show the sector's percentage ("%") or value ("#").
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "graphics/canvas/functions.h"
#include "graphics/charts/chart_tools.h"
#include "platform/gui/color.h"

namespace {

using chart::element;

// How labels are filled in: not at all, with the sector's percentage for "%", or with its value
// for "#".
enum class MODE { NONE, PERCENT, VALUE };

// Each occurrence of the character becomes the whole string; e.g. "a%b%" with "25%" gives
// "a25%b25%".
std::string replaceAll(std::string s, char what, const std::string& with) {
  std::string out;
  for (char c : s) {
    if (c == what) {
      out += with;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

namespace chart {

// Sector ends in whole degrees: each ends at its rounded cumulative share of the turn, the last
// at 360; a value of 0 or less has no share.
std::vector<double> pieSectorEnds(const std::vector<double>& values) {
  // PAINTCHARTPIE calls this only after checking that this sum is positive and finite.
  double sum = 0;
  for (double v : values) sum += std::max(v, 0.0);
  std::vector<double> ends;
  double cumulative = 0;
  for (double v : values) {
    cumulative += std::max(v, 0.0);
    // Values 1, 0 and 2 end at 120, 120 and 360; the middle sector has no width and is skipped
    // when drawn.
    ends.push_back(std::round(cumulative / sum * 360.0));
  }
  // The last end is forced to 360 so that rounding never leaves a gap or an overlap at the top.
  if (!ends.empty()) ends.back() = 360.0;
  return ends;
}

// Whole percentages by the largest remainder: the whole parts first, the points missing to 100
// to the largest remainders (a tie to the later entry).
std::vector<int> piePercentages(const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += std::max(v, 0.0);
  std::vector<int> pct(values.size(), 0);
  std::vector<double> rest(values.size(), 0.0);
  int given = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Values 1, 1 and 1 each have a share of 33.33, so each gets 33 and 99 points are given before
    // the remainders.
    const double share = std::max(values[i], 0.0) / sum * 100.0;
    pct[i] = int(std::floor(share));
    rest[i] = share - pct[i];
    given += pct[i];
  }
  std::vector<std::size_t> order(values.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    // Larger remainders come first and equal ones go to the higher index, so 1, 1, 1 becomes 33,
    // 33, 34.
    return rest[a] > rest[b] || (rest[a] == rest[b] && a > b);
  });
  for (std::size_t k = 0; given < 100 && k < order.size(); ++k, ++given) {
    // The loop stops at a value of 0 or less, so such an entry never gains a point.
    if (values[order[k]] <= 0) break;
    ++pct[order[k]];
  }
  return pct;
}

}  // namespace chart

GRAPHICS& GRAPHICS::PAINTCHARTPIE(double x, double y, double diameter, USUAL data, USUAL outline,
                                  USUAL textColour) {
  // Only an outline value within 0 to 1 whose whole part is 1 keeps the current line colour; any
  // other value outlines each sector in its own fill colour.
  const bool ownOutline = !(chart::isFinite(outline) && outline.asFloat() >= 0 &&
                            outline.asFloat() <= 1 && chart::wholeOf(outline) == 1);
  using chart::KEEPER;
  KEEPER keep(*this, KEEPER::TEXT | KEEPER::FILL | KEEPER::LINE | KEEPER::FONT);
  if (!data.isArray()) return *this;
  ARRAY entries = data.asArray();
  // repair the entries in place and decide the label mode
  MODE mode = MODE::NONE;
  bool decided = false;
  std::vector<double> values;
  // Each entry is padded to four slots with an empty label, the saved fill colour and false for
  // exploded; the first label holding "%" or "#" fixes the mode, with "%" winning when it holds
  // both.
  for (USUAL& item : entries.items()) {
    if (!item.isArray()) {
      // An entry that is not an array still takes a value of 0, so values stay aligned with
      // entries and entries[i + 1] matches values[i].
      values.push_back(0.0);
      continue;
    }
    ARRAY e = item.asArray();
    if (e.size() < 4) e.resize(4);
    if (!e[2].isString()) e[2] = std::string();
    if (!chart::isColour(e[3])) e[3] = chart::colourValue(keep.fill);
    if (!e[4].isLogic()) e[4] = false;
    const std::string label = e[2].asString();
    if (!decided && label.find_first_of("%#") != std::string::npos) {
      mode = label.find('%') != std::string::npos ? MODE::PERCENT : MODE::VALUE;
      decided = true;
    }
    values.push_back(chart::isFinite(e[1]) ? e[1].asFloat() : 0.0);
  }
  double sum = 0;
  for (double v : values) sum += std::max(v, 0.0);
  const double W = _ODIM.WIDTH, H = _ODIM.HEIGHT;
  // Nothing is drawn without a positive finite sum or with a canvas dimension of 0 or less.
  if (values.empty() || !(sum > 0) || !std::isfinite(sum) || W <= 0 || H <= 0) return *this;
  const std::vector<double> ends = chart::pieSectorEnds(values);
  const std::vector<int> pct = chart::piePercentages(values);
  const double D = diameter;
  // The sector's mid-angle is skewed through beta, taken from the canvas width and height, before
  // its sine and cosine give the offset; the sine goes to x and the cosine to y, so an angle of 0
  // points along +y.
  const double beta = GATAN2(W, H);
  double start = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double end = ends[i];
    const double from = start;
    start = end;
    // Start still advances past a skipped sector, so the following sectors keep their place.
    if (from >= end || values[i] <= 0) continue;
    const ARRAY e = entries[i + 1].asArray();
    SETFILLCOLOR(e[3]);
    if (ownOutline) SETLINECOLOR(e[3]);
    std::string label = e[2].asString();
    if (label.find_first_not_of(' ') == std::string::npos) label.clear();
    const bool exploded = e[4].asLogic();
    double sa = 0, ca = 1;
    if (exploded || !label.empty()) {
      const double m = (from + end) / 2.0 / (180.0 / GPI);
      const double a = GATAN2(std::sin(m) / std::sin(beta), std::cos(m) / std::cos(beta));
      sa = std::sin(a);
      ca = std::cos(a);
    }
    // An exploded sector's centre moves a fifth of the diameter outward along its mid direction.
    const double cx = exploded ? x + D / 5.0 * sa : x, cy = exploded ? y + D / 5.0 * ca : y;
    PAINTELLIPSESECTOR(cx, cy, D, D, from, end, 1, 10);
    if (label.empty()) continue;
    // A label that is only "%" or "#" sits nearer, at D / 1.25, upright and centred with anchor
    // 10; other labels sit at D / 1.05 and are turned along the radius.
    const bool bare = (mode == MODE::PERCENT && label == "%") || (mode == MODE::VALUE && label == "#");
    const double q = bare ? 1.25 : 1.05;
    const double px = cx + D / q * sa, py = cy + D / q * ca;
    double t = (from + end) / 2.0 - 90.0;
    if (t < 0.0) t += 360.0;
    int anchor;
    if (bare) {
      t = 0.0;
      anchor = 10;
    } else if (t > 90.0 && t < 270.0) {
      // On the far half the text turns a further half turn; a mid-angle of 200 gives t = 110,
      // which becomes 290 with anchor 1.
      t = std::fmod(t + 180.0, 360.0);
      anchor = 1;
    } else {
      anchor = 5;
    }
    if (mode == MODE::PERCENT && label.find('%') != std::string::npos) {
      // The percentages come from piePercentages, so the labels of all positive sectors add up to
      // 100.
      label = replaceAll(label, '%', std::to_string(pct[i]) + "%");
    } else if (mode == MODE::VALUE && label.find('#') != std::string::npos) {
      label = replaceAll(label, '#', chart::numberText(values[i]));
    }
    uint32_t rgb;
    // Without a usable text colour the label uses the inverse of the current fill colour, which is
    // the sector's colour.
    if (!COLORARGUMENT(textColour, rgb)) rgb = CHANGERGB2INVERT(_NFILLCOLOR);
    _NTEXTCOLOR = rgb;
    // The font scales with the diameter: D = 200 gives letters 10 wide and 15 high, turned by -t.
    SETSTRINGFONT(32, D / 20.0, D / 20.0 * 1.5, 0, 1, -t);
    PAINTSTRING(px, py, label, anchor);
  }
  return *this;
}
