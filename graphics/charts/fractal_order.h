#pragma once
// The five drawing orders of a fractal: for outer step i (0 to h - 1) and inner step j (0 to
// w - 1) the pixel (row, col) of a w x h rectangle, row 0 the top row.
//   0  rows top to bottom, each left to right
//   1  rows bottom to top
//   2  rows interleaved from both edges: for h = 10 the rows 0, 8, 2, 6, 4, 5, 3, 7, 1, 9
//   3  a square spiral outward from the centre; positions outside the rectangle are skipped
//      without using up the inner step, so a rectangle of any shape is covered
//   4  for column j a random row not drawn yet: the cells of column j are numbered j*h + 1 to
//      j*h + h, a start cell is drawn at random, the first free cell from it upward is taken,
//      else the first free one below it; row = cell mod h. A visited map of one byte per pixel
//      keeps the taken cells; without the memory for it the order becomes 0 (the same picture).
// Every order gives every pixel exactly once.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

// The generator of order 4: splitmix64, 53 bits of each step as a value in [0, 1).
class FRACTALRANDOM {
 public:
  explicit FRACTALRANDOM(uint64_t seed) : state_(seed) {}
  double NEXT() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) * (1.0 / 9007199254740992.0);
  }

 private:
  uint64_t state_;
};

class FRACTALORDER {
 public:
  FRACTALORDER(int32_t order, int32_t w, int32_t h, uint64_t seed)
      : order_(order), w_(w), h_(h), random_(seed) {
    parity_ = h % 2;
    half_ = (h - 1) / 2;
    r_ = h / 2 - 1;
    c_ = w / 2;
    if (order_ == 4) {
      // one byte per pixel; without the memory the picture is drawn in order 0 (the same picture)
      try {
        visited_.assign(std::size_t(w) * std::size_t(h), 0);
      } catch (const std::bad_alloc&) {
        order_ = 0;
      } catch (const std::length_error&) {
        order_ = 0;
      }
    }
  }
  // The position of inner step j of outer step i; false for a spiral position outside the
  // rectangle, which is skipped without using up the step.
  bool NEXT(int32_t i, int32_t j, int32_t& row, int32_t& col) {
    col = j;
    switch (order_) {
      case 1: row = h_ - 1 - i; return true;
      case 2: row = interleaved(i); return true;
      case 3: return spiral(row, col);
      case 4: row = randomRow(j); return true;
      default: row = i; return true;
    }
  }
  // The direction of the spiral (TRUE for the other orders), read by the detail search.
  bool DIRECTION() const { return d_; }
  int32_t ORDER() const { return order_; }
  void FREE() { std::vector<uint8_t>().swap(visited_); }

 private:
  int32_t interleaved(int32_t i) const {
    const bool odd = (i % 2) != 0;
    if (i <= half_) return odd ? h_ - 1 - i + parity_ : i;
    return odd ? i : h_ - 1 - i + parity_;
  }
  bool spiral(int32_t& row, int32_t& col) {
    if (d_ && v_) ++r_;
    else if (d_) ++c_;
    else if (v_) --r_;
    else --c_;
    row = r_;
    col = c_;
    if (l_ == 0) {
      l_ = 1;
    } else if (s_ / l_ > l_) {
      ++l_;
      k_ = 0;
      d_ = !d_;
      v_ = true;
    }
    if (++k_ == l_ + 1) v_ = false;
    ++s_;
    return row >= 0 && row < h_ && col >= 0 && col < w_;
  }
  int32_t randomRow(int32_t j) {
    const int64_t h = h_;
    const int64_t first = int64_t(j) * h + 1, last = int64_t(j) * h + h;
    int64_t k0 = int64_t(j) * h + int64_t(std::floor(random_.NEXT() * double(h))) + 1;
    k0 = std::clamp(k0, first, last);
    int64_t taken = 0;
    for (int64_t k = k0; k <= last; ++k)
      if (visited_[std::size_t(k - 1)] == 0) {
        taken = k;
        break;
      }
    if (taken == 0)
      for (int64_t k = k0 - 1; k >= first; --k)
        if (visited_[std::size_t(k - 1)] == 0) {
          taken = k;
          break;
        }
    if (taken == 0) taken = k0;  // not reached: a column has h free cells for its h steps
    visited_[std::size_t(taken - 1)] = 1;
    return int32_t(taken % h);
  }

  int32_t order_, w_, h_;
  int32_t parity_ = 0, half_ = 0;
  // spiral: row, column, direction, vertical, leg length, leg step, step count
  int32_t r_ = 0, c_ = 0;
  bool d_ = true, v_ = true;
  int64_t l_ = 0, k_ = 0, s_ = 0;
  std::vector<uint8_t> visited_;
  FRACTALRANDOM random_;
};

