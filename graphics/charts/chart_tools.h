#pragma once
// What the chart methods of GRAPHICS share: slot access to the parameter arrays, the size values
// (a number or an object with WIDTH and HEIGHT), the chart point mapping, the keeping of canvas
// fields a chart changes, number texts and the random colour numbers of the stacked areas.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/canvas/graphics.h"
#include "platform/sys/usual.h"
#include "platform/sys/whole.h"

// A DIMENSION as a value of a parameter array: the default font sizes the validation writes into
// a caller's array. Any object that answers WIDTH and HEIGHT serves the same purpose.
class CHARTDIMENSION : public OBJECT {
 public:
  CHARTDIMENSION(double width, double height) : WIDTH(width), HEIGHT(height) {}
  const char* CLASSNAME() const override { return "DIMENSION"; }
  bool IVARGET(std::string_view name, USUAL& value) const override;
  double WIDTH;
  double HEIGHT;
};

namespace chart {

// Element n of a list, NIL beyond its end or when the value is no list.
USUAL element(const USUAL& list, std::size_t n);
// A number that is finite (NaN and infinities count as no number).
bool isFinite(const USUAL& u);
// A finite number as a whole number by the canvas's one conversion.
inline int32_t wholeOf(const USUAL& u) { return whole(u.asFloat()); }
// An on-off argument: on only when it is the number 1.
inline bool isOn(const USUAL& u) { return u.isNumeric() && u.asFloat() == 1.0; }
// A colour number or a colour object.
inline bool isColour(const USUAL& u) { return u.isNumeric() || u.isObject(); }
// A size value: a number n (n by n) or an object with WIDTH and HEIGHT, both from 2 to 50.
bool sizeOf(const USUAL& u, double& width, double& height);
// A new COLOR of an RGB value, owned by the value that holds it.
USUAL colourValue(uint32_t rgb);
// A new DIMENSION, owned by the value that holds it.
USUAL dimensionValue(double width, double height);
// The value rounded to a whole number (halves away from zero) as text, never "-0".
std::string wholeText(double v);
// A number as the run-time's default conversion writes it: a whole value without decimals, any
// other with two ("2", "2.50", "-0.33").
std::string numberText(double v);
// Round(x, d): d decimals, halves away from zero.
double roundTo(double x, int decimals);

// One axis of the chart point mapping from the geometry slots (start, end, start value, end
// value, mirrored flag) of a completed parameter array.
struct AXIS {
  double lo = 0, hi = 0;         // the smaller and larger of axis start and axis end
  double startValue = 0, endValue = 0;
  double scale = 0;              // world units per data unit
  bool mirrored = false;
  // The axis has a data scale: a length and a value range, and a finite scale.
  bool scaled() const { return hi > lo && std::isfinite(scale) && scale != 0.0; }
  // World offset of a data value from the origin, before the mirror.
  double offset(double v) const { return (v - startValue) * scale + lo; }
  // World coordinate of a data value on this axis through the origin coordinate c.
  double world(double c, double v) const { return mirrored ? c - offset(v) : c + offset(v); }
};
// The axis whose slots begin at first (1 for the first axis, 25 for the second); mirrored as
// the written slot 21 / 45 says.
AXIS axisOf(const USUAL& chart, std::size_t first);

// The canvas fields a chart changes, kept at entry and written back at every exit, with the
// font handle set aside: the field is cleared for the chart's own fonts, the chart's last font
// is deleted and the caller's handle put back.
class KEEPER {
 public:
  enum : unsigned { TEXT = 1, FILL = 2, LINE = 4, WIDTH = 8, PATTERN = 16, FONT = 32 };
  KEEPER(GRAPHICS& g, unsigned what);
  ~KEEPER();
  KEEPER(const KEEPER&) = delete;
  KEEPER& operator=(const KEEPER&) = delete;
  uint32_t text, fill, line;
  int32_t width, pattern;

 private:
  GRAPHICS& g_;
  unsigned what_;
  gdi::HFONT font_;
};

// The validation pass of the chart parameter array (chart_parameters.cpp): NIL becomes a new
// array in the caller's value, a shorter array is lengthened to 59 slots, every invalid slot gets
// its default, slots 21, 45 and 55 are written.
void completeChart(GRAPHICS& g, USUAL& chart);
// The default label format: the tick value as a whole number.
CODEBLOCK defaultLabelFormat();
constexpr std::size_t CHARTSLOTS = 59;

// The pie's sector ends in whole degrees (the last at 360) and its whole percentages, which add
// up to 100; values of 0 or less have no share (chart_pie.cpp).
std::vector<double> pieSectorEnds(const std::vector<double>& values);
std::vector<int> piePercentages(const std::vector<double>& values);

// The seed of the random colour numbers: the seconds of the day unless a test has set a source.
extern uint32_t (*CHARTSEEDSOURCE)();
uint32_t SECONDSOFTHEDAY();

}  // namespace chart
