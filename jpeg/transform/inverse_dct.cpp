// Dequantisation and the fixed-point inverse DCT of a whole block.
#include "jpeg/transform/inverse_passes.h"

namespace hox {

using namespace transform;

namespace {

// Frequencies 0 and 4 give columns 3, 2 what they give columns 0, 1; frequencies 2 and 6 give them the opposite.
template <int kUpper, int kLower>
void transformRows(const RowPair<kUpper, kLower>& x, Block& rows) {
  // The rounders go into the sum of frequencies 0 and 4, which enters both x04 + x26 and x04 -
  // x26, so each column receives its row's rounder exactly once. In an odd sum it would be
  // subtracted again for the mirrored columns. For row 0, 65536 >> 11 is 32, half of the 64 that
  // the column pass divides by.
  const I32x4 x04 = terms<0, 0, 1>(x) + twiceEach(kRowRounders[kUpper], kRowRounders[kLower]);
  const I32x4 x26 = terms<2, 0, 1>(x);
  unfoldRows<kUpper, kLower>(x04 + x26, terms<1, 0, 1>(x) + terms<3, 0, 1>(x),  //
                             x04 - x26, terms<1, 3, 2>(x) + terms<3, 3, 2>(x), rows);
}

// The samples' columns lie where laneOfColumn says.
// Taking all rows through each stage before the next keeps more independent work in flight.
Block ownIDCT8x8_16s(const Block& coefficients) {
  const auto rows17 = pairRows<1, 7>(coefficients);
  const auto rows35 = pairRows<3, 5>(coefficients);
  const auto rows26 = pairRows<2, 6>(coefficients);
  const auto rows04 = pairRows<0, 4>(coefficients);
  // Starts without values. The four calls below fill two rows each, and the column pass needs all
  // eight. The pairs are the rows that it rotates or adds together.
  Block x;
  transformRows(rows17, x);
  transformRows(rows35, x);
  transformRows(rows26, x);
  transformRows(rows04, x);
  const HalfBlock odd = oddHalf(rotate17(x[1], x[7]), rotate35(x[3], x[5]));
  return unfoldColumns(evenHalf(butterfly(x[0], x[4]), rotate26(x[2], x[6])), odd);
}

// src and dst may be the same block, because every coefficient is loaded and transformed before
// the first store. The results stay signed, with no level shift.
[[gnu::flatten]] void inverseToBlock(const int16_t* src, int16_t* dst, const uint16_t* steps) {
  // Swaps lanes 2 and 3, and lanes 6 and 7, of each row.
  constexpr U8x16 kColumnsInOrder = laneIndices<int16_t>(laneOfColumn);
  const Block samples = ownIDCT8x8_16s(ownDequant8x8_16s(src, steps));
  for (int y = 0; y < 8; ++y) store(dst + 8 * y, lookupBytes(samples[y], kColumnsInOrder));
}

[[gnu::flatten]] void inverseToImage(const int16_t* src, Plane<uint8_t> dst, const uint16_t* steps) {
  ownAddClamp8x8_16s8u_C1R(ownIDCT8x8_16s(ownDequant8x8_16s(src, steps)), dst);
}

// Works in place because each row is loaded before it is stored. A coefficient of 300 with a step
// of 300 gives 90000, which wraps to 24464.
void ownQuantInv8x8_16s_I(int16_t* block, const uint16_t* steps) {
  for (int v = 0; v < 8; ++v) store(block + 8 * v, dequantiseRow(block, steps, v));
}

}  // namespace

HoxStatus hoxiDCTQuantInv8x8LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                              const uint16_t* pQuantInvTable) {
  if (const HoxStatus status = checkBlockAndImage(pSrc, pDst, dstStep, pQuantInvTable)) return status;
  inverseToImage(pSrc, {pDst, dstStep}, pQuantInvTable);
  return hoxStatusOk;
}

HoxStatus hoxiDCTQuantInv8x8_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantInvTable) {
  if (const HoxStatus status = checkPointers(pSrc, pDst, pQuantInvTable)) return status;
  inverseToBlock(pSrc, pDst, pQuantInvTable);
  return hoxStatusOk;
}

HoxStatus hoxiDCTQuantInv8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantInvTable) {
  if (const HoxStatus status = checkPointers(pSrcDst, pQuantInvTable)) return status;
  inverseToBlock(pSrcDst, pSrcDst, pQuantInvTable);
  return hoxStatusOk;
}

HoxStatus hoxiQuantInv8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantInvTable) {
  if (const HoxStatus status = checkPointers(pSrcDst, pQuantInvTable)) return status;
  ownQuantInv8x8_16s_I(pSrcDst, pQuantInvTable);
  return hoxStatusOk;
}

}  // namespace hox
