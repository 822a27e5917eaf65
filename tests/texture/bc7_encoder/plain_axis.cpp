// The singular value decomposition, one number at a time. Arrays are floats and scalars are doubles, so a value is
// rounded exactly where it is stored.
#include "tests/texture/bc7_encoder/plain_axis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hox::test::texture_bc7_encoder {
namespace {

// Finds the principal axis by reducing the matrix to two diagonals with reflections and then
// rotating the upper one away. The reflections leave the main diagonal in w and the one above it
// in rv1, while the vectors of the row reflections wait in v. The accumulate calls turn these into
// the right singular vectors, one per row of v, and diagonalise keeps v in step with w. The left
// singular vectors are never formed. The steps must run in this order, and each rounding counts,
// because results are compared for equality.
constexpr int kColumns = 3;

// Gives the square root of a * a + b * b without squaring a large number: 3 and 4 give 4 *
// sqrt(0.5625 + 1) = 5. Two zeros give 0 without a division.
double pythag(double a, double b) {
  a = std::abs(a);
  b = std::abs(b);
  if (a > b) return a * std::sqrt((b / a) * (b / a) + 1);
  return b == 0 ? a : b * std::sqrt((a / b) * (a / b) + 1);
}

// Turns `vector` into its Householder vector. Returns false, and leaves everything alone, if it is zero.
bool makeReflection(float* vector, int length, float& reflected, double& factor) {
  double scale = 0;
  for (int k = 0; k < length; ++k) scale += std::abs(vector[k]);
  if (scale == 0) return false;
  double s = 0;
  for (int k = 0; k < length; ++k) {
    vector[k] = float(vector[k] * (1 / scale));
    s += double(vector[k]) * vector[k];
  }
  // The root takes the sign opposite to f, so that f - gg adds two sizes and loses no digits. It
  // also keeps f * gg - s below zero, so the factor is finite. For the vector 3, 4 the reflected
  // value is -5.
  const double f = vector[0], gg = f >= 0 ? -std::sqrt(s) : std::sqrt(s);
  vector[0] = float(f - gg);
  reflected = float(gg * scale);
  factor = 1 / (f * gg - s);
  return true;
}

// Products in single precision, their sum in double.
double dot(const float* a, const float* b, int length) {
  double sum = 0;
  for (int k = 0; k < length; ++k) sum += a[k] * b[k];
  return sum;
}

struct Decomposition {
  std::array<Float3, 16>& a;
  int rows;
  Float3 w = {}, rv1 = {};
  std::array<Float3, kColumns> v = {};

  void reflectColumn(int i) {
    float g[16];
    double factor;
    // The column is copied because it serves as the reflection vector. Column i of the matrix is
    // left stale, since no later step reads it.
    for (int k = i; k < rows; ++k) g[k] = a[k][i];
    if (!makeReflection(g + i, rows - i, w[i], factor)) return;
    for (int j = i + 1; j < kColumns; ++j) {
      float t = 0;
      // Here the running sum is rounded to a float after every term, unlike in dot, and the last
      // bit depends on it.
      for (int k = i; k < rows; ++k) t = float(t + double(a[k][j]) * g[k]);
      t = float(t * factor);
      for (int k = i; k < rows; ++k) a[k][j] = float(a[k][j] + double(g[k]) * t);
    }
  }

  void reflectRow(int i) {
    const int first = i + 1, length = kColumns - first;
    float* u = &v[first][first];
    double factor;
    std::copy_n(&a[i][first], length, u);
    // If the rest of the row is zero, v[first][i] keeps its 0, which tells accumulate that there
    // is no reflection to apply.
    if (!makeReflection(u, length, rv1[first], factor)) return;
    for (int k = first; k < rows; ++k) {
      float* row = &a[k][first];
      const double s = factor * dot(u, row, length);
      for (int c = 0; c < length; ++c) row[c] = float(row[c] + u[c] * s);
    }
    v[first][i] = float(factor);
  }

  void accumulate(int r) {
    // The factor lies just left of the diagonal, where reflectRow put it, and the call for r - 1
    // overwrites it. Row 0 has no reflection before it.
    const double factor = r > 0 ? v[r][r - 1] : 0;
    if (factor == 0) {
      for (int c = r + 1; c < kColumns; ++c) v[r][c] = v[c][r] = 0;
      v[r][r] = 1;
      return;
    }
    // A copy is needed because row r is overwritten below while its old values are still in use.
    const Float3 u = v[r];
    for (int j = r + 1; j < kColumns; ++j) {
      const double s = factor * dot(&u[r + 1], &v[j][r + 1], kColumns - r - 1);
      v[j][r] = float(u[r] * s);
      for (int c = r + 1; c < kColumns; ++c) v[j][c] = float(v[j][c] + u[c] * s);
    }
    for (int c = r; c < kColumns; ++c) v[r][c] = float(u[c] * (factor * u[r]));
    v[r][r] += 1.0f;
  }

