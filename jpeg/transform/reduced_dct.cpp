// Shortcuts of the inverse DCT: for blocks with few coefficients, and straight to a half or a quarter of the size.
// Each dequantises, transforms and level-shifts without leaving the registers.
#include "jpeg/transform/inverse_passes.h"

namespace hox {

using namespace transform;

namespace {

// Sparse blocks

// The division floors and the sum wraps at 16 bits; callers depend on both.
void fillFromDc(const int16_t* src, Plane<uint8_t> dst, const uint16_t* steps) {
  const int16_t level = int16_t((load<int16_t>(src) * load<uint16_t>(steps) >> 3) + 128);
  const uint64_t row = saturate<uint8_t>(level) * uint64_t{0x0101010101010101};
  for (int y = 0; y < 8; ++y) store(dst.row(y), row);
}

// The row pass on frequencies 0 and 1 alone, with the lanes in the order of unfoldRows.
template <int kRow>
I16x8 transformRowOf2(const int16_t* src, const uint16_t* steps) {
  constexpr auto weights = [](int firstLane) {
    return I16x8::generate([=](int lane) { return rowWeight(kRow, lane % 2, laneOfColumn(firstLane + lane / 2)); });
  };
  constexpr I16x8 kLeft = weights(0), kRight = weights(4);
  const I16x8 x01 = as<I16x8>(shuffle<0, 0, 0, 0>(as<I32x4>(dequantiseRow(src, steps, kRow))));
  return narrow((dotPairs(x01, kLeft) + kRowRounders[kRow]) >> 11, (dotPairs(x01, kRight) + kRowRounders[kRow]) >> 11);
}

// An empty row leaves the row pass as its rounder >> 11: X2 is 1, and X3 to X7 are 0.
[[gnu::flatten]] void ownIDCT8x8Sparse2x2_16s(const int16_t* src, Plane<uint8_t> dst, const uint16_t* steps) {
  const I16x8 x0 = transformRowOf2<0>(src, steps), x1 = transformRowOf2<1>(src, steps);
  const auto [a0, a3] = butterfly(x0, 1);
  const I16x8 minus17 = timesTan1(x1);
  ownAddClamp8x8_16s8u_C1R(unfoldColumns({a0, x0, x0, a3}, finishOddHalf({x1, x1}, {minus17, minus17})), dst);
}

// The row pass on frequencies 0 to 3 alone.
template <int kUpper, int kLower>
void transformRowsOf4(const int16_t* src, const uint16_t* steps, Block& rows) {
  const auto leftHalves = [](const auto* block) {
    return interleaveLow<4>(loadLow<I16x8>(block + 8 * kUpper), loadLow<I16x8>(block + 8 * kLower));
  };
  const I16x8 both = leftHalves(src) * leftHalves(steps);
  const RowPair<kUpper, kLower, 1, 2> x = {
      {shuffle<0, 2, 0, 2, 4, 6, 4, 6>(both), shuffle<1, 3, 1, 3, 5, 7, 5, 7>(both)}};
  constexpr I32x4 kRounders = twiceEach(kRowRounders[kUpper], kRowRounders[kLower]);
  unfoldRows<kUpper, kLower>(terms<0, 0, 1>(x) + kRounders, terms<1, 0, 1>(x),  //
                             terms<0, 3, 2>(x) + kRounders, terms<1, 3, 2>(x), rows);
}

// X4 to X7 are 0.
[[gnu::flatten]] void ownIDCT8x8Sparse4x4_16s(const int16_t* src, Plane<uint8_t> dst, const uint16_t* steps) {
  Block x;
  transformRowsOf4<1, 3>(src, steps, x);
  transformRowsOf4<0, 2>(src, steps, x);
  const HalfBlock odd = oddHalf({x[1], timesTan1(x[1])}, {x[3], -timesTan3(x[3])});
  ownAddClamp8x8_16s8u_C1R(unfoldColumns(evenHalf({x[0], x[0]}, {x[2], timesTan2(x[2])}), odd), dst);
}

// Shrinking. The row pass gives the means of 2 or 4 columns, halved (it shifts by 12); the column pass adds up 2 or 4
// rows. Frequencies whose mean over such a group is 0 drop out of both.

// The rounders leave the same offsets as at full size. Row 0 counts once for each row of the group.
template <int kShrink>
constexpr int32_t shrunkRounder(int row) {
  return row > 0 ? 2 * kRowRounders[row] : kRowRounders[0] + 2048 - 2048 / kShrink;
}

// Each row lies in lanes 0 1 and, if it has four columns, 4 5. The other lanes are never looked at.
struct ShrunkRows {
  I16x8 upper, lower;
};

ShrunkRows separate(I16x8 both) { return {both, as<I16x8>(as<U64x2>(both) >> 32)}; }

// The columns come in the order 0 1 3 2, as from unfoldRows.
template <int kUpper, int kLower>
ShrunkRows shrinkRowsTo4(const Block& coefficients) {
  const auto x = pairRows<kUpper, kLower, 2>(coefficients);
  const I32x4 even =
      terms<0, 0, 1>(x) + terms<2, 0, 1>(x) + twiceEach(shrunkRounder<2>(kUpper), shrunkRounder<2>(kLower));
  const I32x4 odd = terms<1, 0, 1>(x) + terms<3, 0, 1>(x);
  return separate(narrow((even + odd) >> 12, (even - odd) >> 12));
}

[[gnu::flatten]] void ownIDCT8x8To4x4_16s(const int16_t* src, Plane<uint8_t> dst, const uint16_t* steps) {
  const Block coefficients = ownDequant8x8_16s(src, steps);
  const auto [z1, z7] = shrinkRowsTo4<1, 7>(coefficients);
  const auto [z3, z5] = shrinkRowsTo4<3, 5>(coefficients);
  const auto [z2, z6] = shrinkRowsTo4<2, 6>(coefficients);
  const I16x8 z0 = shrinkRowsTo4<0, 0>(coefficients).upper;

  const HalfBlock odd = oddHalf(rotate17(z1, z7), rotate35(z3, z5));
  const Rotated z26 = rotate26(z2, z6);
  const auto [even01, even23] = butterfly(addSaturated(z0, z0), addSaturated(z26.plus, z26.minus));
  const auto [y0, y3] = butterfly(even01, addSaturated(odd[0], odd[1]));
  const auto [y1, y2] = butterfly(even23, addSaturated(odd[2], odd[3]));

  constexpr U8x16 kColumnsInOrder = laneIndices<uint8_t>(laneOfColumn);
  const auto join = [](I16x8 upper, I16x8 lower) { return deinterleave<2>(Halves<I16x8>{upper, lower}).even >> 6; };
  const U32x4 rows = as<U32x4>(lookupBytes(add128(join(y0, y1), join(y2, y3)), kColumnsInOrder));
  for (int y = 0; y < 4; ++y) store(dst.row(y), rows[y]);
}

template <int kUpper, int kLower>
ShrunkRows shrinkRowsTo2(const Block& coefficients) {
  const auto x = pairRows<kUpper, kLower, 4>(coefficients);
  const I32x4 even = terms<0, 0, 1>(x) + twiceEach(shrunkRounder<4>(kUpper), shrunkRounder<4>(kLower));
  const I32x4 columns = (even + (terms<1, 0, 1>(x) + terms<3, 0, 1>(x))) >> 12;
  return separate(narrow(columns, columns));
}

[[gnu::flatten]] void ownIDCT8x8To2x2_16s(const int16_t* src, Plane<uint8_t> dst, const uint16_t* steps) {
  const Block coefficients = ownDequant8x8_16s(src, steps);
  const auto [z1, z7] = shrinkRowsTo2<1, 7>(coefficients);
  const auto [z3, z5] = shrinkRowsTo2<3, 5>(coefficients);
  const I16x8 z0 = shrinkRowsTo2<0, 0>(coefficients).upper;

  const auto twice = [](I16x8 z) { return addSaturated(z, z); };
  const Rotated z17 = rotate17(z1, z7), z35 = rotate35(z3, z5);
  const auto [b0, c12] = butterfly(z17.plus, z35.plus);
  const I16x8 b3 = addSaturated(z17.minus, z35.minus);
  const auto [top, bottom] = butterfly(twice(twice(z0)), addSaturated(addSaturated(b0, b3), twice(timesCos4(c12))));

  const I16x8 samples = interleaveLow<2>(top, bottom) >> 7;
  const uint32_t rows = as<U32x4>(add128(samples, samples))[0];
  store(dst.row(0), uint16_t(rows));
  store(dst.row(1), uint16_t(rows >> 16));
}

}  // namespace

HoxStatus hoxiDCTQuantInv8x8LS_1x1_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                  const uint16_t* pQuantInvTable) {
  if (const HoxStatus status = checkBlockAndImage(pSrc, pDst, dstStep, pQuantInvTable)) return status;
  fillFromDc(pSrc, {pDst, dstStep}, pQuantInvTable);
  return hoxStatusOk;
}

