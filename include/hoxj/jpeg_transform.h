/* JPEG transforms: the level shift, the 8x8 DCTs and quantisation. Include <hoxj.h> rather than this file.
 *
 * A block is 64 contiguous 16-bit values in natural order: sample 8 y + x, or coefficient 8 v + u for the vertical
 * frequency v and the horizontal frequency u. The scale is that of ISO/IEC 10918-1: a flat block of k has the DC
 * coefficient 8 k. Only the Huffman coders and the raw table use the zigzag order.
 *
 * No sample, coefficient or table entry is ever refused. Values beyond the stated ranges wrap or saturate on the way
 * and give results that are repeatable but no longer a DCT.
 */
#ifndef HOXJ_JPEG_TRANSFORM_H
#define HOXJ_JPEG_TRANSFORM_H

#include "base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Level shift ---- */

/* Sub128 writes sample - 128; Add128 writes sample + 128, clamped to 0..255. Parallel.
 *
 * Errors: hoxStatusNullPointer for pSrc; hoxStatusBadStep if srcStep is below 1; the same two for pDst and dstStep;
 * hoxStatusBadSize if a side is below 1.
 */
HoxStatus hoxiSub128_JPEG_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                    HoxRoiSize roiSize);
HoxStatus hoxiAdd128_JPEG_16s8u_C1R(const int16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                    HoxRoiSize roiSize);

/* ---- Quantisation tables ---- */

typedef uint8_t HoxQuantRawTable[64];  /* The steps q in zigzag order, as a DQT segment holds them. */
typedef uint16_t HoxQuantFwdTable[64]; /* round(32768 / q), in natural order. */
typedef uint16_t HoxQuantInvTable[64]; /* q, in natural order. */

/* The 12-bit transforms read floats in natural order, which the caller fills in: 1 / q forward and q back. */
typedef float HoxQuantFwdTable32f[64];
typedef float HoxQuantInvTable32f[64];

/* Scales a HoxQuantRawTable in place: to 5000 / quality per cent below quality 50, and to 200 - 2 quality per cent
 * from there on. Each step is rounded and clamped to 1..255, so every quality of 100 or more gives all 1s.
 *
 * Errors: hoxStatusNullPointer for any pointer; hoxStatusBadArgument if quality is below 1.
 */
HoxStatus hoxiQuantFwdRawTableInit_JPEG_8u(uint8_t* pQuantRawTable, int32_t quality);

/* Build a HoxQuantFwdTable or a HoxQuantInvTable from a HoxQuantRawTable.
 *
 * Errors: hoxStatusNullPointer for any pointer.
 * A step of 0 becomes 65535 in the forward table, which is completed, with the warning hoxStatusDivideByZero.
 * In the inverse table it stays 0, without a warning.
 */
HoxStatus hoxiQuantFwdTableInit_JPEG_8u16u(const uint8_t* pQuantRawTable, uint16_t* pQuantFwdTable);
HoxStatus hoxiQuantInvTableInit_JPEG_8u16u(const uint8_t* pQuantRawTable, uint16_t* pQuantInvTable);

/* ---- Forward transforms ---- */

/* Transform a block of level-shifted samples and quantise it with a HoxQuantFwdTable. pDst may equal pSrc.
 *
 * For samples in -256..255 each coefficient x is within 1 of the exact DCT's; it always lies in -2048..2047.
 * With the table entry t the result is x t / 32768, rounded to nearest with ties to even.
 *
 * Errors: hoxStatusNullPointer for any pointer.
 */
HoxStatus hoxiDCTQuantFwd8x8_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantFwdTable);
HoxStatus hoxiDCTQuantFwd8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantFwdTable);

/* The same from 8 rows of 8 bytes, from which it first subtracts 128.
 *
 * Errors: hoxStatusNullPointer for pSrc or pDst; hoxStatusBadStep if srcStep is below 1; hoxStatusNullPointer for the
 * table.
 */
HoxStatus hoxiDCTQuantFwd8x8LS_JPEG_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst,
                                              const uint16_t* pQuantFwdTable);

