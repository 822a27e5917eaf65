// An 8x8 block of 16-bit values in registers, and the steps that every transform of one takes.
#pragma once

#include "core/checks.h"
#include "core/simd.h"

namespace hox::transform {

using Block = std::array<I16x8, 8>;

// The checks of a transform that has an image on one side.
inline HoxStatus checkBlockAndImage(const void* src, const void* dst, int32_t step, const void* table) {
  return firstError(checkPointers(src, dst), checkSteps(step), checkPointers(table));
}

// Row `row` of a block or of a 16-bit table.
template <class T>
I16x8 loadRow(const T* block, int row) {
  static_assert(sizeof(T) == 2);
  return load<I16x8>(block + 8 * row);
}

// clamp(sample + 128, 0, 255)
inline U8x16 add128(I16x8 low, I16x8 high) { return as<U8x16>(narrow(low, high)) ^ 0x80; }

template <class V>
struct SumAndDifference {
  V sum, difference;
};

// The fixed-point transforms saturate their 16-bit sums.
inline SumAndDifference<I16x8> butterfly(I16x8 a, I16x8 b) { return {addSaturated(a, b), subSaturated(a, b)}; }

}  // namespace hox::transform
