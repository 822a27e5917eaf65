#pragma once

#include <array>

#include "core/simd.h"

namespace hox::bc7 {

// Each lane belongs to a matrix of its own. Rows of zeros at the end change nothing, so the four may differ in height.
using Row = std::array<F32x4, 3>;

struct Matrices {
  int rows;  // 3..16
  std::array<std::array<F32x4, 16>, 3> columns;
};

// The unit vector along which the rows spread most. The matrices are overwritten.
Row ownPrincipalAxis_32f(Matrices& matrices);

}  // namespace hox::bc7
