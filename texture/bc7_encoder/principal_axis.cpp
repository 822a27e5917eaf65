// The singular value decomposition A = U diag(w) V' of Golub, Kahan and Reinsch, without U: Householder reflections
// make A bidiagonal, then QR sweeps drive the superdiagonal to zero.
//
// The last bit and the sign of the axis decide blocks, so every precision and grouping here is fixed: what is stored is
// single, what is carried is double. Four matrices go through in step. A lane that sits a step out is fed ones, so that
// it divides by no zero, and its results are masked away.
#include "texture/bc7_encoder/principal_axis.h"

#include <cfloat>
#include <span>

namespace hox::texture {
namespace {

constexpr int kColumns = 3;
constexpr int kMaxSweeps = 30;

using Mask = F32x4;

// The bidiagonal form, and the right-hand transformations that have led to it.
struct Decomposition {
  MatrixRow w;    // The diagonal.
  MatrixRow rv1;  // The superdiagonal: rv1[i] couples w[i - 1] and w[i], and rv1[0] is 0.
  std::array<MatrixRow, kColumns> v;
};

void storeWhere(Mask mask, F32x4& to, F64x4 value) { to = select(mask, toFloat(value), to); }

F64x4 orOne(Mask mask, F64x4 value) { return select(mask, value, 1.0); }

// `magnitude`, negated where `sign` is below 0.
F64x4 withSignOf(F64x4 sign, F64x4 magnitude) { return select(0.0 > sign, -magnitude, magnitude); }

// sqrt(a^2 + b^2)
F64x4 pythag(F64x4 a, F64x4 b) {
  const F64x4 larger = max(abs(a), abs(b)), ratio = min(abs(a), abs(b)) / max(larger, DBL_MIN);
  return larger * sqrt(ratio * ratio + 1.0);
}

// Reflections

// x -> x + factor (u . x) u, which takes the vector that u was made from to (image, 0, 0, ...).
struct Reflection {
  F64x4 factor;  // 0 for a vector of zeros.
  F32x4 image;
};

// Overwrites the vector with u.
Reflection makeReflection(std::span<F32x4> vector) {
  F64x4 scale = 0.0, squares = 0.0;
  for (const F64x4 element : vector) scale = scale + abs(element);
  const Mask nonzero = scale > 0.0;
  const F64x4 reciprocal = 1.0 / orOne(nonzero, scale);
  for (F32x4& element : vector) {
    element = toFloat(element * reciprocal);
    squares = squares + F64x4(element) * element;
  }
  const F64x4 first = vector[0], image = -withSignOf(first, sqrt(squares));
  vector[0] = toFloat(first - image);
  return {select(nonzero, 1.0 / orOne(nonzero, first * image - squares), 0.0), toFloat(image * scale)};
}

// Clears column i below the diagonal, and returns the element that is left on it.
F32x4 reflectColumn(Matrices& a, int i) {
  const std::span u(&a.columns[i][i], a.rows - i);
  const Reflection reflection = makeReflection(u);
  MatrixRow t = {};
  for (int k = i; k < a.rows; ++k) {
    for (int j = i + 1; j < kColumns; ++j) t[j] = toFloat(t[j] + F64x4(u[k - i]) * a.columns[j][k]);
  }
  for (int j = i + 1; j < kColumns; ++j) {
    const F64x4 amount = toFloat(t[j] * reflection.factor);
    for (int k = i; k < a.rows; ++k) a.columns[j][k] = toFloat(a.columns[j][k] + u[k - i] * amount);
  }
  return reflection.image;
}

// Reflects the part of A that lies from row and column `first` on. The dot products multiply in single precision.
void ownHouseholderUpdate_32f(Matrices& a, int first, const MatrixRow& u, F64x4 factor) {
  for (int k = first; k < a.rows; ++k) {
    F64x4 dot = u[first] * a.columns[first][k];
    for (int j = first + 1; j < kColumns; ++j) dot = dot + u[j] * a.columns[j][k];
    for (int j = first; j < kColumns; ++j) a.columns[j][k] = toFloat(a.columns[j][k] + u[j] * (factor * dot));
  }
}

// Multiplies a row's reflection into V, whose rows from `first` on hold the product of the later ones.
void accumulate(std::array<MatrixRow, kColumns>& v, int first, const MatrixRow& u, F64x4 factor) {
  for (int i = first + 1; i < kColumns; ++i) {
    F64x4 dot = 0.0;
    for (int j = first + 1; j < kColumns; ++j) dot = dot + u[j] * v[i][j];
    for (int j = first; j < kColumns; ++j) v[i][j] = toFloat(v[i][j] + u[j] * (factor * dot));
  }
  for (int j = first; j < kColumns; ++j) v[first][j] = toFloat(u[j] * (factor * u[first]));
  v[first][first] += 1.0f;
}

Decomposition bidiagonalise(Matrices& a) {
  Decomposition svd = {};
  std::array<MatrixRow, kColumns> vectors;  // Of the rows' reflections, by their first column.
  MatrixRow factors;
  svd.w[0] = reflectColumn(a, 0);
#pragma GCC unroll 2
  for (int i = 1; i < kColumns; ++i) {
    for (int j = i; j < kColumns; ++j) vectors[i][j] = a.columns[j][i - 1];
    const Reflection reflection = makeReflection(std::span(vectors[i]).subspan(i));
    ownHouseholderUpdate_32f(a, i, vectors[i], reflection.factor);
    svd.rv1[i] = reflection.image;
    factors[i] = toFloat(reflection.factor);
    svd.w[i] = reflectColumn(a, i);
  }
  for (int i = kColumns - 1; i > 0; --i) accumulate(svd.v, i, vectors[i], factors[i]);
  svd.v[0][0] = 1.0f;
  return svd;
}

// Sweeps

// w[l - 1] is negligible: rotates rv1[l] away.
void cancel(Decomposition& svd, int l, int k, F64x4 tolerance, Mask active) {
  F64x4 c = 0.0, s = 1.0;
  for (int i = l; i <= k; ++i) {
    const F64x4 f = s * svd.rv1[i], g = svd.w[i];
    storeWhere(active, svd.rv1[i], c * svd.rv1[i]);
    active &= ~(tolerance + abs(f) == tolerance);
    const F64x4 h = orOne(active, pythag(f, g));
    storeWhere(active, svd.w[i], h);
    c = g / h;
    s = -f / h;
  }
}

// Element j marks the lanes in which w[j] to w[k] form one block that nothing negligible splits.
using Coupling = std::array<Mask, kColumns - 1>;

Coupling findCoupling(Decomposition& svd, int k, F64x4 tolerance, Mask active) {
  Coupling coupled = {};
  for (int l = k; l > 0; --l) {
    active &= abs(F64x4(svd.rv1[l])) > tolerance;
    coupled[l - 1] = active & (abs(F64x4(svd.w[l - 1])) > tolerance);
    if (const Mask negligible = active ^ coupled[l - 1]; any(negligible)) cancel(svd, l, k, tolerance, negligible);
    active = coupled[l - 1];
  }
  return coupled;
}

// What a sweep hands from one column to the next.
struct Bulge {
  F64x4 f, x, c = 1.0, s = 1.0;
};

// The shift comes from the block's last two rows.
Bulge startSweep(const Decomposition& svd, int k, const Coupling& coupled) {
  const Mask active = coupled[k - 1];
  const F64x4 x = orOne(active, select(coupled[0], svd.w[0], svd.w[k - 1]));
  const F64x4 y = orOne(active, svd.w[k - 1]), z = svd.w[k], g = svd.rv1[k - 1], h = orOne(active, svd.rv1[k]);
  const F64x4 f = 0.5 * (((z + g) / h) * ((g - z) / y) + y / h - h / y);
  return {(x - z * (z / x)) + (h / x) * (y / (f + withSignOf(f, pythag(f, 1.0))) - h), x};
}

// Moves the bulge past column j with a rotation from the right, which V follows, and one from the left.
Bulge chase(Decomposition& svd, int j, const Bulge& in, Mask active) {
  const F64x4 coupling = orOne(active, svd.rv1[j + 1]), next = svd.w[j + 1];
  const F64x4 above = in.s * coupling, beside = in.c * coupling, length = pythag(in.f, above);
  const F64x4 c = in.f / length, s = above / length;
  storeWhere(active, svd.rv1[j], length);
  for (int column = 0; column < kColumns; ++column) {
    const F64x4 upper = svd.v[j][column], lower = svd.v[j + 1][column];
    storeWhere(active, svd.v[j][column], c * upper + s * lower);
    storeWhere(active, svd.v[j + 1][column], c * lower - s * upper);
  }

  const F64x4 f = in.x * c + beside * s, g = beside * c - in.x * s, h = next * s, y = next * c, z = pythag(f, h);
  storeWhere(active, svd.w[j], z);
  const Mask nonzero = z > 0.0;
  const F64x4 leftC = select(nonzero, f / max(z, DBL_MIN), c), leftS = select(nonzero, h / max(z, DBL_MIN), s);
  return {select(active, leftC * g + leftS * y, in.f), select(active, leftC * y - leftS * g, in.x),
          select(active, leftC, in.c), select(active, leftS, in.s)};
}

void sweep(Decomposition& svd, int k, const Coupling& coupled) {
  Bulge bulge = startSweep(svd, k, coupled);
  for (int j = 0; j < k; ++j) {
    if (!any(coupled[j])) continue;
    bulge = chase(svd, j, bulge, coupled[j]);
    const Mask blockStartsHere = j == 0 ? coupled[j] : coupled[j] & ~coupled[j - 1];
    svd.rv1[j] &= ~blockStartsHere;
  }
  storeWhere(coupled[k - 1], svd.rv1[k], bulge.f);
  storeWhere(coupled[k - 1], svd.w[k], bulge.x);
}

// Splits the singular values off, last first. A lane in which one fails to converge stays as it then is.
void diagonalise(Decomposition& svd) {
  F64x4 norm = 0.0;
  for (int i = 0; i < kColumns; ++i) norm = max(norm, abs(F64x4(svd.w[i])) + abs(F64x4(svd.rv1[i])));
  const F64x4 tolerance = norm * double(FLT_EPSILON);

  Mask converging = ~Mask(0.0f);
#pragma GCC unroll 3
  for (int k = kColumns - 1; k >= 0; --k) {
    Mask unsplit = converging;
    for (int sweeps = 0; k > 0; ++sweeps) {
      const Coupling coupled = findCoupling(svd, k, tolerance, unsplit);
      unsplit = coupled[k - 1];
      if (sweeps == kMaxSweeps) converging &= ~unsplit;
      if (!any(unsplit & converging)) break;
      sweep(svd, k, coupled);
    }
    const F32x4 signChange = converging & (svd.w[k] < 0.0f) & -0.0f;
    svd.w[k] ^= signChange;
    for (F32x4& element : svd.v[k]) element ^= signChange;
  }
}

}  // namespace

[[gnu::flatten]] MatrixRow ownPrincipalAxis_32f(Matrices& matrices) {
  Decomposition svd = bidiagonalise(matrices);
  diagonalise(svd);
  F32x4 largest = svd.w[0];
  MatrixRow axis = svd.v[0];
  for (int i = 1; i < kColumns; ++i) {
    for (int j = 0; j < kColumns; ++j) axis[j] = select(svd.w[i] > largest, svd.v[i][j], axis[j]);
    largest = max(largest, svd.w[i]);
  }
  return axis;
}

}  // namespace hox::texture
