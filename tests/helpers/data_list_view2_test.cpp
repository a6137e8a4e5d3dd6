// The data-bound list view with automatic column widths: the width rule with measures the test
// injects into the control, the proper-case captions, the layout from a data server, and fonts.
#include "helpers/data_list_view2.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/gdi/object.h"
#include "platform/gui/app_window.h"
#include "platform/user/user.h"

namespace {

// String widths the list view answers while a test injects them (others measure 10 pixels).
std::map<std::string, int> injected;
int measured = 0;  // how many texts were measured
user::WNDPROC original = nullptr;

// Replaces the list view's window procedure. While injected holds widths, it answers
// LVM_GETSTRINGWIDTHA from the map, giving 10 for any other string, and counts the call. Every
// other message, and any measuring while the map is empty, goes on to the control's own procedure.
user::LRESULT measuringProc(user::HWND h, user::UINT msg, user::WPARAM w, user::LPARAM l) {
  if (msg == user::LVM_GETSTRINGWIDTHA && !injected.empty()) {
    ++measured;
    const auto it = injected.find(reinterpret_cast<const char*>(l));
    return it == injected.end() ? 10 : it->second;
  }
  return user::CallWindowProcA(original, h, msg, w, l);
}

// The three sample strings whose measured widths the width rule weighs. The tests inject widths
// under exactly these keys.
const std::string UPPER = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_", LOWER = "abcdefghijklmnopqrstuvwxyz ",
                  DIGITS = "1234567890";

// A data server that keeps its fields and records in memory. DATAFIELD and FIELDTEXT count from 1,
// and an empty optional makes DATAFIELD return null, which the layout skips.
class SERVER : public DATASERVER {
 public:
  std::vector<std::optional<::DATAFIELD>> fields;
  std::vector<std::vector<std::string>> records;
  int FCOUNT() const override { return int(fields.size()); }
  const ::DATAFIELD* DATAFIELD(int i) const override {
    return i >= 1 && size_t(i) <= fields.size() && fields[size_t(i) - 1] ? &*fields[size_t(i) - 1] : nullptr;
  }
  int RECCOUNT() const override { return int(records.size()); }
  // FIELDTEXT does not check its indices, so callers must stay within RECCOUNT and FCOUNT.
  std::string FIELDTEXT(int r, int i) const override { return records[size_t(r) - 1][size_t(i) - 1]; }
};

::DATAFIELD field(const std::string& caption, char type, int length) {
  // Every field has the name F; only the caption, type and length differ.
  return ::DATAFIELD(HYPERLABEL(SYMBOL("F")), FIELDSPEC(HYPERLABEL(SYMBOL("F"), caption), type, length));
}

class DataListView2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    user::MoveWindow(window.HANDLE(), 0, 0, 600, 300, user::FALSE);
    view = new DATALISTVIEW2(&window, 100, POINT(10, 10), DIMENSION(560, 250));
    // The view has to exist before its procedure can be replaced. The old procedure is kept in the
    // global that measuringProc forwards to.
    original = reinterpret_cast<user::WNDPROC>(
        user::SetWindowLongA(view->HANDLE(), user::GWL_WNDPROC, reinterpret_cast<user::LONG_PTR>(&measuringProc)));
    // The globals are reset for each test, so injected widths and counts do not carry over from
    // one test to the next.
    injected.clear();
    measured = 0;
  }
  void TearDown() override {
    injected.clear();
    // The control is destroyed before the object is deleted.
    view->DESTROY();
    delete view;
  }
  TOPAPPWINDOW window;
  DATALISTVIEW2* view = nullptr;
};

TEST_F(DataListView2Test, ColumnWidthsFollowTheWeightedSamplesAndTheCaption) {
  struct CASE {
    const char* what;
    char type;
    int length;
    int upper, lower, digits, caption;
    int characters, pixels;
  };
  // pixels: (U + 5 L + D) * n / 172 for text fields, D * n / 10 for others, whole-number
  // divisions; then caption + 15 where the caption is wider, content + 20 otherwise
  const CASE cases[] = {
      {"text field of 10", 'C', 10, 250, 200, 60, 30, 10, (250 + 5 * 200 + 60) * 10 / 172 + 20},
      {"memo field", 'M', 10, 250, 200, 60, 30, 10, 96},
      {"numeric field of 8", 'N', 8, 250, 200, 60, 30, 8, 60 * 8 / 10 + 20},
      {"numeric field under a wide caption", 'N', 8, 250, 200, 60, 100, 8, 115},
      {"date field measured by digits", 'D', 8, 999, 999, 60, 30, 8, 68},
      {"a length of 2 counts as 4", 'C', 2, 172, 172, 172, 1, 4, 4 * (172 * 7) / 172 + 20},
      {"a length of 200 counts as 50", 'C', 200, 172, 172, 172, 1, 50, 50 * 7 + 20},
      {"a caption as wide as the content", 'N', 10, 0, 0, 50, 50, 10, 70},
  };
  // Example: the text field of 10 gives (250 + 1000 + 60) × 10 = 13100, and 13100 / 172 = 76, plus
  // 20 gives 96; the memo field measures the same way. Under the wide caption, the content is 60 ×
  // 8 / 10 = 48, which is less than 100, so the width is 100 + 15 = 115. A length of 2 counts as 4
  // and a length of 200 as 50.
  for (const CASE& c : cases) {
    // The caption's width is injected too, so that it takes part in the comparison.
    injected = {{UPPER, c.upper}, {LOWER, c.lower}, {DIGITS, c.digits}, {"Caption", c.caption}};
    view->DELETEALLCOLUMNS();
    auto column = std::make_unique<LISTVIEWCOLUMN>(c.length, HYPERLABEL(SYMBOL("C"), "Caption"));
    column->SETFIELDSPEC(FIELDSPEC(HYPERLABEL(SYMBOL("C")), c.type, c.length));
    LISTVIEWCOLUMN* added = column.get();
    const int position = view->ADDCOLUMN(std::move(column));
    // CALCULATENEWWIDTH returns the width in characters and stores it as the column's WIDTH;
    // COLUMNPIXELS checks the pixels.
    EXPECT_EQ(added->CALCULATENEWWIDTH(position, view), c.characters) << c.what;
    EXPECT_EQ(added->WIDTH(), c.characters) << c.what;
    EXPECT_EQ(view->COLUMNPIXELS(position), c.pixels) << c.what;
  }
  EXPECT_EQ(96, (250 + 1000 + 60) * 10 / 172 + 20);  // the remainder of 7.6 is dropped
}

