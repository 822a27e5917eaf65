// A block as 64 saturated bytes in zigzag order, and masks of its positions. Coders walk the set bits of such a mask,
// and so never look at a zero.
#pragma once

#include "core/simd.h"
#include "jpeg/huffman/symbols.h"

namespace hox::huffman {

struct BlockBytes {
  std::array<I8x16, 4> quarters;

  uint8_t operator[](size_t position) const { return reinterpret_cast<const uint8_t*>(this)[position]; }

  // Bit p is set where test(quarter) sets byte p.
  template <class Test>
  uint64_t where(Test test) const {
    uint64_t positions = 0;
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) positions |= uint64_t{byteMask(test(quarters[i]))} << 16 * i;
    return positions;
  }

  uint64_t nonzero() const {
    return ~where([](I8x16 bytes) { return bytes == 0; });
  }
};

// What one quarter of the zigzag order takes from one quarter of the natural order.
template <int kTo, int kFrom>
I8x16 zigzagShare(I8x16 natural) {
  constexpr auto kFirst = ownZigzagOrder_JPEG.begin() + 16 * kTo;
  if constexpr (std::none_of(kFirst, kFirst + 16, [](int index) { return index / 16 == kFrom; })) return {};
  constexpr U8x16 kIndices = laneIndices<int8_t>([](int lane) { return kFirst[lane] - 16 * kFrom; });
  return lookupBytes(natural, kIndices);
}

template <int kTo>
I8x16 zigzagQuarter(const std::array<I8x16, 4>& natural) {
  return zigzagShare<kTo, 0>(natural[0]) | zigzagShare<kTo, 1>(natural[1]) | zigzagShare<kTo, 2>(natural[2]) |
         zigzagShare<kTo, 3>(natural[3]);
}

// Each row passes through transform() first.
template <class Transform>
BlockBytes zigzagBytes(const int16_t* block, Transform transform) {
  std::array<I8x16, 4> natural;
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) {
    const Halves<I16x8> rows = loadHalves<I16x8>(block + 16 * i);
    natural[i] = narrow(transform(rows.low), transform(rows.high));
  }
  return {{zigzagQuarter<0>(natural), zigzagQuarter<1>(natural), zigzagQuarter<2>(natural), zigzagQuarter<3>(natural)}};
}

inline BlockBytes zigzagBytes(const int16_t* block) {
  return zigzagBytes(block, [](I16x8 row) { return row; });
}

inline uint32_t takeLowest(uint64_t& positions) {
  const auto position = uint32_t(lowestSetBit(positions));
  positions &= positions - 1;
  return position;
}

}  // namespace hox::huffman
