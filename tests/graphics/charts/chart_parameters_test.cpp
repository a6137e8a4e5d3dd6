// The chart parameter array: the validation pass completes a caller's array in place (NIL, short
// and long arrays, every kind of slot, the order-dependent defaults, colour defaults taken from
// the canvas at the time of the call), and the run-time values it needs: codeblocks and objects
// owned by the array that holds them.
#include <cmath>
#include <limits>

#include "chart_fixture.h"
#include "graphics/charts/chart_tools.h"

namespace {

using namespace charttest;

// Reads the WIDTH instance variable and records a test failure when u is no object or has no
// WIDTH, so the shape of a size slot is checked as well as its value.
double W(const USUAL& u) {
  USUAL v;
  EXPECT_TRUE(u.isObject() && u.asObject()->IVARGET("WIDTH", v));
  return v.asFloat();
}
double H(const USUAL& u) {
  USUAL v;
  EXPECT_TRUE(u.isObject() && u.asObject()->IVARGET("HEIGHT", v));
  return v.asFloat();
}
// Converts a COLOR held in u to the canvas's RGB value, recording a failure and returning
// 0xFFFFFFFF when u holds no COLOR, so the caller's comparison also fails.
uint32_t colourOf(GRAPHICS& g, const USUAL& u) {
  const COLOR* c = u.objectAs<COLOR>();
  EXPECT_NE(c, nullptr);
  return c ? g.CHANGECOLOR2RGB(*c) : 0xFFFFFFFFu;
}

class ChartParameters : public ChartTest {};

TEST_F(ChartParameters, NilBecomesACompleteArrayInTheCallersValue) {
  GRAPHICS& g = canvas();
  g.SETSTRINGCOLOR(12).SETLINECOLOR(4).SETFILLCOLOR(9);
  // A default USUAL is passed by reference; the pass replaces it with a new 59-slot array.
  USUAL chart;
  g.PAINTCHARTEMPTY(200, 150, chart);
  ASSERT_TRUE(chart.isArray());
  const ARRAY a = chart.asArray();
  ASSERT_EQ(a.size(), 59u);
  // The first axis uses slots 1 .. 24 and the second uses 25 .. 48, so b = 0 and b = 24 check the
  // same defaults on each: range -100 .. 100, step 20, tick length 10, label font 6 x 9, title
  // font 8 x 12.
  for (std::size_t b : {0u, 24u}) {
    EXPECT_EQ(a[b + 1].asFloat(), -100.0);
    EXPECT_EQ(a[b + 2].asFloat(), 100.0);
    EXPECT_EQ(a[b + 3].asFloat(), -100.0);
    EXPECT_EQ(a[b + 4].asFloat(), 100.0);
    EXPECT_EQ(a[b + 5].asFloat(), 20.0);
    EXPECT_EQ(a[b + 7].asFloat(), 10.0);
    EXPECT_EQ(a[b + 8].asFloat(), 0.0);
    EXPECT_EQ(a[b + 9].asFloat(), 3.0);
    EXPECT_EQ(a[b + 10].asFloat(), 0.0);
    EXPECT_TRUE(a[b + 11].isCodeblock());
    EXPECT_EQ(W(a[b + 13]), 6.0);
    EXPECT_EQ(H(a[b + 13]), 9.0);
    EXPECT_EQ(a[b + 14].asFloat(), 0.0);
    EXPECT_EQ(a[b + 15].asString(), "");
    EXPECT_EQ(a[b + 16].asFloat(), 0.0);
    EXPECT_EQ(a[b + 17].asFloat(), 0.0);
    EXPECT_EQ(W(a[b + 19]), 8.0);
    EXPECT_EQ(H(a[b + 19]), 12.0);
    EXPECT_EQ(a[b + 20].asFloat(), 0.0);
    EXPECT_EQ(a[b + 21].asFloat(), 0.0);
    EXPECT_EQ(a[b + 23].asFloat(), 0.0);
    EXPECT_EQ(a[b + 24].asFloat(), 2.0);
    // colours of the canvas at the time of the call
    EXPECT_EQ(colourOf(g, a[b + 12]), g.CHANGENUM2RGB(12));
    EXPECT_EQ(colourOf(g, a[b + 18]), g.CHANGENUM2RGB(12));
    EXPECT_EQ(colourOf(g, a[b + 22]), g.CHANGENUM2RGB(4));
  }
  // Only the tick side differs between the axes: 2 for the first, 1 for the second.
  EXPECT_EQ(a[6].asFloat(), 2.0);   // ticks below the first axis
  EXPECT_EQ(a[30].asFloat(), 1.0);  // and left of the second
  EXPECT_EQ(a[49].asFloat(), 1.0);
  EXPECT_EQ(colourOf(g, a[50]), g.CHANGENUM2RGB(4));
  EXPECT_EQ(a[51].asFloat(), 0.0);
  EXPECT_EQ(a[52].asFloat(), 0.0);
  EXPECT_EQ(colourOf(g, a[53]), g.CHANGENUM2RGB(9));
  EXPECT_EQ(a[54].asFloat(), 0.0);
  ASSERT_TRUE(a[55].isArray());
  EXPECT_EQ(a[55].asArray().size(), 0u);
  EXPECT_EQ(a[56].asFloat(), 0.0);
  EXPECT_EQ(colourOf(g, a[57]), g.CHANGENUM2RGB(4));
  // Slots 58 and 59 are the label and title font units, both defaulting to 4.
  EXPECT_EQ(a[58].asFloat(), 4.0);
  EXPECT_EQ(a[59].asFloat(), 4.0);
}

TEST_F(ChartParameters, DefaultLabelsAreWholeNumbersWithoutWidthLimit) {
  GRAPHICS& g = canvas();
  USUAL chart;
  g.PAINTCHARTEMPTY(200, 150, chart);
  const USUAL format = chart.asArray()[11];
  const struct {
    double value;
    const char* text;
  } cases[] = {{-100, "-100"}, {20, "20"},   {2.5, "3"},         {-2.5, "-3"},
               {-0.4, "0"},    {0.49, "0"}, {-1e9, "-1000000000"}, {1e9, "1000000000"}};
  // The default format rounds half away from zero (2.5 gives 3, -2.5 gives -3) and prints -0.4 as
  // "0", not "-0", with no width limit up to 1e9.
  for (const auto& c : cases) EXPECT_EQ(format.EVAL({c.value}).asString(), c.text) << c.value;
}

// One slot set before the pass, and what the array holds after it.
struct SLOTCASE {
  const char* what;
  std::vector<std::pair<std::size_t, USUAL>> given;
  std::vector<std::pair<std::size_t, USUAL>> expected;
};

TEST_F(ChartParameters, InvalidSlotsGetTheirDefaultsAndValidOnesStay) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Mirroring: a start above the end sets the axis's mirrored flag (21 or 45) and orders the value
  // range from small to large, e.g. 50 .. -150 gives -150 .. 50. A missing step defaults to a
  // tenth of the range (200 gives 20, 10 gives 1). A step below a thousandth of the range or above
  // the whole range is replaced, while a negative one is made positive.
  const std::vector<SLOTCASE> cases = {
      {"mirrored first axis", {{1, 50}, {2, -150}}, {{1, 50}, {2, -150}, {21, 1}, {3, -150}, {4, 50}}},
      {"mirrored second axis", {{25, 10}, {26, 0}}, {{45, 1}, {27, 0}, {28, 10}, {29, 1}}},
      {"end defaults to start + 200", {{1, -20}}, {{2, 180}, {3, -20}, {4, 180}}},
      {"step below d / 1000", {{3, 0}, {4, 100}, {5, 0.05}}, {{5, 10}}},
      {"step d / 1000 stays", {{3, 0}, {4, 100}, {5, 0.1}}, {{5, 0.1}}},
      {"step above d", {{3, 0}, {4, 100}, {5, 101}}, {{5, 10}}},
      {"negative step", {{5, -20}}, {{5, 20}}},
      {"step of a falling value range", {{3, 50}, {4, -50}, {5, 25}}, {{5, 25}}},
      {"axis start not a number", {{1, "12"}}, {{1, -100}, {2, 100}}},
      {"axis start beyond 1e9", {{1, 2e9}}, {{1, -100}}},
      {"tick length not finite", {{7, nan}}, {{7, 10}}},
      {"tick length 1000 stays", {{7, 1000}}, {{7, 1000}}},
      {"tick side 4", {{6, 4}}, {{6, 2}}},
      {"tick side 2.5 counts as 3", {{6, 2.5}}, {{6, 2.5}}},
      {"tick side 3.5 counts as 4", {{30, 3.5}}, {{30, 1}}},
      {"title gives automatic side and alignment", {{15, "Time"}}, {{16, 4}, {17, 4}}},
      {"title side 1 with alignment 0", {{15, "Time"}, {16, 1}, {17, 0}}, {{16, 0}, {17, 0}}},
      {"title side 3 with a title", {{39, "Y"}, {40, 3}}, {{40, 4}, {41, 4}}},
      {"title side 3 without a title", {{40, 3}}, {{40, 0}, {41, 0}}},
      {"a title of blanks is empty", {{15, "   "}}, {{16, 0}, {17, 0}}},
      {"title not a string", {{15, 7}}, {{15, ""}}},
      {"label font 7 stays", {{13, 7}}, {{13, 7}}},
      {"label font unit 2", {{58, 2}}, {{58, 4}}},
      {"title font unit 5 stays", {{59, 5}}, {{59, 5}}},
      {"frame width 51", {{49, 51}}, {{49, 1}}},
      {"grid 3 stays", {{52, 3}}, {{52, 3}}},
      {"tick list kind 3", {{56, 3}}, {{56, 0}}},
      {"label gap -5 stays", {{14, -5}}, {{14, -5}}},
      {"colour number stays", {{22, 12}}, {{22, 12}}},
      {"arrow colour not a colour", {{24, "red"}}, {{24, 2}}},
      {"mirrored flag is always written", {{21, 1}, {45, "x"}}, {{21, 0}, {45, 0}}},
  };
  for (const SLOTCASE& c : cases) {
    GRAPHICS& g = canvas();
    // Each case gets a new canvas and a new 59-slot array, so repairs from one case cannot carry
    // into the next.
    ARRAY a(59);
    for (const auto& [n, v] : c.given) a[n] = v;
    USUAL chart = a;
    g.PAINTCHARTEMPTY(200, 150, chart);
    // same() tests identity: the USUAL must still hold the caller's array, not a copy.
    EXPECT_TRUE(chart.asArray().same(a)) << c.what << ": the caller's array is completed in place";
    for (const auto& [n, v] : c.expected) EXPECT_EQ(a[n], v) << c.what << ", slot " << n;
  }
}

