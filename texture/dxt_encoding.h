// The steps that the DXT, BC4, BC5 and YCoCg encoders are made of, each on four tiles at once. There is no search:
// endpoints follow from a tile's extremes, and indices from fixed comparisons.
#pragma once

#include "texture/dxt.h"

namespace hox::texture {

template <class RowAt>
Samples eachRow(RowAt rowAt) {
  return {rowAt(0), rowAt(1), rowAt(2), rowAt(3)};
}

// Byte kByte of each tile's four, in all four.
template <int kByte, class T>
U8x16 spread(Vec<T> values) {
  constexpr U8x16 kIndices = U8x16::generate([](int byte) { return byte / 4 * 4 + kByte; });
  return lookupBytes(as<U8x16>(values), kIndices);
}

inline U8x16 spreadFirst(Pairs pairs) { return spread<0>(pairs); }
inline U8x16 spreadSecond(Pairs pairs) { return spread<2>(pairs); }

// Pixels in, blocks out

inline std::array<Samples, 4> loadRgba(Plane<const uint8_t> pixels) {
  constexpr U8x16 kByChannel = laneIndices<uint8_t>([](int byte) { return byte % 4 * 4 + byte / 4; });
  std::array<Samples, 4> channels;
  for (int y = 0; y < kTileSide; ++y) {
    const auto tile = [&](int t) { return lookupBytes(load<U32x4>(pixels.row(y) + 16 * t), kByChannel); };
    const auto rows = transpose(std::array{tile(0), tile(1), tile(2), tile(3)});
    for (int channel = 0; channel < 4; ++channel) channels[channel][y] = as<U8x16>(rows[channel]);
  }
  return channels;
}

// A sub-block of each tile, as its low and its high 32 bits.
using SubBlocks = Halves<U32x4>;

inline void storeBlocks(uint8_t* blocks, SubBlocks only) { storeHalves(blocks, interleave(only.low, only.high)); }

inline void storeBlocks(uint8_t* blocks, SubBlocks first, SubBlocks second) {
  const auto whole = transpose(std::array{first.low, first.high, second.low, second.high});
  for (int t = 0; t < kDxtTiles; ++t) store(blocks + 16 * t, whole[t]);
}

// Values of kBits each, packed from pixel 0 upwards: those of pixels 0 to 7, and those of pixels 8 to 15.
template <int kBits>
Halves<U32x4> packValues(const Samples& values) {
  const auto row = [&](int y) {
    const I16x8 twos = dotPairs(values[y], pairsOf<I8x16>(1, 1 << kBits));
    return as<U32x4>(dotPairs(twos, pairsOf<I16x8>(1, 1 << 2 * kBits)));
  };
  return {row(0) | row(1) << 4 * kBits, row(2) | row(3) << 4 * kBits};
}

// Endpoints

// The maximum and the minimum.
inline Pairs extremes(const Samples& samples) {
  const auto fold = [&](auto pick) {
    U8x16 best = pick(pick(samples[0], samples[1]), pick(samples[2], samples[3]));
    best = pick(best, as<U8x16>(as<U32x4>(best) << 16));
    return as<U32x4>(pick(best, as<U8x16>(as<U32x4>(best) << 8))) >> 24;
  };
  const U32x4 highest = fold([](U8x16 a, U8x16 b) { return max(a, b); });
  const U32x4 lowest = fold([](U8x16 a, U8x16 b) { return min(a, b); });
  return as<Pairs>(highest | lowest << 16);
}

// How far apart the two are, in both.
inline Pairs distance(Pairs ends) { return as<Pairs>(abs(as<I16x8>(ends - swapped(ends)))); }

// The extremes, each moved inwards by (maximum - minimum) >> 4.
inline Pairs insetExtremes(const Samples& samples) {
  const Pairs ends = extremes(samples);
  return ends + (distance(ends) >> 4) * pairsOf<Pairs>(-1, 1);
}

// Alpha blocks

// With a0 >= a1 in `ends`, seven thresholds lie between the entries of the palette, all divisions truncating:
//   T(k) = a1 + (a0 - a1) / 14 + k (a0 - a1) / 7,  k = 0..6
// A value's rank, the number of thresholds below it, is found by bisection: 0 stands for a1 and 7 for a0.
inline SubBlocks encodeAlphaBlocks(const Samples& values, Pairs ends) {
  // Bytes compare as signed, so both sides are offset by 128.
  const Pairs range = distance(ends);
  const U8x16 lowest = spreadSecond(ends + mulHigh(range, 65536 / 14 + 1) + 128);
  const auto thresholds = [&](int k0, int k1, int k2, int k3) {
    constexpr int kSeventh = 65536 / 7 + 1;
    const auto sevenths = [&](int a, int b) { return mulHigh(range, pairsOf<Pairs>(a * kSeventh, b * kSeventh)); };
    return as<I8x16>(lowest + as<U8x16>(sevenths(k0, k2) | sevenths(k1, k3) << 8));
  };
  const I8x16 odd = thresholds(1, 3, 5, 0), even = thresholds(0, 2, 4, 6), middle = as<I8x16>(spread<1>(odd));

  const auto indices = packValues<3>(eachRow([&](int y) {
    constexpr U8x16 kTileStart = U8x16::generate([](int byte) { return byte / 4 * 4; });
    constexpr U8x16 kIndexOfRank = {1, 7, 6, 5, 4, 3, 2, 0, 1, 7, 6, 5, 4, 3, 2, 0};
    const auto exceeds = [&](I8x16 threshold) { return as<U8x16>(as<I8x16>(values[y] ^ 128) > threshold); };
    U8x16 place = kTileStart + (exceeds(middle) & 2);
    place -= exceeds(lookupBytes(odd, place));
    return lookupBytes(kIndexOfRank, place + place - exceeds(lookupBytes(even, place)));
  }));
  const U32x4 endBytes = as<U32x4>(dotPairs(as<I16x8>(ends), pairsOf<I16x8>(1, 256)));
  return {endBytes | indices.low << 16, indices.low >> 16 | indices.high << 8};
}

// Colour blocks

// One channel of the pixels and of the palette, which must not rise along its entries 0, 2, 3, 1.
struct ColorChannel {
  Samples samples;
  Pairs outer, inner;  // Entries 0 and 1, and entries 2 and 3.
};

// With d(k) the sum over the channels of |P(k) - pixel|, the index is defined by five comparisons:
//   bit 1 = (d1 > d2 and d0 > d2) or (d0 > d3 and d1 > d3)
//   bit 0 = d0 > d3 and d2 > d3
// That is not always the nearest entry; stored blocks depend on it.
//
// The distances would need 10 bits, but their differences can be had from bytes. The entries cut each channel into
// three stretches of at most 85. Summed over the channels, let a stretch from P(b) up to P(a) have length L, and let
// the pixel cover S of it. Then d(a) - d(b) = L - 2 S, and the same holds for two stretches taken together.
template <class... Channels>
U32x4 colorIndices(const Channels&... channels) {
  const Pairs outer = (channels.outer + ...), inner = (channels.inner + ...);
  const U8x16 total0 = spreadFirst(outer), total2 = spreadFirst(inner);
  const U8x16 total3 = spreadSecond(inner), total1 = spreadSecond(outer);
  const U8x16 upperLength = total0 - total2, middleLength = total2 - total3, lowerLength = total3 - total1;

  const auto indices = packValues<2>(eachRow([&](int y) {
    // These sums wrap, but their differences are exact.
    const U8x16 upTo0 = (min(channels.samples[y], spreadFirst(channels.outer)) + ...);
    const U8x16 upTo2 = (min(channels.samples[y], spreadFirst(channels.inner)) + ...);
    const U8x16 upTo3 = (min(channels.samples[y], spreadSecond(channels.inner)) + ...);
    const U8x16 upTo1 = (min(channels.samples[y], spreadSecond(channels.outer)) + ...);
    const U8x16 upper = upTo0 - upTo2, middle = upTo2 - upTo3, lower = upTo3 - upTo1;

    // 2 S >= L exactly where S >= (L + 1) >> 1, which is an average.
    const U8x16 d0AtMostD2 = upper >= average(upperLength, 0);
    const U8x16 d2AtMostD3 = middle >= average(middleLength, 0);
    const U8x16 d0AtMostD3 = addSaturated(upper, middle) >= average(upperLength, middleLength);
    const U8x16 d1AboveD3 = lower >= average(lowerLength, 1);
    const U8x16 d1AboveD2 = addSaturated(middle, lower) >= average(middleLength, lowerLength + 1);
    return (((d1AboveD2 & ~d0AtMostD2) | (d1AboveD3 & ~d0AtMostD3)) & 2) | (~(d0AtMostD3 | d2AtMostD3) & 1);
  }));
  return indices.low | indices.high << 16;
}

inline U32x4 packColorEnds(Pairs red, Pairs green, Pairs blue) {
  return as<U32x4>(red << kRedShift | green << kGreenShift | blue);
}

}  // namespace hox::texture
