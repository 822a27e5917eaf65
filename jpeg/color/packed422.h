// Packed 4:2:2 data: each pair of pixels as the four bytes Y Cb Y Cr.
#pragma once

#include "core/simd.h"

namespace hox::color {

struct YCbCrPair {
  uint8_t leftY, cb, rightY, cr;
};

// Eight pairs, in 16-bit lanes.
struct YCbCrPairs {
  Halves<I16x8> y;
  I16x8 cb, cr;
};

inline YCbCrPairs loadYCbCrPairs(const void* from) {
  const auto lowBytes = [](U16x8 words) { return as<I16x8>(words & 0xFF); };
  const auto highBytes = [](U16x8 words) { return as<I16x8>(words >> 8); };
  const auto [left, right] = loadHalves<U16x8>(from);
  const U16x8 chroma = as<U16x8>(narrowUnsigned(highBytes(left), highBytes(right)));
  return {{lowBytes(left), lowBytes(right)}, lowBytes(chroma), highBytes(chroma)};
}

// Each value saturates to a byte.
inline void storeYCbCrPairs(void* to, const YCbCrPairs& pairs) {
  const auto [left, right] = interleave(pairs.cb, pairs.cr);
  storeHalves(to, interleave(narrowUnsigned(pairs.y.low, pairs.y.high), narrowUnsigned(left, right)));
}

}  // namespace hox::color
