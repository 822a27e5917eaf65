// The principal axis of a subset's colours, for four subsets at once.
#pragma once

#include <array>

#include "core/simd.h"

namespace hox::texture {

// Each lane belongs to a matrix of its own. Rows of zeros at the end change nothing, so the four may differ in height.
using MatrixRow = Triple<F32x4>;

struct Matrices {
  int rows;  // 3..16
  std::array<std::array<F32x4, 16>, 3> columns;
};

// The unit vector along which the rows spread most. The matrices are overwritten.
MatrixRow ownPrincipalAxis_32f(Matrices& matrices);

}  // namespace hox::texture
