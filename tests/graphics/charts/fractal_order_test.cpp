// The five drawing orders: the stated sequences, and every pixel exactly once for rectangles of
// every shape.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "graphics/charts/fractal_order.h"

namespace {

using CELL = std::pair<int, int>;  // (row, col)

// The positions an order gives, in drawing order, with the loops of the rendering.
std::vector<CELL> walk(int order, int w, int h, uint64_t seed = 1) {
  // Seed is passed for every order, though the expectations below show only order 4 depending on
  // it.
  FRACTALORDER o(order, w, h, seed);
  std::vector<CELL> cells;
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w;) {
      int row, col;
      // When NEXT gives false, j is not advanced and the same (i, j) is asked again, so a cell is
      // recorded only for a step that yields one.
      if (!o.NEXT(i, j, row, col)) continue;
      ++j;
      cells.push_back({row, col});
    }
  return cells;
}

TEST(FractalOrder, InterleavedRowsComeFromBothEdges) {
  auto rows = [](int h) {
    std::vector<int> r;
    // With a width of 1 each cell is a whole row, so the cells' rows are the row sequence itself.
    const std::vector<CELL> cells = walk(2, 1, h);
    for (const CELL& c : cells) r.push_back(c.first);
    return r;
  };
  // Both heights start 0, h - 2, 2 and move inward by two from each edge before the remaining rows
  // follow; the odd height adds row 10 as the second entry.
  EXPECT_EQ(rows(10), (std::vector<int>{0, 8, 2, 6, 4, 5, 3, 7, 1, 9}));
  EXPECT_EQ(rows(11), (std::vector<int>{0, 10, 2, 8, 4, 6, 5, 7, 3, 9, 1}));
}

TEST(FractalOrder, RowOrdersRunLeftToRightTopDownOrBottomUp) {
  // A 3 x 2 rectangle is small enough to list in full: both orders keep columns left to right and
  // differ only in which row comes first.
  const std::vector<CELL> down = walk(0, 3, 2), up = walk(1, 3, 2);
  EXPECT_EQ(down, (std::vector<CELL>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
  EXPECT_EQ(up, (std::vector<CELL>{{1, 0}, {1, 1}, {1, 2}, {0, 0}, {0, 1}, {0, 2}}));
}

TEST(FractalOrder, SpiralStartsAtTheCentreAndGoesRingByRing) {
  const std::vector<CELL> cells = walk(3, 5, 5);
  const std::vector<CELL> first(cells.begin(), cells.begin() + 10);
  EXPECT_EQ(first, (std::vector<CELL>{{2, 2}, {3, 2}, {3, 3}, {2, 3}, {1, 3},
                                      {1, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
}

TEST(FractalOrder, RandomOrderTakesEveryRowOfEveryColumnAndDependsOnlyOnTheSeed) {
  // Equal seeds must give equal walks and seeds 42 and 43 different ones.
  const std::vector<CELL> a = walk(4, 7, 9, 42), b = walk(4, 7, 9, 42), c = walk(4, 7, 9, 43);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // each outer step visits the columns left to right, one cell each
  for (std::size_t k = 0; k < a.size(); ++k) EXPECT_EQ(a[k].second, int(k % 7));
}

TEST(FractalOrder, EveryOrderCoversEveryPixelExactlyOnce) {
  // Single rows and columns, odd and even sides, tall and wide shapes, and one large picture.
  const std::pair<int, int> shapes[] = {{2, 2},  {5, 5},  {7, 3},   {3, 7},  {1, 9},  {9, 1},
                                        {10, 11}, {64, 2}, {2, 64}, {200, 150}, {31, 30}};
  for (int order = 0; order <= 4; ++order) {
    for (const auto& [w, h] : shapes) {
      SCOPED_TRACE("order " + std::to_string(order) + " on " + std::to_string(w) + " x " +
                   std::to_string(h));
      const std::vector<CELL> cells = walk(order, w, h, 5);
      ASSERT_EQ(cells.size(), std::size_t(w) * std::size_t(h));
      std::vector<int> seen(std::size_t(w) * std::size_t(h), 0);
      for (const auto& [row, col] : cells) {
        // The bounds check runs before the increment so a stray cell cannot index outside seen.
        ASSERT_TRUE(row >= 0 && row < h && col >= 0 && col < w) << row << ", " << col;
        ++seen[std::size_t(row) * std::size_t(w) + std::size_t(col)];
      }
      for (int s : seen) ASSERT_EQ(s, 1);
    }
  }
}

}  // namespace
