// Four doubles: what an F32x4 is promoted to. As with scalars, an operation is done in double precision if either
// operand is a double. Masks are F32x4, so that one mask serves both precisions.
#pragma once

#include "core/simd/arithmetic.h"
#include "core/simd/arrange.h"

namespace hox {

// Splits four lanes over two SSE2 vectors, 0 and 1 in `low`, 2 and 3 in `high`, and works on both
// alike. The converting constructors are implicit, so a scalar or an F32x4 beside an F64x4 operand
// widens by itself. Comparisons shrink their result to 32-bit lanes, which select widens again.
struct F64x4 {
  using Half = Vec<double>;

  Half low, high;

  F64x4() = default;
  F64x4(Half low, Half high) : low(low), high(high) {}
  F64x4(double value) : low(value), high(value) {}
  // The conversion reads only the two lowest floats, so movehl first brings lanes 2 and 3 down.
  F64x4(F32x4 floats)
      : low(Half::fromBits(_mm_cvtps_pd(floats.lanes))),
        high(Half::fromBits(_mm_cvtps_pd(_mm_movehl_ps(floats.lanes, floats.lanes)))) {}

  friend F64x4 operator+(F64x4 a, F64x4 b) { return {a.low + b.low, a.high + b.high}; }
  friend F64x4 operator-(F64x4 a, F64x4 b) { return {a.low - b.low, a.high - b.high}; }
  friend F64x4 operator*(F64x4 a, F64x4 b) { return {a.low * b.low, a.high * b.high}; }
  friend F64x4 operator/(F64x4 a, F64x4 b) { return {a.low / b.low, a.high / b.high}; }
  friend F64x4 operator-(F64x4 a) { return {-a.low, -a.high}; }

  friend F32x4 operator==(F64x4 a, F64x4 b) { return mask(a.low == b.low, a.high == b.high); }
  friend F32x4 operator>(F64x4 a, F64x4 b) { return mask(a.low > b.low, a.high > b.high); }

  // -0.0 has only its sign bit set, so the inverted mask clears just the sign.
  friend F64x4 abs(F64x4 a) { return {a.low & ~Half(-0.0), a.high & ~Half(-0.0)}; }
  friend F64x4 sqrt(F64x4 a) { return fromBits(_mm_sqrt_pd(a.low.lanes), _mm_sqrt_pd(a.high.lanes)); }

  friend F64x4 min(F64x4 a, F64x4 b) {
    // Where either lane is a NaN, b's lane is the result, so swapping the operands can change it.
    return fromBits(_mm_min_pd(a.low.lanes, b.low.lanes), _mm_min_pd(a.high.lanes, b.high.lanes));
  }

  friend F64x4 max(F64x4 a, F64x4 b) {
    return fromBits(_mm_max_pd(a.low.lanes, b.low.lanes), _mm_max_pd(a.high.lanes, b.high.lanes));
  }

  friend F64x4 select(F32x4 mask, F64x4 ifSet, F64x4 ifClear) {
    // Gives m0 m0 m1 m1 and m2 m2 m3 m3, so each mask lane fills a double.
    const Halves<F32x4> wide = interleave(mask, mask);
    return {select(as<Half>(wide.low), ifSet.low, ifClear.low), select(as<Half>(wide.high), ifSet.high, ifClear.high)};
  }

  // Rounds to nearest.
  friend F32x4 toFloat(F64x4 a) {
    return F32x4::fromBits(_mm_movelh_ps(_mm_cvtpd_ps(a.low.lanes), _mm_cvtpd_ps(a.high.lanes)));
  }

 private:
  static F64x4 fromBits(__m128d low, __m128d high) { return {Half::fromBits(low), Half::fromBits(high)}; }
  // Both 32-bit halves of a compared lane are equal, so the even ones suffice.
  static F32x4 mask(Half low, Half high) { return shuffle<0, 2, 4, 6>(as<F32x4>(low), as<F32x4>(high)); }
};

}  // namespace hox