HoxStatus hoxiDCTQuantInv8x8LS_2x2_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                  const uint16_t* pQuantInvTable) {
  if (const HoxStatus status = checkBlockAndImage(pSrc, pDst, dstStep, pQuantInvTable)) return status;
  ownIDCT8x8Sparse2x2_16s(pSrc, {pDst, dstStep}, pQuantInvTable);
  return hoxStatusOk;
}

HoxStatus hoxiDCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                  const uint16_t* pQuantInvTable) {
  if (const HoxStatus status = checkBlockAndImage(pSrc, pDst, dstStep, pQuantInvTable)) return status;
  ownIDCT8x8Sparse4x4_16s(pSrc, {pDst, dstStep}, pQuantInvTable);
  return hoxStatusOk;
}

HoxStatus hoxiDCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                   const uint16_t* pQuantInvTable) {
  if (const HoxStatus status = checkBlockAndImage(pSrc, pDst, dstStep, pQuantInvTable)) return status;
  ownIDCT8x8To4x4_16s(pSrc, {pDst, dstStep}, pQuantInvTable);
  return hoxStatusOk;
}

HoxStatus hoxiDCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                   const uint16_t* pQuantInvTable) {
  if (const HoxStatus status = checkBlockAndImage(pSrc, pDst, dstStep, pQuantInvTable)) return status;
  ownIDCT8x8To2x2_16s(pSrc, {pDst, dstStep}, pQuantInvTable);
  return hoxStatusOk;
}

}  // namespace hox
