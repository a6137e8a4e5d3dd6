// GRAPHICS:PAINTCHARTEMPTY: the empty chart around the chart origin (background, axes with grid,
// arrow heads, tick marks, labels and titles, frame) from a completed chart parameter array.
#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/canvas/functions.h"
#include "graphics/charts/chart_tools.h"

namespace {

using chart::AXIS;

// One axis while it is drawn: the first axis runs in x through nY, the second in y through nX.
struct FRAMEAXIS {
  bool first = true;
  std::size_t b = 0;  // slot n of the axis is slot b + n
  AXIS axis;
  double c = 0;       // origin coordinate along the axis (nX or nY)
  double across = 0;  // the other origin coordinate
  double a = 0, e = 0;  // start and end point along the axis
  double small() const { return std::min(a, e); }
  double large() const { return std::max(a, e); }
};

FRAMEAXIS frameAxis(const ARRAY& chart, bool first, double nX, double nY) {
  FRAMEAXIS f;
  f.first = first;
  f.b = first ? 0 : 24;
  f.axis = chart::axisOf(chart, f.b + 1);
  f.c = first ? nX : nY;
  f.across = first ? nY : nX;
  f.a = f.axis.mirrored ? f.c - f.axis.lo : f.c + f.axis.lo;
  f.e = f.axis.mirrored ? f.c - f.axis.hi : f.c + f.axis.hi;
  return f;
}

class FRAME {
 public:
  FRAME(GRAPHICS& g, const ARRAY& chart, double nX, double nY)
      : g_(g), a_(chart), nX_(nX), nY_(nY), x_(frameAxis(chart, true, nX, nY)),
        y_(frameAxis(chart, false, nX, nY)) {}

  void draw() {
    // background over the extent of both axes
    if (code(54) == 1) {
      g_.SETLINECOLOR(a_[53]).SETFILLCOLOR(a_[53]);
      g_.PAINTRECTANGLEALIGNED(x_.a, y_.a, x_.e, y_.e, 1);
      g_._NFILLCOLOR = fill_;
      g_._NLINECOLOR = line_;
    }
    for (const FRAMEAXIS* f : {&x_, &y_}) {
      if (code(f->b + 20) != 1) axis(*f);
    }
    if (code(51) == 1) {
      g_.SETLINEWIDTH(a_[49]).SETLINECOLOR(a_[50]);
      g_.PAINTRECTANGLEALIGNED(x_.a, y_.a, x_.e, y_.e, 0);
    }
  }

  uint32_t fill_ = 0, line_ = 0, text_ = 0;

 private:
  int32_t code(std::size_t n) const { return chart::wholeOf(a_[n]); }
  double number(std::size_t n) const { return a_[n].asFloat(); }
  // A point on the axis at position p, at distance d across it (up on the first axis, right on
  // the second).
  void line(const FRAMEAXIS& f, double p1, double d1, double p2, double d2) {
    if (f.first) {
      g_.PAINTLINE(p1, d1, p2, d2);
    } else {
      g_.PAINTLINE(d1, p1, d2, p2);
    }
  }
  void text(const FRAMEAXIS& f, double p, double d, const std::string& s, int anchor) {
    if (f.first) {
      g_.PAINTSTRING(p, d, s, anchor);
    } else {
      g_.PAINTSTRING(d, p, s, anchor);
    }
  }
  void font(std::size_t sizeSlot, std::size_t unitSlot, double angle) {
    double w = 6, h = 9;
    chart::sizeOf(a_[sizeSlot], w, h);
    g_.SETSTRINGFONT(32, w, h, 0, code(unitSlot), angle);
  }