TEST_F(ChartParameters, SizeValuesAreNumbersOrObjectsWithWidthAndHeight) {
  // A size slot accepts a number (7 stays) or an object with WIDTH and HEIGHT in range (10 x 40
  // stays). 60, 1, an 8 x 60 object, a COLOR without WIDTH and a string all become the 6 x 9
  // default.
  const struct {
    const char* what;
    USUAL given;
    double w, h;
    bool kept;
  } cases[] = {
      {"7", 7, 7, 7, true},
      {"60", 60, 6, 9, false},
      {"1", 1, 6, 9, false},
      {"object 10 x 40", USUAL::OWN<CHARTDIMENSION>(10, 40), 10, 40, true},
      {"object 8 x 60", USUAL::OWN<CHARTDIMENSION>(8, 60), 6, 9, false},
      {"object without a width", USUAL::OWN<COLOR>(1, 2, 3), 6, 9, false},
      {"string", "8", 6, 9, false},
  };
  for (const auto& c : cases) {
    GRAPHICS& g = canvas();
    ARRAY a(59);
    a[13] = c.given;
    // Here the ARRAY itself is passed rather than a USUAL holding it; the repair still lands in a.
    g.PAINTCHARTEMPTY(200, 150, a);
    if (c.kept) {
      EXPECT_EQ(a[13], c.given) << c.what;
    } else {
      EXPECT_EQ(W(a[13]), c.w) << c.what;
      EXPECT_EQ(H(a[13]), c.h) << c.what;
    }
  }
}

