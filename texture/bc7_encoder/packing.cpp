// The components vote for their p-bits, and the fields are laid end to end.
#include "texture/bc7_encoder/packing.h"

#include <bit>

namespace hox::texture {
namespace {

class FieldWriter {
 public:
  // The value must fit its width.
  void put(int value, int width) {
    bits_ |= __uint128_t(value) << position_;
    position_ += width;
  }

  Block block() const { return std::bit_cast<Block>(bits_); }

 private:
  __uint128_t bits_ = 0;
  int position_ = 0;
};

// A p-bit is 1 if more than half of the components that share it have a low bit of 1.
void putEndpoints(FieldWriter& writer, const Candidate& candidate, const HoxModeInfo_BC7& info) {
  std::array<int, 6> onesLessZeros = {};
  for (int channel = 0; channel < 4 && info.colorBits[channel] > 0; ++channel) {
    for (int e = 0; e < 2 * info.subsets; ++e) {
      const int component = candidate.pairs[e / 2][e % 2][channel];
      writer.put(info.pBits > 0 ? component >> 1 : component, info.colorBits[channel]);
      onesLessZeros[info.pBitOf(e)] += component & 1 ? 1 : -1;
    }
  }
  for (int i = 0; i < info.pBits; ++i) writer.put(onesLessZeros[i] > 0, 1);
}

void putIndices(FieldWriter& writer, const std::array<uint8_t, 16>& indices, int bits, const Partition& partition) {
  for (int pixel = 0; pixel < 16; ++pixel) writer.put(indices[pixel], bits - partition.isAnchor(pixel));
}

}  // namespace

Block ownPackBlock_BC7(const Candidate& candidate) {
  const HoxModeInfo_BC7& info = ownModeTable_BC7[candidate.mode];
  const Partition& partition = partitionOf(info.subsets, candidate.partition);
  FieldWriter writer;
  writer.put(1 << candidate.mode, candidate.mode + 1);
  writer.put(candidate.partition, info.partitionBits);
  writer.put(candidate.rotation, info.rotationBits);
  writer.put(candidate.indexSelection, info.indexSelectionBits);
  putEndpoints(writer, candidate, info);
  putIndices(writer, candidate.indices[candidate.indexSelection], info.primaryIndexBits, partition);
  if (info.secondaryIndexBits > 0) {
    putIndices(writer, candidate.indices[1 - candidate.indexSelection], info.secondaryIndexBits, partition);
  }
  return writer.block();
}

}  // namespace hox::texture