  void axis(const FRAMEAXIS& f) {
    const std::size_t b = f.b;
    const AXIS& ax = f.axis;
    const double t = number(b + 7);
    // 4.1 ticks: positions along the axis and their values
    std::vector<double> pos, val;
    const bool scaled = ax.scaled();
    if (scaled) {
      const double L = ax.hi - ax.lo;
      const double w = std::abs(number(b + 5) * ax.scale);
      if (std::isfinite(w) && w > 0 && L / w < 1e6) {
        double o = 0;
        if (code(b + 8) != 2) {
          const double q = -ax.lo / w;
          o = (q - GINTEG(q)) * w;
        }
        const double n = GINTEG(L / w);
        for (double k = 0; k <= n + 1; ++k) {
          const double p = k * w + o;
          if (p > L + 1e-6 || p < -1e-6) continue;
          pos.push_back(ax.mirrored ? f.a - p : f.a + p);
          val.push_back(ax.startValue + p / ax.scale);
        }
      }
    }
    // 4.2 tick list output
    const int32_t listKind = code(56);
    if (listKind != 0) {
      ARRAY list;
      for (std::size_t i = 0; i < pos.size(); ++i)
        list.add(listKind == 1 ? pos[i] - f.c : val[i]);
      a_[55].asArray().add(list);
    }
    // 4.3 grid
    const int32_t grid = code(52);
    if (grid != 0 && !pos.empty()) {
      g_.SETLINECOLOR(a_[57]);
      const FRAMEAXIS& other = f.first ? y_ : x_;
      if (grid == (f.first ? 1 : 2) || grid == 3) {
        for (double p : pos)
          if (p != f.c) line(f, p, other.a, p, other.e);
      }
    }
    // 4.4 axis line
    g_.SETLINECOLOR(a_[b + 22]);
    line(f, f.a, f.across, f.e, f.across);
    // 4.5 arrow head
    int32_t arrow = code(b + 23);
    if (arrow != 0) {
      if (arrow == 1) arrow = ax.mirrored ? 3 : 2;
      const double base = arrow == 2 ? f.large() : f.small();
      const double dir = arrow == 2 ? 1.0 : -1.0;
      auto pt = [&](double p, double d) {
        return f.first ? ARRAY{p, f.across + d} : ARRAY{f.across + d, p};
      };
      const ARRAY head{pt(base, -0.75 * t), pt(base, 0.75 * t), pt(base + 1.5 * t * dir, 0)};
      g_.SETFILLCOLOR(a_[b + 24]).PAINTPOLYGON(head, 1);
      g_._NFILLCOLOR = fill_;
    }
    // 4.6 tick marks; "up" is above the first axis and left of the second
    const int32_t tickSide = scaled ? code(b + 6) : 0;
    if (tickSide != 0) {
      const double u = tickSide == 2 ? 0 : t, d = tickSide == 1 ? 0 : t;
      const bool skipOrigin = code(b + 8) == 1;
      for (double p : pos) {
        if (skipOrigin && std::abs(p - f.c) < 1.0) continue;
        if (f.first) {
          g_.PAINTLINE(p, nY_ + u, p, nY_ - d);
        } else {
          g_.PAINTLINE(nX_ - u, p, nX_ + d, p);
        }
      }
    }
    // 4.7 labels: side 1 above (left), 2 below (right)
    int32_t labelSide = code(b + 9);
    if (code(b + 6) == 1 && labelSide != 0) labelSide = 1;
    if (code(b + 6) == 2 && labelSide != 0) labelSide = 2;
    if (labelSide == 3) labelSide = f.first ? 2 : 1;
    if (!scaled || pos.empty()) labelSide = 0;
    const bool acrossLabels = code(b + 10) == 1;
    int32_t titleSide = code(b + 16);
    if (titleSide == 4) titleSide = labelSide != 0 ? labelSide : (f.first ? 2 : 1);
    double widest = 0;
    if (labelSide != 0) {
      // offset of the labels from the axis, up (first axis) or right (second axis) positive
      const double e = (labelSide == 1) == f.first ? t : -t;
      double angle = f.first ? (acrossLabels ? 270 : 0) : (acrossLabels ? 0 : 270);
      font(b + 13, 58, angle);
      g_.SETSTRINGCOLOR(a_[b + 12]);
      int anchor;
      if (f.first) {
        anchor = labelSide == 1 ? (acrossLabels ? 1 : 7) : (acrossLabels ? 5 : 3);
      } else {
        anchor = labelSide == 1 ? (acrossLabels ? 5 : 7) : (acrossLabels ? 1 : 3);
      }
      const double gap = std::abs(number(b + 14));
      const bool measure = acrossLabels && titleSide == labelSide;
      for (std::size_t i = 0; i < pos.size(); ++i) {
        if (gap > 0 && std::abs(pos[i] - f.c) < gap) continue;
        const USUAL got = a_[b + 11].EVAL({val[i]});
        std::string s;
        if (got.isString()) {
          s = got.asString();
        } else if (got.isNumeric()) {
          // a number reaches the text as the run-time writes any number, not as a tick value
          s = chart::numberText(got.asFloat());
        } else {
          continue;
        }
        text(f, pos[i], f.across + e, s, anchor);
        if (measure) widest = std::max(widest, g_.GETSTRINGWIDTH(s));
      }
      g_._NTEXTCOLOR = text_;
    }
    // 4.8 title
    if (titleSide != 0) {
      double D;
      const bool labelsOn = labelSide != 0;
      const bool ticksOn = tickSide != 0;
      if (labelsOn && titleSide == labelSide) {
        double E = widest;
        if (!acrossLabels) {
          font(b + 13, 58, f.first ? 0 : 270);
          E = g_.GETSTRINGHEIGHT("A");
        }
        D = t + E;
      } else if (labelsOn) {
        D = code(b + 6) == 3 ? t : 0;
      } else {
        D = ticksOn ? t : 0;
      }
      font(b + 19, 59, f.first ? 0 : 270);
      D += g_.GETSTRINGHEIGHT("A") / 4.0;
      int32_t alignment = code(b + 17);
      if (alignment == 4) alignment = (f.first == !ax.mirrored) ? 2 : 1;
      double p;
      int anchor;
      const bool up = titleSide == 1;  // above the first axis, left of the second
      if (f.first) {
        if (alignment == 1) {
          p = f.small();
          anchor = up ? 0 : 2;
        } else if (alignment == 3) {
          p = (f.a + f.e) / 2;
          anchor = up ? 7 : 3;
        } else {
          p = f.large();
          anchor = up ? 6 : 4;
        }
        g_.SETSTRINGCOLOR(a_[b + 18]);
        g_.PAINTSTRING(p, up ? nY_ + D : nY_ - D, a_[b + 15].asString(), anchor);
      } else {
        if (alignment == 1) {
          p = f.large();
          anchor = up ? 6 : 4;
        } else if (alignment == 3) {
          p = (f.a + f.e) / 2;
          anchor = up ? 7 : 3;
        } else {
          p = f.small();
          anchor = up ? 0 : 2;
        }
        g_.SETSTRINGCOLOR(a_[b + 18]);
        g_.PAINTSTRING(up ? nX_ - D : nX_ + D, p, a_[b + 15].asString(), anchor);
      }
      g_._NTEXTCOLOR = text_;
    }
  }

  GRAPHICS& g_;
  ARRAY a_;
  double nX_, nY_;
  FRAMEAXIS x_, y_;
};

}  // namespace

GRAPHICS& GRAPHICS::PAINTCHARTEMPTY(double x, double y, USUAL&& chart) {
  return PAINTCHARTEMPTY(x, y, chart);
}

GRAPHICS& GRAPHICS::PAINTCHARTEMPTY(double x, double y, USUAL& chart) {
  chart::completeChart(*this, chart);
  using chart::KEEPER;
  KEEPER keep(*this, KEEPER::TEXT | KEEPER::FILL | KEEPER::LINE | KEEPER::WIDTH | KEEPER::FONT);
  FRAME frame(*this, chart.asArray(), x, y);
  frame.fill_ = keep.fill;
  frame.line_ = keep.line;
  frame.text_ = keep.text;
  frame.draw();
  return *this;
}
