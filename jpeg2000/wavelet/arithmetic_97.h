// The arithmetics in which the 9/7 wavelet is computed. For factors f and g, each offers what its schemes need of
//   scale<f>(v)               f v
//   add<f>(v, l, r)           v + f (l + r)
//   subtract<f>(v, l, r)      v - f (l + r)
//   blend<g, f>(v, l, r)      g v + f (l + r)
//   unblend<g, f>(v, l, r)    g v - f (l + r)
// They differ in where they round, saturate and wrap, and callers depend on every such difference.
#pragma once

#include "jpeg2000/wavelet/pipeline.h"

namespace hox::wavelet {

enum Factor { kAlpha, kBeta, kGamma, kDelta, kK, kOneOverK, kDeltaOverK };

constexpr double valueOf(Factor factor) {
  constexpr double kLift[] = {-1.586134342059924, -0.052980118572961, 0.882911075530934, 0.443506852043971};
  constexpr double kGain = 1.230174104914001;
  if (factor == kK) return kGain;
  if (factor == kOneOverK) return 1 / kGain;
  if (factor == kDeltaOverK) return kLift[kDelta] / kGain;
  return kLift[factor];
}

template <Factor kFactor>
inline constexpr float kSingle = float(valueOf(kFactor));

template <int kBits, Factor kFactor>
inline constexpr int32_t kFixed = fixedPoint(valueOf(kFactor), kBits);

// Every sum and product is rounded to single precision.
struct SinglePrecision {
  using Sample = float;

  template <Factor kF>
  static F32x4 scale(F32x4 v) {
    return v * kSingle<kF>;
  }
  template <Factor kF>
  static F32x4 add(F32x4 v, F32x4 l, F32x4 r) {
    return v + scale<kF>(l + r);
  }
  template <Factor kF>
  static F32x4 subtract(F32x4 v, F32x4 l, F32x4 r) {
    return v - scale<kF>(l + r);
  }
  template <Factor kG, Factor kF>
  static F32x4 blend(F32x4 v, F32x4 l, F32x4 r) {
    return add<kF>(scale<kG>(v), l, r);
  }
  template <Factor kG, Factor kF>
  static F32x4 unblend(F32x4 v, F32x4 l, F32x4 r) {
    return subtract<kF>(scale<kG>(v), l, r);
  }
};

constexpr int64_t roundQ16(int64_t value) { return (value + 32768) >> 16; }

// 32-bit samples and Q16 factors. Products are exact and are rounded half up, once in a step; sums wrap.
struct WrappingQ16 {
  using Sample = int32_t;

  template <Factor kF>
  static I32x4 scale(I32x4 v) {
    return round(multiply<kFixed<16, kF>>(v));
  }
  template <Factor kF>
  static I32x4 add(I32x4 v, I32x4 l, I32x4 r) {
    return v + scale<kF>(l + r);
  }
  template <Factor kF>
  static I32x4 subtract(I32x4 v, I32x4 l, I32x4 r) {
    return v - scale<kF>(l + r);
  }
  template <Factor kG, Factor kF>
  static I32x4 blend(I32x4 v, I32x4 l, I32x4 r) {
    return roundedSum<kFixed<16, kG>, kFixed<16, kF>>(v, l + r);
  }
  template <Factor kG, Factor kF>
  static I32x4 unblend(I32x4 v, I32x4 l, I32x4 r) {
    return roundedSum<kFixed<16, kG>, -kFixed<16, kF>>(v, l + r);
  }

 private:
  // 65536 units + rest
  struct Product {
    I32x4 units, rest;
  };

  // SSSE3 multiplies signed 16-bit halves, so a factor is split into 65536 whole + int16_t(factor), and the low half of
  // a sample is made signed by taking 32768 from it.
  template <int32_t kFactor>
  static Product multiply(I32x4 v) {
    constexpr int32_t kFraction = int16_t(kFactor), kWhole = (kFactor - kFraction) / 65536;
    const I16x8 halves = as<I16x8>(v ^ 0x8000);
    return {v * kWhole + dotPairs(halves, pairsOf<I16x8>(0, kFraction)),
            dotPairs(halves, pairsOf<I16x8>(kFraction, 0)) + kFraction * 32768};
  }

  static I32x4 round(Product product) { return product.units + ((product.rest + 32768) >> 16); }

  template <int32_t kFirst, int32_t kSecond>
  static I32x4 roundedSum(I32x4 first, I32x4 second) {
    static_assert(int16_t(kFirst) * int16_t(kSecond) < 0, "or the sum of the rests could overflow");
    const Product a = multiply<kFirst>(first), b = multiply<kSecond>(second);
    return round({a.units + b.units, a.rest + b.rest});
  }
};

// 16-bit samples and Q16 factors, for the ends of rows: it computes the last lane only. A step is exact up to its one
// rounding, and its result saturates.
struct SaturatingQ16 {
  using Sample = int16_t;

