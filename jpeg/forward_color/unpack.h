// Loading pixels of any layout, in the two arrangements that the formulas work on. No load reads beyond its pixels.
#pragma once

#include "core/simd.h"
#include "jpeg/color/pixels.h"

namespace hox::color {

// Eight pixels, each as the four bytes R G B G: one byte product pairs green with each of the others.
struct Quads {
  U8x16 low, high;
};

// Pixels 0..3 and pixels 4..7, each rearranged by `indices`.
template <int kBytes, HoxChannelOrder kOrder>
Halves<U8x16> gatherEight(const BytePixel<kBytes, kOrder>* pixels, U8x16 indices) {
  constexpr int kSecondLoad = 8 * kBytes - 16;
  return {lookupBytes(load<U8x16>(pixels), indices),
          lookupBytes(load<U8x16>(advanceBytes(pixels, kSecondLoad)), indices + (4 * kBytes - kSecondLoad))};
}

template <int kBytes, HoxChannelOrder kOrder>
Quads loadQuads(const BytePixel<kBytes, kOrder>* pixels) {
  constexpr U8x16 kIndices = U8x16::generate([](int byte) {
    constexpr Channels<int> kAt = reorder<kOrder>(Channels<int>{0, 1, 2});
    return byte / 4 * kBytes + std::array{kAt.red, kAt.green, kAt.blue, kAt.green}[byte % 4];
  });
  const auto [low, high] = gatherEight(pixels, kIndices);
  return {low, high};
}

inline Quads loadQuads(const Cmyk32* pixels) {
  const Quads inks = loadQuads(static_cast<const Rgb32*>(pixels));
  return {~inks.low, ~inks.high};
}

// From R + 256 G and B + 256 G.
template <class T>
Quads joinQuads(Vec<T> redGreen, Vec<T> blueGreen) {
  const auto [low, high] = interleave<2>(as<U8x16>(redGreen), as<U8x16>(blueGreen));
  return {low, high};
}

// The fields are filled up with zeros, so white is 248.
template <int kGreenBits, HoxChannelOrder kOrder>
Quads loadQuads(const WordPixel<kGreenBits, kOrder>* pixels) {
  const U16x8 words = load<U16x8>(pixels);
  const auto [red, green, blue] = reorder<kOrder>(
      Channels<U16x8>{(words << 3) & 0xF8, (words << (11 - kGreenBits)) & uint16_t(0xFFFF << (16 - kGreenBits)),
                      (words >> (2 + kGreenBits)) & 0xF8});
  return joinQuads(red | green, blue | green);
}

// The last byte of eight four-byte pixels.
inline I16x8 lastBytes(U8x16 low, U8x16 high) {
  return narrow(as<I32x4>(as<U32x4>(low) >> 24), as<I32x4>(as<U32x4>(high) >> 24));
}

inline I16x8 loadBlack(const Cmyk32* pixels) { return lastBytes(load<U8x16>(pixels), load<U8x16>(pixels + 4)); }

// Two runs of eight pixels, channel by channel.
template <int kBytes, HoxChannelOrder kOrder>
Channels<U8x16> separateChannels(const BytePixel<kBytes, kOrder>* first, const BytePixel<kBytes, kOrder>* second) {
  constexpr U8x16 kByChannel = U8x16::generate([](int byte) { return byte % 4 * kBytes + byte / 4 % 3; });
  const Halves<U8x16> left = gatherEight(first, kByChannel), right = gatherEight(second, kByChannel);
  auto channels =
      transpose(std::array{as<U32x4>(left.low), as<U32x4>(left.high), as<U32x4>(right.low), as<U32x4>(right.high)});
  return reorder<kOrder>(Channels<U8x16>{as<U8x16>(channels[0]), as<U8x16>(channels[1]), as<U8x16>(channels[2])});
}

template <class Pixel>
Channels<U8x16> separateChannels(const Pixel* sixteen) {
  return separateChannels(sixteen, sixteen + 8);
}

inline Channels<U8x16> loadPlanes(const uint8_t* red, const uint8_t* green, const uint8_t* blue) {
  return {load<U8x16>(red), load<U8x16>(green), load<U8x16>(blue)};
}

inline LeftRight<Quads> toQuads(Channels<U8x16> pixels) {
  const auto redGreen = interleave(pixels.red, pixels.green), blueGreen = interleave(pixels.blue, pixels.green);
  return {joinQuads(redGreen.low, blueGreen.low), joinQuads(redGreen.high, blueGreen.high)};
}

inline LeftRight<Channels<I16x8>> widen(Channels<U8x16> pixels) {
  const Halves<I16x8> red = widen(pixels.red), green = widen(pixels.green), blue = widen(pixels.blue);
  return {{red.low, green.low, blue.low}, {red.high, green.high, blue.high}};
}

}  // namespace hox::color
