/*
 * Works out 8 by 8 DCTs in three arithmetics: direct sums in double precision, 16-bit fixed point,
 * and single precision. The transforms load 64 values into a Square, run one pass along its rows
 * and one down its columns, and pack the outcome. The fixed-point and float passes go step by
 * step, so the order of operations, the wrapping and the saturation are part of the result. The
 * scales and rounders of one pass make up for what the other leaves undone, so neither can be
 * changed alone. plainForward runs its columns first, and the other transforms their rows.
 */
#include "tests/jpeg/transform/plain_dct.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numbers>

#include "tests/support/arithmetic.h"

namespace hox::test::jpeg_transform {
namespace {

using std::numbers::pi;
using std::numbers::sqrt2;

template <class T>
using Line = std::array<T, 8>;
template <class T>
using Square = std::array<Line<T>, 8>;

// Calls valueAt with 0 to 63 in natural order, so index 19 lands in row 2, column 3. The result is
// converted to T here, which is where doubles become floats for the scale tables.
template <class T, class ValueAt>
Square<T> makeSquare(ValueAt valueAt) {
  Square<T> square;
  for (int i = 0; i < 64; ++i) square[i / 8][i % 8] = T(valueAt(i));
  return square;
}

// Each row becomes pass(row, its index); each column becomes pass(column).
template <class T, class Pass>
void alongRows(Square<T>& square, Pass pass) {
  for (int row = 0; row < 8; ++row) square[row] = pass(square[row], row);
}

template <class T, class Pass>
void downColumns(Square<T>& square, Pass pass) {
  for (int column = 0; column < 8; ++column) {
    // The column is gathered into a line of its own, so the pass reads its eight inputs before any
    // of them is overwritten.
    Line<T> line;
    for (int row = 0; row < 8; ++row) line[row] = square[row][column];
    line = pass(line);
    for (int row = 0; row < 8; ++row) square[row][column] = line[row];
  }
}

std::vector<double> exactTransform(const Block& block, bool forward) {
  // Row u is a frequency and column x a position. The smaller factor for u = 0 makes the rows
  // orthonormal, so the inverse is the transpose, and the pass merely swaps the indices. A block
  // of ones gives 2 * sqrt2 after the first pass and 8 after the second.
  static const auto kBasis = makeSquare<double>([](int i) {
    const int u = i / 8, x = i % 8;
    return std::cos((2 * x + 1) * u * pi / 16) / (u == 0 ? 2 * sqrt2 : 2);
  });
  // The unnamed defaulted argument lets one lambda serve alongRows, which passes a row index, and
  // downColumns, which does not.
  const auto pass = [&](const Line<double>& from, int = 0) {
    Line<double> to = {};
    for (int i = 0; i < 8; ++i) {
      for (int j = 0; j < 8; ++j) to[i] += from[j] * (forward ? kBasis[i][j] : kBasis[j][i]);
    }
    return to;
  };
  auto square = makeSquare<double>([&](int i) { return block[i]; });
  alongRows(square, pass);
  downColumns(square, pass);
  std::vector<double> result;
  for (const auto& row : square) result.insert(result.end(), row.begin(), row.end());
  return result;
}

// Fixed point. Values are held in 64 bits, so nothing wraps or saturates unless it says so.

using Wide = int64_t;

// Keeps the low 16 bits, so it wraps where the sums around it saturate: shl(5000, 3) is 40000,
// which becomes -25536.
Wide shl(Wide x, int count) { return int16_t(x << count); }
// The high half of a 16 by 16 bit product. It rounds down, not towards zero, so mulhi(-1, kT1) is
// -1.
Wide mulhi(Wide x, int k) { return x * k >> 16; }
// The sum first wraps to 32 bits, and the shifted value is then saturated to 16. Leaving out the
// narrowing would change the results of sums that overflow.
Wide shiftAndSaturate(Wide sum, int count) { return sat16(int32_t(sum) >> count); }

// Factors in units of 1/65536. The negative ones are used as mulhi(x, k) + x, which multiplies by
// 1 + k/65536: kT3 acts as 43790/65536, about 0.668, which would not fit a signed word directly.
constexpr int kT1 = 13036, kT2 = 27146, kT3 = -21746, kC4 = -19195;
// Rows 1 and 7, 2 and 6, 3 and 5, and 0 and 4 share a set. The column passes leave out a factor
// that depends on the row, and the sets put it back: set 1 is set 0 times about 1.387, as
// 22725/16384 shows.
constexpr int kWeightSetOfRow[8] = {0, 1, 2, 3, 0, 3, 2, 1};
constexpr Line<Wide> kWeights[4] = {{0, 22725, 21407, 19266, 16384, 12873, 8867, 4520},
                                    {0, 31521, 29692, 26722, 22725, 17855, 12299, 6270},
                                    {0, 29692, 27969, 25172, 21407, 16819, 11585, 5906},
                                    {0, 26722, 25172, 22654, 19266, 15137, 10426, 5315}};

// Results are 8 times the plain sums: a column of 16s gives 1024 in the first place, which is 8 *
// 128. The inputs of g and h are shifted by 4 instead of 3, because 23170/65536 is about 0.354,
// and 16 * 0.354 equals 8 * 0.707. Each `| 1` sets the lowest bit of a truncated value, even of a
// zero, and belongs to the expected result.
Line<Wide> forwardColumn(const Line<Wide>& f) {
  const Wide s07 = sat16(f[0] + f[7]), s34 = sat16(f[3] + f[4]);
  const Wide s16 = shl(sat16(f[1] + f[6]), 3), s25 = shl(sat16(f[2] + f[5]), 3);
  const Wide m0734 = shl(sat16(s07 - s34), 3), p0734 = shl(sat16(s07 + s34), 3);
  const Wide m1625 = sat16(s16 - s25), p1625 = sat16(s16 + s25);
  const Wide d16 = shl(sat16(f[1] - f[6]), 4), d25 = shl(sat16(f[2] - f[5]), 4);
  const Wide g = mulhi(sat16(d16 + d25), 23170) | 1, h = mulhi(sat16(d16 - d25), 23170);
  const Wide d07 = shl(sat16(f[0] - f[7]), 3), d34 = shl(sat16(f[3] - f[4]), 3);
  const Wide pa = sat16(d34 + h), pb = sat16(d34 - h), pc = sat16(d07 - g), pd = sat16(d07 + g);
  return {sat16(p0734 + p1625),
          sat16(mulhi(pa, kT1) + pd) | 1,
          sat16(mulhi(m1625, kT2) + m0734) | 1,
          sat16(pc - sat16(mulhi(pb, kT3) + pb)),
          sat16(p0734 - p1625),
          sat16(sat16(mulhi(pc, kT3) + pc) + pb),
          sat16(mulhi(m0734, kT2) - m1625) | 1,
          sat16(mulhi(pd, kT1) - pa)};
}

Line<Wide> forwardRow(const Line<Wide>& c, int row) {
  const Line<Wide>& w = kWeights[kWeightSetOfRow[row]];
  Wide e[4], o[4];
  // Mirrored inputs are paired, so the even outputs need the sums alone and the odd outputs the
  // differences alone. Both saturate before they are weighted.
  for (int i = 0; i < 4; ++i) e[i] = sat16(c[i] + c[7 - i]), o[i] = sat16(c[i] - c[7 - i]);
  Line<Wide> sums = {
      w[4] * (e[0] + e[1] + e[2] + e[3]),          w[1] * o[0] + w[3] * o[1] + w[5] * o[2] + w[7] * o[3],
      w[2] * (e[0] - e[3]) + w[6] * (e[1] - e[2]), w[3] * o[0] - w[7] * o[1] - w[1] * o[2] - w[5] * o[3],
      w[4] * (e[0] - e[1] - e[2] + e[3]),          w[5] * o[0] - w[1] * o[1] + w[7] * o[2] + w[3] * o[3],
      w[6] * (e[0] - e[3]) - w[2] * (e[1] - e[2]), w[7] * o[0] - w[5] * o[1] + w[3] * o[2] - w[1] * o[3]};
  // Adds half of 1 << 20, then shifts. For a block of 16s, row 0 holds 1024 throughout, the first
  // sum is 16384 * 8192, and the result is 128, as in the exact transform.
  for (Wide& sum : sums) sum = shiftAndSaturate(sum + (1 << 19), 20);
  return sums;
}

Line<Wide> inverseRow(const Line<Wide>& x, int row) {
  // The rounder of row 0 carries the rounding of the column pass too: 65536 >> 11 is 32, half of
  // the 64 that inverseColumn divides by. A lone first coefficient of 128 gives 1056 here, and
  // 1056 >> 6 is 16.
  constexpr Wide kRounders[8] = {65536, 2901, 2260, 1704, 1024, 455, 512, 373};
  const Line<Wide>& w = kWeights[kWeightSetOfRow[row]];
  const Wide even[4] = {
      w[4] * (x[0] + x[4]) + w[2] * x[2] + w[6] * x[6], w[4] * (x[0] - x[4]) + w[6] * x[2] - w[2] * x[6],
      w[4] * (x[0] - x[4]) - w[6] * x[2] + w[2] * x[6], w[4] * (x[0] + x[4]) - w[2] * x[2] - w[6] * x[6]};
  const Wide odd[4] = {
      w[1] * x[1] + w[3] * x[3] + w[5] * x[5] + w[7] * x[7], w[3] * x[1] - w[7] * x[3] - w[1] * x[5] - w[5] * x[7],
      w[5] * x[1] - w[1] * x[3] + w[7] * x[5] + w[3] * x[7], w[7] * x[1] - w[5] * x[3] + w[3] * x[5] - w[1] * x[7]};
  Line<Wide> y;
  for (int k = 0; k < 4; ++k) {
    y[k] = shiftAndSaturate(even[k] + odd[k] + kRounders[row], 11);
    y[7 - k] = shiftAndSaturate(even[k] - odd[k] + kRounders[row], 11);
  }
  return y;
}

// The steps that the three inverse column passes begin with.
struct ColumnSteps {
  // Inputs 2 and 6 make plus26 and minus26, and the odd inputs make b0 to b3. c12 is kept for
  // columnTo2, which scales it itself. Inputs 0 and 4 are left to each pass, since the three treat
  // them differently.
  Wide plus26, minus26, c12, b0, b1, b2, b3;

