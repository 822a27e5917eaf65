// The single-precision transforms of 12-bit JPEG. Each pass runs on four rows or four columns at once. A pass leaves
// its frequencies scaled, which saves products, and one table undoes that for both. The grouping of every sum and
// product decides the last bit of the results: do not rearrange them.
#include "core/rows.h"
#include "jpeg/transform/block.h"
#include "jpeg/transform/cosines.h"

namespace hox {

using namespace transform;

namespace {

constexpr int32_t kLevelShift = 2048;
constexpr int16_t kMaxSample = 4095;
constexpr double kSqrt2 = 2 * cosine(4);

// Eight points of four transforms.
using Points = std::array<F32x4, 8>;

// The two halves of a block: its upper and lower rows, or its left and right columns.
using FloatBlock = std::array<Points, 2>;

// Transposes: from both halves of rows gives one half of the columns, and the other way round.
Points turn(const FloatBlock& block, int half) {
  Points turned;
  for (int from = 0; from < 2; ++from) {
    const F32x4* const p = &block[from][4 * half];
    const auto quarter = transpose(std::array{p[0], p[1], p[2], p[3]});
    for (int i = 0; i < 4; ++i) turned[4 * from + i] = quarter[i];
  }
  return turned;
}

// Entry [half][i] holds scale(i) scale(j) for the four j of that half, each rounded once.
constexpr FloatBlock scaleTable(double (*scale)(int)) {
  FloatBlock table{};
  for (int half = 0; half < 2; ++half) {
    for (int i = 0; i < 8; ++i)
      table[half][i] = F32x4::generate([=](int lane) { return scale(i) * scale(4 * half + lane); });
  }
  return table;
}

using Folded = SumAndDifference<F32x4>;

Folded fold(F32x4 a, F32x4 b) { return {a + b, a - b}; }

// Forward

constexpr double forwardScale(int k) {
  if (k == 0) return 1 / (2 * kSqrt2);
  return 1 / ((k % 2 ? 8 * kSqrt2 * sine(2) : 4) * cosine(k));
}

// The points come folded about their middle: c0 with c7, c1 with c6, and so on.
Points forwardPass(Folded c07, Folded c16, Folded c25, Folded c34) {
  constexpr float kCos4 = cosine(4), kTangent = tangent(2), kTwoSin2 = 2 * sine(2), kRoot8Sin2 = 2 * kSqrt2 * sine(2);

  const Folded outer = fold(c07.sum, c34.sum), inner = fold(c16.sum, c25.sum);
  const auto [y0, y4] = fold(outer.sum, inner.sum);
  const auto [y2, y6] = fold(outer.difference, (inner.difference + outer.difference) * kCos4);

  const F32x4 d32 = c34.difference + c25.difference;
  const F32x4 d21 = c25.difference + c16.difference;
  const F32x4 d10 = c16.difference + c07.difference;
  const Folded middle = fold(c07.difference * kRoot8Sin2, d21 * kTwoSin2);
  const auto [y1, y7] = fold(middle.sum, d32 * kTangent + d10);
  const auto [y5, y3] = fold(middle.difference, d32 - d10 * kTangent);
  return {y0, y1, y2, y3, y4, y5, y6, y7};
}

// The row pass of four rows. Its first sums are whole numbers and exact, so they are formed as integers, and the level
// shift is taken from frequency 0 alone.
Points forwardRows(Plane<const uint16_t> src, int firstRow) {
  std::array<I32x4, 4> rows;
  for (int i = 0; i < 4; ++i) rows[i] = as<I32x4>(shuffle<0, 7, 1, 6, 2, 5, 3, 4>(load<I16x8>(src.row(firstRow + i))));
  const auto folded = [pairs = transpose(rows)](int i) {
    const I16x8 pair = as<I16x8>(pairs[i]);
    return Folded{toFloat(dotPairs(pair, I16x8(1))), toFloat(dotPairs(pair, pairsOf<I16x8>(1, -1)))};
  };
  Points frequencies = forwardPass(folded(0), folded(1), folded(2), folded(3));
  frequencies[0] -= 8 * kLevelShift;
  return frequencies;
}

// With the level shift before it and the quantiser after it.
[[gnu::flatten]] void ownFDCT8x8_32f(Plane<const uint16_t> src, int16_t* dst, const float* multipliers) {
  static constexpr FloatBlock kScales = scaleTable(forwardScale);
  const FloatBlock rows = {forwardRows(src, 0), forwardRows(src, 4)};
  const auto forwardColumns = [&](int half) {
    const Points c = turn(rows, half);
    return forwardPass(fold(c[0], c[7]), fold(c[1], c[6]), fold(c[2], c[5]), fold(c[3], c[4]));
  };
  const FloatBlock columns = {forwardColumns(0), forwardColumns(1)};
  const auto quantised = [&](int half, int v) {
    return roundToEven(columns[half][v] * kScales[half][v] * load<F32x4>(multipliers + 8 * v + 4 * half));
  };
#pragma GCC unroll 8
  for (int v = 0; v < 8; ++v) store(dst + 8 * v, narrow(quantised(0, v), quantised(1, v)));
}

// Inverse

constexpr double inverseScale(int k) {
  if (k == 0) return 1 / (2 * kSqrt2);
  return k % 2 ? cosine(k) * cosine(2) : cosine(k) / 2;
}

// Frequencies 0 and 4 come folded, as x04; x[0] and x[4] are not read.
Points inversePass(Folded x04, const Points& x) {
  constexpr float kRoot2 = kSqrt2, kTangent = tangent(2), kTwoSin2 = 2 * sine(2), kHalfSec2 = 1 / (2 * cosine(2));

  const Folded x26 = fold(x[2], x[6]);
  const auto [a0, a3] = fold(x04.sum, x26.sum);
  const auto [a1, a2] = fold(x04.difference, x26.difference * kRoot2 - x26.sum);

  const Folded x17 = fold(x[1], x[7]), x35 = fold(x[3], x[5]), sums = fold(x17.sum, x35.sum);
  const F32x4 b0 = sums.sum * kHalfSec2;
  const F32x4 b1 = (x35.difference * kTangent + x17.difference) - b0;
  const F32x4 b2 = sums.difference * kTwoSin2 - b1;
  const F32x4 b3 = (x17.difference * kTangent - x35.difference) - b2;
  return {a0 + b0, a1 + b1, a2 + b2, a3 + b3, a3 - b3, a2 - b2, a1 - b1, a0 - b0};
}

// The row pass of the upper or lower four rows. Frequencies 0 and 4 share a scale, and take it after they are folded.
Points inverseRows(const int16_t* src, const float* steps, int half) {
  static constexpr FloatBlock kScales = scaleTable(inverseScale);
  FloatBlock dequantised;
  for (int v = 4 * half; v < 4 * half + 4; ++v) {
    const auto [left, right] = widen(loadRow(src, v));
    dequantised[0][v] = toFloat(left) * load<F32x4>(steps + 8 * v);
    dequantised[1][v] = toFloat(right) * load<F32x4>(steps + 8 * v + 4);
  }
  Points x = turn(dequantised, half);
  const Points& scales = kScales[half];
  const Folded x04 = fold(x[0], x[4]);
  for (int u = 0; u < 8; ++u) x[u] = x[u] * scales[u];
  return inversePass({x04.sum * scales[0], x04.difference * scales[0]}, x);
}

// With the dequantiser before it and the level shift after it.
// The samples are truncated, not rounded; callers depend on it.
[[gnu::flatten]] void ownIDCT8x8_32f(const int16_t* src, Plane<uint16_t> dst, const float* steps) {
  const FloatBlock rows = {inverseRows(src, steps, 0), inverseRows(src, steps, 1)};
  const auto inverseColumns = [&](int half) {
    const Points x = turn(rows, half);
    return inversePass(fold(x[0], x[4]), x);
  };
  const FloatBlock columns = {inverseColumns(0), inverseColumns(1)};
  const auto shifted = [&](int half, int y) { return truncate(columns[half][y] + kLevelShift); };
#pragma GCC unroll 8
  for (int y = 0; y < 8; ++y) store(dst.row(y), clamp(narrow(shifted(0, y), shifted(1, y)), 0, kMaxSample));
}

}  // namespace

HoxStatus hoxiDCTQuantFwd8x8LS_JPEG_16u16s_C1R(const uint16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                               const float* pQuantFwdTable) {
  if (const HoxStatus status = checkBlockAndImage(pSrc, pDst, srcStep, pQuantFwdTable)) return status;
  ownFDCT8x8_32f({pSrc, srcStep}, pDst, pQuantFwdTable);
  return hoxStatusOk;
}

HoxStatus hoxiDCTQuantInv8x8LS_JPEG_16s16u_C1R(const int16_t* pSrc, uint16_t* pDst, int32_t dstStep,
                                               const float* pQuantInvTable) {
  if (const HoxStatus status = checkBlockAndImage(pSrc, pDst, dstStep, pQuantInvTable)) return status;
  ownIDCT8x8_32f(pSrc, {pDst, dstStep}, pQuantInvTable);
  return hoxStatusOk;
}

}  // namespace hox
