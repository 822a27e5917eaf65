// The block transforms of libjpegxr, which its installed headers do not declare.
#pragma once

#include <cstdint>

// Each works in place on 16 contiguous values.
extern "C" void strDCT4x4Stage1(int32_t* block);
extern "C" void strIDCT4x4Stage1(int32_t* block);

namespace hox::test {

// Where they keep the value at 4 row + column.
inline constexpr int kLibjpegxrPlaces[16] = {0, 1, 5, 4, 2, 3, 7, 6, 10, 11, 15, 14, 8, 9, 13, 12};

}  // namespace hox::test
