// Moving lanes about: shuffles, interleaving, widening, narrowing and transposing.
#pragma once

#include <array>

#include "core/simd/vec.h"

namespace hox {

// Shuffles

// Byte i is byte indices[i] of `table`, or 0 where the index has its top bit set.
template <class T>
Vec<T> lookupBytes(Vec<T> table, U8x16 indices) {
  return Vec<T>::fromBits(_mm_shuffle_epi8(table.bits(), indices.bits()));
}

// The indices with which lookupBytes fills lane i from lane sourceOf(i), or with 0 if the vector has no such lane.
template <class T, class SourceOf>
constexpr U8x16 laneIndices(SourceOf sourceOf) {
  constexpr int kSize = sizeof(T);
  return U8x16::generate([=](int byte) {
    const int source = sourceOf(byte / kSize);
    return source >= 0 && source < Vec<T>::kLanes ? source * kSize + byte % kSize : 0x80;
  });
}

// The named lanes, in that order.
template <int... kSource, class T>
Vec<T> shuffle(Vec<T> vector) {
  return Vec<T>::fromBits(__builtin_shufflevector(vector.lanes, vector.lanes, kSource...));
}

// The same from two vectors, with the lanes of b numbered after those of a.
template <int... kSource, class T>
Vec<T> shuffle(Vec<T> a, Vec<T> b) {
  return Vec<T>::fromBits(__builtin_shufflevector(a.lanes, b.lanes, kSource...));
}

// Lanes move away from lane 0, and zeros follow.
template <int kCount, class T>
Vec<T> shiftLanesUp(Vec<T> vector) {
  return Vec<T>::fromBits(_mm_slli_si128(vector.bits(), kCount * sizeof(T)));
}

// The vector that starts at lane kFirst of a and runs on into b.
template <int kFirst, class T>
Vec<T> window(Vec<T> a, Vec<T> b) {
  return Vec<T>::fromBits(_mm_alignr_epi8(b.bits(), a.bits(), kFirst * sizeof(T)));
}

// Interleaving

// a0 b0 a1 b1 ... from the low or the high halves, in units of kGroup lanes.
template <int kGroup = 1, class T>
Vec<T> interleaveLow(Vec<T> a, Vec<T> b) {
  constexpr size_t kBytes = kGroup * sizeof(T);
  if constexpr (kBytes == 1) return Vec<T>::fromBits(_mm_unpacklo_epi8(a.bits(), b.bits()));
  if constexpr (kBytes == 2) return Vec<T>::fromBits(_mm_unpacklo_epi16(a.bits(), b.bits()));
  if constexpr (kBytes == 4) return Vec<T>::fromBits(_mm_unpacklo_epi32(a.bits(), b.bits()));
  if constexpr (kBytes == 8) return Vec<T>::fromBits(_mm_unpacklo_epi64(a.bits(), b.bits()));
}

template <int kGroup = 1, class T>
Vec<T> interleaveHigh(Vec<T> a, Vec<T> b) {
  constexpr size_t kBytes = kGroup * sizeof(T);
  if constexpr (kBytes == 1) return Vec<T>::fromBits(_mm_unpackhi_epi8(a.bits(), b.bits()));
  if constexpr (kBytes == 2) return Vec<T>::fromBits(_mm_unpackhi_epi16(a.bits(), b.bits()));
  if constexpr (kBytes == 4) return Vec<T>::fromBits(_mm_unpackhi_epi32(a.bits(), b.bits()));
  if constexpr (kBytes == 8) return Vec<T>::fromBits(_mm_unpackhi_epi64(a.bits(), b.bits()));
}

// Two vectors' worth of consecutive lanes.
template <Vector V>
struct Halves {
  V low, high;
};

template <Vector V>
Halves<V> loadHalves(const void* from) {
  return {load<V>(from), load<V>(static_cast<const char*>(from) + 16)};
}

template <Vector V>
void storeHalves(void* to, Halves<V> halves) {
  store(to, halves.low);
  store(static_cast<char*>(to) + 16, halves.high);
}

template <int kGroup = 1, class T>
Halves<Vec<T>> interleave(Vec<T> a, Vec<T> b) {
  return {interleaveLow<kGroup>(a, b), interleaveHigh<kGroup>(a, b)};
}

// a0 b0 c0 d0 a1 b1 c1 d1 ...
template <class T>
std::array<Vec<T>, 4> interleave(Vec<T> a, Vec<T> b, Vec<T> c, Vec<T> d) {
  const auto firstTwo = interleave(a, b), lastTwo = interleave(c, d);
  const auto left = interleave<2>(firstTwo.low, lastTwo.low), right = interleave<2>(firstTwo.high, lastTwo.high);
  return {left.low, left.high, right.low, right.high};
}

template <Vector V>
struct EvenOdd {
  V even, odd;
};

// The inverse of interleave.
template <int kGroup = 1, class T>
EvenOdd<Vec<T>> deinterleave(Halves<Vec<T>> halves) {
  if constexpr (kGroup > 1) {
    static_assert(kGroup * sizeof(T) == 4);
    const auto [even, odd] = deinterleave(Halves<I32x4>{as<I32x4>(halves.low), as<I32x4>(halves.high)});
    return {as<Vec<T>>(even), as<Vec<T>>(odd)};
  } else if constexpr (sizeof(T) == 4) {
    const F32x4 low = as<F32x4>(halves.low), high = as<F32x4>(halves.high);
    return {as<Vec<T>>(shuffle<0, 2, 4, 6>(low, high)), as<Vec<T>>(shuffle<1, 3, 5, 7>(low, high))};
  } else {
    constexpr int kHalf = Vec<T>::kLanes / 2;
    constexpr U8x16 kEvensFirst = laneIndices<T>([](int lane) { return lane % kHalf * 2 + lane / kHalf; });
    const auto sorted = interleave<kHalf>(lookupBytes(halves.low, kEvensFirst), lookupBytes(halves.high, kEvensFirst));
    return {sorted.low, sorted.high};
  }
}

// Three channels

template <Vector V>
using Triple = std::array<V, 3>;

// Lane i of the result is lane sourceOf(kResult, i) of the three vectors, numbered one after the other.
template <int kResult, class T, class SourceOf>
Vec<T> gatherLanes(const Triple<Vec<T>>& vectors, SourceOf) {
  constexpr auto indicesInto = [](int vector) {
    return laneIndices<T>([=](int lane) { return SourceOf{}(kResult, lane) - vector * Vec<T>::kLanes; });
  };
  constexpr Triple<U8x16> kIndices = {indicesInto(0), indicesInto(1), indicesInto(2)};
  return lookupBytes(vectors[0], kIndices[0]) | lookupBytes(vectors[1], kIndices[1]) |
         lookupBytes(vectors[2], kIndices[2]);
}

// 48 bytes of three-sample pixels, as one vector for each channel.
template <Vector V>
Triple<V> loadChannels(const void* pixels) {
  const auto vectorAt = [=](int offset) { return load<V>(static_cast<const char*>(pixels) + offset); };
  const Triple<V> run = {vectorAt(0), vectorAt(16), vectorAt(32)};
  if constexpr (V::kLanes == 4) {
    const F32x4 first = as<F32x4>(run[0]), second = as<F32x4>(run[1]), third = as<F32x4>(run[2]);
    const F32x4 gbgb = shuffle<1, 2, 4, 5>(first, second), rgrg = shuffle<2, 3, 5, 6>(second, third);
    return {as<V>(shuffle<0, 3, 4, 6>(first, rgrg)), as<V>(shuffle<0, 2, 5, 7>(gbgb, rgrg)),
            as<V>(shuffle<1, 3, 4, 7>(gbgb, third))};
  } else {
    constexpr auto kLaneOfPixel = [](int channel, int pixel) { return 3 * pixel + channel; };
    return {gatherLanes<0>(run, kLaneOfPixel), gatherLanes<1>(run, kLaneOfPixel), gatherLanes<2>(run, kLaneOfPixel)};
  }
}

template <Vector V>
void storeChannels(void* pixels, const Triple<V>& channels) {
  const auto storeAt = [=](int offset, auto vector) { store(static_cast<char*>(pixels) + offset, vector); };
  if constexpr (V::kLanes == 4) {
    const F32x4 r = as<F32x4>(channels[0]), g = as<F32x4>(channels[1]), b = as<F32x4>(channels[2]);
    const F32x4 rrgg = shuffle<0, 2, 4, 6>(r, g), ggbb = shuffle<1, 3, 5, 7>(g, b), bbrr = shuffle<0, 2, 5, 7>(b, r);
    storeAt(0, shuffle<0, 2, 4, 6>(rrgg, bbrr));
    storeAt(16, shuffle<0, 2, 5, 7>(ggbb, rrgg));
    storeAt(32, shuffle<1, 3, 5, 7>(bbrr, ggbb));
  } else {
    constexpr auto kLaneOfSample = [](int vector, int lane) {
      const int sample = vector * V::kLanes + lane;
      return sample % 3 * V::kLanes + sample / 3;
    };
    storeAt(0, gatherLanes<0>(channels, kLaneOfSample));
    storeAt(16, gatherLanes<1>(channels, kLaneOfSample));
    storeAt(32, gatherLanes<2>(channels, kLaneOfSample));
  }
}

// Widening and narrowing

inline Halves<I16x8> widen(U8x16 a) { return {as<I16x8>(interleaveLow(a, {})), as<I16x8>(interleaveHigh(a, {}))}; }
inline Halves<I32x4> widen(U16x8 a) { return {as<I32x4>(interleaveLow(a, {})), as<I32x4>(interleaveHigh(a, {}))}; }
inline Halves<I32x4> widen(I16x8 a) {
  return {as<I32x4>(interleaveLow(a, a)) >> 16, as<I32x4>(interleaveHigh(a, a)) >> 16};
}

// Eight bytes.
inline I16x8 loadWidened(const void* from) { return widen(loadLow<U8x16>(from)).low; }

// Each lane saturates to the range of the result.
inline U8x16 narrowUnsigned(I16x8 low, I16x8 high) {
  return U8x16::fromBits(_mm_packus_epi16(low.bits(), high.bits()));
}
inline I8x16 narrow(I16x8 low, I16x8 high) { return I8x16::fromBits(_mm_packs_epi16(low.bits(), high.bits())); }
inline I16x8 narrow(I32x4 low, I32x4 high) { return I16x8::fromBits(_mm_packs_epi32(low.bits(), high.bits())); }

// Each lane keeps its low 16 bits.
inline I16x8 narrowWrapping(I32x4 low, I32x4 high) {
  return deinterleave(Halves<I16x8>{as<I16x8>(low), as<I16x8>(high)}).even;
}

// Transposing

// Four rows of 32-bit lanes.
template <class T>
std::array<Vec<T>, 4> transpose(const std::array<Vec<T>, 4>& rows) {
  static_assert(sizeof(T) == 4);
  return interleave(rows[0], rows[1], rows[2], rows[3]);
}

}  // namespace hox
