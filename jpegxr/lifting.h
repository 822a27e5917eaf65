// The photo core transform as lifting steps. A vector holds one position of several blocks, and the three arithmetics
// differ only in how they take the fractions at the top of this file.
#pragma once

#include "core/simd.h"

namespace hox::jpegxr {

// Position k is 4 row + column.
template <class V>
using Blocks = std::array<V, 16>;

// 32 bits: every intermediate value wraps.
inline I32x4 halfDown(I32x4 x) { return x >> 1; }
inline I32x4 halfUp(I32x4 x) { return (x + 1) >> 1; }
inline I32x4 halfDifferenceDown(I32x4 a, I32x4 b) { return halfDown(a - b); }
inline I32x4 halfDifferenceUp(I32x4 a, I32x4 b) { return halfUp(a - b); }
inline I32x4 threeEighths(I32x4 x) { return (3 * x + 4) >> 3; }
inline I32x4 threeEighthsTiesDown(I32x4 x) { return (3 * x + 3) >> 3; }
inline I32x4 threeQuartersUp(I32x4 x) { return (3 * x + 3) >> 2; }

// 16 bits: the same formulas with no wrapping before the shift, as in the halfDifferenceDown of core/.
inline I16x8 halfDown(I16x8 x) { return x >> 1; }
inline I16x8 halfUp(I16x8 x) { return roundedShift<1>(x); }
inline I16x8 halfDifferenceUp(I16x8 a, I16x8 b) { return (a & ~b) - ((a ^ b) >> 1); }
inline I16x8 threeEighths(I16x8 x) { return mulQ15(x, 3 << 12); }
inline I16x8 threeEighthsTiesDown(I16x8 x) { return -mulQ15(x, -(3 << 12)); }
inline I16x8 threeQuartersUp(I16x8 x) { return x - (x >> 2); }

// Floats: no rounding to whole numbers.
inline F32x4 halfDown(F32x4 x) { return 0.5f * x; }
inline F32x4 halfUp(F32x4 x) { return 0.5f * x; }
inline F32x4 halfDifferenceDown(F32x4 a, F32x4 b) { return 0.5f * (a - b); }
inline F32x4 halfDifferenceUp(F32x4 a, F32x4 b) { return 0.5f * (a - b); }
inline F32x4 threeEighths(F32x4 x) { return 0.375f * x; }
inline F32x4 threeEighthsTiesDown(F32x4 x) { return 0.375f * x; }
inline F32x4 threeQuartersUp(F32x4 x) { return 0.75f * x; }

// Unlike -x, never gives -0.0.
template <class V>
V negated(V x) {
  return V(0) - x;
}

enum class Rounding { kDown, kUp };

// The float region functions add up one Hadamard step in another order than the macroblock functions, which can
// round differently. Callers depend on it.
enum class Grouping { kUsual, kFloatRegion };

// The 2x2 Hadamard transform, which is its own inverse.
template <Rounding kRounding = Rounding::kDown, Grouping kGrouping = Grouping::kUsual, class V>
void hadamard(V& a, V& b, V& c, V& d) {
  a += d;
  b -= c;
  const V newC = (kRounding == Rounding::kUp ? halfDifferenceUp(a, b) : halfDifferenceDown(a, b)) - d;
  d = kGrouping == Grouping::kUsual ? (d - c) + newC : (d + newC) - c;
  c = newC;
  a -= d;
  b += c;
}

// A butterfly along one axis and a rotation by pi / 8 along the other.
template <class V>
void odd(V& a, V& b, V& c, V& d) {
  b -= c;
  a += d;
  c += halfUp(b);
  d = halfUp(a) - d;

  b -= threeEighths(a);
  a += threeEighths(b);
  d -= threeEighths(c);
  c += threeEighths(d);

  d += halfDown(b);
  c -= halfUp(a);
  b -= d;
  a += c;
}

template <class V>
void inverseOdd(V& a, V& b, V& c, V& d) {
  b += d;
  a -= c;
  d -= halfDown(b);
  c += halfUp(a);

  a -= threeEighths(b);
  b += threeEighths(a);
  c -= threeEighths(d);
  d += threeEighths(c);

  c -= halfUp(b);
  d = halfUp(a) - d;
  b += c;
  a -= d;
}

// A rotation by pi / 8 along both axes.
template <class V>
void oddOdd(V& a, V& b, V& c, V& d) {
  b = negated(b);
  c = negated(c);

  d += a;
  c -= b;
  const V halfD = halfDown(d), halfC = halfDown(c);
  a -= halfD;
  b += halfC;

  a += threeEighths(b);
  b -= threeQuartersUp(a);
  a += threeEighthsTiesDown(b);

  b -= halfC;
  a += halfD;
  c += b;
  d -= a;
}

template <class V>
void inverseOddOdd(V& a, V& b, V& c, V& d) {
  d += a;
  c -= b;
  const V halfD = halfDown(d), halfC = halfDown(c);
  a -= halfD;
  b += halfC;

  a -= threeEighthsTiesDown(b);
  b += threeQuartersUp(a);
  a -= threeEighths(b);

  b -= halfC;
  a += halfD;
  c += b;
  d -= a;

  b = negated(b);
  c = negated(c);
}

// Two stages of four independent steps. The longest of a stage comes first, so that the others overlap it.
template <Grouping kGrouping>
struct ForwardSteps {
  template <class V>
  static void apply(Blocks<V>& x) {
    hadamard<Rounding::kDown, kGrouping>(x[0], x[3], x[12], x[15]);
    hadamard(x[1], x[2], x[13], x[14]);
    hadamard(x[4], x[7], x[8], x[11]);
    hadamard(x[5], x[6], x[9], x[10]);

    oddOdd(x[10], x[11], x[14], x[15]);
    odd(x[2], x[3], x[6], x[7]);
    odd(x[8], x[12], x[9], x[13]);
    hadamard<Rounding::kUp>(x[0], x[1], x[4], x[5]);
  }
};

template <Grouping kGrouping>
struct InverseSteps {
  template <class V>
  static void apply(Blocks<V>& x) {
    inverseOddOdd(x[10], x[11], x[14], x[15]);
    inverseOdd(x[2], x[3], x[6], x[7]);
    inverseOdd(x[8], x[12], x[9], x[13]);
    hadamard<Rounding::kUp, kGrouping>(x[0], x[1], x[4], x[5]);

    hadamard(x[0], x[3], x[12], x[15]);
    hadamard(x[1], x[2], x[13], x[14]);
    hadamard(x[4], x[7], x[8], x[11]);
    hadamard(x[5], x[6], x[9], x[10]);
  }
};

}  // namespace hox::jpegxr
