// The plain version of the principal axis.
#pragma once

#include <array>

namespace hox::test::texture_bc7_encoder {

using Float3 = std::array<float, 3>;

// The right singular vector of the largest singular value of a matrix of 3 to 16 rows.
Float3 plainPrincipalAxis(std::array<Float3, 16> matrix, int rows);

}  // namespace hox::test::texture_bc7_encoder
