// Loading and storing the values of binary records in either byte order.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "terrix/ntv2_format.h"

namespace terrix {

constexpr ByteOrder kNativeOrder = std::endian::native == std::endian::big ? ByteOrder::Big : ByteOrder::Little;

template <typename T>
inline T loadValue(const unsigned char* p, ByteOrder order) {
  unsigned char b[sizeof(T)];
  if (order == kNativeOrder) {
    std::memcpy(b, p, sizeof(T));
  } else {
    for (size_t i = 0; i < sizeof(T); ++i) b[i] = p[sizeof(T) - 1 - i];
  }
  T v;
  std::memcpy(&v, b, sizeof(T));
  return v;
}

template <typename T>
inline void storeValue(unsigned char* p, T v, ByteOrder order) {
  unsigned char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  if (order == kNativeOrder) {
    std::memcpy(p, b, sizeof(T));
  } else {
    for (size_t i = 0; i < sizeof(T); ++i) p[i] = b[sizeof(T) - 1 - i];
  }
}

// Reverses every 4-byte word in place: turns float32 nodes from one byte order into the other.
inline void swapWords(unsigned char* p, size_t bytes) {
  for (size_t i = 0; i + 4 <= bytes; i += 4) {
    uint32_t w;
    std::memcpy(&w, p + i, 4);
    w = __builtin_bswap32(w);
    std::memcpy(p + i, &w, 4);
  }
}

}  // namespace terrix
