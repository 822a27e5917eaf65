// The irreversible 9/7 wavelet, over an arithmetic A. Forward, with ' for the sum of a position's two neighbours:
//   a = odd + alpha even'    b = even + beta a'    c = a + gamma b'    low = (b + delta c') / K    high = c K
// and the inverse takes the same steps back.
#pragma once

#include "jpeg2000/wavelet/arithmetic_97.h"

namespace hox::wavelet {

// Whether the scaling by K is an operation of its own or is folded into the lifting step next to it.
enum Scaling { kSeparate, kJoint };

// Forward 32f rows scale their interior jointly only if each band holds from kFewestJointPairs to kMostJointPairs
// samples. Callers depend on it.
inline constexpr int32_t kFewestJointPairs = 24;
inline constexpr int32_t kMostJointPairs = 70002;

template <class A, Scaling kScaling>
struct Forward97 : SchemeBase<typename A::Sample, kForward, 4> {
  using V = Vec<typename A::Sample>;

  template <int kStep>
  static V step(V centre, V left, V right) {
    if constexpr (kStep < 3) {
      return A::template add<std::array{kAlpha, kBeta, kGamma}[kStep]>(centre, left, right);
    } else if constexpr (kScaling == kJoint) {
      return A::template blend<kOneOverK, kDeltaOverK>(centre, left, right);
    } else {
      return A::template scale<kOneOverK>(A::template add<kDelta>(centre, left, right));
    }
  }

  static V release(V c) { return A::template scale<kK>(c); }
};

template <class A, Scaling kScaling>
struct Inverse97 : SchemeBase<typename A::Sample, kInverse, 4> {
  using V = Vec<typename A::Sample>;

  static V admit(V high) { return kScaling == kSeparate ? A::template scale<kOneOverK>(high) : high; }

  template <int kStep>
  static V step(V centre, V left, V right) {
    constexpr Factor kFactor = std::array{kDelta, kGamma, kBeta, kAlpha}[kStep];
    if constexpr (kStep == 0 && kScaling == kJoint) {
      return A::template unblend<kK, kDeltaOverK>(centre, left, right);
    } else if constexpr (kStep == 1 && kScaling == kJoint) {
      return A::template unblend<kOneOverK, kGamma>(centre, left, right);
    } else {
      return A::template subtract<kFactor>(kStep == 0 ? A::template scale<kK>(centre) : centre, left, right);
    }
  }
};

// The 32-bit tiles are computed in single precision. Between the steps the integer lanes carry the bits of floats.

inline I32x4 truncateSaturated(F32x4 value) { return truncate(value) ^ as<I32x4>(value >= 0x1p31f); }

struct Forward97ThroughFloats : SchemeBase<int32_t, kForward, 4> {
  using Floats = Forward97<SinglePrecision, kSeparate>;

  template <int kStep>
  static I32x4 step(I32x4 centre, I32x4 left, I32x4 right) {
    // The first sum is formed, and wraps, before it is converted.
    if constexpr (kStep == 0) return as<I32x4>(toFloat(centre) + SinglePrecision::scale<kAlpha>(toFloat(left + right)));
    const F32x4 lifted =
        Floats::step<kStep>(kStep == 1 ? toFloat(centre) : as<F32x4>(centre), as<F32x4>(left), as<F32x4>(right));
    return kStep == 3 ? truncateSaturated(lifted) : as<I32x4>(lifted);
  }

  static I32x4 release(I32x4 c) { return truncateSaturated(Floats::release(as<F32x4>(c))); }
};

struct Inverse97ThroughFloats : SchemeBase<int32_t, kInverse, 4> {
  using Floats = Inverse97<SinglePrecision, kSeparate>;

  static I32x4 admit(I32x4 high) { return as<I32x4>(Floats::admit(toFloat(high))); }

  template <int kStep>
  static I32x4 step(I32x4 centre, I32x4 left, I32x4 right) {
    const F32x4 lifted =
        Floats::step<kStep>(kStep == 0 ? toFloat(centre) : as<F32x4>(centre), as<F32x4>(left), as<F32x4>(right));
    return kStep == 3 ? truncateSaturated(lifted) : as<I32x4>(lifted);
  }

  static I32x4 release(I32x4 even) { return truncateSaturated(as<F32x4>(even)); }

  // The first a that a line needs, from the three samples that its left b is made of, and from its right b. The right
  // one joins the sum before the left one is complete, which rounds differently; callers depend on it.
  static I32x4 outermostSecondStep(I32x4 farHigh, I32x4 low, I32x4 high, I32x4 right) {
    const F32x4 centre = Floats::admit(toFloat(high));
    const F32x4 lowAndRight = SinglePrecision::scale<kK>(toFloat(low)) + as<F32x4>(right);
    const F32x4 sum = SinglePrecision::subtract<kDelta>(lowAndRight, Floats::admit(toFloat(farHigh)), centre);
    return as<I32x4>(centre - SinglePrecision::scale<kGamma>(sum));
  }
};

}  // namespace hox::wavelet
