// Storing sixteen pixels in any layout. Their channels arrive in 16-bit lanes and are clamped to 0..255 on the way.
#pragma once

#include "core/simd.h"
#include "jpeg/color/pixels.h"

namespace hox::color {

using SixteenPixels = LeftRight<Channels<I16x8>>;

inline Channels<U8x16> clampToBytes(const SixteenPixels& pixels) {
  const auto& [left, right] = pixels;
  return {narrowUnsigned(left.red, right.red), narrowUnsigned(left.green, right.green),
          narrowUnsigned(left.blue, right.blue)};
}

inline Channels<U8x16> toInks(const SixteenPixels& pixels) {
  const auto [red, green, blue] = clampToBytes(pixels);
  return {~red, ~green, ~blue};
}

inline void storePlanes(Channels<U8x16> samples, uint8_t* first, uint8_t* second, uint8_t* third) {
  store(first, samples.red);
  store(second, samples.green);
  store(third, samples.blue);
}

// pack(Pixel{}, pixels, fourth) gives the bytes of sixteen pixels. Only four-byte pixels have a use for `fourth`.

// Vector kIndex of sixteen three-byte pixels. Its first two channels come from the eight pixels that start at 4 kIndex,
// which `firstTwo` holds in runs of kRun samples, the two channels in turn.
template <int kIndex, int kRun>
U8x16 mergeThreeChannels(U8x16 firstTwo, U8x16 third) {
  constexpr U8x16 kOfFirstTwo = laneIndices<uint8_t>([](int byte) {
    const int pixel = (16 * kIndex + byte) / 3 - 4 * kIndex, channel = (16 * kIndex + byte) % 3;
    return channel < 2 ? (pixel / kRun * 2 + channel) * kRun + pixel % kRun : -1;
  });
  constexpr U8x16 kOfThird =
      laneIndices<uint8_t>([](int byte) { return (16 * kIndex + byte) % 3 == 2 ? (16 * kIndex + byte) / 3 : -1; });
  return lookupBytes(firstTwo, kOfFirstTwo) | lookupBytes(third, kOfThird);
}

// Clamping two channels into one vector leaves each result with two sources rather than three.
template <HoxChannelOrder kOrder>
std::array<U8x16, 3> pack(BytePixel<3, kOrder>, const SixteenPixels& pixels, U8x16 /*fourth*/) {
  const Channels<I16x8> left = reorder<kOrder>(pixels.left), right = reorder<kOrder>(pixels.right);
  const U8x16 start = narrowUnsigned(left.red, left.green), end = narrowUnsigned(right.red, right.green);
  const U8x16 middle = as<U8x16>(shuffle<1, 3, 4, 6>(as<F32x4>(start), as<F32x4>(end)));
  const U8x16 third = narrowUnsigned(left.blue, right.blue);
  return {mergeThreeChannels<0, 8>(start, third), mergeThreeChannels<1, 4>(middle, third),
          mergeThreeChannels<2, 8>(end, third)};
}

template <HoxChannelOrder kOrder>
std::array<U8x16, 4> pack(BytePixel<4, kOrder>, const SixteenPixels& pixels, U8x16 alpha) {
  const auto [first, green, third] = reorder<kOrder>(clampToBytes(pixels));
  return interleave(first, green, third, alpha);
}

inline std::array<U8x16, 4> pack(Cmyk32, const SixteenPixels& pixels, U8x16 black) {
  const auto [cyan, magenta, yellow] = toInks(pixels);
  return interleave(cyan, magenta, yellow, black);
}

// The low and the high byte of each word are put together apart, sixteen at a time.
template <int kGreenBits, HoxChannelOrder kOrder>
std::array<U8x16, 2> pack(WordPixel<kGreenBits, kOrder>, const SixteenPixels& pixels, U8x16 /*fourth*/) {
  // Bits that a 16-bit shift carries into the neighbouring byte fall outside the mask.
  const auto field = [](U8x16 channel, int shift, int mask) {
    const U16x8 words = as<U16x8>(channel);
    return as<U8x16>(shift >= 0 ? words << shift : words >> -shift) & uint8_t(mask);
  };
  constexpr int kHighGreenBits = kGreenBits - 3;
  const auto [first, green, last] = reorder<kOrder>(clampToBytes(pixels));
  const auto [left, right] = interleave(field(first, -3, 0x1F) | field(green, kHighGreenBits, 0xE0),
                                        field(green, kHighGreenBits - 8, (1 << kHighGreenBits) - 1) |
                                            field(last, kHighGreenBits - 3, 0x1F << kHighGreenBits));
  return {left, right};
}

template <class Pixel>
[[gnu::always_inline]] inline void storePixels(Pixel* to, const SixteenPixels& pixels, U8x16 fourth = {}) {
  auto vectors = pack(Pixel{}, pixels, fourth);  // GCC would keep a const array in memory.
  for (size_t i = 0; i < sizeof(Pixel); ++i) store(advanceBytes(to, 16 * i), vectors[i]);
}

// Eight to each row. The upper row is finished first, since the two may overlap.
template <class Pixel>
[[gnu::always_inline]] inline void storePixels(Pixel* upper, Pixel* lower, const SixteenPixels& pixels, U8x16 fourth) {
  constexpr int kWhole = sizeof(Pixel) / 2, kShared = sizeof(Pixel) % 2;
  auto vectors = pack(Pixel{}, pixels, fourth);
  for (int i = 0; i < kWhole; ++i) store(advanceBytes(upper, 16 * i), vectors[i]);
  if constexpr (kShared) {
    storeLow(advanceBytes(upper, 16 * kWhole), vectors[kWhole]);
    storeHigh(lower, vectors[kWhole]);
  }
  for (int i = 0; i < kWhole; ++i) store(advanceBytes(lower, 8 * kShared + 16 * i), vectors[kWhole + kShared + i]);
}

}  // namespace hox::color
