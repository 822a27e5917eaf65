// Access to the 15 coefficients of a block that the coders deal with. The DC coefficient is never read or written.
#pragma once

#include "core/rows.h"
#include "core/simd.h"

namespace hox::jpegxr {

// Where each coefficient index lies in a block.
inline constexpr uint8_t kColumnOf[16] = {0, 1, 0, 1, 3, 2, 3, 2, 0, 1, 0, 1, 3, 2, 3, 2};
inline constexpr uint8_t kRowOf[16] = {0, 0, 1, 1, 0, 0, 1, 1, 3, 3, 2, 2, 3, 3, 2, 2};

template <class T>
T* coefficientAt(Plane<T> block, uint32_t index) {
  return block.row(kRowOf[index]) + kColumnOf[index];
}

// An array of 16 values, seen as four rows.
template <class T>
Plane<T> asRows(T* values) {
  return {values, 4 * sizeof(T)};
}

// 16 values in a row of vectors.
template <class T>
using Sixteen = std::array<Vec<T>, 16 / Vec<T>::kLanes>;

// Row after row, with 0 for the DC coefficient.
inline Sixteen<int16_t> loadRows(Plane<const int16_t> block) {
  const auto row = [&](int y) { return loadLow<I16x8>(block.row(y)); };
  const U32x4 second(uint32_t{load<uint16_t>(block.origin + 1)} << 16, 0, 0, 0);
  const I16x8 top = interleaveLow<2>(as<I16x8>(second), loadLow<I16x8, 4>(block.origin + 2));
  return {interleaveLow<4>(top, row(1)), interleaveLow<4>(row(2), row(3))};
}

inline Sixteen<int32_t> loadRows(Plane<const int32_t> block) {
  const auto row = [&](int y) { return load<I32x4>(block.row(y)); };
  const I32x4 second = shiftLanesUp<1>(loadLow<I32x4, 4>(block.origin + 1));
  return {interleaveLow<2>(second, loadLow<I32x4>(block.origin + 2)), row(1), row(2), row(3)};
}

inline void storeRows(Plane<int16_t> block, const Sixteen<int16_t>& values) {
  store(block.origin + 1, values[0][1]);
  store(block.origin + 2, as<I32x4>(values[0])[1]);
  storeHigh(block.row(1), values[0]);
  storeLow(block.row(2), values[1]);
  storeHigh(block.row(3), values[1]);
}

inline void storeRows(Plane<int32_t> block, const Sixteen<int32_t>& values) {
  store(block.origin + 1, values[0][1]);
  storeHigh(block.origin + 2, values[0]);
  for (int y = 1; y < 4; ++y) store(block.row(y), values[y]);
}

// A block in the order of the coefficient indices: its four corners, each counted from the outside.
inline Sixteen<int32_t> loadByIndex(Plane<const int32_t> block) {
  const auto rows = loadRows(block);
  return {shuffle<0, 1, 4, 5>(rows[0], rows[1]), shuffle<3, 2, 7, 6>(rows[0], rows[1]),
          shuffle<0, 1, 4, 5>(rows[3], rows[2]), shuffle<3, 2, 7, 6>(rows[3], rows[2])};
}

inline Sixteen<int32_t> loadByIndex(Plane<const int16_t> block) {
  const auto rows = loadRows(block);
  const auto top = widen(shuffle<0, 1, 4, 5, 3, 2, 7, 6>(rows[0]));
  const auto bottom = widen(shuffle<4, 5, 0, 1, 7, 6, 3, 2>(rows[1]));
  return {top.low, top.high, bottom.low, bottom.high};
}

}  // namespace hox::jpegxr
