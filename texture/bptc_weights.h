// From the index field of a BC6H or BC7 block to the interpolation weights of its pixels.
#pragma once

#include "texture/bit_fields.h"
#include "texture/bptc_tables.h"

namespace hox::texture {

inline constexpr uint8_t kNoAnchor = 16;

// The anchors other than pixel 0, in rising order.
using Anchors = std::array<uint8_t, 2>;

constexpr Anchors laterAnchors(const Partition& partition) {
  Anchors anchors = {kNoAnchor, kNoAnchor};
  for (int pixel = 1, count = 0; pixel < 16; ++pixel) {
    if (partition.isAnchor(pixel)) anchors[count++] = uint8_t(pixel);
  }
  return anchors;
}

class IndexField {
 public:
  // The field begins at bit `start` of the block and holds indices of 2 to 4 bits.
  constexpr IndexField(int start, int width)
      : indices_(0, width),
        weights_(U8x16::generate([=](int index) { return ownWeightTable_BC7[width][index]; })),
        byte_(std::min(start / 8, 8)),
        shift_(start - 8 * byte_) {
    for (int pixel = 0; pixel < 16; ++pixel) fromTopBit_[pixel] = ~uint64_t{0} << (width * pixel + width - 1);
  }

  // The bytes 64 - w and w for each pixel.
  Halves<U8x16> weights(const uint8_t* block, const Anchors& anchors) const {
    uint64_t bits = load<uint64_t>(block + byte_) >> shift_;
    // Doubling all that lies above an anchor's stored bits puts back its top bit, a zero.
    bits += bits & fromTopBit_[0];
    bits += bits & fromTopBit_[anchors[0]];
    bits += bits & fromTopBit_[anchors[1]];
    const U8x16 weights = lookupBytes(weights_, indices_(loadLow<U8x16>(&bits)));
    return interleave(64 - weights, weights);
  }

 private:
  IndexGather indices_;
  U8x16 weights_;
  int byte_, shift_;
  std::array<uint64_t, kNoAnchor + 1> fromTopBit_{};
};

}  // namespace hox::texture
