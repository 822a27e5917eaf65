// Streams as strings of '0' and '1', and blocks from and to coefficient indices.
#pragma once

#include "tests/jpegxr/calls.h"
#include "tests/jpegxr/plain_encoder.h"
#include "tests/support/guarded.h"

namespace hox::test::jpegxr {

// The bits, and all that a decoder may touch after them: the rest of their last unit and two more.
inline Bytes streamOf(const std::string& bits) {
  Bytes stream(2 * ((bits.size() + 15) / 16 + 2));
  for (size_t i = 0; i < bits.size(); ++i) stream[i / 8] |= (bits[i] == '1') << (7 - i % 8);
  return stream;
}

inline constexpr int kIndexAt[4][4] = {{0, 1, 5, 4}, {2, 3, 7, 6}, {10, 11, 15, 14}, {8, 9, 13, 12}};

template <class T>
Image<T> blockOf(const Coefficients& coefficients) {
  return makeImage<T>({4, 4}, 1, [&](int x, int y, int) { return coefficients[kIndexAt[y][x]]; });
}

}  // namespace hox::test::jpegxr
