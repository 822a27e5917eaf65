// The two passes of the fixed-point inverse DCT, in the pieces that its full, sparse and shrinking forms share.
// Rows come first, then columns; cosines.h explains the split.
#pragma once

#include "core/rows.h"
#include "jpeg/transform/block.h"
#include "jpeg/transform/cosines.h"

namespace hox::transform {

// The product wraps.
inline I16x8 dequantiseRow(const int16_t* coefficients, const uint16_t* steps, int v) {
  return loadRow(coefficients, v) * loadRow(steps, v);
}

inline Block ownDequant8x8_16s(const int16_t* coefficients, const uint16_t* steps) {
  Block block;
  for (int v = 0; v < 8; ++v) block[v] = dequantiseRow(coefficients, steps, v);
  return block;
}

// The row pass

// What each row adds before its shift by 11. Together these cancel the bias of every flooring step in both passes,
// and row 0, which reaches each sample with weight 1, also carries the half for the last shift.
inline constexpr int32_t kRowRounders[8] = {65536, 2901, 2260, 1704, 1024, 455, 512, 373};

// The rows kUpper and kLower of coefficients, ready for dotPairs; kShrink selects their weights.
// pairs[u] holds the frequencies u and u + kPairs: twice from the upper row, then twice from the lower.
// A sum over them has the lanes (upper, column a), (upper, b), (lower, a), (lower, b).
template <int kUpper, int kLower, int kShrink = 1, int kPairs = 4>
struct RowPair {
  std::array<I16x8, kPairs> pairs;
};

template <int kUpper, int kLower, int kShrink = 1>
RowPair<kUpper, kLower, kShrink> pairRows(const Block& coefficients) {
  const auto paired = [&](int v) { return as<F32x4>(shuffle<0, 4, 1, 5, 2, 6, 3, 7>(coefficients[v])); };
  const F32x4 upper = paired(kUpper), lower = paired(kLower);
  return {{as<I16x8>(shuffle<0, 0, 4, 4>(upper, lower)), as<I16x8>(shuffle<1, 1, 5, 5>(upper, lower)),
           as<I16x8>(shuffle<2, 2, 6, 6>(upper, lower)), as<I16x8>(shuffle<3, 3, 7, 7>(upper, lower))}};
}

// What pairs[kPair] contributes to the columns kA and kB.
template <int kPair, int kA, int kB, int kUpper, int kLower, int kShrink, int kPairs>
I32x4 terms(const RowPair<kUpper, kLower, kShrink, kPairs>& rows) {
  constexpr I16x8 kWeights = I16x8::generate([](int lane) {
    return rowWeight(lane < 4 ? kUpper : kLower, kPair + lane % 2 * kPairs, lane % 4 < 2 ? kA : kB, kShrink);
  });
  return dotPairs(rows.pairs[kPair], kWeights);
}

constexpr I32x4 twiceEach(int32_t upper, int32_t lower) { return {upper, upper, lower, lower}; }

// Finishes two full-size rows from the even and the odd frequencies' sums for columns 0, 1 and 3, 2: column x is
// (even + odd) >> 11 and column 7 - x is (even - odd) >> 11. The lanes are left in the order 0 1 3 2 4 5 7 6, which is
// all one to the column pass; they are put right at the end, where that costs least.
template <int kUpper, int kLower>
void unfoldRows(I32x4 even01, I32x4 odd01, I32x4 even32, I32x4 odd32, Block& rows) {
  const I16x8 left = narrow((even01 + odd01) >> 11, (even32 + odd32) >> 11);
  const I16x8 right = narrow((even32 - odd32) >> 11, (even01 - odd01) >> 11);
  const auto [upper, lower] = deinterleave<2>(Halves<I16x8>{left, right});
  rows[kUpper] = upper;
  rows[kLower] = lower;
}

// That order, which is its own inverse.
constexpr int laneOfColumn(int column) { return column ^ (column >> 1 & 1); }

// The column pass. X0 to X7 are the rows that the row pass leaves.

// Two rows, turned by the angle of their frequency.
struct Rotated {
  I16x8 plus, minus;
};

inline Rotated rotate17(I16x8 x1, I16x8 x7) {
  return {addSaturated(timesTan1(x7), x1), subSaturated(timesTan1(x1), x7)};
}

inline Rotated rotate26(I16x8 x2, I16x8 x6) {
  return {addSaturated(timesTan2(x6), x2), subSaturated(timesTan2(x2), x6)};
}

inline Rotated rotate35(I16x8 x3, I16x8 x5) {
  return {addSaturated(timesTan3(x5), x3), subSaturated(x5, timesTan3(x3))};
}

// What the even or the odd frequencies contribute to the samples of rows 0 to 3.
using HalfBlock = std::array<I16x8, 4>;

inline HalfBlock evenHalf(SumAndDifference<I16x8> x04, Rotated x26) {
  const auto [a0, a3] = butterfly(x04.sum, x26.plus);
  const auto [a1, a2] = butterfly(x04.difference, x26.minus);
  return {a0, a1, a2, a3};
}

// `plus` and `minus` are the butterflies of those parts of the two odd rotations.
inline HalfBlock finishOddHalf(SumAndDifference<I16x8> plus, SumAndDifference<I16x8> minus) {
  const auto [b1, b2] = butterfly(plus.difference, minus.difference);
  return {plus.sum, timesCos4(b1), timesCos4(b2), minus.sum};
}

inline HalfBlock oddHalf(Rotated x17, Rotated x35) {
  return finishOddHalf(butterfly(x17.plus, x35.plus), butterfly(x17.minus, x35.minus));
}

// The samples, -512..511.
inline Block unfoldColumns(const HalfBlock& even, const HalfBlock& odd) {
  Block samples;
  for (int y = 0; y < 4; ++y) {
    const auto [top, bottom] = butterfly(even[y], odd[y]);
    samples[y] = top >> 6;
    samples[7 - y] = bottom >> 6;
  }
  return samples;
}

// Level-shifts the samples into an image and puts their columns in order. Rows are written from the top down, which
// decides the bytes that remain where a short step makes them overlap.
inline void ownAddClamp8x8_16s8u_C1R(const Block& samples, Plane<uint8_t> dst) {
  constexpr U8x16 kColumnsInOrder = laneIndices<uint8_t>(laneOfColumn);
  for (int y = 0; y < 8; y += 2) {
    const U8x16 bytes = lookupBytes(add128(samples[y], samples[y + 1]), kColumnsInOrder);
    storeLow(dst.row(y), bytes);
    storeHigh(dst.row(y + 1), bytes);
  }
}

}  // namespace hox::transform
