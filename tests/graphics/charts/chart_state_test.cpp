// Every chart method, on each of its paths (early exits included), puts back the canvas fields it
// promises, leaves the others alone, deletes every font it makes and never the caller's.
#include <functional>

#include "chart_fixture.h"

namespace {

using namespace charttest;

// The canvas fields a chart must leave as it found them. The font settings other than the
// handle (face, size, design, unit, angle) keep the chart's last font on purpose.
struct FIELDS {
  uint32_t text, fill, line, background, hatch, gradient;
  int32_t width, pattern, cap, raster, fillPattern, marker, markerWidth;
  double markerSize, factorX, factorY;
  int32_t originX, originY, offsetX, offsetY;
  gdi::HFONT font;
  // The defaulted comparison checks every member, so any field a chart leaves changed fails
  // EXPECT_EQ.
  bool operator==(const FIELDS&) const = default;
};

// The braced list fills FIELDS in declaration order; a new field has to be added at the same
// position in both places.
FIELDS fieldsOf(const GRAPHICS& g) {
  return FIELDS{g._NTEXTCOLOR,   g._NFILLCOLOR,    g._NLINECOLOR,  g._NBACKGRCOLOR,  g._NFILLHATCHCOL,
                g._NGRADIENTCOLOR, g._NLINEWIDTH,  g._NLINEPATTERN, g._NLINECAP,     g._NRASTERMODE,
                g._NFILLPATTERN, g._NMARKERSURF,   g._NMARKERLINEWIDTH, g._FMARKERSIZE, g._FFACTORX,
                g._FFACTORY,     g._NORIGINX,      g._NORIGINY,    g._NOFFSETX,      g._NOFFSETY,
                g._PFONT};
}

// Only some fields are printed, so when another field differs, the failure message can show equal
// text on both sides.
std::ostream& operator<<(std::ostream& o, const FIELDS& f) {
  return o << "text " << f.text << " fill " << f.fill << " line " << f.line << " width " << f.width
           << " pattern " << f.pattern << " font " << f.font;
}

struct CALL {
  const char* what;
  std::function<void(GRAPHICS&, ARRAY&)> run;
  bool changesFill = false;  // a filled legend leaves its box colour set
};

class ChartState : public ChartTest {};

TEST_F(ChartState, EveryMethodPutsBackWhatItChanges) {
  // One block serves as an axis label block, as both logarithmic transforms and as the sampled
  // function.
  const USUAL label = CODEBLOCK::UNARY([](const USUAL& v) { return USUAL(v.asFloat()); });
  const ARRAY points{ARRAY{1, 10}, ARRAY{5, 60}, ARRAY{9, 30}};
  const ARRAY bands{ARRAY{1, ARRAY{10, 20}}, ARRAY{9, ARRAY{30}}};
  // The first entry is exploded and the third has a NIL colour; the pie calls pass clones because
  // PAINTCHARTPIE repairs entries in place, so a later call would otherwise get already repaired
  // entries.
  const ARRAY pie{ARRAY{1, "%", 12, true}, ARRAY{2, "x", 9}, ARRAY{3, "", NIL}};
  const std::vector<CALL> calls = {
      {"empty chart", [](GRAPHICS& g, ARRAY& a) { g.PAINTCHARTEMPTY(200, 150, a); }},
      {"empty chart with everything",
       [&](GRAPHICS& g, ARRAY& a) {
         // Fills title texts and many option slots, including the label block, in the same array.
         a[15] = "X", a[39] = "Y", a[10] = 1, a[23] = 1, a[47] = 3, a[51] = 1, a[49] = 4, a[52] = 3,
         a[54] = 1, a[11] = label, a[56] = 1;
         g.PAINTCHARTEMPTY(200, 150, a);
       }},
      {"empty chart, no scale", [](GRAPHICS& g, ARRAY& a) {
         a[3] = 5, a[4] = 5, a[15] = "T";
         g.PAINTCHARTEMPTY(200, 150, a);
       }},
      {"empty chart, both hidden", [](GRAPHICS& g, ARRAY& a) {
         // Slot 44 is slot 20 of the second axis's block, 24 further on.
         a[20] = 1, a[44] = 1;
         g.PAINTCHARTEMPTY(200, 150, a);
       }},
      {"bar", [&](GRAPHICS& g, ARRAY& a) { g.PAINTCHARTBAR(200, 150, a, points, 12); }},
      {"bar, no data", [](GRAPHICS& g, ARRAY& a) { g.PAINTCHARTBAR(200, 150, a, ARRAY(), 12); }},
      {"pillar", [&](GRAPHICS& g, ARRAY& a) { g.PAINTCHARTPILLAR(200, 150, a, bands, ARRAY{12}); }},
      {"pillar, no scale", [&](GRAPHICS& g, ARRAY&) { g.PAINTCHARTPILLAR(200, 150, ARRAY(), bands); }},
      {"multi-bar", [&](GRAPHICS& g, ARRAY& a) { g.PAINTCHARTMULTIBAR(200, 150, a, bands, NIL, 0.5); }},
      {"pie", [&](GRAPHICS& g, ARRAY&) { g.PAINTCHARTPIE(200, 150, 60, pie.clone()); }},
      {"pie, outlines and text colour",
       [&](GRAPHICS& g, ARRAY&) { g.PAINTCHARTPIE(200, 150, 60, pie.clone(), 1, 14); }},
      {"pie, zero sum", [](GRAPHICS& g, ARRAY&) { g.PAINTCHARTPIE(200, 150, 60, ARRAY{ARRAY{0, "%"}}); }},
      {"pie, no list", [](GRAPHICS& g, ARRAY&) { g.PAINTCHARTPIE(200, 150, 60, NIL); }},
      {"line", [&](GRAPHICS& g, ARRAY& a) { g.PAINTCHARTLINE(200, 150, a, points, 1, 9); }},
      {"line, empty", [](GRAPHICS& g, ARRAY& a) { g.PAINTCHARTLINE(200, 150, a, ARRAY(), 1, 9); }},
      {"spline", [&](GRAPHICS& g, ARRAY& a) { g.PAINTCHARTSPLINE(200, 150, a, points, NIL, 1, 9); }},
      {"scatter", [&](GRAPHICS& g, ARRAY& a) { g.PAINTCHARTSCATTER(200, 150, a, points); }},
      {"stacked area",
       [&](GRAPHICS& g, ARRAY& a) { g.PAINTCHARTINTEGRAL(200, 150, a, bands.clone(), ARRAY{12, 9}, 1, 1); }},
      {"stacked area, empty", [](GRAPHICS& g, ARRAY& a) { g.PAINTCHARTINTEGRAL(200, 150, a, ARRAY(), NIL, 1, 1); }},
      {"legend", [](GRAPHICS& g, ARRAY&) {
         g.PAINTCHARTLEGEND(20, 20, ARRAY{5, 8, 2, 12, 1}, ARRAY{ARRAY{"a", 12, 1}, ARRAY{"b", 9}}, 0);
       }},
      {"legend, filled",
       [](GRAPHICS& g, ARRAY&) {
         // Colour 14 in the options is the fill the check below accepts for this call.
         g.PAINTCHARTLEGEND(20, 20, ARRAY{5, 8, 2, 12, 0, 14, 1}, ARRAY{ARRAY{"a", 12}}, 10);
       },
       true},
      {"legend, no entries", [](GRAPHICS& g, ARRAY&) { g.PAINTCHARTLEGEND(20, 20, NIL, ARRAY()); }},
      {"autoscale", [&](GRAPHICS& g, ARRAY& a) { g.SETAUTOSCALE(a, points, 5, 5); }},
      {"logarithmic", [&](GRAPHICS& g, ARRAY&) { g.SETLOGARITHMIC(points, label, label); }},
      {"sampled function", [&](GRAPHICS& g, ARRAY&) { g.SETMATHGRAPHARRAY(label, 0, 1, 5); }},
  };
  for (const CALL& c : calls) {
    GRAPHICS& g = canvas();
    // Settings away from the defaults, one colour given as a COLOR object, so a chart that resets
    // fields instead of putting them back is caught.
    g.SETSTRINGCOLOR(5).SETLINECOLOR(USUAL::OWN<COLOR>(1, 2, 3)).SETFILLCOLOR(7);
    g.SETLINEWIDTH(3).SETLINEPATTERN(2).SETMARKERSURFACE(6).SETMARKERSIZE(9);
    g.SETSTRINGFONT("Arial", 0, 14, 0, 2, 0);
    ARRAY chart(59);
    // Every call whose name does not begin with "empty chart" first gets its scale slots from an
    // empty chart and then works on a clone of that array; this happens before the snapshot, so
    // its effects are not counted.
    if (std::string(c.what).rfind("empty chart", 0) != 0) {
      g.PAINTCHARTEMPTY(200, 150, chart);
      chart = chart.clone();
    }
    const gdi::HFONT callersFont = g._PFONT;
    ASSERT_NE(callersFont, nullptr);
    const FIELDS before = fieldsOf(g);
    // The live font count lets the check below catch any font made during the call and not
    // deleted.
    const std::size_t fonts = gdi::GetLiveObjects().fonts;
    c.run(g, chart);
    FIELDS after = fieldsOf(g);
    if (c.changesFill) {
      EXPECT_EQ(after.fill, g.CHANGENUM2RGB(14)) << c.what;
      // The filled legend's box colour is accepted, then replaced by the old fill so the remaining
      // fields still compare.
      after.fill = before.fill;
    }
    EXPECT_EQ(after, before) << c.what;
    EXPECT_EQ(gdi::GetLiveObjects().fonts, fonts) << c.what << ": fonts made and not deleted";
    // The handle must still resolve: the chart never deleted the font it found.
    EXPECT_NE(gdi::Lookup<gdi::Font>(callersFont), nullptr) << c.what << ": the caller's font lives";
  }
}

}  // namespace
