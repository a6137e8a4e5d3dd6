// Handles: deleted and foreign handles fail cleanly, objects selected while deleted stay usable,
// stock objects are never deleted, a bitmap is selected into one context at a time, and the
// live-object count follows creation and deletion.
#include "surface.h"

namespace gdi_test {
namespace {

// Tests of handle lifetime: each test creates, selects and deletes pens, brushes, regions, bitmaps
// and contexts, then judges the outcome by return values, GetObjectType, GetLiveObjects and the
// pixels drawn. Objects is the fixture these tests share, derived from GdiTest. The tests delete
// the objects and contexts they create themselves, so the live count they leave behind matches
// what they found.
class Objects : public GdiTest {};

TEST_F(Objects, TheLiveCountFollowsCreationAndDeletion) {
  // The counts are taken before any creation and compared kind by kind as differences, so objects
  // alive from earlier tests do not matter.
  const LIVECOUNT start = GetLiveObjects();
  HPEN p = CreatePen(PS_SOLID, 1, 0);
  HBRUSH b = CreateSolidBrush(0);
  HRGN r = CreateRectRgn(0, 0, 1, 1);
  HDC dc = CreateCompatibleDC(nullptr);
  const LIVECOUNT mid = GetLiveObjects();
  EXPECT_EQ(mid.pens, start.pens + 1);
  EXPECT_EQ(mid.brushes, start.brushes + 1);
  EXPECT_EQ(mid.regions, start.regions + 1);
  EXPECT_EQ(mid.dcs, start.dcs + 1);
  EXPECT_TRUE(DeleteObject(p));
  EXPECT_TRUE(DeleteObject(b));
  EXPECT_TRUE(DeleteObject(r));
  EXPECT_TRUE(DeleteDC(dc));
  // The total returns to its start only if DeleteDC lowers the count as DeleteObject does.
  EXPECT_EQ(GetLiveObjects().total(), start.total());
  EXPECT_FALSE(DeleteObject(p)) << "a second delete of the same handle fails";
  EXPECT_FALSE(DeleteDC(dc));
}

TEST_F(Objects, StockObjectsAreNeitherCountedNorDeleted) {
  const std::size_t before = GetLiveObjects().total();
  HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
  // Deleting a stock object reports success, yet the handle stays valid and the total is
  // unchanged.
  EXPECT_TRUE(DeleteObject(white));
  EXPECT_EQ(GetObjectType(white), OBJ_BRUSH) << "still alive";
  EXPECT_EQ(GetLiveObjects().total(), before);
  // An index with no stock object behind it gives nullptr.
  EXPECT_EQ(GetStockObject(9999), nullptr);
}

TEST_F(Objects, AnObjectDeletedWhileSelectedKeepsDrawingUntilDeselected) {
  Surface s(10, 10);
  HPEN p = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HPEN old = SelectObject(s.dc, p);
  // The deletion succeeds while the pen is selected; the line below is still drawn in red.
  EXPECT_TRUE(DeleteObject(p));
  MoveToEx(s.dc, 0, 5, nullptr);
  LineTo(s.dc, 9, 5);
  EXPECT_EQ(s.At(3, 5), RGB(255, 0, 0));
  // Deselecting hands back p itself, and only after that does the handle stop being valid.
  EXPECT_EQ(SelectObject(s.dc, old), p);
  EXPECT_EQ(SelectObject(s.dc, p), nullptr) << "the deleted handle is no longer valid";
}

TEST_F(Objects, ABitmapIsSelectedIntoOneContextAtATime) {
  HDC a = CreateCompatibleDC(nullptr);
  HDC b = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(a, 4, 4);
  HBITMAP oldA = SelectObject(a, bmp);
  EXPECT_EQ(oldA, DefaultBitmap());
  // While a holds the bitmap, b is refused; once a gives it back, b can take it.
  EXPECT_EQ(SelectObject(b, bmp), nullptr);
  SelectObject(a, oldA);
  HBITMAP oldB = SelectObject(b, bmp);
  EXPECT_EQ(oldB, DefaultBitmap());
  BITMAP bm;
  ASSERT_EQ(GetObjectA(bmp, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 4);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  SelectObject(b, oldB);
  DeleteObject(bmp);
  DeleteDC(a);
  DeleteDC(b);
}

TEST_F(Objects, CallsWithHandlesThatAreNotLiveFail) {
  int junk = 0;
  // The address of a local int was never issued as a handle, so each call must fail on it.
  HDC bogus = reinterpret_cast<HDC>(&junk);
  EXPECT_FALSE(Rectangle(bogus, 0, 0, 5, 5));
  EXPECT_EQ(GetPixel(bogus, 0, 0), CLR_INVALID);
  EXPECT_EQ(SelectObject(bogus, GetStockObject(BLACK_PEN)), nullptr);
  EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(&junk)), 0u);
  Surface s(4, 4);
  EXPECT_EQ(SelectObject(s.dc, reinterpret_cast<HGDIOBJ>(&junk)), nullptr);
}

TEST_F(Objects, BitmapsOfImpossibleSizesAreRefused) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 0, 10), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(dc, -5, 10), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(dc, 100000, 100000), nullptr);
  DeleteDC(dc);
}

TEST_F(Objects, AContextWithoutABitmapDrawsNothingAndReadsNothing) {
  HDC dc = CreateCompatibleDC(nullptr);
  // Drawing without a bitmap returns TRUE, while reading a pixel gives CLR_INVALID.
  EXPECT_TRUE(Rectangle(dc, 0, 0, 5, 5));
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  DeleteDC(dc);
}

}  // namespace
}  // namespace gdi_test
