// Palettes, and how well they fit a subset's pixels.
//
// A pixel's entry is found by a scan from entry 0 that stops at the first entry farther than the one before it. Entries
// are rounded, so the scan can stop short of the nearest, and exchanging the endpoints can change the error. The blocks
// depend on that.
#pragma once

#include "texture/bc7_encoder/pass.h"

namespace hox::texture {

// Calls function.template operator()<bits>(), so that loops over a palette have a fixed length.
template <class Function>
auto withIndexBits(int bits, Function function) {
  if (bits == 2) return function.template operator()<2>();
  if (bits == 3) return function.template operator()<3>();
  return function.template operator()<4>();
}

// To 8 bits. A channel that the mode does not store becomes 255.
inline EndpointPair expandPair(EndpointPair pair, const HoxModeInfo_BC7& info) {
  for (int channel = 0; channel < 4; ++channel) {
    const int precision = info.precision(channel);
    for (Color& end : pair) end[channel] = precision > 0 ? uint8_t(expand<int>(end[channel], precision)) : 255;
  }
  return pair;
}

// entry k = ((64 - w[k]) first + w[k] last + 32) >> 6 = first + ((w[k] (last - first) + 32) >> 6)
template <int kBits>
std::array<I16x8, 1 << kBits> ownBuildPalette_BC7(I16x8 first, I16x8 last) {
  std::array<I16x8, 1 << kBits> entries;
  entries.front() = first;
  entries.back() = last;
  for (int k = 1; k + 1 < 1 << kBits; ++k) {
    entries[k] = first + mulQ15(last - first, int16_t(ownWeightTable_BC7[kBits][k] << 9));
  }
  return entries;
}

// The palette of two 8-bit endpoints, blind to the channels outside a mask.
template <int kBits>
class Palette {
 public:
  static constexpr int kEntries = 1 << kBits;
  using Distances = std::array<I32x4, kEntries>;

  Palette(const EndpointPair& ends, uint32_t channelMask) : channelMask_(channelMask) {
    const Channels first = split(load<uint32_t>(&ends[0])), last = split(load<uint32_t>(&ends[1]));
    redBlue_ = ownBuildPalette_BC7<kBits>(first.redBlue, last.redBlue);
    greenAlpha_ = ownBuildPalette_BC7<kBits>(first.greenAlpha, last.greenAlpha);
  }

  // From four pixels to every entry, squared.
  Distances distances(U32x4 pixels) const {
    const Channels channels = split(pixels);
    Distances result;
    for (int k = 0; k < kEntries; ++k) {
      const I16x8 redBlue = redBlue_[k] - channels.redBlue, greenAlpha = greenAlpha_[k] - channels.greenAlpha;
      result[k] = dotPairs(redBlue, redBlue) + dotPairs(greenAlpha, greenAlpha);
    }
    return result;
  }

 private:
  struct Channels {
    I16x8 redBlue, greenAlpha;
  };

  Channels split(U32x4 pixels) const {
    const U16x8 seen = as<U16x8>(pixels & channelMask_);
    return {as<I16x8>(seen & 0xFF), as<I16x8>(seen >> 8)};
  }

  U32x4 channelMask_;
  std::array<I16x8, kEntries> redBlue_, greenAlpha_;
};

// The squared error that 8-bit endpoints leave in the channels of one index set.
int32_t errorOf(const Pixels& pixels, const EndpointPair& ends, const IndexSet& set);

struct Assignment {
  int32_t error;
  std::array<int32_t, 16> indices;  // In the order of the pixels given.
};

// The same, with the index that the scan finds for each pixel: of equally near entries, the first.
Assignment assignIndices(const Pixels& pixels, const EndpointPair& ends, const IndexSet& set);

}  // namespace hox::texture