  template <Factor kF>
  static I16x8 scale(I16x8 v) {
    return saturate<int16_t>(roundQ16(product<kF>(v)));
  }
  template <Factor kF>
  static I16x8 add(I16x8 v, I16x8 l, I16x8 r) {
    return saturate<int16_t>(lastLane(v) + roundQ16(product<kF>(l, r)));
  }
  template <Factor kF>
  static I16x8 subtract(I16x8 v, I16x8 l, I16x8 r) {
    return saturate<int16_t>(lastLane(v) - roundQ16(product<kF>(l, r)));
  }
  template <Factor kG, Factor kF>
  static I16x8 blend(I16x8 v, I16x8 l, I16x8 r) {
    return saturate<int16_t>(roundQ16(product<kG>(v) + product<kF>(l, r)));
  }
  template <Factor kG, Factor kF>
  static I16x8 unblend(I16x8 v, I16x8 l, I16x8 r) {
    return saturate<int16_t>(roundQ16(product<kG>(v) - product<kF>(l, r)));
  }

 private:
  template <Factor kF>
  static int64_t product(auto... terms) {
    return int64_t{kFixed<16, kF>} * (lastLane(terms) + ...);
  }
};

// 16-bit samples and Q15 factors. Every sum saturates and every product is rounded half up. A factor beyond 1 is held
// in Q14 and meets a doubled value, which saturates too. Delta / K is held in Q16, and is halved at one of two points.
enum class Halve { kProduct, kFactor };

template <Halve kHalve = Halve::kProduct>
struct SaturatingQ15 {
  using Sample = int16_t;

  template <Factor kF, int kSign = 1>
  static I16x8 scale(I16x8 v) {
    if constexpr (kF == kAlpha || kF == kK) {
      return mulQ15(addSaturated(v, v), kSign * kFixed<14, kF>);
    } else if constexpr (kF == kDeltaOverK) {
      constexpr int16_t kQ16 = kSign * kFixed<16, kF>;
      return kHalve == Halve::kProduct ? mulQ15(v, kQ16) >> 1 : mulQ15(v, kQ16 >> 1);
    } else {
      return mulQ15(v, kSign * kFixed<15, kF>);
    }
  }
  template <Factor kF>
  static I16x8 add(I16x8 v, I16x8 l, I16x8 r) {
    return addSaturated(v, scale<kF>(addSaturated(l, r)));
  }
  template <Factor kF>
  static I16x8 subtract(I16x8 v, I16x8 l, I16x8 r) {
    return addSaturated(v, scale<kF, -1>(addSaturated(l, r)));
  }
  template <Factor kG, Factor kF>
  static I16x8 blend(I16x8 v, I16x8 l, I16x8 r) {
    return add<kF>(scale<kG>(v), l, r);
  }
  template <Factor kG, Factor kF>
  static I16x8 unblend(I16x8 v, I16x8 l, I16x8 r) {
    return subSaturated(scale<kG>(v), scale<kF>(addSaturated(l, r)));
  }
};

// 16-bit samples and Q14 factors. The sum of two neighbours is exact, products are rounded half up, and results wrap.
struct WrappingQ14 {
  using Sample = int16_t;

  // A factor beyond 1 gives up its whole part, so that the rest fits Q15.
  template <Factor kF>
  static I16x8 scale(I16x8 v) {
    constexpr int16_t kWhole = kFixed<14, kF> / 16384, kFraction = kFixed<14, kF> % 16384;
    return v * kWhole + mulQ15(v, 2 * kFraction);
  }
  template <Factor kF>
  static I16x8 add(I16x8 v, I16x8 l, I16x8 r) {
    return v + scaleSum<kF>(l, r);
  }
  template <Factor kF>
  static I16x8 subtract(I16x8 v, I16x8 l, I16x8 r) {
    return v - scaleSum<kF>(l, r);
  }

 private:
  // A sum that wraps is short by +-65536, and its product by exactly +-4 times the factor. The saturated sum tells
  // which.
  template <Factor kF>
  static I16x8 scaleSum(I16x8 l, I16x8 r) {
    const I16x8 wrapped = l + r, overflow = subSaturated(addSaturated(l, r), wrapped);
    return scale<kF>(wrapped) + applySign(I16x8(int16_t(4 * kFixed<14, kF>)), overflow);
  }
};

}  // namespace hox::wavelet
