/* JPEG colour for decoders: up-sampling and conversion. Include <hoxj.h> rather than this file.
 *
 * Every converter is a fixed-point form of the full-range conversion of JFIF, clamped to 0..255:
 *   R = Y + 1.402 (Cr - 128)    G = Y - 0.34414 (Cb - 128) - 0.71414 (Cr - 128)    B = Y + 1.772 (Cb - 128)
 * The forms round differently. Some functions have two, at most one apart, and choose by a pixel's column or by the
 * alignment of the blocks: align blocks to 16 bytes.
 *
 * Pixels
 *   RGB, BGR   bytes in that order. The fourth byte of a C4 pixel is the argument `alpha`.
 *   555, 565   one 16-bit word, with the channel named first in bits 0-4 and 5 or 6 bits of green above it. Bit 15 of
 *              555 is 0. The low bits of each channel are dropped, not rounded.
 *   CMYK       C = 255 - R, M = 255 - G, Y = 255 - B. K is passed through.
 *
 * Samplings are as in jpeg_forward_color.h: 411 is one Cb and one Cr for 2 x 2 pixels, which other libraries call
 * 4:2:0. The converters repeat each chroma sample over its pixels; to smooth it, up-sample the planes first.
 */
#ifndef HOXJ_JPEG_INVERSE_COLOR_H
#define HOXJ_JPEG_INVERSE_COLOR_H

#include "base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- MCUs ----
 *
 * Each function reads the blocks of one MCU, laid out as jpeg_forward_color.h describes, adds 128, and writes all of
 * its 8 x 8 (444), 16 x 8 (422) or 16 x 16 (411) pixels at pDst, from the top row down. Blocks may hold any values, but
 * beyond -8192..8191 a colour conversion may wrap before it clamps.
 *
 * Errors: hoxStatusNullPointer for any pointer or block; hoxStatusBadStep if dstStep is below 1.
 */

/* Convert an MCU to RGB pixels, rounding to nearest. Ties round up, except in the green of 422 and 411.
 *
 * They round down instead unless all three pointers of pSrc are 16-byte aligned.
 */
HoxStatus hoxiYCbCr444ToRGBLS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep);
HoxStatus hoxiYCbCr422ToRGBLS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep);
HoxStatus hoxiYCbCr411ToRGBLS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep);
HoxStatus hoxiYCbCr444ToBGRLS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep);
HoxStatus hoxiYCbCr422ToBGRLS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep);
HoxStatus hoxiYCbCr411ToBGRLS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep);

/* Convert an MCU to 16-bit pixels. The 8-bit channels are rounded to nearest at any alignment, green's ties down. */
HoxStatus hoxiYCbCr444ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* const pSrc[3], uint16_t* pDst, int32_t dstStep);
HoxStatus hoxiYCbCr422ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* const pSrc[3], uint16_t* pDst, int32_t dstStep);
HoxStatus hoxiYCbCr411ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* const pSrc[3], uint16_t* pDst, int32_t dstStep);
HoxStatus hoxiYCbCr444ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* const pSrc[3], uint16_t* pDst, int32_t dstStep);
HoxStatus hoxiYCbCr422ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* const pSrc[3], uint16_t* pDst, int32_t dstStep);
HoxStatus hoxiYCbCr411ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* const pSrc[3], uint16_t* pDst, int32_t dstStep);

/* Convert a YCCK MCU to CMYK pixels. R, G and B are rounded to nearest, green's ties down.
 *
 * They are rounded down instead unless all four pointers of pSrc are 16-byte aligned.
 */
HoxStatus hoxiYCCK444ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* const pSrc[4], uint8_t* pDst, int32_t dstStep);
HoxStatus hoxiYCCK422ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* const pSrc[4], uint8_t* pDst, int32_t dstStep);
HoxStatus hoxiYCCK411ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* const pSrc[4], uint8_t* pDst, int32_t dstStep);

/* Interleave an MCU as pixels of the bytes Y Cb Cr, clamped but not converted. */
HoxStatus hoxiSampleUp444LS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep);
HoxStatus hoxiSampleUp422LS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep);
HoxStatus hoxiSampleUp411LS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep);

/* Interleaves a 422 MCU as pairs of pixels of the bytes Y Cb Y Cr, clamped but not converted: 8 rows of 32 bytes. */
HoxStatus hoxiJoin422LS_MCU_16s8u_P3C2R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep);

/* ---- Full-resolution planes ----
 *
 * Every plane has the size roiSize. The planes of an array share one step, and come in the order of the name.
 * The last width % 4 pixels of a row take another form than the rest, unless the function has `alpha`.
 *
 * Errors: hoxStatusNullPointer for any pointer or plane; hoxStatusBadStep if a step is below 1; hoxStatusBadSize if a
 * side is below 1.
 */

/* Convert to three-byte pixels. Parallel. */
HoxStatus hoxiYCbCrToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                       HoxRoiSize roiSize);
HoxStatus hoxiYCbCrToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                       HoxRoiSize roiSize);

/* Convert to four-byte pixels. The steps are not checked: they may be zero or negative. */
HoxStatus hoxiYCbCrToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                       HoxRoiSize roiSize, uint8_t alpha);
HoxStatus hoxiYCbCrToBGR_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                       HoxRoiSize roiSize, uint8_t alpha);

/* Convert to 16-bit pixels. */
HoxStatus hoxiYCbCrToRGB555_JPEG_8u16u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint16_t* pDst,
                                             int32_t dstStep, HoxRoiSize roiSize);
HoxStatus hoxiYCbCrToBGR555_JPEG_8u16u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint16_t* pDst,
                                             int32_t dstStep, HoxRoiSize roiSize);
