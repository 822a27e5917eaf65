// What the plain versions' formulas have in common. They compute in 64 bits, and say where they narrow.
#pragma once

#include <algorithm>
#include <cstdint>

namespace hox::test {

inline int16_t sat16(int64_t value) { return int16_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }
inline int16_t low16(int64_t value) { return int16_t(value); }

}  // namespace hox::test
