// Comparisons whose failures say where: EXPECT_TRUE(identical(actual, expected)).
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/image.h"

namespace hox::test {

// Bit for bit, so that 0.0f and -0.0f differ.
template <class T>
testing::AssertionResult identical(const Image<T>& actual, const Image<T>& expected) {
  if (actual.width != expected.width || actual.height != expected.height || actual.channels != expected.channels)
    return testing::AssertionFailure() << "the sizes differ";
  for (size_t i = 0; i < actual.samples.size(); ++i) {
    if (std::memcmp(&actual.samples[i], &expected.samples[i], sizeof(T)) == 0) continue;
    const size_t pixel = i / actual.channels;
    return testing::AssertionFailure() << "channel " << i % actual.channels << " at (" << pixel % actual.width << ", "
                                       << pixel / actual.width << ") of " << actual.width << " x " << actual.height
                                       << " is " << +actual.samples[i] << ", not " << +expected.samples[i];
  }
  return testing::AssertionSuccess();
}

}  // namespace hox::test