/* Quantises a block of coefficients in -4096..4095 with a HoxQuantFwdTable, without a transform.
 *
 * The result is (((8 x (t >> 1)) >> 16) + 1) >> 1. Ties go up, and other values too can be 1 away from what the
 * functions above give.
 *
 * Errors: hoxStatusNullPointer for any pointer.
 */
HoxStatus hoxiQuantFwd8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantFwdTable);

/* Subtracts 2048 from 8 rows of 8 12-bit samples, transforms them in single precision, and multiplies by a
 * HoxQuantFwdTable32f. Sample words of 32768 and above count as negative.
 *
 * Products are rounded in the caller's rounding mode (normally to nearest, ties to even) and saturate to 16 bits,
 * except that one of 2^31 or more, or a NaN, gives -32768.
 *
 * Errors: as for the 8-bit form.
 */
HoxStatus hoxiDCTQuantFwd8x8LS_JPEG_16u16s_C1R(const uint16_t* pSrc, int32_t srcStep, int16_t* pDst,
                                               const float* pQuantFwdTable);

/* ---- Inverse transforms ---- */

/* Multiplies a block of coefficients by a HoxQuantInvTable, keeping the low 16 bits of each product.
 *
 * Errors: hoxStatusNullPointer for any pointer.
 */
HoxStatus hoxiQuantInv8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantInvTable);

/* Dequantise in the same way and transform into a block of samples in -512..511, with no level shift. pDst may equal
 * pSrc. The transform meets the accuracy limits of IEEE 1180.
 *
 * Errors: hoxStatusNullPointer for any pointer.
 */
HoxStatus hoxiDCTQuantInv8x8_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantInvTable);
HoxStatus hoxiDCTQuantInv8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantInvTable);

/* The same into 8 rows of 8 bytes, each its sample + 128, clamped to 0..255.
 * Here and below, rows are written from the top down, and may overlap if the step is shorter than they are.
 *
 * Errors, here and below: hoxStatusNullPointer for pSrc or pDst; hoxStatusBadStep if dstStep is below 1;
 * hoxStatusNullPointer for the table.
 */
HoxStatus hoxiDCTQuantInv8x8LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                              const uint16_t* pQuantInvTable);

/* Faster forms for sparse blocks. They write exactly what the function above would if every coefficient outside the
 * top-left 2x2 or 4x4 were 0, and read no more than the first 16 or 32 entries of the block and of the table.
 */
HoxStatus hoxiDCTQuantInv8x8LS_2x2_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                  const uint16_t* pQuantInvTable);
HoxStatus hoxiDCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                  const uint16_t* pQuantInvTable);

/* For a block that holds only its DC: fills 8 rows of 8 bytes with floor(pSrc[0] pQuantInvTable[0] / 8) + 128, taken
 * as a signed 16-bit value and clamped to 0..255, and reads nothing else.
 * It floors where the full transform rounds, so unless the step is a multiple of 8 it is about half a level darker.
 */
HoxStatus hoxiDCTQuantInv8x8LS_1x1_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                  const uint16_t* pQuantInvTable);

/* Decode a whole block at half or a quarter of its size, into 4 rows of 4 bytes or 2 rows of 2. Each byte is within
 * about half a level of the mean of the 2x2 or 4x4 exact samples that it stands for, + 128, clamped to 0..255.
 */
HoxStatus hoxiDCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                   const uint16_t* pQuantInvTable);
HoxStatus hoxiDCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                   const uint16_t* pQuantInvTable);

/* Multiplies a block by a HoxQuantInvTable32f, transforms it in single precision, adds 2048, and writes 8 rows of 8
 * samples clamped to 0..4095. A value of 2^31 or more, or a NaN, gives 0.
 * The samples are truncated, not rounded, so the picture is about half a level dark.
 */
HoxStatus hoxiDCTQuantInv8x8LS_JPEG_16s16u_C1R(const int16_t* pSrc, uint16_t* pDst, int32_t dstStep,
                                               const float* pQuantInvTable);

#ifdef __cplusplus
}
#endif

#endif
