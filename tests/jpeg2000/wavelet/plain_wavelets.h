// The wavelets in their textbook form: each step runs over a whole line before the next begins.
#pragma once

#include <algorithm>
#include <array>
#include <functional>

#include "tests/support/arithmetic.h"
#include "tests/support/random.h"

namespace hox::test::jpeg2000_wavelet {

// Samples at the positions 0 .. length - 1, with a margin on both sides. Position k is low if k + phase is even.
template <class T>
struct Line {
  static constexpr int kMargin = 6;

  int length;
  int phase;
  std::vector<T> samples = std::vector<T>(length + 2 * kMargin);

  T& operator[](int k) { return samples[k + kMargin]; }
  T operator[](int k) const { return samples[k + kMargin]; }
  bool isHigh(int k) const { return (k + phase) & 1; }

  // Replaces every high or every low sample by valueAt(k).
  void update(bool high, const std::function<T(int)>& valueAt) {
    for (int k = 1 - kMargin; k < length + kMargin - 1; ++k) {
      if (isHigh(k) == high) (*this)[k] = valueAt(k);
    }
  }

  void reflectIntoMargins() {
    const int period = 2 * (length - 1);
    for (int k = -kMargin; k < length + kMargin; ++k) {
      const int folded = std::abs(k) % period;
      (*this)[k] = (*this)[std::min(folded, period - folded)];
    }
  }

  template <class To>
  Line<To> convert() const {
    return {length, phase, {samples.begin(), samples.end()}};
  }
};

inline constexpr bool kHigh = true, kLow = false;

template <class T>
using LineTransform = void (*)(Line<T>&);

// A lifting step, from a sample and its left and right neighbours.
template <class T>
using Step = T (*)(T, T, T);

template <class T>
void lift(Line<T>& x, bool high, std::type_identity_t<Step<T>> step) {
  x.update(high, [&](int k) { return step(x[k], x[k - 1], x[k + 1]); });
}

// The whole range for integers; floats that neither overflow nor fade.
template <class T>
inline constexpr T kLoudest = std::is_integral_v<T> ? std::numeric_limits<T>::max() : 100000;

// By turns loud enough to overflow and quiet enough not to.
template <class T>
std::vector<T> loudOrQuiet(Random& random, size_t count) {
  return random.oneIn(2) ? random.values<T>(count, -kLoudest<T> - 1, kLoudest<T>)
                         : random.values<T>(count, -4096, 4096);
}

// 5/3, with sums that wrap to the type Sum.

template <class T, class Sum = T>
struct Plain53 {
  static T predict(T v, T l, T r) { return T(int64_t{v} - (Sum(int64_t{l} + r) >> 1)); }
  static T update(T v, T l, T r) { return T(int64_t{v} + (Sum(int64_t{l} + r + 2) >> 2)); }
  static T undoUpdate(T v, T l, T r) { return T(int64_t{v} - (Sum(int64_t{l} + r + 2) >> 2)); }
  static T undoPredict(T v, T l, T r) { return T(int64_t{v} + (Sum(int64_t{l} + r) >> 1)); }

  static void forward(Line<T>& x) {
    lift(x, kHigh, predict);
    lift(x, kLow, update);
  }

