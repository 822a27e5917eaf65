/* JPEG XR transforms: the photo core transform and its inverse. Include <hoxj.h> rather than this file.
 *
 * Every function transforms each 4x4 block of an area by itself, in place: Fwd from samples to coefficients, Inv back.
 * There is no overlap filter, scaling or clamping. The second stage of JPEG XR is the caller's: gather the DC
 * coefficients of a macroblock into a block and transform that.
 *
 * The DC coefficient, four times the block's mean, lands in the top left corner. jpegxr_coding.h numbers the others.
 *
 *   32s  Every operation wraps modulo 2^32. Inv undoes Fwd exactly, and Fwd undoes Inv, whatever has wrapped.
 *        The HDP functions are the same under the format's earlier name, HD Photo.
 *   16s  Each lifting step is worked out in full and keeps its low 16 bits; this too is undone exactly.
 *        For samples in -4096..4095, Fwd gives the same numbers as in 32 bits.
 *   32f  The same steps without rounding to whole numbers, so the coefficients differ from the integer ones.
 *        Small integers come back exactly, other values within rounding error.
 *
 * A step need not be a multiple of the size of a sample.
 */
#ifndef HOXJ_JPEGXR_TRANSFORM_H
#define HOXJ_JPEGXR_TRANSFORM_H

#include "base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Transform a region whose width and height are multiples of 4.
 *
 * Errors: hoxStatusNullPointer for any pointer; hoxStatusBadSize if a side is below 1; hoxStatusBadStep if the step is
 * negative or shorter than a row; hoxStatusBadSize if a side is not a multiple of 4.
 */
HoxStatus hoxiPCTFwd_JPEGXR_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize);
HoxStatus hoxiPCTFwd_HDP_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize);
HoxStatus hoxiPCTFwd_JPEGXR_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize);
HoxStatus hoxiPCTFwd_JPEGXR_32f_C1IR(float* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize);

HoxStatus hoxiPCTInv_JPEGXR_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize);
HoxStatus hoxiPCTInv_HDP_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize);
HoxStatus hoxiPCTInv_JPEGXR_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize);
HoxStatus hoxiPCTInv_JPEGXR_32f_C1IR(float* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize);

/* Transform a macroblock of the size in the name, columns first: 8x16 is 8 columns by 16 rows.
 *
 * The integer results are those of the region functions. The float functions group one addition differently, so their
 * results can differ from those by a rounding error.
 *
 * Errors: hoxStatusNullPointer for any pointer; hoxStatusBadStep if the step is negative or shorter than a row.
 */
HoxStatus hoxiPCTFwd16x16_JPEGXR_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTFwd16x16_HDP_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTFwd16x16_JPEGXR_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTFwd16x16_JPEGXR_32f_C1IR(float* pSrcDst, int32_t srcDstStep);

HoxStatus hoxiPCTFwd8x16_JPEGXR_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTFwd8x16_HDP_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTFwd8x16_JPEGXR_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTFwd8x16_JPEGXR_32f_C1IR(float* pSrcDst, int32_t srcDstStep);

HoxStatus hoxiPCTFwd8x8_JPEGXR_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTFwd8x8_HDP_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTFwd8x8_JPEGXR_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTFwd8x8_JPEGXR_32f_C1IR(float* pSrcDst, int32_t srcDstStep);

HoxStatus hoxiPCTInv16x16_JPEGXR_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTInv16x16_HDP_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTInv16x16_JPEGXR_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTInv16x16_JPEGXR_32f_C1IR(float* pSrcDst, int32_t srcDstStep);

HoxStatus hoxiPCTInv8x16_JPEGXR_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTInv8x16_HDP_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTInv8x16_JPEGXR_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTInv8x16_JPEGXR_32f_C1IR(float* pSrcDst, int32_t srcDstStep);

HoxStatus hoxiPCTInv8x8_JPEGXR_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTInv8x8_HDP_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTInv8x8_JPEGXR_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep);
HoxStatus hoxiPCTInv8x8_JPEGXR_32f_C1IR(float* pSrcDst, int32_t srcDstStep);

#ifdef __cplusplus
}
#endif

#endif
