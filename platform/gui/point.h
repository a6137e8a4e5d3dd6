#pragma once
// Value classes of the GUI class library for positions and sizes. Positions count y upward from
// the lower-left corner of the owner's canvas area.
#include <cstdint>

class POINT {
 public:
  POINT() = default;
  POINT(int32_t x, int32_t y) : X(x), Y(y) {}
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const POINT&) const = default;
};

class DIMENSION {
 public:
  DIMENSION() = default;
  DIMENSION(int32_t w, int32_t h) : WIDTH(w), HEIGHT(h) {}
  int32_t WIDTH = 0;
  int32_t HEIGHT = 0;
  bool operator==(const DIMENSION&) const = default;
};

// A rectangle by its lower-left corner (ORIGIN) and its size (EXTENT).
class BOUNDINGBOX {
 public:
  BOUNDINGBOX() = default;
  BOUNDINGBOX(POINT origin, DIMENSION extent) : ORIGIN(origin), EXTENT(extent) {}
  POINT ORIGIN;
  DIMENSION EXTENT;
  int32_t LEFT() const { return ORIGIN.X; }
  int32_t BOTTOM() const { return ORIGIN.Y; }
  int32_t RIGHT() const { return ORIGIN.X + EXTENT.WIDTH; }
  int32_t TOP() const { return ORIGIN.Y + EXTENT.HEIGHT; }
  int32_t WIDTH() const { return EXTENT.WIDTH; }
  int32_t HEIGHT() const { return EXTENT.HEIGHT; }
  DIMENSION SIZE() const { return EXTENT; }
  bool operator==(const BOUNDINGBOX&) const = default;
};
