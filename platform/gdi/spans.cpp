/*
 * Keeps a set of pixels as row runs that copies share until one of them changes. add and addRect
 * append runs in any order; normalize sorts them by row and then column and merges those that
 * touch, and the queries rely on that order. Bounds and area are cached in mutable fields, and
 * own() clears them whenever the runs may change. combine walks both lists row by row and sweeps
 * each row's edges, so its result comes out already sorted and merged.
 */
#include "platform/gdi/spans.h"

#include <algorithm>

namespace gdi {

std::vector<Span>& SpanList::ownShared() {
  // Reached when the runs are shared or absent: copies them into a fresh vector, or starts an
  // empty one, so other copies keep theirs.
  spans_ = spans_ ? std::make_shared<std::vector<Span>>(*spans_) : std::make_shared<std::vector<Span>>();
  return *spans_;
}

const std::vector<Span>& SpanList::spans() const {
  // A list without storage answers like an empty one, without allocating.
  static const std::vector<Span> none;
  return spans_ ? *spans_ : none;
}

void SpanList::addRect(const RECT& r) {
  // Empty or inverted boxes add nothing; {0,0,3,2} adds the run [0,3) to rows 0 and 1.
  if (r.left >= r.right || r.top >= r.bottom) return;
  std::vector<Span>& v = own();
  for (int y = r.top; y < r.bottom; ++y) v.push_back({y, r.left, r.right});
}

void SpanList::normalize() {
  if (!spans_ || spans_->empty()) return;
  std::vector<Span>& v = own();
  std::sort(v.begin(), v.end(), [](const Span& a, const Span& b) {
    return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
  });
  std::size_t out = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Span s = v[i];
    // Runs are sorted by x0, so only the last kept run can overlap or touch this one: [0,3) then
    // [3,5) become [0,5).
    if (out > 0 && v[out - 1].y == s.y && s.x0 <= v[out - 1].x1) {
      v[out - 1].x1 = std::max(v[out - 1].x1, s.x1);
    } else {
      v[out++] = s;
    }
  }
  v.resize(out);
}

RECT SpanList::bounds() const {
  if (boundsKnown_) return bounds_;
  RECT r{};
  const std::vector<Span>& v = spans();
  if (!v.empty()) {
    // After sorting, the first and last runs hold the top and bottom rows; bottom is one past the
    // last row, so the box is half-open.
    r = RECT{v.front().x0, v.front().y, v.front().x1, v.back().y + 1};
    for (const Span& s : v) {
      r.left = std::min(r.left, s.x0);
      r.right = std::max(r.right, s.x1);
    }
  }
  bounds_ = r;
  boundsKnown_ = true;
  return r;
}

bool SpanList::isRect() const {
  if (empty()) return false;
  const RECT b = bounds();
  // Normalized runs do not overlap, so the areas match only without holes: two rows of [0,3) give
  // 6 = 3 * 2.
  return area() == (long long)(b.right - b.left) * (b.bottom - b.top);
}

long long SpanList::area() const {
  if (areaKnown_) return area_;
  long long a = 0;
  for (const Span& s : spans()) a += s.x1 - s.x0;
  area_ = a;
  areaKnown_ = true;
  return a;
}

std::pair<const Span*, const Span*> SpanList::row(int y) const {
  const std::vector<Span>& v = spans();
  // The binary search needs the runs sorted by row.
  auto lo = std::lower_bound(v.begin(), v.end(), y, [](const Span& s, int w) { return s.y < w; });
  auto hi = lo;
  while (hi != v.end() && hi->y == y) ++hi;
  const Span* base = v.data();
  return {base + (lo - v.begin()), base + (hi - v.begin())};
}

bool SpanList::contains(int x, int y) const {
  auto [b, e] = row(y);
  for (const Span* s = b; s != e; ++s)
    if (x >= s->x0 && x < s->x1) return true;
  return false;
}

void SpanList::offset(int dx, int dy) {
  if (!spans_ || spans_->empty()) return;
  for (Span& s : own()) {
    s.y += dy;
    s.x0 += dx;
    s.x1 += dx;
  }
}

namespace {

// Combines the runs of one row: a sweep over the sorted run edges of both rows.
void combineRow(int y, const Span* a, const Span* ae, const Span* b, const Span* be, int mode,
                std::vector<Span>& out) {
  std::vector<int> edges;
  for (const Span* s = a; s != ae; ++s) edges.insert(edges.end(), {s->x0, s->x1});
  for (const Span* s = b; s != be; ++s) edges.insert(edges.end(), {s->x0, s->x1});
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  const Span* pa = a;
  const Span* pb = b;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const int x0 = edges[i], x1 = edges[i + 1];
    while (pa != ae && pa->x1 <= x0) ++pa;
    while (pb != be && pb->x1 <= x0) ++pb;
    // Each gap between neighbouring edges lies wholly inside or outside each input. With A [0,4)
    // and B [2,6), the edges are 0, 2, 4, 6, and RGN_DIFF keeps only [0,2).
    const bool inA = pa != ae && pa->x0 <= x0;
    const bool inB = pb != be && pb->x0 <= x0;
    bool in = false;
    switch (mode) {
      case RGN_AND: in = inA && inB; break;
      case RGN_OR: in = inA || inB; break;
      case RGN_XOR: in = inA != inB; break;
      case RGN_DIFF: in = inA && !inB; break;
      default: in = inA; break;
    }
    if (!in) continue;
    // Adjacent kept gaps are joined, so the RGN_OR of the example gives [0,6), not three runs.
    if (!out.empty() && out.back().y == y && out.back().x1 == x0) {
      out.back().x1 = x1;
    } else {
      out.push_back({y, x0, x1});
    }
  }
}

}  // namespace

SpanList SpanList::combine(const SpanList& a, const SpanList& b, int mode) {
  SpanList r;
  const auto& A = a.spans();
  const auto& B = b.spans();
  std::vector<Span> out;
  std::size_t i = 0, j = 0;
  while (i < A.size() || j < B.size()) {
    int y;
    // Takes the lower next row; a row found in one list only is combined against an empty range.
    if (j >= B.size() || (i < A.size() && A[i].y < B[j].y)) {
      y = A[i].y;
    } else {
      y = B[j].y;
    }
    std::size_t ie = i, je = j;
    while (ie < A.size() && A[ie].y == y) ++ie;
    while (je < B.size() && B[je].y == y) ++je;
    combineRow(y, A.data() + i, A.data() + ie, B.data() + j, B.data() + je, mode, out);
    i = ie;
    j = je;
  }
  // An empty result leaves no storage, which spans() reads as empty.
  if (!out.empty()) r.spans_ = std::make_shared<std::vector<Span>>(std::move(out));
  return r;
}

}  // namespace gdi