  explicit ColumnSteps(const Line<Wide>& x) {
    const Wide t3 = sat16(mulhi(x[3], kT3) + x[3]), t5 = sat16(mulhi(x[5], kT3) + x[5]);
    const Wide plus35 = sat16(t5 + x[3]), minus35 = sat16(x[5] - t3);
    const Wide plus17 = sat16(mulhi(x[7], kT1) + x[1]), minus17 = sat16(mulhi(x[1], kT1) - x[7]);
    plus26 = sat16(mulhi(x[6], kT2) + x[2]), minus26 = sat16(mulhi(x[2], kT2) - x[6]);
    b0 = sat16(plus35 + plus17), c12 = sat16(plus17 - plus35), b3 = sat16(minus17 + minus35);
    const Wide d = sat16(minus17 - minus35), p = sat16(c12 + d), q = sat16(c12 - d);
    // p + mulhi(p, kC4) multiplies by 46341/65536, about 0.707.
    b1 = sat16(p + mulhi(p, kC4)), b2 = sat16(q + mulhi(q, kC4));
  }
};

Line<Wide> inverseColumn(const Line<Wide>& x) {
  const ColumnSteps s(x);
  const Wide plus04 = sat16(x[0] + x[4]), minus04 = sat16(x[0] - x[4]);
  const Wide a[4] = {sat16(plus04 + s.plus26), sat16(minus04 + s.minus26), sat16(minus04 - s.minus26),
                     sat16(plus04 - s.plus26)};
  const Wide b[4] = {s.b0, s.b1, s.b2, s.b3};
  Line<Wide> y;
  // These shifts add no rounder, because row 0 already brought it.
  for (int k = 0; k < 4; ++k) y[k] = sat16(a[k] + b[k]) >> 6, y[7 - k] = sat16(a[k] - b[k]) >> 6;
  return y;
}

Line<Wide> rowTo4(const Line<Wide>& x, int row) {
  constexpr Wide kRounders[8] = {66560, 5802, 4520, 3408, 0, 910, 1024, 746};
  // Each weight is the mean of those that two neighbouring outputs of inverseRow would use: (22725
  // + 19266) / 2 gives 20995. Coefficient 4 has opposite signs in the two and cancels, hence the
  // zeros.
  constexpr Line<Wide> kPairWeights[4][2] = {
      {{16384, 20995, 15137, 7373, 0, -4926, -6270, -4176}, {16384, 8697, -15137, -17799, 0, 11893, 6270, -1730}},
      {{22725, 29121, 20995, 10226, 0, -6833, -8697, -5793}, {22725, 12063, -20995, -24688, 0, 16496, 8697, -2399}},
      {{21407, 27432, 19777, 9633, 0, -6436, -8192, -5457}, {21407, 11363, -19777, -23256, 0, 15539, 8192, -2260}},
      {{19266, 24688, 17799, 8669, 0, -5793, -7373, -4911}, {19266, 10226, -17799, -20929, 0, 13985, 7373, -2034}}};
  Line<Wide> z = {};
  for (int k = 0; k < 2; ++k) {
    Wide even = kRounders[row], odd = 0;
    for (int m = 0; m < 8; ++m) (m % 2 ? odd : even) += kPairWeights[kWeightSetOfRow[row]][k][m] * x[m];
    // Shifts by one more than inverseRow, since columnTo4 adds two rows without halving. A lone
    // 128 gives 528 here, which columnTo4 doubles to 1056 and shifts down to 16.
    z[k] = shiftAndSaturate(even + odd, 12), z[3 - k] = shiftAndSaturate(even - odd, 12);
  }
  return z;
}

Line<Wide> columnTo4(const Line<Wide>& z) {
  const ColumnSteps s(z);
  // Sums of neighbouring outputs of inverseColumn. In them input 4 cancels and input 0 counts
  // twice, so row 4 is not read, and its rounder in rowTo4 can be 0.
  const Wide u = sat16(s.minus26 + s.plus26), b01 = sat16(s.b0 + s.b1), b23 = sat16(s.b2 + s.b3);
  const Wide a01 = sat16(sat16(2 * z[0]) + u), a23 = sat16(sat16(2 * z[0]) - u);
  return {sat16(a01 + b01) >> 6, sat16(a23 + b23) >> 6, sat16(a23 - b23) >> 6, sat16(a01 - b01) >> 6};
}

Line<Wide> rowTo2(const Line<Wide>& x, int row) {
  constexpr Wide kRounders[8] = {67072, 5802, 0, 3408, 0, 910, 0, 746};
  // Means over four outputs, in which coefficients 2, 4 and 6 cancel: (22725 + 19266 + 12873 +
  // 4520) / 4 is 14846. The empty set belongs to rows 2 and 6, whose values don't reach the result
  // of columnTo2.
  constexpr Wide kQuadWeights[4][5] = {
      {16384, 14846, -5213, 3483, -2953}, {22725, 20592, -7231, 4832, -4096}, {}, {19266, 17457, -6130, 4096, -3472}};
  const Wide* const q = kQuadWeights[kWeightSetOfRow[row]];
  const Wide even = q[0] * x[0] + kRounders[row], odd = q[1] * x[1] + q[2] * x[3] + q[3] * x[5] + q[4] * x[7];
  return {shiftAndSaturate(even + odd, 12), shiftAndSaturate(even - odd, 12)};
}

Line<Wide> columnTo2(const Line<Wide>& z) {
  const ColumnSteps s(z);
  // b1 + b2 comes to twice c12 times 0.707, so w is formed once and doubled below.
  const Wide w = sat16(s.c12 + mulhi(s.c12, kC4));
  const Wide even = sat16(2 * sat16(2 * z[0])), odd = sat16(sat16(s.b0 + s.b3) + sat16(2 * w));
  return {sat16(even + odd) >> 7, sat16(even - odd) >> 7};
}

template <class RowPass, class ColumnPass>
Block inverseToSide(int side, const Block& dequantised, RowPass rowPass, ColumnPass columnPass) {
  auto square = makeSquare<Wide>([&](int i) { return dequantised[i]; });
  alongRows(square, rowPass);
  downColumns(square, columnPass);
  return makeImage<int16_t>({side, side}, 1, [&](int x, int y, int) { return square[y][x]; }).samples;
}

// Single precision

Line<float> forwardButterfly(const Line<float>& c, int = 0) {
  // Written as bit patterns, so the floats are fixed to the last bit. Element 0 is not used.
  constexpr auto k = std::bit_cast<std::array<float, 5>>(std::array{0, 0x3F3504F3, 0x3ED413CD, 0x3F43EF15, 0x3F8A8BD4});
  const float a = c[1] + c[6], b = c[1] - c[6], g25 = c[2] + c[5], d = c[2] - c[5];
  const float e = c[0] + c[7], f = c[0] - c[7], g = c[3] + c[4], m = c[3] - c[4];
  const float h = a - g25, i = a + g25, j = e - g, l = e + g, z = (h + j) * k[1];
  const float n = m + d, o = d + b, p = b + f;
  const float P = k[2] * n + p, Q = k[3] * o + k[4] * f, R = k[4] * f - k[3] * o, S = n - k[2] * p;
  return {i + l, P + Q, z + j, R - S, l - i, S + R, j - z, Q - P};
}

// Undoes the scale that forwardButterfly leaves on output k in one direction. A line of ones gives
// 8 in output 0, and 8 / (2 * sqrt2) is the exact 2 * sqrt2. Odd outputs carry about 2.165 where
// the even ones after 0 carry 2.
double postScale(int k) {
  const double cosine = std::cos(k * pi / 16);
  return k == 0 ? 1 / (2 * sqrt2) : 1 / (2 * (k % 2 ? 4 * sqrt2 * std::sin(pi / 8) : 2) * cosine);
}

// e0 and e1 stand for x[0] + x[4] and x[0] - x[4]. The caller forms them, because the row pass
// must scale them after adding, and x[0] and x[4] are not read here.
Line<float> inverseButterfly(const Line<float>& x, float e0, float e1) {
  constexpr float kB = 0.414213568f, kC = 1.41421354f, kD = 0.765366852f, kE = 0.541196108f;
  const float d35 = x[3] - x[5], s35 = x[5] + x[3], s17 = x[7] + x[1], d17 = x[1] - x[7];
  const float t1 = kB * d35 + d17, sk = (s35 + s17) * kE, dk = (s17 - s35) * kD, t2 = d17 * kB - d35;
  const float t1k = t1 - sk, dkk = dk - t1k, t2k = t2 - dkk;
  const float s26 = x[6] + x[2], d26 = (x[2] - x[6]) * kC, a0 = s26 + e0, a3 = e0 - s26, t12 = d26 - s26;
  const float ep = t12 + e1, em = e1 - t12;
  return {sk + a0, t1k + ep, dkk + em, t2k + a3, a3 - t2k, em - dkk, ep - t1k, a0 - sk};
}

double preScale(int k) {
  return (k == 0 ? 1 : sqrt2 * std::cos(k * pi / 16)) * (k % 2 ? 2 * std::cos(pi / 8) : 1) / std::sqrt(8.0);
}

// As the processor converts and packs a whole number.
Wide toWord(float whole) { return std::abs(whole) < 0x1p31f ? sat16(Wide(whole)) : -32768; }

}  // namespace

std::vector<double> exactForward(const Block& samples) { return exactTransform(samples, true); }
std::vector<double> exactInverse(const Block& coefficients) { return exactTransform(coefficients, false); }

Block plainForward(const Block& samples, const Table& multipliers) {
  auto square = makeSquare<Wide>([&](int i) { return samples[i]; });
  downColumns(square, forwardColumn);
  alongRows(square, forwardRow);
  Block result(64);
  // A multiplier is 32768 over the step. With step 16 it is 2048, so 128 gives 8, while 24 and 40
  // give 1.5 and 2.5, which both round to 2.
  for (int i = 0; i < 64; ++i) result[i] = int16_t(std::lrint(double(square[i / 8][i % 8] * multipliers[i]) / 32768));
  return result;
}

Block plainDequantise(const Block& coefficients, const Table& steps) {
  Block result(64);
  // Keeps the low 16 bits of the product: 300 * 200 is 60000, which becomes -5536.
  for (int i = 0; i < 64; ++i) result[i] = int16_t(coefficients[i] * steps[i]);
  return result;
}

Block plainInverse(const Block& dequantised) { return inverseToSide(8, dequantised, inverseRow, inverseColumn); }
Block plainInverseTo4x4(const Block& dequantised) { return inverseToSide(4, dequantised, rowTo4, columnTo4); }
Block plainInverseTo2x2(const Block& dequantised) { return inverseToSide(2, dequantised, rowTo2, columnTo2); }

Block plainForward12Bit(const Image<uint16_t>& samples, const FloatTable& multipliers) {
  static const auto kScales = makeSquare<float>([](int i) { return postScale(i / 8) * postScale(i % 8); });
  // The sample is read as a signed word before 2048 is taken off, so values from 32768 up count as
  // negative.
  auto square = makeSquare<float>([&](int i) { return int16_t(samples.samples[i]) - 2048; });
  alongRows(square, forwardButterfly);
  // A function passed by name loses its default argument, so the lambda supplies the call with one
  // argument.
  downColumns(square, [](const Line<float>& column) { return forwardButterfly(column); });
  Block result(64);
  for (int i = 0; i < 64; ++i)
    result[i] = int16_t(toWord(std::rint(square[i / 8][i % 8] * kScales[i / 8][i % 8] * multipliers[i])));
  return result;
}

Image<uint16_t> plainInverse12Bit(const Block& coefficients, const FloatTable& steps) {
  static const auto kScales = makeSquare<float>([](int i) { return preScale(i / 8) * preScale(i % 8); });
  auto square = makeSquare<float>([&](int i) { return float(coefficients[i]) * steps[i]; });
  alongRows(square, [](Line<float> x, int row) {
    // Places 0 and 4 are skipped because preScale(0) equals preScale(4). One scale serves their
    // sum and difference, applied after the addition, and the order affects the float rounding.
    for (const int m : {1, 2, 3, 5, 6, 7}) x[m] *= kScales[row][m];
    return inverseButterfly(x, (x[0] + x[4]) * kScales[row][0], (x[0] - x[4]) * kScales[row][0]);
  });
  downColumns(square, [](const Line<float>& x) { return inverseButterfly(x, x[0] + x[4], x[0] - x[4]); });
  return makeImage<uint16_t>({8, 8}, 1, [&](int x, int y, int) {
    // Truncates with no half added, so 2048.9 gives 2048. A value too large for toWord turns into
    // -32768 and ends as 0, not 4095.
    return std::clamp<Wide>(toWord(std::trunc(square[y][x] + 2048.0f)), 0, 4095);
  });
}

}  // namespace hox::test::jpeg_transform
