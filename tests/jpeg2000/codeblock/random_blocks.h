// Code-blocks and options of every character.
#pragma once

#include "tests/jpeg2000/codeblock/coding.h"
#include "tests/support/random.h"

namespace hox::test::jpeg2000_codeblock {

// Mostly small, so that ends of passes and segments come often; sometimes far wider or taller than usual.
inline HoxRoiSize randomBlockSize(Random& random) {
  if (random.oneIn(40)) return {random.between(1, 70), random.between(1, 70)};
  if (random.oneIn(20)) return {random.between(60, 140), random.between(1, 5)};
  return {random.between(1, 19), random.between(1, 13)};
}

// Dense or sparse, and of even or very uneven magnitudes. Some are nearly all ones, which makes raw bytes 0xFF.
inline Coefficients randomIntegers(Random& random, HoxRoiSize size, int planes) {
  const int sparseness = random.oneIn(2) ? 1 : 1 << random.between(1, 8), spread = random.between(0, planes);
  const bool nearlyOnes = random.oneIn(6);
  const int32_t largest = int32_t((int64_t{1} << planes) - 1);
  return makeImage<int32_t>(size, 1, [&](int, int, int) {
    if (!random.oneIn(sparseness)) return 0;
    const int32_t bits = nearlyOnes && !random.oneIn(20) ? largest : random.between(0, largest);
    const int32_t magnitude = bits >> random.between(0, spread);
    return nearlyOnes || random.oneIn(2) ? -magnitude : magnitude;
  });
}

inline Coefficients randomBlock(Random& random, HoxRoiSize size) {
  return toSignMagnitude(randomIntegers(random, size, random.between(0, random.oneIn(8) ? 31 : 10)));
}

// Unknown sub-bands and termination modes included.
inline CodingOptions randomOptions(Random& random) {
  return {.subband = random.between(-1, 4), .style = random.between<uint32_t>(0, 63), .termMode = random.between(0, 3)};
}

}  // namespace hox::test::jpeg2000_codeblock