  // Clears rv1[l] when w[l - 1] is negligible, by rotating it down through the rows until what is
  // left is too small to matter. These rotations act from the left, so v stays as it is.
  void cancel(int l, int k, double tolerance) {
    double c = 0, s = 1;
    for (int i = l; i <= k; ++i) {
      const double f = s * rv1[i];
      rv1[i] = float(c * rv1[i]);
      if (tolerance + std::abs(f) == tolerance) break;
      const double g = w[i], h = pythag(f, g);
      w[i] = float(h);
      c = g / h;
      s = -f / h;
    }
  }

  // Returns the start of the block that ends at k and has no negligible link inside. A result of k
  // means that w[k] stands alone and is finished. Nothing needs testing at 0, because rv1[0] is
  // zero between sweeps.
  int split(int k, double tolerance) {
    for (int l = k; l > 0; --l) {
      if (std::abs(rv1[l]) <= tolerance) return l;
      if (std::abs(w[l - 1]) <= tolerance) {
        cancel(l, k, tolerance);
        return l;
      }
    }
    return 0;
  }

  void sweep(int l, int k) {
    // Before split returns an l below k it has found rv1[k], w[k - 1] and w[l] above the
    // tolerance, and these are the divisors h, y and x of the shift.
    double x = w[l], y = w[k - 1], z = w[k], g = rv1[k - 1], h = rv1[k];
    double f = 0.5 * (((z + g) / h) * ((g - z) / y) + y / h - h / y);
    const double gp = pythag(f, 1);
    f = (x - z * (z / x)) + (h / x) * (y / (f + (f >= 0 ? gp : -gp)) - h);
    double c = 1, s = 1;
    for (int j = l, i = l + 1; j < k; ++j, ++i) {
      g = rv1[i];
      y = w[i];
      h = s * g;
      g = c * g;
      z = pythag(f, h);
      rv1[j] = float(z);
      c = f / z;
      s = h / z;
      f = x * c + g * s;
      g = g * c - x * s;
      h = y * s;
      y = y * c;
      // Only this first rotation of each step acts from the right, so only this one is applied to
      // v.
      for (int column = 0; column < kColumns; ++column) {
        const double upper = v[j][column], lower = v[i][column];
        v[j][column] = float(c * upper + s * lower);
        v[i][column] = float(c * lower - s * upper);
      }
      z = pythag(f, h);
      w[j] = float(z);
      // With a zero length there is no angle to compute, so the previous c and s stay in force.
      if (z != 0) {
        c = f / z;
        s = h / z;
      }
      f = c * g + s * y;
      x = c * y - s * g;
    }
    rv1[l] = 0;
    rv1[k] = float(f);
    w[k] = float(x);
  }

  void diagonalise() {
    double norm = 0;
    for (int i = 0; i < kColumns; ++i) norm = std::max(norm, double(std::abs(w[i])) + std::abs(rv1[i]));
    // For a zero matrix the tolerance is 0, and split still succeeds because it compares with <=.
    const double tolerance = norm * std::numeric_limits<float>::epsilon();
    for (int k = kColumns - 1; k >= 0; --k) {
      for (int sweeps = 0, l; (l = split(k, tolerance)) != k; ++sweeps) {
        // Gives up on the whole matrix after 30 sweeps for one value, and the axis is then chosen
        // from what has been reached.
        if (sweeps == 30) return;
        sweep(l, k);
      }
      // Singular values are not negative, so the sign moves into the vector.
      if (w[k] >= 0) continue;
      w[k] = -w[k];
      for (float& element : v[k]) element = -element;
    }
  }
};

}  // namespace

Float3 plainPrincipalAxis(std::array<Float3, 16> matrix, int rows) {
  Decomposition svd{matrix, rows};
  for (int i = 0; i < kColumns; ++i) {
    svd.reflectColumn(i);
    if (i + 1 < kColumns) svd.reflectRow(i);
  }
  for (int r = kColumns - 1; r >= 0; --r) svd.accumulate(r);
  svd.diagonalise();
  // The first of equal values wins, so a zero matrix gives the axis 1, 0, 0.
  return svd.v[std::max_element(svd.w.begin(), svd.w.end()) - svd.w.begin()];
}

}  // namespace hox::test::texture_bc7_encoder