TEST_F(DataListView2Test, WithoutAControlNothingIsMeasured) {
  LISTVIEWCOLUMN column(12, HYPERLABEL(SYMBOL("C"), "Caption"));
  injected = {{DIGITS, 60}};
  // Without a control, no measuring message is sent: the width is 0 and measured stays 0.
  EXPECT_EQ(column.CALCULATENEWWIDTH(1, nullptr), 0);
  EXPECT_EQ(column.WIDTH(), 0);
  EXPECT_EQ(measured, 0);
}

TEST_F(DataListView2Test, TheLayoutMakesOneProperCaseColumnPerFieldAndSkipsMissingOnes) {
  SERVER server;
  // The empty second field makes no column, so four fields give three. The captions come out in
  // proper case, the umlauts included. The length of 3 counts as 4, so the pixels are 1310 × 4 /
  // 172 = 30, plus 20.
  server.fields = {field("GRID NAME", 'C', 8), std::nullopt, field("LATITUDE of ORIGIN", 'N', 12),
                   field("ÜBER ÄNDERUNG", 'C', 3)};
  server.records = {{"CAwest", "", "49.5", "ja"}, {"CAeast", "", "-12.25", "nein"}};
  injected = {{UPPER, 250}, {LOWER, 200}, {DIGITS, 60}};
  view->USE(&server);
  ASSERT_EQ(view->COLUMNCOUNT(), 3);
  const char* captions[] = {"Grid Name", "Latitude Of Origin", "Über Änderung"};
  const int widths[] = {8, 12, 4};
  const int pixels[] = {1310 * 8 / 172 + 20, 60 * 12 / 10 + 20, 1310 * 4 / 172 + 20};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(view->GETCOLUMN(i)->CAPTION(), captions[i - 1]);
    EXPECT_EQ(view->GETCOLUMN(i)->WIDTH(), widths[i - 1]);
    EXPECT_EQ(view->COLUMNPIXELS(i), pixels[i - 1]) << "column " << i;
  }
  ASSERT_EQ(view->ITEMCOUNT(), 2);
  // Row 2, column 1: the first field of the second record.
  EXPECT_EQ(view->GETITEMTEXT(2, 1), "CAeast");
}

TEST_F(DataListView2Test, ALayoutWithoutAServerLeavesTheControlAlone) {
  view->ADDCOLUMN(std::make_unique<LISTVIEWCOLUMN>(10, HYPERLABEL(SYMBOL("A"), "Kept")));
  view->ADDITEM({"row"});
  // With no server, the layout keeps the column and row that were added by hand.
  view->__AUTOLAYOUT();
  EXPECT_EQ(view->COLUMNCOUNT(), 1);
  EXPECT_EQ(view->ITEMCOUNT(), 1);
}

TEST_F(DataListView2Test, ANewFontLaysTheColumnsOutAgainTheSameFontDoesNot) {
  SERVER server;
  server.fields = {field("NAME", 'C', 10)};
  server.records = {{"x"}};
  injected = {{UPPER, 250}, {LOWER, 200}, {DIGITS, 60}};
  view->USE(&server);
  FONT font(0, 12, "Arial");
  // Reset after USE, so only measuring caused by the font change is counted.
  measured = 0;
  EXPECT_EQ(view->FONT(USUAL(&font)), &font);
  EXPECT_GT(measured, 0) << "a new font measures the columns again";
  EXPECT_EQ(view->ITEMCOUNT(), 1) << "and refreshes the rows";
  measured = 0;
  EXPECT_EQ(view->FONT(USUAL(&font)), &font);
  EXPECT_EQ(measured, 0) << "the font already set changes nothing";

  // a value that is no font sets none: the stock default GUI font
  EXPECT_EQ(view->FONT(USUAL("Arial")), nullptr);
  EXPECT_EQ(view->FONT(), nullptr);
  // After a value that is no font, the control reports the stock default GUI font.
  EXPECT_EQ(reinterpret_cast<gdi::HFONT>(user::SendMessageA(view->HANDLE(), user::WM_GETFONT, 0, 0)),
            gdi::GetStockObject(gdi::DEFAULT_GUI_FONT));
}

TEST_F(DataListView2Test, RealMeasuresGrowWithTheFont) {
  // without injected measures the control measures in its font as GDI does
  SERVER server;
  // There are no records and no injected widths, so the width comes from the control's real
  // measuring in the chosen font.
  server.fields = {field("N", 'C', 20)};
  view->USE(&server);
  FONT small(0, 8, "Arial"), large(0, 16, "Arial");
  view->FONT(USUAL(&small));
  const int narrow = view->COLUMNPIXELS(1);
  view->FONT(USUAL(&large));
  const int wide = view->COLUMNPIXELS(1);
  EXPECT_GT(narrow, 20 + 20 * 3);  // 20 average characters of at least 3 pixels
  // Doubling the font height should widen the column by more than half.
  EXPECT_GT(wide, narrow * 3 / 2);
}

}  // namespace
