#pragma once
// Sets of device pixels as horizontal runs: the shape of regions, of clip areas and of everything
// one drawing call covers before it is painted.
#include <memory>
#include <utility>
#include <vector>

#include "platform/gdi/types.h"

namespace gdi {

// The pixels [x0, x1) of row y.
struct Span {
  int y, x0, x1;
  bool operator==(const Span&) const = default;
};

class SpanList {
 public:
  // Adds a run; the list is unordered until normalize().
  void add(int y, int x0, int x1) {
    if (x0 < x1) own().push_back({y, x0, x1});
  }
  // Adds the half-open rectangle [left, right) x [top, bottom).
  void addRect(const RECT& r);
  // Sorts the runs by row and column and merges those that overlap or touch.
  void normalize();

  // The operations below expect normalized lists.
  bool empty() const { return spans().empty(); }
  // empty rectangle when the list is empty; kept once computed (every clipped drawing call asks
  // for the clip's bounds, a drawing that fills pixel by pixel once per pixel)
  RECT bounds() const;
  bool isRect() const;           // the list covers exactly its bounding rectangle
  bool contains(int x, int y) const;
  std::pair<const Span*, const Span*> row(int y) const;  // the runs of row y
  void offset(int dx, int dy);
  long long area() const;        // kept once computed, as the bounds are

  // Combination by one of RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF (a minus b).
  static SpanList combine(const SpanList& a, const SpanList& b, int mode);

  const std::vector<Span>& spans() const;
  bool operator==(const SpanList& o) const { return spans() == o.spans(); }

 private:
  // The runs are shared between copies until one of them changes (a window's clip is handed to
  // a new context for every drawing): copying a list costs nothing, changing a shared one copies.
  std::vector<Span>& own() {
    boundsKnown_ = false;
    areaKnown_ = false;
    if (spans_ && spans_.use_count() == 1) return *spans_;
    return ownShared();
  }
  std::vector<Span>& ownShared();

  std::shared_ptr<std::vector<Span>> spans_;
  mutable RECT bounds_{};
  mutable long long area_ = 0;
  mutable bool boundsKnown_ = false;
  mutable bool areaKnown_ = false;
};

}  // namespace gdi
