// libjpeg-turbo's SSE2 kernels, for which it installs no header. Blocks and tables must be 16-byte aligned.
// An image is an array of row pointers, and a block starts at `column` of the first of them.
#pragma once

#include <cstdint>

extern "C" {

// The forward road: level shift, transform in place (scaled by 8), quantise.
// `divisors` is three rows of 64: reciprocals, rounding corrections and scales.
void jsimd_convsamp_sse2(const uint8_t* const* rows, unsigned column, int16_t* block);
void jsimd_fdct_islow_sse2(int16_t* block);
void jsimd_quantize_sse2(int16_t* coefficients, const uint16_t* divisors, const int16_t* block);

// The same in floats. Here `divisors` is 64 multipliers.
void jsimd_convsamp_float_sse2(const uint8_t* const* rows, unsigned column, float* block);
void jsimd_fdct_float_sse(float* block);
void jsimd_quantize_float_sse2(int16_t* coefficients, const float* divisors, const float* block);

// Dequantise, transform and level-shift to 8 x 8, 4 x 4 or 2 x 2 samples.
void jsimd_idct_islow_sse2(const uint16_t* steps, const int16_t* coefficients, uint8_t* const* rows, unsigned column);
void jsimd_idct_4x4_sse2(const uint16_t* steps, const int16_t* coefficients, uint8_t* const* rows, unsigned column);
void jsimd_idct_2x2_sse2(const uint16_t* steps, const int16_t* coefficients, uint8_t* const* rows, unsigned column);
void jsimd_idct_float_sse2(const float* steps, const int16_t* coefficients, uint8_t* const* rows, unsigned column);

// Halve `rowsIn` rows of `width` samples into `rowsOut` rows of 8 x `blocks`. The source rows are padded in place.
void jsimd_h2v1_downsample_sse2(unsigned width, int rowsIn, unsigned rowsOut, unsigned blocks, uint8_t* const* src,
                                uint8_t* const* dst);
void jsimd_h2v2_downsample_sse2(unsigned width, int rowsIn, unsigned rowsOut, unsigned blocks, uint8_t* const* src,
                                uint8_t* const* dst);

// Double rows of `width` samples by the triangle filter. The second also reads the rows before and after.
void jsimd_h2v1_fancy_upsample_sse2(int rowsOut, unsigned width, uint8_t* const* src, uint8_t* const* const* dst);
void jsimd_h2v2_fancy_upsample_sse2(int rowsOut, unsigned width, uint8_t* const* src, uint8_t* const* const* dst);
}
