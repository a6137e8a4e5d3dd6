// Where a static control puts its text and whether its parent's background shows around it: an
// owner-drawn static whose owner draws nothing shows its text on one line, centred across, and in
// the middle of its height with SS_CENTERIMAGE; WS_EX_TRANSPARENT leaves the parent's background
// under it instead of the colour the parent gives its statics.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"

using namespace user;

namespace {

const COLORREF kParentBackground = gdi::RGB(0, 160, 0);
const COLORREF kStaticFill = gdi::RGB(200, 0, 0);

LRESULT parentProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  static gdi::HBRUSH fill = gdi::CreateSolidBrush(kStaticFill);
  if (msg == WM_CTLCOLORSTATIC) {
    gdi::SetTextColor(reinterpret_cast<gdi::HDC>(wp), gdi::RGB(0, 0, 0));
    return reinterpret_cast<LRESULT>(fill);
  }
  return DefWindowProcA(h, msg, wp, lp);
}

QColor qtColour(COLORREF c) { return QColor(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c)); }

// The box around the ink of the text inside a rectangle of the picture: the pixels that are
// neither the parent's background nor the statics' fill.
QRect inkBox(const QImage& img, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c != qtColour(kParentBackground) && c != qtColour(kStaticFill)) box |= QRect(x, y, 1, 1);
    }
  return box;
}

// A plain top-level window in the parent's background colour.
HWND makeParent(int width, int height) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA c;
    c.lpfnWndProc = parentProc;
    c.lpszClassName = "TsmStaticTextParent";
    c.hbrBackground = gdi::CreateSolidBrush(kParentBackground);
    RegisterClassA(&c);
    registered = true;
  }
  return CreateWindowExA(0, "TsmStaticTextParent", "", WS_POPUP | WS_VISIBLE, 10, 10, width, height, nullptr, 0);
}

TEST(StaticText, OwnerDrawnCentredTextsAndTransparentBackgrounds) {
  enum Place { CENTRED, TOP_LEFT, TOP_CENTRED };
  struct Case {
    const char* what;
    DWORD exStyle, style;
    bool parentShows;
    Place place;
  };
  const Case cases[] = {
      {"owner-drawn, centred, transparent", WS_EX_TRANSPARENT, 0x20D, true, CENTRED},
      {"owner-drawn, centred, opaque", 0, 0x20D, false, CENTRED},
      {"owner-drawn, not centred in height", WS_EX_TRANSPARENT, SS_OWNERDRAW, true, TOP_CENTRED},
      {"left text, transparent", WS_EX_TRANSPARENT, SS_LEFT, true, TOP_LEFT},
  };
  const QRect at(40, 30, 200, 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND parent = makeParent(300, 140);
    HWND text = CreateWindowExA(c.exStyle, "STATIC", "HH", WS_CHILD | WS_VISIBLE | c.style, at.x(), at.y(),
                                at.width(), at.height(), parent, 0);
    ASSERT_NE(text, nullptr);
    RunEventsFor(50);
    const std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/static_text_" +
                             std::to_string(&c - cases) + ".png";
    ASSERT_TRUE(SaveWindowScreenshot(parent, file.c_str()));
    const QImage img = QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(img.isNull());
    // the corners of the control: the parent's background or the fill
    const COLORREF around = c.parentShows ? kParentBackground : kStaticFill;
    for (const QPoint p : {at.topLeft(), at.topRight(), at.bottomLeft(), at.bottomRight()})
      EXPECT_EQ(img.pixelColor(p), qtColour(around)) << p.x() << "," << p.y();
    const QRect ink = inkBox(img, at);
    ASSERT_FALSE(ink.isEmpty());
    const int leftGap = ink.left() - at.left(), rightGap = at.right() - ink.right();
    const int topGap = ink.top() - at.top(), bottomGap = at.bottom() - ink.bottom();
    if (c.place == TOP_LEFT) {
      EXPECT_LE(leftGap, 3);
    } else {
      EXPECT_LE(std::abs(leftGap - rightGap), 2);
    }
    if (c.place == CENTRED) {
      // capitals stand on the baseline of a line centred in the height: within a few pixels
      EXPECT_LE(std::abs(topGap - bottomGap), 4);
    } else {
      EXPECT_LE(topGap, 6);
    }
    DestroyWindow(parent);
  }
}

// One line: a text too wide for its owner-drawn static is not wrapped onto a second line.
TEST(StaticText, AnOwnerDrawnTextStaysOnOneLine) {
  HWND parent = makeParent(200, 100);
  HWND wide = CreateWindowExA(WS_EX_TRANSPARENT, "STATIC", "HHHH HHHH HHHH HHHH",
                              WS_CHILD | WS_VISIBLE | 0x20D, 10, 10, 60, 80, parent, 0);
  HWND wrapped = CreateWindowExA(WS_EX_TRANSPARENT, "STATIC", "HHHH HHHH HHHH HHHH",
                                 WS_CHILD | WS_VISIBLE | SS_CENTER, 100, 10, 60, 80, parent, 0);
  ASSERT_NE(wide, nullptr);
  ASSERT_NE(wrapped, nullptr);
  RunEventsFor(50);
  const std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/static_text_one_line.png";
  ASSERT_TRUE(SaveWindowScreenshot(parent, file.c_str()));
  const QImage img = QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
  auto inkRows = [&](const QRect& area) {
    int first = -1, last = -1;
    const QColor bg = img.pixelColor(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (img.pixelColor(x, y) != bg) {
          if (first < 0) first = y;
          last = y;
        }
    return first < 0 ? 0 : last - first + 1;
  };
  const int oneLine = inkRows(QRect(10, 10, 60, 80));
  const int wrappedRows = inkRows(QRect(100, 10, 60, 80));
  ASSERT_GT(oneLine, 0);
  // the wrapped text has at least two lines' ink, the one line less than two
  EXPECT_GT(wrappedRows, 2 * oneLine);
  DestroyWindow(parent);
}

}  // namespace