TEST_F(ChartParameters, ShortArraysGrowLongArraysKeepTheirTail) {
  GRAPHICS& g = canvas();
  // A two-element array grows to 59 slots and keeps its given axis ends.
  ARRAY shortOne{-50, 150};
  g.PAINTCHARTEMPTY(200, 150, shortOne);
  EXPECT_EQ(shortOne.size(), 59u);
  EXPECT_EQ(shortOne[1].asFloat(), -50.0);
  EXPECT_EQ(shortOne[2].asFloat(), 150.0);
  // Slots beyond 59 are left as they are, while slot 55 still gets repaired to an empty tick list.
  ARRAY longOne(70);
  for (std::size_t n = 60; n <= 70; ++n) longOne[n] = "tail " + std::to_string(n);
  longOne[55] = "not a list";
  g.PAINTCHARTEMPTY(200, 150, longOne);
  ASSERT_EQ(longOne.size(), 70u);
  for (std::size_t n = 60; n <= 70; ++n) EXPECT_EQ(longOne[n].asString(), "tail " + std::to_string(n));
  EXPECT_TRUE(longOne[55].isArray());
  EXPECT_EQ(longOne[55].asArray().size(), 0u);
}

TEST_F(ChartParameters, ColourDefaultsAreTakenAtEachCallAndLiveWithTheArray) {
  GRAPHICS& g = canvas();
  // The canvas colours are changed between the two calls, so each array's colour defaults show
  // which call created them.
  g.SETSTRINGCOLOR(9).SETLINECOLOR(10).SETFILLCOLOR(11);
  ARRAY first(59);
  g.PAINTCHARTEMPTY(200, 150, first);
  g.SETSTRINGCOLOR(3).SETLINECOLOR(5).SETFILLCOLOR(6);
  ARRAY second(59);
  g.PAINTCHARTEMPTY(200, 150, second);
  // the default colours are new objects of each call's colours
  EXPECT_EQ(colourOf(g, first[12]), g.CHANGENUM2RGB(9));
  EXPECT_EQ(colourOf(g, second[12]), g.CHANGENUM2RGB(3));
  EXPECT_EQ(colourOf(g, first[53]), g.CHANGENUM2RGB(11));
  EXPECT_EQ(colourOf(g, second[57]), g.CHANGENUM2RGB(5));
  // Each call creates its own colour object, even for the same slot.
  EXPECT_NE(first[22].asObject(), second[22].asObject());
  // an element copied out of the array keeps its object after the array is gone
  USUAL kept;
  {
    // third dies at the closing brace; kept, copied from slot 46 (the second axis's line colour),
    // must still hold a usable COLOR.
    ARRAY third(59);
    g.PAINTCHARTEMPTY(200, 150, third);
    kept = third[46];
  }
  EXPECT_EQ(colourOf(g, kept), g.CHANGENUM2RGB(5));
}

