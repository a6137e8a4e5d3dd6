#pragma once
// One picture with every chart kind, drawn in a world of 1000 x 1000 units over whatever drawing
// area the canvas has: a frame with grid, titles and arrows holding bars, a line and a spline with
// markers and a sampled function; stacked and grouped columns; a scatter cloud over a stacked area
// with outline; an exploded pie with percentage labels; legends beside them.
#include <cmath>

#include "graphics/canvas/graphics.h"

namespace charttest {

inline ARRAY frameChart(double xTo, double yTo, double yStep, const char* xTitle, const char* yTitle) {
  ARRAY a{0, 360, 0, xTo, 1};
  a.resize(59);
  a[25] = 0, a[26] = 300, a[27] = 0, a[28] = yTo, a[29] = yStep;
  a[15] = xTitle, a[39] = yTitle, a[23] = 1, a[47] = 1, a[24] = 14, a[48] = 14;
  a[52] = 2, a[57] = 7, a[51] = 1, a[49] = 2, a[50] = 8, a[54] = 1, a[53] = USUAL::OWN<COLOR>(250, 250, 240);
  a[13] = 8, a[19] = USUAL::OWN<COLOR>(0, 0, 0);  // a colour has no WIDTH: the default title size
  return a;
}

inline void drawChartDemonstration(GRAPHICS& g) {
  g.SETWORLDSYSTEM(g.GETDEVICEWIDTH() / 1000.0, g.GETDEVICEHEIGHT() / 1000.0);
  g.SETBACKGROUNDCOLOR(15).PAINTERASECANVAS();
  g.SETLINECOLOR(16).SETFILLCOLOR(15).SETSTRINGCOLOR(16).SETLINEWIDTH(1);
  g.SETMARKERSURFACE(6).SETMARKERSIZE(6);

  // top left: bars, a line and a spline with markers, a sampled function
  ARRAY one = frameChart(10, 100, 20, "Month", "Sales");
  g.PAINTCHARTEMPTY(90, 600, one);
  ARRAY bars;
  for (int m = 1; m <= 9; ++m) bars.add(ARRAY{m, 20 + 7 * ((m * 5) % 9)});
  g.PAINTCHARTBAR(90, 600, one, bars, USUAL::OWN<COLOR>(120, 170, 230));
  g.SETLINEWIDTH(2);
  g.PAINTCHARTLINE(90, 600, one, ARRAY{ARRAY{1, 30}, ARRAY{3, 55}, ARRAY{5, 40}, ARRAY{7, 75}, ARRAY{9, 60}}, 1, 4);
  g.PAINTCHARTSPLINE(90, 600, one, ARRAY{ARRAY{9, 90}, ARRAY{6, 70}, ARRAY{4, 85}, ARRAY{1, 65}}, NIL, 1, 2);
  const ARRAY wave = g.SETMATHGRAPHARRAY(
      CODEBLOCK::UNARY([](const USUAL& x) { return USUAL(50 + 35 * std::sin(x.asFloat())); }), 0, 10, 120);
  g.PAINTCHARTLINE(90, 600, one, wave, 0, 13);
  g.SETLINEWIDTH(1);
  g.PAINTCHARTLEGEND(110, 960, ARRAY{5, 7, 1, 8, 1, USUAL::OWN<COLOR>(255, 255, 255), 1},
                     ARRAY{ARRAY{"Bars", USUAL::OWN<COLOR>(120, 170, 230), 0}, ARRAY{"Line", 4},
                           ARRAY{"Spline", 2}, ARRAY{"sin", 13, 2}},
                     2);

  // top right: stacked and grouped columns
  ARRAY two = frameChart(8, 200, 40, "Quarter", "Units");
  two[23] = 0, two[47] = 0;
  g.PAINTCHARTEMPTY(580, 600, two);
  // stacked columns of their own width at 1 and 3; groups of three half-overlapping columns of
  // their own width at 5 and 7
  const ARRAY stacked{ARRAY{1, ARRAY{40, 30, 20}, 50}, ARRAY{3, ARRAY{60, 20, 50}, 50}};
  const ARRAY grouped{ARRAY{5, ARRAY{90, 120, 60}, 26}, ARRAY{7, ARRAY{150, 80, 110}, 26}};
  const ARRAY colours{9, 12, 14};
  g.PAINTCHARTPILLAR(580, 600, two, stacked, colours);
  g.PAINTCHARTMULTIBAR(580, 600, two, grouped, colours, 0.5);
  g.PAINTCHARTLEGEND(960, 960, NIL, ARRAY{ARRAY{"North", 9}, ARRAY{"South", 12}, ARRAY{"West", 14}}, 4);

  // bottom left: a stacked area with outline and a scatter cloud over it
  ARRAY three = frameChart(10, 50, 10, "Day", "Load");
  three[54] = 0, three[51] = 0, three[52] = 3;
  g.PAINTCHARTEMPTY(90, 110, three);
  ARRAY bands;
  for (int d = 0; d <= 10; ++d)
    bands.add(ARRAY{d, ARRAY{8 + (d % 3) * 3, 6 + (d * 7 % 5), 4 + (d % 4) * 2}});
  g.SETLINECOLOR(USUAL::OWN<COLOR>(40, 40, 40));
  g.PAINTCHARTINTEGRAL(90, 110, three, bands, ARRAY{USUAL::OWN<COLOR>(250, 200, 120),
                                                    USUAL::OWN<COLOR>(150, 210, 150),
                                                    USUAL::OWN<COLOR>(130, 170, 220)},
                       1, 0);
  ARRAY cloud;
  for (int i = 0; i < 40; ++i)
    cloud.add(i % 10 == 0 ? ARRAY{0.25 * i, 30 + 15 * std::cos(i * 0.7), 9 + i / 10}
                          : ARRAY{0.25 * i, 30 + 15 * std::cos(i * 0.7)});
  g.SETMARKERSURFACE(5).SETMARKERSIZE(5);
  g.PAINTCHARTSCATTER(90, 110, three, cloud);
  g.SETLINECOLOR(16);

  // bottom right: an exploded pie with percentage labels
  ARRAY pie{ARRAY{35, "%", 9, true}, ARRAY{25, "%", 12}, ARRAY{20, "%", 10}, ARRAY{12, "%", 14},
            ARRAY{8, "Rest %", 5}};
  g.PAINTCHARTPIE(760, 260, 150, pie, 1, NIL);
  g.PAINTCHARTLEGEND(980, 30, ARRAY{3, 6, 1, 16, 1}, ARRAY{ARRAY{"Alpha", 9}, ARRAY{"Beta", 12},
                                                          ARRAY{"Gamma", 10}, ARRAY{"Delta", 14},
                                                          ARRAY{"Rest", 5}},
                     6);
}

}  // namespace charttest