  static void inverse(Line<T>& x) {
    lift(x, kLow, undoUpdate);
    lift(x, kHigh, undoPredict);
  }
};

// The steps of the 9/7 wavelet in one arithmetic.
template <class T>
struct Kit {
  std::array<Step<T>, 4> forward;  // a, b, c and the low sample, scaled in the same step.
  Step<T> separateLow;             // The low sample, scaled afterwards.
  T (*high)(T);
  std::array<Step<T>, 4> inverse;  // b, a, the low position and the high position.
};

inline constexpr float kAlpha = -1.5861343f, kBeta = -0.052980117f, kGamma = 0.8829111f, kDelta = 0.44350687f;
inline constexpr float kK = 1.2301741f, kOneOverK = 0.8128931f, kDeltaOverK = 0.36052364f;

inline constexpr Kit<float> kFloatKit = {
    {[](float v, float l, float r) { return (l + r) * kAlpha + v; },
     [](float v, float l, float r) { return (l + r) * kBeta + v; },
     [](float v, float l, float r) { return (l + r) * kGamma + v; },
     [](float v, float l, float r) { return (l + r) * kDeltaOverK + v * kOneOverK; }},
    [](float v, float l, float r) { return ((l + r) * kDelta + v) * kOneOverK; },
    [](float v) { return v * kK; },
    {[](float v, float l, float r) { return v * kK - (l + r) * kDeltaOverK; },
     [](float v, float l, float r) { return v * kOneOverK - (l + r) * kGamma; },
     [](float v, float l, float r) { return v - (l + r) * kBeta; },
     [](float v, float l, float r) { return v - (l + r) * kAlpha; }}};

inline int64_t q16(int64_t product) { return (product + 32768) >> 16; }
inline int64_t sum32(int64_t l, int64_t r) { return int32_t(l + r); }

// 32-bit results wrap and 16-bit results saturate.
template <class T>
T fit(int64_t value) {
  return sizeof(T) == 2 ? sat16(value) : T(value);
}

template <class T>
inline constexpr Kit<T> kQ16Kit = {
    {[](T v, T l, T r) { return fit<T>(v + q16(-103949 * sum32(l, r))); },
     [](T v, T l, T r) { return fit<T>(v + q16(-3472 * sum32(l, r))); },
     [](T v, T l, T r) { return fit<T>(v + q16(57862 * sum32(l, r))); },
     [](T v, T l, T r) { return fit<T>(q16(int64_t{53274} * v + 23627 * sum32(l, r))); }},
    [](T v, T l, T r) { return T(q16(int64_t{53274} * fit<T>(v + q16(29066 * sum32(l, r))))); },
    [](T v) { return fit<T>(q16(int64_t{80621} * v)); },
    {[](T v, T l, T r) { return fit<T>(q16(int64_t{80621} * v - 23627 * sum32(l, r))); },
     [](T v, T l, T r) { return fit<T>(q16(int64_t{53274} * v - 57862 * sum32(l, r))); },
     [](T v, T l, T r) { return fit<T>(v - q16(-3472 * sum32(l, r))); },
     [](T v, T l, T r) { return fit<T>(v - q16(-103949 * sum32(l, r))); }}};

inline int q15(int value, int factor) { return (value * factor + 16384) >> 15; }

inline constexpr Kit<int16_t> kQ15Kit = {
    {[](auto v, auto l, auto r) { return sat16(q15(sat16(2 * sat16(l + r)), -25987) + v); },
     [](auto v, auto l, auto r) { return sat16(q15(sat16(l + r), -1736) + v); },
     [](auto v, auto l, auto r) { return sat16(q15(sat16(l + r), 28931) + v); },
     [](auto v, auto l, auto r) { return sat16((q15(sat16(l + r), 23627) >> 1) + q15(v, 26637)); }},
    nullptr,
    [](auto v) { return int16_t(q15(sat16(2 * v), 20155)); },
    {[](auto v, auto l, auto r) { return sat16(q15(sat16(2 * v), 20155) - (q15(sat16(l + r), 23627) >> 1)); },
     [](auto v, auto l, auto r) { return sat16(q15(v, 26637) - q15(sat16(l + r), 28931)); },
     [](auto v, auto l, auto r) { return sat16(q15(sat16(l + r), 1736) + v); },
     [](auto v, auto l, auto r) { return sat16(q15(sat16(2 * sat16(l + r)), 25987) + v); }}};

// The 9/7 wavelet as the standard has it, to measure the others by.
inline void exactForward97(Line<double>& x) {
  constexpr double kSteps[] = {-1.586134342059924, -0.052980118572961, 0.882911075530934, 0.443506852043971};
  constexpr double kGain = 1.230174104914001;
  for (int i = 0; i < 4; ++i) x.update(i % 2 == 0, [&](int k) { return x[k] + kSteps[i] * (x[k - 1] + x[k + 1]); });
  x.update(kLow, [&](int k) { return x[k] / kGain; });
  x.update(kHigh, [&](int k) { return x[k] * kGain; });
}

}  // namespace hox::test::jpeg2000_wavelet
