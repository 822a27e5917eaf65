// What the benchmarks work on.
#pragma once

#include "tests/support/image.h"

namespace hox::test {

// The photograph that speed is measured on: RGB, 2256 x 1504.
const Image<uint8_t>& benchmarkPicture();

// Wherever it is coded as JPEG.
inline constexpr int kBenchmarkQuality = 85;

}  // namespace hox::test
