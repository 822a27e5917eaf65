// Taking bit fields out of a block, many at a time.
#pragma once

#include "core/simd.h"

namespace hox::texture {

struct BitField {
  int start = 0;
  int width = 0;
};

// Eight fields of a vector, one for each 16-bit lane. Each must lie within two neighbouring bytes.
class FieldGather {
 public:
  constexpr FieldGather() = default;

  template <class FieldOf>
  constexpr explicit FieldGather(FieldOf fieldOf)
      : bytes_(U8x16::generate([=](int byte) { return fieldOf(byte / 2).start / 8 + byte % 2; })),
        factors_(U16x8::generate([=](int lane) {
          const BitField field = fieldOf(lane);
          return field.width > 0 ? 1 << (16 - field.start % 8 - field.width) : 0;
        })) {}

  // Each field at the top of its lane, with unrelated bits below it. An empty field gives 0.
  U16x8 atTop(U8x16 bits) const { return as<U16x8>(lookupBytes(bits, bytes_)) * factors_; }

 private:
  U8x16 bytes_ = 0;
  U16x8 factors_ = 0;
};

// Sixteen single bits from anywhere in a vector.
class BitGather {
 public:
  constexpr BitGather() = default;

  template <class PositionOf>
  constexpr explicit BitGather(PositionOf positionOf)
      : bytes_(U8x16::generate([=](int bit) { return positionOf(bit) / 8; })),
        masks_(U8x16::generate([=](int bit) { return 1 << positionOf(bit) % 8; })) {}

  uint32_t operator()(U8x16 bits) const { return byteMask((lookupBytes(bits, bytes_) & masks_) == masks_); }

 private:
  U8x16 bytes_ = 0, masks_ = 0;
};

// Sixteen indices of up to 4 bits that follow each other from bit `start`.
class IndexGather {
 public:
  constexpr IndexGather(int start, int width)
      : pairs_([=](int lane) {
          return BitField{start + 2 * width * lane, 2 * width};
        }),
        mask_(uint8_t((1 << width) - 1)),
        pairShift_(16 - 2 * width),
        secondShift_(8 - width) {}

  // One index to a byte.
  U8x16 operator()(U8x16 bits) const {
    const U16x8 pairs = pairs_.atTop(bits) >> pairShift_;
    return as<U8x16>(pairs | pairs << secondShift_) & mask_;
  }

 private:
  FieldGather pairs_;
  U8x16 mask_;
  int pairShift_, secondShift_;
};

}  // namespace hox::texture
