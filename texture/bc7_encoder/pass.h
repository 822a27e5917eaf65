// What the stages of the BC7 encoder have in common: the pass that they work for, and a subset's pixels.
#pragma once

#include <span>

#include "core/simd.h"
#include "texture/bptc_tables.h"
#include "texture/tile.h"

namespace hox::texture {

using Color = std::array<uint8_t, 4>;  // R, G, B, A
using Tile = std::array<Color, 16>;
using EndpointPair = std::array<Color, 2>;

// The channels that share one index for each pixel.
struct IndexSet {
  int firstChannel, lastChannel;
  int bits;

  // The bytes of a pixel that belong to the set.
  constexpr uint32_t channelMask() const { return ~0u << 8 * firstChannel & ~0u >> 8 * (kAlpha - lastChannel); }
};

// One of a mode's combinations of rotation and index selection.
class Pass {
 public:
  Pass(const Tile& source, int mode, int rotation, int indexSelection)
      : info(ownModeTable_BC7[mode]), mode(mode), rotation(rotation), indexSelection(indexSelection), tile(source) {
    if (rotation > 0) {
      for (Color& pixel : tile) std::swap(pixel[rotation - 1], pixel[kAlpha]);
    }
    const int colorBits = indexSelection ? info.secondaryIndexBits : info.primaryIndexBits;
    const int alphaBits = indexSelection ? info.primaryIndexBits : info.secondaryIndexBits;
    sets_ = {{{0, alphaBits > 0 ? kAlpha - 1 : kAlpha, colorBits}, {kAlpha, kAlpha, alphaBits}}};
  }

  // One set for all four channels, or one for the colour and then one for alpha.
  std::span<const IndexSet> indexSets() const { return {sets_.data(), sets_[1].bits > 0 ? 2u : 1u}; }

  const HoxModeInfo_BC7& info;
  int mode, rotation, indexSelection;
  Tile tile;  // With the rotation applied.

 private:
  std::array<IndexSet, 2> sets_;
};

// The numbers of a subset's pixels, in ascending order. The last is repeated to fill the array.
struct Members {
  uint8_t count = 0;
  std::array<uint8_t, 16> numbers = {};

  constexpr Members() = default;
  constexpr Members(const Partition& partition, int subset) {
    for (uint8_t pixel = 0; pixel < 16; ++pixel) {
      numbers[count] = pixel;
      count += partition.subsetOf[pixel] == subset;
    }
    for (int i = count; i < 16; ++i) numbers[i] = numbers[count - 1];
  }

  constexpr bool operator==(const Members&) const = default;
};

// The pixels themselves, one to a lane and filled up likewise.
struct Pixels {
  int count;
  std::array<U32x4, 4> quads;

  Pixels() = default;
  Pixels(const Tile& tile, const Members& members) : count(members.count) {
    for (int quad = 0; quad < 4; ++quad) {
      quads[quad] = U32x4::generate([&](int lane) { return load<uint32_t>(&tile[members.numbers[4 * quad + lane]]); });
    }
  }

  int quadCount() const { return divideUp(count, 4); }
  I32x4 lanesInUse(int quad) const { return I32x4(0, 1, 2, 3) < count - 4 * quad; }
};

}  // namespace hox::texture
