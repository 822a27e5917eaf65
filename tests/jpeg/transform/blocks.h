// Blocks and tables for the transforms' tests.
#pragma once

#include <gtest/gtest.h>

#include "tests/jpeg/transform/plain_dct.h"
#include "tests/support/guarded.h"
#include "tests/support/matchers.h"
#include "tests/support/random.h"

namespace hox::test::jpeg_transform {

inline constexpr HoxRoiSize kBlockSize = {8, 8};

inline Block blockWith(int index, int value) {
  Block block(64);
  block[index] = int16_t(value);
  return block;
}

template <class T>
std::vector<T> firstOf(size_t count, const std::vector<T>& values) {
  return {values.begin(), values.begin() + count};
}

// Of any magnitude up to the whole range, so that in some blocks nothing saturates, in some a little and in some
// nearly everything. Half of them are sparse.
inline Block anyBlock(Random& random) {
  const int limit = 1 << random.between(3, 15);
  Block block = random.values<int16_t>(64, int16_t(-limit), int16_t(limit - 1));
  if (random.oneIn(2)) {
    for (int16_t& value : block) value = random.oneIn(8) ? value : 0;
  }
  return block;
}

// Calls trial(random, placement) for a few thousand blocks, with the placements by turns, until one fails.
template <class Trial>
void tryManyBlocks(Trial trial) {
  Random random;
  for (size_t i = 0; i < 3000 && !testing::Test::HasFailure(); ++i)
    trial(random, kPlacements[i % std::size(kPlacements)]);
}

// Mostly steps that a file could hold, sometimes anything.
inline Table anyTable(Random& random) {
  return random.oneIn(2) ? Table(64, 1) : random.values<uint16_t>(64, 0, random.oneIn(4) ? 65535 : 255);
}

}  // namespace hox::test::jpeg_transform
