#include "graphics/windows/g_printer.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

  if (!l) _NAREALEFT = -1;
  else if (*l >= 0) _NAREALEFT = share(W, *l);
  else _NAREALEFT = t && *t > 0 ? share(H, *t) : -1;
  if (!t) _NAREATOP = -1;
  else if (*t >= 0) _NAREATOP = share(H, *t);
  else _NAREATOP = _NAREALEFT;
  _NAREALEFT = std::max(_NAREALEFT, 0);
  _NAREATOP = std::max(_NAREATOP, 0);

  if (!w) _NAREAWIDTH = -1;
  else if (*w >= 0) _NAREAWIDTH = share(W, *w);
  else _NAREAWIDTH = h && *h > 0 ? share(H, *h) : -1;
  if (!h) _NAREAHEIGHT = -1;
  else if (*h >= 0) _NAREAHEIGHT = share(H, *h);
  else _NAREAHEIGHT = _NAREAWIDTH;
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
