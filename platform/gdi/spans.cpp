#include "platform/gdi/spans.h"

#include <algorithm>

namespace gdi {

void SpanList::addRect(const RECT& r) {
  if (r.left >= r.right) return;
  for (int y = r.top; y < r.bottom; ++y) spans_.push_back({y, r.left, r.right});
  boundsKnown_ = false;
}

void SpanList::normalize() {
  std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) {
    return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
  });
  std::size_t out = 0;
  for (std::size_t i = 0; i < spans_.size(); ++i) {
    const Span s = spans_[i];
    if (out > 0 && spans_[out - 1].y == s.y && s.x0 <= spans_[out - 1].x1) {
      spans_[out - 1].x1 = std::max(spans_[out - 1].x1, s.x1);
    } else {
      spans_[out++] = s;
    }
  }
  spans_.resize(out);
  boundsKnown_ = false;
}

RECT SpanList::bounds() const {
  if (boundsKnown_) return bounds_;
  RECT r{};
  if (!spans_.empty()) {
    r = RECT{spans_.front().x0, spans_.front().y, spans_.front().x1, spans_.back().y + 1};
    for (const Span& s : spans_) {
      r.left = std::min(r.left, s.x0);
      r.right = std::max(r.right, s.x1);
    }
  }
  bounds_ = r;
  boundsKnown_ = true;
  return r;
}

bool SpanList::isRect() const {
  if (spans_.empty()) return false;
  const RECT b = bounds();
  return area() == (long long)(b.right - b.left) * (b.bottom - b.top);
}

long long SpanList::area() const {
  long long a = 0;
  for (const Span& s : spans_) a += s.x1 - s.x0;
  return a;
}

std::pair<const Span*, const Span*> SpanList::row(int y) const {
  auto lo = std::lower_bound(spans_.begin(), spans_.end(), y,
                             [](const Span& s, int v) { return s.y < v; });
  auto hi = lo;
  while (hi != spans_.end() && hi->y == y) ++hi;
  const Span* base = spans_.data();
  return {base + (lo - spans_.begin()), base + (hi - spans_.begin())};
}

bool SpanList::contains(int x, int y) const {
  auto [b, e] = row(y);
  for (const Span* s = b; s != e; ++s)
    if (x >= s->x0 && x < s->x1) return true;
  return false;
}

void SpanList::offset(int dx, int dy) {
  boundsKnown_ = false;
  for (Span& s : spans_) {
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
  const auto& A = a.spans_;
  const auto& B = b.spans_;
  std::size_t i = 0, j = 0;
  while (i < A.size() || j < B.size()) {
    int y;
    if (j >= B.size() || (i < A.size() && A[i].y < B[j].y)) {
      y = A[i].y;
    } else {
      y = B[j].y;
    }
    std::size_t ie = i, je = j;
    while (ie < A.size() && A[ie].y == y) ++ie;
    while (je < B.size() && B[je].y == y) ++je;
    combineRow(y, A.data() + i, A.data() + ie, B.data() + j, B.data() + je, mode, r.spans_);
    i = ie;
    j = je;
  }
  return r;
}

}  // namespace gdi
