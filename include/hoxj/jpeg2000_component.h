/* JPEG 2000 component transforms: the ICT and the RCT. Include <hoxj.h> rather than this file.
 *
 * Each transforms the pixels of a region one by one, in one of three layouts:
 *   P3IR     three planes in place;
 *   C3P3R    packed R, G, B pixels to three planes;
 *   P3C3R    three planes to packed R, G, B pixels.
 * The planes share one step and hold R, G, B, or Y, Cb, Cr (ICT), or Y, U, V (RCT), in that order. There is no level
 * shift. Below, >> rounds down. Overflow is not reported.
 *
 * Errors: hoxStatusNullPointer for the pixels, the array or a plane; hoxStatusBadStep if a step is below 1;
 * hoxStatusBadSize if a side is below 1.
 */
#ifndef HOXJ_JPEG2000_COMPONENT_H
#define HOXJ_JPEG2000_COMPONENT_H

#include "base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The irreversible component transform (ICT), which goes with the 9/7 wavelet. The three sample types round
 * differently, so their results differ slightly.
 *
 *   32f   Y  =  0.299 R   + 0.587 G   + 0.114 B        Added from left to right, with every product and sum
 *         Cb = -0.16875 R - 0.33126 G + 0.5 B          rounded to single precision.
 *         Cr =  0.5 R     - 0.41869 G - 0.08131 B
 *
 *   32s   Y  = ( 4899 R + 9617 G + 1868 B + 8192) >> 14     The sums wrap at 32 bits, so samples must stay
 *         Cb = (-2765 R - 5427 G + 8192 B + 8192) >> 14     within -131071..131071.
 *         Cr = ( 8192 R - 6860 G - 1332 B + 8192) >> 14
 *
 *   16s   Y  = (S + 8192) >> 14             S  = 4899 R + 9617 G + 1868 B
 *         Cb = ( 9246 Db + 8192) >> 14      Db = (16384 B - S + 8192) >> 14, wrapped to 16 bits
 *         Cr = (11686 Dr + 8192) >> 14      Dr = (16384 R - S + 8192) >> 14, wrapped to 16 bits
 */
HoxStatus hoxiICTFwd_JPEG2K_16s_P3IR(int16_t* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize);
HoxStatus hoxiICTFwd_JPEG2K_32s_P3IR(int32_t* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize);
HoxStatus hoxiICTFwd_JPEG2K_32f_P3IR(float* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize);
HoxStatus hoxiICTFwd_JPEG2K_32f_C3P3R(const float* pSrc, int32_t srcStep, float* const pDst[3], int32_t dstStep,
                                      HoxRoiSize roiSize);

/* The inverse ICT.
 *
 *   32f   R = 1.402 Cr + Y      G = (-0.34413 Cb - 0.71414 Cr) + Y      B = 1.772 Cb + Y
 *
 *   32s   R = Y + ((22970 Cr + 8192) >> 14)                 Everything wraps at 32 bits.
 *         G = Y + ((-5638 Cb - 11700 Cr + 8192) >> 14)
 *         B = Y + ((29032 Cb + 8192) >> 14)
 *
 *   16s   As 32s, but G = Y - ((5638 Cb + 11700 Cr + 8192) >> 14), and the results saturate.
 */
HoxStatus hoxiICTInv_JPEG2K_16s_P3IR(int16_t* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize);
HoxStatus hoxiICTInv_JPEG2K_32s_P3IR(int32_t* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize);
HoxStatus hoxiICTInv_JPEG2K_32f_P3IR(float* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize);
HoxStatus hoxiICTInv_JPEG2K_32f_P3C3R(const float* const pSrc[3], int32_t srcStep, float* pDst, int32_t dstStep,
                                      HoxRoiSize roiSize);

/* The reversible component transform (RCT), which goes with the 5/3 wavelet.
 *
 *   Y = (R + 2 G + B) >> 2      U = B - G      V = R - G
 *
 * The sum is formed in 32 bits for both sample types, and every result wraps.
 */
HoxStatus hoxiRCTFwd_JPEG2K_16s_P3IR(int16_t* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize);
HoxStatus hoxiRCTFwd_JPEG2K_32s_P3IR(int32_t* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize);
HoxStatus hoxiRCTFwd_JPEG2K_16s_C3P3R(const int16_t* pSrc, int32_t srcStep, int16_t* const pDst[3], int32_t dstStep,
                                      HoxRoiSize roiSize);
HoxStatus hoxiRCTFwd_JPEG2K_32s_C3P3R(const int32_t* pSrc, int32_t srcStep, int32_t* const pDst[3], int32_t dstStep,
                                      HoxRoiSize roiSize);

/* The inverse RCT.
 *
 *   G = Y - ((U + V) >> 2)      R = V + G      B = U + G
 *
 * Again the sum is formed in 32 bits and every result wraps. This restores each pixel for which nothing wrapped.
 */
HoxStatus hoxiRCTInv_JPEG2K_16s_P3IR(int16_t* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize);
HoxStatus hoxiRCTInv_JPEG2K_32s_P3IR(int32_t* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize);
HoxStatus hoxiRCTInv_JPEG2K_16s_P3C3R(const int16_t* const pSrc[3], int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                      HoxRoiSize roiSize);
HoxStatus hoxiRCTInv_JPEG2K_32s_P3C3R(const int32_t* const pSrc[3], int32_t srcStep, int32_t* pDst, int32_t dstStep,
                                      HoxRoiSize roiSize);

#ifdef __cplusplus
}
#endif

#endif
