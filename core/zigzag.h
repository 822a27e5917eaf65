// The zigzag order of JPEG, in which files hold the coefficients of a block and the steps of a quantisation table.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace hox {

inline constexpr int kBlockArea = 64;

// The natural (row-major) index of each zigzag position. The order walks the diagonals on which row + column is
// constant, upwards where that sum is even and downwards where it is odd.
inline constexpr std::array<uint8_t, kBlockArea> ownZigzagOrder_JPEG = [] {
  std::array<uint8_t, kBlockArea> order{};
  int position = 0;
  for (int sum = 0; sum <= 14; ++sum) {
    for (int i = std::max(sum - 7, 0); i <= std::min(sum, 7); ++i) {
      const int row = sum % 2 ? i : sum - i;
      order[position++] = uint8_t(8 * row + sum - row);
    }
  }
  return order;
}();

}  // namespace hox
