// A 9/7 line of a single pair is not lifted but filtered, with the taps that the lifting amounts to.
#pragma once

#include <span>

#include "jpeg2000/wavelet/arithmetic_97.h"

namespace hox::wavelet {

// Weighs the sum of the two samples at this distance from the output, or at distance 0 the one sample.
struct Tap {
  int distance;
  float single;
  int32_t q16;  // Not always the nearest; callers depend on it.
};

// In the order in which their terms are added.
using Filter = std::span<const Tap>;

inline constexpr Tap kForwardLowTaps[] = {{4, 0.026748758f, 1753},
                                          {3, -0.016864119f, -1105},
                                          {2, -0.078223266f, -5126},
                                          {1, 0.26686412f, 17489},
                                          {0, 0.60294902f, 39515}};
inline constexpr Tap kForwardHighTaps[] = {
    {3, 0.091271766f, 5982}, {2, -0.057543527f, -3771}, {1, -0.59127176f, -38749}, {0, 1.1150870f, 73078}};
inline constexpr Tap kInverseLowTaps[] = {
    {2, -0.057543527f, -3771}, {0, 1.1150870f, 73078}, {3, 0.016864119f, 1105}, {1, -0.26686412f, -17489}};
inline constexpr Tap kInverseHighTaps[] = {{3, -0.091271766f, -5981},
                                           {1, 0.59127176f, 38750},
                                           {4, 0.026748758f, 1753},
                                           {2, -0.078223266f, -5126},
                                           {0, 0.60294902f, 39515}};

// Value is a sample, or F32x4 for four columns. Floats round at every operation, 32-bit samples once in each term, and
// 16-bit samples once in all.
template <class Value, class Line>
Value applyFilter(Filter filter, Line line, int position) {
  using Sum = std::conditional_t<std::is_integral_v<Value>, int64_t, Value>;
  const auto term = [&](const Tap& tap) -> Sum {
    Sum samples = load<Value>(line.at(position - tap.distance));
    if (tap.distance > 0) samples += load<Value>(line.at(position + tap.distance));
    if constexpr (std::is_same_v<Value, int16_t>) {
      return samples * tap.q16;
    } else if constexpr (std::is_same_v<Value, int32_t>) {
      return roundQ16(int64_t{int32_t(samples)} * tap.q16);
    } else {
      return samples * tap.single;
    }
  };
  Sum sum = term(filter.front());
  for (const Tap& tap : filter.subspan(1)) sum += term(tap);
  if constexpr (std::is_same_v<Value, int16_t>) return saturate<int16_t>(roundQ16(sum));
  return Value(sum);
}

template <Direction kDirection, class Value, class Source, class Target>
void filterPair(Source source, Target target, bool startsHigh) {
  constexpr Filter kLow = kDirection == kForward ? Filter(kForwardLowTaps) : Filter(kInverseLowTaps);
  constexpr Filter kHigh = kDirection == kForward ? Filter(kForwardHighTaps) : Filter(kInverseHighTaps);
  const int low = startsHigh ? 1 : 0, high = 1 - low;
  store(target.at(low), applyFilter<Value>(kLow, source, low));
  store(target.at(high), applyFilter<Value>(kHigh, source, high));
}

}  // namespace hox::wavelet
