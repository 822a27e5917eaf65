// Repeatable test data.
#pragma once

#include <limits>
#include <random>
#include <type_traits>

#include "tests/support/image.h"

namespace hox::test {

// The standard fixes the output of this engine, so a seed gives the same values everywhere. Adding
// or reordering draws changes all that follow.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}

  // Both ends included.
  template <class T = int>
  T between(std::type_identity_t<T> lowest, std::type_identity_t<T> highest) {
    if constexpr (std::is_floating_point_v<T>) {
      // Keeps 53 random bits, as many as a double holds, and scales them to at least 0 and below
      // 1.
      return T(lowest + (double(highest) - lowest) * std::ldexp(double(engine_() >> 11), -53));
    } else {
      // Widened to 64 bits so that the count can't overflow a narrow type: -128 to 127 gives 256
      // values, and a remainder of 0 maps to -128.
      return T(int64_t(lowest) + int64_t(engine_() % uint64_t(int64_t(highest) - int64_t(lowest) + 1)));
    }
  }

  // `n` must be at least 1; 1 is always true.
  bool oneIn(int n) { return between(1, n) == 1; }

  template <class T, size_t kCount>
  const T& pick(const T (&choices)[kCount]) {
    return choices[between(0, int(kCount) - 1)];
  }

  // Uniform over the range, except that one value in eight is one of its ends.
  template <class T>
  std::vector<T> values(size_t count, T lowest = std::numeric_limits<T>::lowest(),
                        T highest = std::numeric_limits<T>::max()) {
    std::vector<T> result(count);
    // The end is then chosen evenly, so each gets about one value in sixteen.
    for (T& value : result) value = !oneIn(8) ? between<T>(lowest, highest) : oneIn(2) ? lowest : highest;
    return result;
  }

  template <class T>
  Image<T> image(HoxRoiSize size, int channels = 1, T lowest = std::numeric_limits<T>::lowest(),
                 T highest = std::numeric_limits<T>::max()) {
    Image<T> result(size, channels);
    result.samples = values<T>(result.samples.size(), lowest, highest);
    return result;
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace hox::test
