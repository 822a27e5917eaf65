// Exact weighted sums of R, G and B, eight pixels at a time. Each takes one 32-bit multiply-add for four pixels,
// because the three channels are first folded into two 16-bit values.
#pragma once

#include <optional>

#include "jpeg/color/sampling.h"
#include "jpeg/forward_color/unpack.h"

namespace hox::color {

// (red R + green G + blue B + bias) >> shift
struct Weights {
  int32_t red, green, blue, bias;
  int shift;

  // The same of the mean of the pixels that share a chroma sample, given their sums.
  constexpr Weights ofSums(Sampling sampling) const {
    return {red, green, blue, bias << sampling.log2Pixels(), shift + sampling.log2Pixels()};
  }
};

struct Formula {
  Weights y, cb, cr;
};

// The conversion with 14 and with 16 fraction bits.

constexpr Formula q14(int32_t lumaBias, int32_t chromaBias) {
  return {{4899, 9617, 1868, lumaBias, 14}, {-2764, -5428, 8192, chromaBias, 14}, {8192, -6860, -1332, chromaBias, 14}};
}

constexpr Formula q16(int32_t lumaBias, int32_t chromaBias) {
  return {{19595, 38470, 7471, lumaBias, 16},
          {-11059, -21709, 32768, chromaBias, 16},
          {32768, -27439, -5329, chromaBias, 16}};
}

// G - R and G - B of eight pixels or sums of pixels, in alternate lanes.
struct Differences {
  I16x8 low, high;

  friend Differences operator+(Differences a, Differences b) { return {a.low + b.low, a.high + b.high}; }
};

inline Differences differencesOf(Quads pixels) {
  constexpr I8x16 kSigns = pairsOf<I8x16>(-1, 1);
  return {dotPairs(pixels.low, kSigns), dotPairs(pixels.high, kSigns)};
}

inline Differences differencesOf(Channels<I16x8> pixels) {
  const auto [low, high] = interleave(pixels.green - pixels.red, pixels.green - pixels.blue);
  return {low, high};
}

// From sixteen pixels to the sums of their eight pairs.
inline Differences addNeighbours(Differences left, Differences right) {
  const auto addPixels = [](Differences eight) {
    const auto [even, odd] = deinterleave<2>(Halves<I16x8>{eight.low, eight.high});
    return even + odd;
  };
  return {addPixels(left), addPixels(right)};
}

template <Weights kWeights>
I16x8 finishSums(I16x8 low, I16x8 high, I16x8 factors) {
  return narrow((dotPairs(low, factors) + kWeights.bias) >> kWeights.shift,
                (dotPairs(high, factors) + kWeights.bias) >> kWeights.shift);
}

// The whole result where the weights add up to 0, as those of chroma do. Where they add up to 1, it lacks G.
template <Weights kWeights>
I16x8 weigh(Differences pixels) {
  static_assert((kWeights.red + kWeights.green + kWeights.blue) % (1 << kWeights.shift) == 0);
  return finishSums<kWeights>(pixels.low, pixels.high, pairsOf<I16x8>(-kWeights.red, -kWeights.blue));
}

template <Weights kWeights>
I16x8 weighLuma(Channels<I16x8> pixels) {
  return pixels.green + weigh<kWeights>(differencesOf(pixels));
}

// The weighted sum as outer[0] (inner[0] R + inner[1] G) + outer[1] (inner[2] B + inner[3] G), with both brackets
// within 16 bits. For example, 4899 R + 9617 G + 1868 B = 213 (23 R + 89 G) + 467 (4 B - 20 G).
struct Factors {
  std::array<int, 4> inner;
  std::array<int, 2> outer;
};

// The inner factors are signed bytes. Not all weights have such factors.
constexpr std::optional<Factors> factorise(Weights weights) {
  const auto fits = [](int weight, int green) { return green >= -128 && green <= 128 - weight; };
  for (int red = 1; red < 128; ++red) {
    for (int blue = 1; blue < 128 && weights.red % red == 0; ++blue) {
      const int first = weights.red / red, second = weights.blue / blue;
      for (int green = -128; fits(red, green) && weights.blue % blue == 0; ++green) {
        const int rest = weights.green - first * green;
        if (rest % second == 0 && fits(blue, rest / second))
          return Factors{{red, green, blue, rest / second}, {first, second}};
      }
    }
  }
  return std::nullopt;
}

template <Weights kWeights>
I16x8 weighLuma(Quads pixels) {
  constexpr std::optional<Factors> kFactors = factorise(kWeights);
  if constexpr (kFactors.has_value()) {
    constexpr I8x16 kInner = I8x16::generate([=](int lane) { return kFactors->inner[lane % 4]; });
    return finishSums<kWeights>(dotPairs(pixels.low, kInner), dotPairs(pixels.high, kInner),
                                pairsOf<I16x8>(kFactors->outer[0], kFactors->outer[1]));
  } else {
    static_assert(kWeights.red + kWeights.green + kWeights.blue == 1 << kWeights.shift);
    const I16x8 green = lastBytes(pixels.low, pixels.high);
    return green + weigh<kWeights>(differencesOf(pixels));
  }
}

}  // namespace hox::color