HoxStatus hoxiYCbCrToRGB565_JPEG_8u16u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint16_t* pDst,
                                             int32_t dstStep, HoxRoiSize roiSize);
HoxStatus hoxiYCbCrToBGR565_JPEG_8u16u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint16_t* pDst,
                                             int32_t dstStep, HoxRoiSize roiSize);

/* Converts to planes. Parallel. */
HoxStatus hoxiYCbCrToRGB_JPEG_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                     int32_t dstStep, HoxRoiSize roiSize);

/* Convert YCCK to CMYK pixels or planes. Parallel. */
HoxStatus hoxiYCCKToCMYK_JPEG_8u_P4C4R(const uint8_t* const pSrc[4], int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                       HoxRoiSize roiSize);
HoxStatus hoxiYCCKToCMYK_JPEG_8u_P4R(const uint8_t* const pSrc[4], int32_t srcStep, uint8_t* const pDst[4],
                                     int32_t dstStep, HoxRoiSize roiSize);

/* ---- Sub-sampled planes and rows ---- */

/* Convert a plane of Y and planes of Cb and Cr of width / 2 samples by height (422) or height / 2 (411), all by the
 * form of hoxiYCbCrToRGB_JPEG_8u_P3C4R.
 *
 *   srcStep   a step for each plane. No step is checked: any may be zero or negative.
 *
 * 411 writes two rows at a time: if dstStep makes them overlap in part, either may remain.
 *
 * Errors: hoxStatusNullPointer for any pointer or plane, or for srcStep; hoxStatusBadSize if the width is below 2, or
 * the height below 1 (422) or 2 (411). Returns hoxStatusOddSize if an odd last column, or for 411 an odd last row, was
 * neither read nor written.
 */
HoxStatus hoxiYCbCr422ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                          int32_t dstStep, HoxRoiSize roiSize);
HoxStatus hoxiYCbCr422ToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                          int32_t dstStep, HoxRoiSize roiSize);
HoxStatus hoxiYCbCr422ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                          int32_t dstStep, HoxRoiSize roiSize, uint8_t alpha);
HoxStatus hoxiYCbCr422ToBGR_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                          int32_t dstStep, HoxRoiSize roiSize, uint8_t alpha);
HoxStatus hoxiYCbCr411ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                          int32_t dstStep, HoxRoiSize roiSize);
HoxStatus hoxiYCbCr411ToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                          int32_t dstStep, HoxRoiSize roiSize);
HoxStatus hoxiYCbCr411ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                          int32_t dstStep, HoxRoiSize roiSize, uint8_t alpha);
HoxStatus hoxiYCbCr411ToBGR_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                          int32_t dstStep, HoxRoiSize roiSize, uint8_t alpha);

/* Converts rows of 2 x width bytes, whose pairs of pixels are Y Cb Y Cr. The steps are not checked: they may be zero or
 * negative. Parallel.
 *
 * The last width % 8 pixels of a row are rounded to nearest. The rest are not: neutral chroma gives them G = Y - 1.
 * The last pixel of an odd width has no Cr, and takes that of the pair before it, or 128 if it is alone.
 *
 * Errors: hoxStatusNullPointer for any pointer; hoxStatusBadSize if a side is below 1.
 */
HoxStatus hoxiYCbCr422ToRGB_JPEG_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          HoxRoiSize roiSize);

/* ---- Up-sampling ----
 *
 * The triangle filter mixes the nearest source sample and the next nearest as 3 to 1: across the row for H2V1, and also
 * down the column for H2V2. With s a source row and c = 3 x the nearer source row + the farther one:
 *   H2V1   out[2i] = (3 s[i] + s[i - 1] + 1) >> 2     out[2i + 1] = (3 s[i] + s[i + 1] + 2) >> 2
 *   H2V2   out[2i] = (3 c[i] + c[i - 1] + 8) >> 4     out[2i + 1] = (3 c[i] + c[i + 1] + 7) >> 4
 */

/* Fill dstRoiSize, of W x H samples. srcRoiSize is only checked, and limits nothing. Parallel for H2V2, by the
 * destination's size.
 *
 * These read a border around the source, which the caller provides: columns -1 to W / 2, of rows 0 to H - 1 (H2V1) or
 * rows -1 to H / 2 (H2V2).
 *
 * Errors, first for the source and then for the destination: hoxStatusNullPointer for the pointer; hoxStatusBadStep if
 * the step is below 1; hoxStatusBadSize if a side is below 1.
 */
HoxStatus hoxiSampleUpH2V1_JPEG_8u_C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize srcRoiSize, uint8_t* pDst,
                                       int32_t dstStep, HoxRoiSize dstRoiSize);
HoxStatus hoxiSampleUpH2V2_JPEG_8u_C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize srcRoiSize, uint8_t* pDst,
                                       int32_t dstStep, HoxRoiSize dstRoiSize);

/* Write 2 x srcWidth samples from one row of srcWidth, or from the nearer and the farther of two. They read no border:
 * each end sample is its own neighbour.
 *
 * Errors: hoxStatusNullPointer for any pointer; hoxStatusBadSize if srcWidth is below 1.
 */
HoxStatus hoxiSampleUpRowH2V1_Triangle_JPEG_8u_C1(const uint8_t* pSrc, int32_t srcWidth, uint8_t* pDst);
HoxStatus hoxiSampleUpRowH2V2_Triangle_JPEG_8u_C1(const uint8_t* pSrcNear, const uint8_t* pSrcFar, int32_t srcWidth,
                                                  uint8_t* pDst);

#ifdef __cplusplus
}
#endif

#endif
