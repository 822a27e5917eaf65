/* JPEG colour for encoders: conversion and down-sampling. Include <hoxj.h> rather than this file.
 *
 * Every converter is a fixed-point form of the full-range conversion of JFIF:
 *   Y = 0.299 R + 0.587 G + 0.114 B     Cb = 128 + (B - Y) / 1.772     Cr = 128 + (R - Y) / 1.402
 * The forms round differently. Some functions have two, at most one apart, and choose by a pixel's column or by the
 * alignment of the blocks: align blocks to 16 bytes.
 *
 * Pixels
 *   RGB, BGR   bytes in that order. The fourth byte of a C4 pixel is ignored.
 *   555, 565   one 16-bit word, with the channel named first in bits 0-4 and 5 or 6 bits of green above it. Bit 15 of
 *              555 is ignored. The fields are filled up with zeros, so white is 248 (252 in the green of 565).
 *   CMYK       converted as R = 255 - C, G = 255 - M, B = 255 - Y. K is passed through, and never sub-sampled.
 *
 * Samplings
 *   444   Cb and Cr for every pixel.
 *   422   one Cb and one Cr for 2 x 1 pixels.
 *   411   one Cb and one Cr for 2 x 2 pixels. Other libraries call this 4:2:0.
 */
#ifndef HOXJ_JPEG_FORWARD_COLOR_H
#define HOXJ_JPEG_FORWARD_COLOR_H

#include "base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- MCUs ----
 *
 * Each function reads one whole MCU from pSrc, so the caller pads the edges of an image, and writes its samples less
 * 128 as 8 x 8 blocks of 64 values, row by row:
 *
 *   sampling   pixels    pDst[0]: Y, and pDst[3]: K                                   pDst[1]: Cb, and pDst[2]: Cr
 *   444        8 x 8     one block                                                    one block
 *   422        16 x 8    two back to back: left, right                                one block
 *   411        16 x 16   four: top left, top right, bottom left, bottom right         one block
 *
 * Errors: hoxStatusNullPointer for pSrc or the array; hoxStatusBadStep if srcStep is below 1; hoxStatusNullPointer for
 * a block.
 */

/* Convert an MCU of RGB pixels, rounding to nearest. Y spans -128..127, and Cb and Cr -127..128.
 *
 * The 411 forms round down instead unless pDst[0] is 16-byte aligned.
 */
HoxStatus hoxiRGBToYCbCr444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]);
HoxStatus hoxiRGBToYCbCr422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]);
HoxStatus hoxiRGBToYCbCr411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]);
HoxStatus hoxiBGRToYCbCr444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]);
HoxStatus hoxiBGRToYCbCr422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]);
HoxStatus hoxiBGRToYCbCr411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]);

/* The same from 16-bit pixels. These round to nearest at any alignment. */
HoxStatus hoxiBGR555ToYCbCr444LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int32_t srcStep, int16_t* const pDst[3]);
HoxStatus hoxiBGR555ToYCbCr422LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int32_t srcStep, int16_t* const pDst[3]);
HoxStatus hoxiBGR555ToYCbCr411LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int32_t srcStep, int16_t* const pDst[3]);
HoxStatus hoxiBGR565ToYCbCr444LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int32_t srcStep, int16_t* const pDst[3]);
HoxStatus hoxiBGR565ToYCbCr422LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int32_t srcStep, int16_t* const pDst[3]);
HoxStatus hoxiBGR565ToYCbCr411LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int32_t srcStep, int16_t* const pDst[3]);

/* Convert an MCU of CMYK pixels to YCCK, rounding to nearest. The chroma of the 444 form has the bias 8133 / 16384 in
 * place of a half, and stays below 128.
 *
 * They round down instead unless pDst[0] and pDst[3], and for 444 all four pointers, are 16-byte aligned.
 */
HoxStatus hoxiCMYKToYCCK444LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[4]);
HoxStatus hoxiCMYKToYCCK422LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[4]);
HoxStatus hoxiCMYKToYCCK411LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[4]);

/* Separate an MCU of pixels that are the bytes Y Cb Cr already. The mean of the chroma is rounded down. */
HoxStatus hoxiSampleDown444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]);
HoxStatus hoxiSampleDown422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]);
HoxStatus hoxiSampleDown411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]);

/* Separates a 422 MCU whose pairs of pixels are the bytes Y Cb Y Cr: 8 rows of 32 bytes. */
HoxStatus hoxiSplit422LS_MCU_8u16s_C2P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]);

/* ---- Full-resolution planes ----
 *
 * Every plane has the size roiSize. The planes of an array share one step, and come in the order of the name.
 *
 * Errors: hoxStatusNullPointer for any pointer or plane; hoxStatusBadStep if a step is below 1; hoxStatusBadSize if a
 * side is below 1.
 */

/* Convert three-byte pixels. The last width % 8 pixels of a row take another form than the rest. Parallel. */
HoxStatus hoxiRGBToYCbCr_JPEG_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], int32_t dstStep,
                                       HoxRoiSize roiSize);
HoxStatus hoxiBGRToYCbCr_JPEG_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], int32_t dstStep,
                                       HoxRoiSize roiSize);

/* Convert four-byte pixels. The last width % 8 pixels of a row take another form than the rest.
 * The steps are not checked: they may be zero or negative.
 */
HoxStatus hoxiRGBToYCbCr_JPEG_8u_C4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], int32_t dstStep,
                                       HoxRoiSize roiSize);
HoxStatus hoxiBGRToYCbCr_JPEG_8u_C4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], int32_t dstStep,
                                       HoxRoiSize roiSize);

