// The fixed-point forward DCT and the two quantisers. Columns come first, then rows; cosines.h explains the split.
#include "core/rows.h"
#include "jpeg/transform/block.h"
#include "jpeg/transform/cosines.h"

namespace hox {

using namespace transform;

namespace {

// The results are scaled by 8. Shifts wrap and sums saturate, which only samples outside -256..255 can show.
// Setting the lowest bit here and there makes up for the products being floored.
Block transformColumns(const Block& f) {
  const auto [s07, d07] = butterfly(f[0], f[7]);
  const auto [s16, d16] = butterfly(f[1], f[6]);
  const auto [s25, d25] = butterfly(f[2], f[5]);
  const auto [s34, d34] = butterfly(f[3], f[4]);

  const auto [plus0734, minus0734] = butterfly(s07, s34);
  const auto [plus1625, minus1625] = butterfly(s16 << 3, s25 << 3);
  const auto [y0, y4] = butterfly(plus0734 << 3, plus1625);
  const I16x8 y2 = addSaturated(timesTan2(minus1625), minus0734 << 3) | 1;
  const I16x8 y6 = subSaturated(timesTan2(minus0734 << 3), minus1625) | 1;

  // The multiplier is Q15, so these two are shifted by one bit more.
  constexpr int16_t kCos4 = fixedPoint(cosine(4), 15);
  const auto [innerSum, innerDifference] = butterfly(d16 << 4, d25 << 4);
  const auto [plus07, minus07] = butterfly(d07 << 3, mulHigh(innerSum, kCos4) | 1);
  const auto [plus34, minus34] = butterfly(d34 << 3, mulHigh(innerDifference, kCos4));
  const I16x8 y1 = addSaturated(timesTan1(plus34), plus07) | 1;
  const I16x8 y7 = subSaturated(timesTan1(plus07), plus34);
  const I16x8 y3 = subSaturated(minus07, timesTan3(minus34));
  const I16x8 y5 = addSaturated(timesTan3(minus07), minus34);
  return {y0, y1, y2, y3, y4, y5, y6, y7};
}

// Folds each row c about its middle, into e[x] = c[x] + c[7 - x] and o[x] = c[x] - c[7 - x]. The even frequencies need
// only e and the odd ones only o. The lanes become e0 e1 o0 o1 e2 e3 o2 o3.
Block foldRows(const Block& rows) {
  Block folded;
  for (int v = 0; v < 4; ++v) {
    const auto [left, right] = interleave<4>(rows[v], rows[v + 4]);
    const auto [even, odd] = butterfly(left, shuffle<3, 2, 1, 0, 7, 6, 5, 4>(right));
    folded[v] = interleaveLow<2>(even, odd);
    folded[v + 4] = interleaveHigh<2>(even, odd);
  }
  return folded;
}

// For each row, the weights of four frequencies in a folded row whose lanes start at `firstColumn`.
constexpr Block foldedWeights(int firstFrequency, int firstColumn) {
  Block weights{};
  for (int v = 0; v < 8; ++v) {
    weights[v] = I16x8::generate(
        [=](int lane) { return rowWeight(v, firstFrequency + lane / 2, (firstColumn + lane / 4 * 2 + lane % 2) % 4); });
  }
  return weights;
}

// Four coefficients of row v. They lie in -2048..2047.
//   coefficient u = (sum over x of weight(u, x) (e[x] or o[x]) + 2^19) >> 20
template <int kFirstFrequency>
I32x4 transformRow(I16x8 folded, int v) {
  static constexpr Block kWeights = foldedWeights(kFirstFrequency, 0),
                         kSwappedWeights = foldedWeights(kFirstFrequency, 2);
  const I16x8 swapped = as<I16x8>(shuffle<2, 3, 0, 1>(as<I32x4>(folded)));
  return (dotPairs(folded, kWeights[v]) + dotPairs(swapped, kSwappedWeights[v]) + (1 << 19)) >> 20;
}

Block ownFDCT8x8_16s(const Block& samples) {
  const Block folded = foldRows(transformColumns(samples));
  Block coefficients;
#pragma GCC unroll 8
  for (const int v : {0, 4, 2, 6, 1, 7, 3, 5})  // Rows with the same weights go together.
    coefficients[v] = narrow(transformRow<0>(folded[v], v), transformRow<4>(folded[v], v));
  return coefficients;
}

// x t / 32768 for the unsigned t, rounded half to even. The product is taken as x (t - 32768) / 32768 + x and rounded
// half up; that is one too many just when the low word of x t shows a tie above an even quotient.
void ownQuantMulScaled_16s16u(const uint16_t* multipliers, const Block& coefficients, int16_t* dst) {
#pragma GCC unroll 8
  for (int v = 0; v < 8; ++v) {
    const I16x8 x = coefficients[v], t = loadRow(multipliers, v);
    store(dst + 8 * v, mulQ15(x, t ^ INT16_MIN) + x + (x * t == 0x4000));
  }
}

Block ownSub128Block8x8_8u16s(Plane<const uint8_t> src) {
  Block samples;
  for (int y = 0; y < 8; ++y) samples[y] = loadWidened(src.row(y)) - 128;
  return samples;
}

[[gnu::flatten]] void forwardFromBlock(const int16_t* src, int16_t* dst, const uint16_t* multipliers) {
  Block samples;
  for (int y = 0; y < 8; ++y) samples[y] = loadRow(src, y);
  ownQuantMulScaled_16s16u(multipliers, ownFDCT8x8_16s(samples), dst);
}

[[gnu::flatten]] void forwardFromImage(Plane<const uint8_t> src, int16_t* dst, const uint16_t* multipliers) {
  ownQuantMulScaled_16s16u(multipliers, ownFDCT8x8_16s(ownSub128Block8x8_8u16s(src)), dst);
}

// ((8 x (t >> 1) >> 16) + 1) >> 1, with 8 x wrapping. It can be 1 away from the quantiser above; callers depend on it.
void ownQuantFwd8x8_16s_I(int16_t* block, const uint16_t* multipliers) {
  for (int v = 0; v < 8; ++v) {
    const I16x8 halved = as<I16x8>(load<U16x8>(multipliers + 8 * v) >> 1);
    store(block + 8 * v, (mulHigh(loadRow(block, v) << 3, halved) + 1) >> 1);
  }
}

}  // namespace

HoxStatus hoxiDCTQuantFwd8x8LS_JPEG_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst,
                                              const uint16_t* pQuantFwdTable) {
  if (const HoxStatus status = checkBlockAndImage(pSrc, pDst, srcStep, pQuantFwdTable)) return status;
  forwardFromImage({pSrc, srcStep}, pDst, pQuantFwdTable);
  return hoxStatusOk;
}

HoxStatus hoxiDCTQuantFwd8x8_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantFwdTable) {
  if (const HoxStatus status = checkPointers(pSrc, pDst, pQuantFwdTable)) return status;
  forwardFromBlock(pSrc, pDst, pQuantFwdTable);
  return hoxStatusOk;
}

HoxStatus hoxiDCTQuantFwd8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantFwdTable) {
  if (const HoxStatus status = checkPointers(pSrcDst, pQuantFwdTable)) return status;
  forwardFromBlock(pSrcDst, pSrcDst, pQuantFwdTable);
  return hoxStatusOk;
}

HoxStatus hoxiQuantFwd8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantFwdTable) {
  if (const HoxStatus status = checkPointers(pSrcDst, pQuantFwdTable)) return status;
  ownQuantFwd8x8_16s_I(pSrcDst, pQuantFwdTable);
  return hoxStatusOk;
}

}  // namespace hox