// This test uses plain TEST, with no canvas, because codeblocks and owned objects need no
// GRAPHICS.
TEST(RunTimeValues, CodeblocksAndOwnedObjects) {
  int calls = 0;
  const USUAL block = CODEBLOCK::UNARY([&](const USUAL& x) {
    ++calls;
    return USUAL(x.asFloat() * 2);
  });
  EXPECT_TRUE(block.isCodeblock());
  EXPECT_EQ(block.type(), USUAL::TYPE::CODEBLOCK);
  EXPECT_EQ(block.EVAL({21}).asFloat(), 42.0);
  EXPECT_EQ(calls, 1);
  // EVAL on a value that is not a codeblock yields NIL instead of failing.
  EXPECT_TRUE(USUAL(3).EVAL({1}).isNil()) << "a value that is no codeblock evaluates to NIL";
  const USUAL copy = block;
  EXPECT_EQ(copy, block);
  // Codeblocks compare by identity: a copy equals the original, but a new block never does,
  // whatever it computes.
  EXPECT_FALSE(USUAL(CODEBLOCK::UNARY([](const USUAL& x) { return x; })) == block);

  const USUAL owned = USUAL::OWN<COLOR>(1, 2, 3);
  EXPECT_EQ(owned.type(), USUAL::TYPE::OBJECT);
  EXPECT_TRUE(owned.isObject());
  ASSERT_NE(owned.objectAs<COLOR>(), nullptr);
  EXPECT_EQ(owned.objectAs<COLOR>()->GREEN, 2);
  // A USUAL made from the raw object pointer compares equal to the owning one.
  EXPECT_EQ(USUAL(owned.asObject()), owned) << "the same object held by pointer compares equal";
  // a list and its deep copy share the owned object, which lives while either holds it
  ARRAY list{owned};
  // After list is emptied, clone's reference alone keeps the COLOR alive.
  const ARRAY clone = list.clone();
  list = ARRAY();
  EXPECT_EQ(clone[1].objectAs<COLOR>()->BLUE, 3);
}

}  // namespace
