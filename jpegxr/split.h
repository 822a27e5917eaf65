// Splitting the coefficients of a block into levels and flexbits.
#pragma once

#include "hoxj.h"
#include "jpegxr/block.h"

namespace hox::jpegxr {

// Unsigned, so that -2^31 has one too.
inline U32x4 magnitudeOf(I32x4 coefficients) { return as<U32x4>(abs(coefficients)); }

// A flexbits value is 2 field + (the field ends with a sign bit).
inline I32x4 flexbitsOf(I32x4 coefficients, I32x4 lowBits, I32x4 needsSign) {
  const I32x4 unsignedValue = lowBits << 1, negative = coefficients >> 31;
  return unsignedValue + (needsSign & (unsignedValue + 1 + (negative & 2)));
}

class SplitBlock {
 public:
  // The coefficients are in the order of their indices.
  SplitBlock(const Sixteen<int32_t>& coefficients, uint32_t modelBits)
      : coefficients_(coefficients), modelBits_(int(modelBits)) {
    for (int i = 0; i < 4; ++i) magnitudes_[i] = as<I32x4>(magnitudeOf(coefficients[i]) >> modelBits_);
  }

  bool canBeCoded() const {
    I32x4 tooLarge = 0;
    for (const I32x4 magnitudes : magnitudes_) tooLarge |= magnitudes - 1 > HOX_JPEGXR_MAX_LEVEL - 1;
    return !any(tooLarge);
  }

  // Bit s is set if the coefficient with index order[s] has a level.
  uint32_t significantSlots(const uint8_t order[16]) const {
    const I8x16 levels = narrow(narrow(magnitudes_[0], magnitudes_[1]), narrow(magnitudes_[2], magnitudes_[3]));
    return byteMask(lookupBytes(levels, load<U8x16>(order)) == 0) ^ 0xFFFF;
  }

  std::array<int32_t, 16> levels() const {
    std::array<int32_t, 16> levels;
    for (int i = 0; i < 4; ++i) store(&levels[4 * i], applySign(magnitudes_[i], coefficients_[i]));
    return levels;
  }

  // A sign goes with the level if there is one, and else with flexbits other than 0.
  void storeFlexbits(uint32_t* flexbits, uint32_t trim) const {
    Sixteen<int32_t> values;
    for (int i = 0; i < 4; ++i) {
      const I32x4 lowBits = (abs(coefficients_[i]) & ((1 << modelBits_) - 1)) >> int(trim);
      values[i] = flexbitsOf(coefficients_[i], lowBits, (magnitudes_[i] == 0) & (lowBits > 0));
    }
    storeRows(asRows(reinterpret_cast<int32_t*>(flexbits)), values);
  }

 private:
  Sixteen<int32_t> coefficients_;
  Sixteen<int32_t> magnitudes_;  // Of the levels.
  int modelBits_;
};

}  // namespace hox::jpegxr
