// The transforms one value at a time, straight from their definitions.
#pragma once

#include "tests/support/image.h"

namespace hox::test::jpeg_transform {

// 64 values in natural order.
using Block = std::vector<int16_t>;
using Table = std::vector<uint16_t>;
using FloatTable = std::vector<float>;

// The real-valued DCT of the standard, and its inverse.
std::vector<double> exactForward(const Block& samples);
std::vector<double> exactInverse(const Block& coefficients);

// With the quantiser that rounds ties to even.
Block plainForward(const Block& samples, const Table& multipliers);

// Without the level shift. The results have 64, 16 and 4 samples.
Block plainDequantise(const Block& coefficients, const Table& steps);
Block plainInverse(const Block& dequantised);
Block plainInverseTo4x4(const Block& dequantised);
Block plainInverseTo2x2(const Block& dequantised);

Block plainForward12Bit(const Image<uint16_t>& samples, const FloatTable& multipliers);
Image<uint16_t> plainInverse12Bit(const Block& coefficients, const FloatTable& steps);

}  // namespace hox::test::jpeg_transform
