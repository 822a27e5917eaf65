// The reversible 5/3 wavelet, to give the block coder real sub-bands and to reach them through a codestream.
#pragma once

#include "tests/support/image.h"

namespace hox::test {

// One level along each column; the result is transposed, with the low-pass half on the left.
inline Image<int32_t> liftColumns(const Image<int32_t>& image) {
  const int n = image.height, lowCount = (n + 1) / 2;
  Image<int32_t> result({n, image.width});
  std::vector<int32_t> line(n);
  const auto neighbours = [&](int i) { return line[i > 0 ? i - 1 : 1] + line[i + 1 < n ? i + 1 : i - 1]; };
  for (int x = 0; x < image.width; ++x) {
    for (int i = 0; i < n; ++i) line[i] = image.at(x, i);
    for (int i = 1; i < n; i += 2) line[i] -= neighbours(i) >> 1;
    for (int i = 0; i < n; i += 2) line[i] += (neighbours(i) + 2) >> 2;
    for (int i = 0; i < n; ++i) result.at(i / 2 + i % 2 * lowCount, x) = line[i];
  }
  return result;
}

// One level of an image of at least 2 x 2, with LL at the top left and HL to the right of it.
inline Image<int32_t> forwardWavelet(const Image<int32_t>& image) { return liftColumns(liftColumns(image)); }

}  // namespace hox::test