/* Convert 16-bit pixels, all by one form. */
HoxStatus hoxiRGB555ToYCbCr_JPEG_16u8u_C3P3R(const uint16_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                             int32_t dstStep, HoxRoiSize roiSize);
HoxStatus hoxiBGR555ToYCbCr_JPEG_16u8u_C3P3R(const uint16_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                             int32_t dstStep, HoxRoiSize roiSize);
HoxStatus hoxiRGB565ToYCbCr_JPEG_16u8u_C3P3R(const uint16_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                             int32_t dstStep, HoxRoiSize roiSize);
HoxStatus hoxiBGR565ToYCbCr_JPEG_16u8u_C3P3R(const uint16_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                             int32_t dstStep, HoxRoiSize roiSize);

/* Converts planes. The chroma of the last width % 4 pixels of a row takes another form than the rest. Parallel. */
HoxStatus hoxiRGBToYCbCr_JPEG_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                     int32_t dstStep, HoxRoiSize roiSize);

/* Convert three-byte pixels to Y alone, all by one form. Parallel. */
HoxStatus hoxiRGBToY_JPEG_8u_C3C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                   HoxRoiSize roiSize);
HoxStatus hoxiBGRToY_JPEG_8u_C3C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                   HoxRoiSize roiSize);

/* Converts planes to Y alone. The last width % 4 pixels of a row are worked out in fixed point, and the rest in single
 * precision, under the processor's current rounding mode. Parallel: each thread has a rounding mode of its own, so only
 * with the default one are the results the same on any number of threads.
 */
HoxStatus hoxiRGBToY_JPEG_8u_P3C1R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                   HoxRoiSize roiSize);

/* Converts CMYK pixels to YCCK, all by one form. Parallel. */
HoxStatus hoxiCMYKToYCCK_JPEG_8u_C4P4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[4], int32_t dstStep,
                                       HoxRoiSize roiSize);

/* Converts CMYK planes to YCCK, by the forms of hoxiRGBToYCbCr_JPEG_8u_P3R. Parallel. */
HoxStatus hoxiCMYKToYCCK_JPEG_8u_P4R(const uint8_t* const pSrc[4], int32_t srcStep, uint8_t* const pDst[4],
                                     int32_t dstStep, HoxRoiSize roiSize);

/* ---- Sub-sampled planes ---- */

/* Convert pixels to a plane of Y and to planes of Cb and Cr of width / 2 samples by height (422) or height / 2 (411).
 *
 *   dstStep   a step for each plane. No step is checked: any may be zero or negative.
 *
 * The last width % 8 pixels of a row take another form than the rest. 411 writes two rows of Y at a time: if the step
 * makes them overlap in part, either may remain.
 *
 * Errors: hoxStatusNullPointer for any pointer or plane, or for dstStep; hoxStatusBadSize if the width is below 2, or
 * the height below 1 (422) or 2 (411). Returns hoxStatusOddSize if an odd last column, or for 411 an odd last row, was
 * neither read nor written.
 */
HoxStatus hoxiRGBToYCbCr422_JPEG_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          const int32_t dstStep[3], HoxRoiSize roiSize);
HoxStatus hoxiBGRToYCbCr422_JPEG_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          const int32_t dstStep[3], HoxRoiSize roiSize);
HoxStatus hoxiRGBToYCbCr422_JPEG_8u_C4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          const int32_t dstStep[3], HoxRoiSize roiSize);
HoxStatus hoxiBGRToYCbCr422_JPEG_8u_C4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          const int32_t dstStep[3], HoxRoiSize roiSize);
HoxStatus hoxiRGBToYCbCr411_JPEG_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          const int32_t dstStep[3], HoxRoiSize roiSize);
HoxStatus hoxiBGRToYCbCr411_JPEG_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          const int32_t dstStep[3], HoxRoiSize roiSize);
HoxStatus hoxiRGBToYCbCr411_JPEG_8u_C4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          const int32_t dstStep[3], HoxRoiSize roiSize);
HoxStatus hoxiBGRToYCbCr411_JPEG_8u_C4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          const int32_t dstStep[3], HoxRoiSize roiSize);

/* ---- Down-sampling ---- */

/* Fill dstRoiSize with the means of 2 x 1 or 2 x 2 source samples, rounded up: the biases are 1 and 3. Where that needs
 * more than srcRoiSize holds, its last column and its last row are repeated. Parallel, by the destination's size.
 *
 * Errors, first for the source and then for the destination: hoxStatusNullPointer for the pointer; hoxStatusBadStep if
 * the step is below 1; hoxStatusBadSize if a side is below 1.
 */
HoxStatus hoxiSampleDownH2V1_JPEG_8u_C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize srcRoiSize, uint8_t* pDst,
                                         int32_t dstStep, HoxRoiSize dstRoiSize);
HoxStatus hoxiSampleDownH2V2_JPEG_8u_C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize srcRoiSize, uint8_t* pDst,
                                         int32_t dstStep, HoxRoiSize dstRoiSize);

/* Write srcWidth / 2 means of 2 x 1 samples of one row, or of 2 x 2 samples of two. An odd last sample is not read.
 *
 * The rounding bias alternates along the row: 0, 1, 0, ... for H2V1 and 1, 2, 1, ... for H2V2. At the widths 4, 8 and
 * 12, H2V1 starts with 1.
 *
 * Errors: hoxStatusNullPointer for any pointer; hoxStatusBadSize if srcWidth is below 1.
 */
HoxStatus hoxiSampleDownRowH2V1_Box_JPEG_8u_C1(const uint8_t* pSrc, int32_t srcWidth, uint8_t* pDst);
HoxStatus hoxiSampleDownRowH2V2_Box_JPEG_8u_C1(const uint8_t* pSrc1, const uint8_t* pSrc2, int32_t srcWidth,
                                               uint8_t* pDst);

#ifdef __cplusplus
}
#endif

#endif
