#include "graphics/windows/g_printer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/sys/whole.h"

namespace {

// A percentage as given: empty when absent or not a number.
std::optional<double> percentage(const USUAL& v) {
  if (!v.isNumeric()) return std::nullopt;
  const double p = v.asFloat();
  if (std::isnan(p)) return std::nullopt;
  return p;
}

// The share of a length in device pixels, held to +-LIMIT.
int32_t share(int32_t length, double percent) {
  const int32_t v = whole(double(length) * percent / 100.0);
  return std::clamp(v, -GPRINTER::LIMIT, GPRINTER::LIMIT);
}

// The rest of a page length beyond an edge, never below 0.
int32_t rest(int32_t length, int32_t edge) {
  return int32_t(std::max<int64_t>(int64_t(length) - edge, 0));
}

// The two edges (left, lower) or the two sizes (width, height) in pixels: the first a share of
// the page width W, the second of the page height H. A negative first value takes the second's
// share of H when that is above 0 (the same distance in pixels), a negative second value the
// first's pixels; a missing one is -1.
std::pair<int32_t, int32_t> pairOf(std::optional<double> first, std::optional<double> second,
                                   int32_t W, int32_t H) {
  const int32_t a = !first ? -1 : *first >= 0 ? share(W, *first)
                                               : (second && *second > 0 ? share(H, *second) : -1);
  const int32_t b = !second ? -1 : *second >= 0 ? share(H, *second) : a;
  return {a, b};
}

}  // namespace

GPRINTER& GPRINTER::INIT(const std::string& jobName, const PRINTINGDEVICE* device, USUAL left,
                         USUAL top, USUAL width, USUAL height) {
  FREEGRAPHICS();
  // PRINTER takes the default device for a null one
  PRINTER::INIT(jobName, device);
  const DIMENSION page = PRINTER::CANVASAREA().SIZE();
  const int32_t W = page.WIDTH, H = page.HEIGHT;
  const auto l = percentage(left), t = percentage(top), w = percentage(width),
             h = percentage(height);

  std::tie(_NAREALEFT, _NAREATOP) = pairOf(l, t, W, H);
  _NAREALEFT = std::max(_NAREALEFT, 0);
  _NAREATOP = std::max(_NAREATOP, 0);
  std::tie(_NAREAWIDTH, _NAREAHEIGHT) = pairOf(w, h, W, H);
  // An area without a size of its own reaches to the page's edge from its own edge; the whole
  // page length from an inner edge would run off the page.
  if (_NAREAWIDTH <= 0) _NAREAWIDTH = rest(W, _NAREALEFT);
  if (_NAREAHEIGHT <= 0) _NAREAHEIGHT = rest(H, _NAREATOP);

  MAKEGRAPHICS(1, _NAREALEFT, _NAREATOP, _NAREAWIDTH, _NAREAHEIGHT);
  return *this;
}

GPRINTER& GPRINTER::PAINTNEW() {
  if (_OGRAPHICS == nullptr) return *this;
  _OGRAPHICS->INTERNSETDEVPAR();
  const DIMENSION dim = _OGRAPHICS->_ODIM;
  if (dim.WIDTH <= 10 || dim.HEIGHT <= 10) return *this;
  _OGRAPHICS->SETCLIPREGION(_OGRAPHICS->_OORIGIN.X, _OGRAPHICS->_OORIGIN.Y, dim.WIDTH, dim.HEIGHT,
                            0);
  PAINT();
  return *this;
}

GPRINTER& GPRINTER::DESTROY() {
  FREEGRAPHICS();
  PRINTER::DESTROY();
  return *this;
}
