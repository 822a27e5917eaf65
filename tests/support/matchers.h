// Comparing results. A failure of EXPECT_TRUE(identical(actual, expected)) says where they differ.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tests/support/image.h"

namespace hox::test {

// Bit for bit, so that 0.0f and -0.0f differ.
template <class T>
testing::AssertionResult identical(const Image<T>& actual, const Image<T>& expected) {
  // Equal shapes are settled first, so that one index serves both sample arrays below.
  if (actual.width != expected.width || actual.height != expected.height || actual.channels != expected.channels)
    return testing::AssertionFailure() << "the sizes differ";
  for (size_t i = 0; i < actual.samples.size(); ++i) {
    // Equal bytes pass, so a NaN matches a NaN with the same bits, which == would reject.
    if (std::memcmp(&actual.samples[i], &expected.samples[i], sizeof(T)) == 0) continue;
    // Channels are interleaved and rows follow each other: with 3 channels and a width of 10,
    // sample 37 is channel 1 of pixel 12, which is at (2, 1).
    const size_t pixel = i / actual.channels;
    return testing::AssertionFailure() << "channel " << i % actual.channels << " at (" << pixel % actual.width << ", "
                                       << pixel / actual.width << ") of " << actual.width << " x " << actual.height
                                       << " is " << +actual.samples[i] << ", not " << +expected.samples[i];
  }
  return testing::AssertionSuccess();
}

template <class A, class B>
double largestDifference(const std::vector<A>& a, const std::vector<B>& b) {
  EXPECT_EQ(a.size(), b.size());
  double largest = 0;
  // One operand in double makes the whole subtraction double, so that unsigned 3 - 5 gives 2 here
  // and does not wrap.
  for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(double(a[i]) - b[i]));
  return largest;
}

}  // namespace hox::test
