// Lane-wise arithmetic beyond the operators, for the lane types on which a kernel needs it.
#pragma once

#include "core/simd/vec.h"

namespace hox {

// Masks

// `mask` has all ones or all zeros in each lane, as a comparison leaves it.
template <class T>
Vec<T> select(Vec<T> mask, std::type_identity_t<Vec<T>> ifSet, std::type_identity_t<Vec<T>> ifClear) {
  return (mask & ifSet) | (~mask & ifClear);
}

// Bit i is the top bit of byte i.
template <class T>
uint32_t byteMask(Vec<T> vector) {
  return uint32_t(_mm_movemask_epi8(vector.bits()));
}

template <class T>
bool any(Vec<T> mask) {
  return byteMask(mask) != 0;
}

template <class T>
bool all(Vec<T> mask) {
  return byteMask(mask) == 0xFFFF;
}

// Sums and differences

inline U8x16 addSaturated(U8x16 a, U8x16 b) { return U8x16::fromBits(_mm_adds_epu8(a.bits(), b.bits())); }
inline I16x8 addSaturated(I16x8 a, I16x8 b) { return I16x8::fromBits(_mm_adds_epi16(a.bits(), b.bits())); }

inline I16x8 subSaturated(I16x8 a, I16x8 b) { return I16x8::fromBits(_mm_subs_epi16(a.bits(), b.bits())); }
inline U16x8 subSaturated(U16x8 a, U16x8 b) { return U16x8::fromBits(_mm_subs_epu16(a.bits(), b.bits())); }

// (a + b + 1) >> 1, without overflow.
inline U8x16 average(U8x16 a, U8x16 b) { return U8x16::fromBits(_mm_avg_epu8(a.bits(), b.bits())); }
inline U16x8 average(U16x8 a, U16x8 b) { return U16x8::fromBits(_mm_avg_epu16(a.bits(), b.bits())); }

// (a + b) >> 1, without overflow. The mask makes the lanes unsigned and reverses their order, and so the rounding.
inline I16x8 averageDown(I16x8 a, I16x8 b) {
  return as<I16x8>(average(as<U16x8>(a ^ 0x7FFF), as<U16x8>(b ^ 0x7FFF))) ^ 0x7FFF;
}

// (a - b) >> 1, without overflow: a - b = (a ^ b) - 2 (~a & b).
inline I16x8 halfDifferenceDown(I16x8 a, I16x8 b) { return ((a ^ b) >> 1) - (~a & b); }

inline int32_t sumOfLanes(I32x4 a) {
  a += I32x4::fromBits(_mm_shuffle_epi32(a.bits(), _MM_SHUFFLE(1, 0, 3, 2)));
  return wrappingAdd(a[0], a[1]);
}

// Order and sign

inline U8x16 min(U8x16 a, U8x16 b) { return U8x16::fromBits(_mm_min_epu8(a.bits(), b.bits())); }
inline I16x8 min(I16x8 a, I16x8 b) { return I16x8::fromBits(_mm_min_epi16(a.bits(), b.bits())); }
inline F32x4 min(F32x4 a, F32x4 b) { return F32x4::fromBits(_mm_min_ps(a.lanes, b.lanes)); }

inline U8x16 max(U8x16 a, U8x16 b) { return U8x16::fromBits(_mm_max_epu8(a.bits(), b.bits())); }
inline I16x8 max(I16x8 a, I16x8 b) { return I16x8::fromBits(_mm_max_epi16(a.bits(), b.bits())); }
inline F32x4 max(F32x4 a, F32x4 b) { return F32x4::fromBits(_mm_max_ps(a.lanes, b.lanes)); }

template <Vector V>
V clamp(V value, std::type_identity_t<V> lowest, std::type_identity_t<V> highest) {
  return min(max(value, lowest), highest);
}

// The most negative value stays as it is.
inline I16x8 abs(I16x8 a) { return I16x8::fromBits(_mm_abs_epi16(a.bits())); }
inline I32x4 abs(I32x4 a) { return I32x4::fromBits(_mm_abs_epi32(a.bits())); }

// a, 0 or -a, as `sign` is positive, zero or negative.
inline I16x8 applySign(I16x8 a, I16x8 sign) { return I16x8::fromBits(_mm_sign_epi16(a.bits(), sign.bits())); }
inline I32x4 applySign(I32x4 a, I32x4 sign) { return I32x4::fromBits(_mm_sign_epi32(a.bits(), sign.bits())); }

// Products

// (a b) >> 16
inline I16x8 mulHigh(I16x8 a, I16x8 b) { return I16x8::fromBits(_mm_mulhi_epi16(a.bits(), b.bits())); }
inline U16x8 mulHigh(U16x8 a, U16x8 b) { return U16x8::fromBits(_mm_mulhi_epu16(a.bits(), b.bits())); }

// (a b + 16384) >> 15
inline I16x8 mulQ15(I16x8 a, I16x8 b) { return I16x8::fromBits(_mm_mulhrs_epi16(a.bits(), b.bits())); }

// (a + half) >> kShift, without overflow.
template <int kShift>
I16x8 roundedShift(I16x8 a) {
  static_assert(kShift >= 1 && kShift <= 15, "a shift of 0 would multiply by -32768");
  return mulQ15(a, 1 << (15 - kShift));
}

// Lane i is a[2i] b[2i] + a[2i + 1] b[2i + 1]. The 16-bit sums saturate; the 32-bit sums wrap.
inline I16x8 dotPairs(U8x16 a, I8x16 b) { return I16x8::fromBits(_mm_maddubs_epi16(a.bits(), b.bits())); }
inline I32x4 dotPairs(I16x8 a, I16x8 b) { return I32x4::fromBits(_mm_madd_epi16(a.bits(), b.bits())); }

// `even` and `odd` in alternate lanes: the weights for dotPairs.
template <Vector V>
constexpr V pairsOf(int even, int odd) {
  return V::generate([=](int lane) { return lane % 2 ? odd : even; });
}

// Conversions. A float beyond the range of the result, or a NaN, gives INT32_MIN.

inline F32x4 toFloat(I32x4 a) { return F32x4::fromBits(_mm_cvtepi32_ps(a.bits())); }
inline I32x4 roundToEven(F32x4 a) { return I32x4::fromBits(_mm_cvtps_epi32(a.lanes)); }
inline I32x4 truncate(F32x4 a) { return I32x4::fromBits(_mm_cvttps_epi32(a.lanes)); }

}  // namespace hox
