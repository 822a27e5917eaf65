// A wrong last bit in the axis changes only the odd block, so the axis is also compared on its own.
#include "texture/bc7_encoder/principal_axis.h"

#include <gtest/gtest.h>

#include <numeric>

#include "tests/support/random.h"
#include "tests/texture/bc7_encoder/plain_axis.h"

namespace hox::test::texture_bc7_encoder {
namespace {

// Compares the four-lane principal axis with the plain one for exact equality. Matrices of
// different heights are packed into the lanes by axesOf, solved together and unpacked again, so a
// lane that is disturbed by its neighbours shows up as a mismatch. A few small matrices with known
// answers pin down the signs, which the singular value decomposition itself leaves open.
struct Matrix {
  int rows;
  std::array<Float3, 16> values;
};

std::array<Float3, 4> axesOf(const std::array<Matrix, 4>& lanes) {
  hox::texture::Matrices matrices = {};
  // The lanes share one row count, the largest. Shorter matrices are padded with their zero rows,
  // which do not change the axis.
  for (const Matrix& matrix : lanes) matrices.rows = std::max(matrices.rows, matrix.rows);
  for (int c = 0; c < 3; ++c) {
    for (int k = 0; k < 16; ++k) {
      matrices.columns[c][k] = F32x4::generate([&](int lane) { return lanes[lane].values[k][c]; });
    }
  }
  const hox::texture::MatrixRow axis = hox::texture::ownPrincipalAxis_32f(matrices);
  std::array<Float3, 4> axes;
  for (int lane = 0; lane < 4; ++lane) axes[lane] = {axis[0][lane], axis[1][lane], axis[2][lane]};
  return axes;
}

// Centred colours. A column may be flat or repeat its neighbour, so that the lanes split and converge differently.
Matrix randomMatrix(Random& random) {
  Matrix matrix = {random.between(3, 16), {}};
  for (int c = 0; c < 3; ++c) {
    const bool repeats = c > 0 && random.oneIn(4);
    // The spread is 0, 1, 3 and so on up to 127, where 0 makes a flat column. The largest sum, 128
    // + 127, still fits in a byte.
    const int spread = (1 << random.between(0, 7)) - 1, base = random.between(0, 128);
    const Bytes samples = random.values<uint8_t>(matrix.rows, uint8_t(base), uint8_t(base + spread));
    const float mean = std::accumulate(samples.begin(), samples.end(), 0.0f) * (1.0f / float(matrix.rows));
    // Copying the column before it lowers the rank of the matrix.
    for (int k = 0; k < matrix.rows; ++k) matrix.values[k][c] = repeats ? matrix.values[k][c - 1] : samples[k] - mean;
  }
  return matrix;
}

TEST(PrincipalAxis, HasTheKnownSigns) {
  const struct {
    Matrix matrix;
    Float3 axis;
  } cases[] = {
      {{4, {}}, {1, 0, 0}},
      {{4, {{{3, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}}}}, {-1, 0, 0}},
      {{4, {{{-3, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}}}}, {1, 0, 0}},
      {{3, {{{0, -2, 0}, {0, 1, 0}, {0, 1, 0}}}}, {0, -1, 0}},
      {{3, {{{0, 2, 0}, {0, -1, 0}, {0, -1, 0}}}}, {0, -1, 0}},
  };
  // In the plain version the column 3, -1, -1, -1 reflects to a negative value, and making that
  // positive turns the axis to -1. In the last two cases the first column is zero, so the singular
  // value comes out of pythag, already positive, and both signs share one axis.
  for (const auto& [matrix, axis] : cases) EXPECT_EQ(axesOf({matrix, matrix, matrix, matrix})[0], axis);
}

TEST(PrincipalAxis, EqualsThePlainVersionInEveryLane) {
  Random random;
  for (int round = 0; round < 10000; ++round) {
    std::array<Matrix, 4> lanes;
    for (Matrix& matrix : lanes) matrix = randomMatrix(random);
    const std::array<Float3, 4> axes = axesOf(lanes);
    for (int lane = 0; lane < 4; ++lane) {
      ASSERT_EQ(axes[lane], plainPrincipalAxis(lanes[lane].values, lanes[lane].rows)) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace hox::test::texture_bc7_encoder
