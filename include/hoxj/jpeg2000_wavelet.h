/* JPEG 2000 wavelets: one level of the 5/3 and 9/7 transforms. Include <hoxj.h> rather than this file.
 *
 * A line x holds samples at low and high positions by turns, which become the low band L and the high band H. With '
 * for the sum of a position's two neighbours, and >> rounding down:
 *
 *   B53, the reversible 5/3 wavelet      H = x - (x' >> 1)      L = x + ((H' + 2) >> 2)
 *
 *   D97, the irreversible 9/7 wavelet    a = x + alpha x'       b = x + beta a'       c = a + gamma b'
 *                                        H = c K                L = (b + delta c') / K
 *
 * The constants are those of ISO/IEC 15444-1; the low band has a gain of 1 and the high band of 2. An inverse takes the
 * steps back. Overflow is never reported.
 *
 * There are three ways in: rows or columns that the caller extends, single steps of a vertical transform, and whole
 * tiles. Their 9/7 forms round differently from one another. Columns and tiles use about 11 KB of stack.
 */
#ifndef HOXJ_JPEG2000_WAVELET_H
#define HOXJ_JPEG2000_WAVELET_H

#include "base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Rows and columns ----
 *
 *   roiSize  the size of each band. The full-resolution region is twice as wide (Row) or twice as high (Col), so a
 *            line has 2 N samples, where N is the width (Row) or the height (Col).
 *   phase    0 if x[0] is at a low position (L0 H0 L1 H1 ...); any other value if at a high one (H0 L0 H1 L1 ...).
 *
 * These functions do not extend a line. They read exactly these samples, so the caller must fill in those beside the
 * region; for the Col functions they are whole rows above and below it:
 *
 *                   phase 0                        other phases
 *   5/3 forward     x[-2 .. 2N]                    x[-1 .. 2N+1]
 *   5/3 inverse     L[0 .. N], H[-1 .. N]          L[-1 .. N-1], H[-1 .. N]
 *   9/7 forward     x[-4 .. 2N+2]                  x[-3 .. 2N+3]
 *   9/7 inverse     L[-1 .. N+1], H[-2 .. N+1]     L[-2 .. N], H[-2 .. N+1]
 *
 * Errors: hoxStatusNullPointer for pSrc, pDstLow or pDstHigh, or for pSrcLow, pSrcHigh or pDst; hoxStatusBadStep if
 * a step is below 1; hoxStatusBadSize if a side is below 1.
 */

/* 5/3. Every sum and result wraps at the width of a sample, so the inverse restores any samples. The 16s results are
 * those of the standard for samples within -8191..8191.
 */
HoxStatus hoxiWTFwdRow_B53_JPEG2K_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDstLow, int32_t dstLowStep,
                                          int16_t* pDstHigh, int32_t dstHighStep, HoxRoiSize roiSize, int32_t phase);
HoxStatus hoxiWTFwdRow_B53_JPEG2K_32s_C1R(const int32_t* pSrc, int32_t srcStep, int32_t* pDstLow, int32_t dstLowStep,
                                          int32_t* pDstHigh, int32_t dstHighStep, HoxRoiSize roiSize, int32_t phase);
HoxStatus hoxiWTInvRow_B53_JPEG2K_16s_C1R(const int16_t* pSrcLow, int32_t srcLowStep, const int16_t* pSrcHigh,
                                          int32_t srcHighStep, HoxRoiSize roiSize, int16_t* pDst, int32_t dstStep,
                                          int32_t phase);
HoxStatus hoxiWTInvRow_B53_JPEG2K_32s_C1R(const int32_t* pSrcLow, int32_t srcLowStep, const int32_t* pSrcHigh,
                                          int32_t srcHighStep, HoxRoiSize roiSize, int32_t* pDst, int32_t dstStep,
                                          int32_t phase);
HoxStatus hoxiWTFwdCol_B53_JPEG2K_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDstLow, int32_t dstLowStep,
                                          int16_t* pDstHigh, int32_t dstHighStep, HoxRoiSize roiSize, int32_t phase);
HoxStatus hoxiWTFwdCol_B53_JPEG2K_32s_C1R(const int32_t* pSrc, int32_t srcStep, int32_t* pDstLow, int32_t dstLowStep,
                                          int32_t* pDstHigh, int32_t dstHighStep, HoxRoiSize roiSize, int32_t phase);
HoxStatus hoxiWTInvCol_B53_JPEG2K_16s_C1R(const int16_t* pSrcLow, int32_t srcLowStep, const int16_t* pSrcHigh,
                                          int32_t srcHighStep, HoxRoiSize roiSize, int16_t* pDst, int32_t dstStep,
                                          int32_t phase);
HoxStatus hoxiWTInvCol_B53_JPEG2K_32s_C1R(const int32_t* pSrcLow, int32_t srcLowStep, const int32_t* pSrcHigh,
                                          int32_t srcHighStep, HoxRoiSize roiSize, int32_t* pDst, int32_t dstStep,
                                          int32_t phase);

/* 9/7.
 *
 *   32f   Every sum and product is rounded to single precision. Forward rows with N from 24 to 70002 fold the division
 *         by K into the last step, except at their ends, which may change the last bit.
 *   32s   Q16 constants and exact products, rounded half up in each step; sums and results wrap. The last one (phase 0)
 *         or two lows of a forward row are rounded once more than the others.
 *   16s   The ends of a row are computed as for 32s, but with exact sums and saturated results. Its interior has Q15
 *         constants and saturates every sum. A forward transform of samples within -3900..3900 never saturates.
 *
 * If N is 1, the 9- and 7-tap filters that the steps amount to are applied directly.
 */
HoxStatus hoxiWTFwdRow_D97_JPEG2K_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDstLow, int32_t dstLowStep,
                                          int16_t* pDstHigh, int32_t dstHighStep, HoxRoiSize roiSize, int32_t phase);
HoxStatus hoxiWTFwdRow_D97_JPEG2K_32s_C1R(const int32_t* pSrc, int32_t srcStep, int32_t* pDstLow, int32_t dstLowStep,
                                          int32_t* pDstHigh, int32_t dstHighStep, HoxRoiSize roiSize, int32_t phase);
HoxStatus hoxiWTFwdRow_D97_JPEG2K_32f_C1R(const float* pSrc, int32_t srcStep, float* pDstLow, int32_t dstLowStep,
                                          float* pDstHigh, int32_t dstHighStep, HoxRoiSize roiSize, int32_t phase);
HoxStatus hoxiWTInvRow_D97_JPEG2K_16s_C1R(const int16_t* pSrcLow, int32_t srcLowStep, const int16_t* pSrcHigh,
                                          int32_t srcHighStep, HoxRoiSize roiSize, int16_t* pDst, int32_t dstStep,
                                          int32_t phase);
HoxStatus hoxiWTInvRow_D97_JPEG2K_32s_C1R(const int32_t* pSrcLow, int32_t srcLowStep, const int32_t* pSrcHigh,
                                          int32_t srcHighStep, HoxRoiSize roiSize, int32_t* pDst, int32_t dstStep,
                                          int32_t phase);
HoxStatus hoxiWTInvRow_D97_JPEG2K_32f_C1R(const float* pSrcLow, int32_t srcLowStep, const float* pSrcHigh,
                                          int32_t srcHighStep, HoxRoiSize roiSize, float* pDst, int32_t dstStep,
                                          int32_t phase);
HoxStatus hoxiWTFwdCol_D97_JPEG2K_32f_C1R(const float* pSrc, int32_t srcStep, float* pDstLow, int32_t dstLowStep,
                                          float* pDstHigh, int32_t dstHighStep, HoxRoiSize roiSize, int32_t phase);
HoxStatus hoxiWTInvCol_D97_JPEG2K_32f_C1R(const float* pSrcLow, int32_t srcLowStep, const float* pSrcHigh,
                                          int32_t srcHighStep, HoxRoiSize roiSize, float* pDst, int32_t dstStep,
                                          int32_t phase);

/* ---- Single steps ----
 *
 * One call advances a vertical transform by a pair of rows; every pointer is one row of `width` samples. There are no
 * phases and no edges: the caller fills the pipeline at the top and drains it at the bottom with extension rows. Below,
 * rows are numbered by position, with the low ones even.
 *
 * Errors: hoxStatusNullPointer for any of the rows; hoxStatusBadSize if width is below 1.
 */

/* 5/3, in the arithmetic of the rows and columns. The rows that are written must not overlap the others.
 *
 *   pSrc0, pSrc1, pSrc2    x[2n], x[2n+1], x[2n+2].
 *   pSrcHighPrev           H[2n-1]: the pDstHigh of the call before.
 *   pDstLow, pDstHigh      receive L[2n] and H[2n+1].
 */
HoxStatus hoxiWTFwdColLift_B53_JPEG2K_16s_C1(const int16_t* pSrc0, const int16_t* pSrc1, const int16_t* pSrc2,
                                             int16_t* pDstLow, const int16_t* pSrcHighPrev, int16_t* pDstHigh,
                                             int32_t width);
HoxStatus hoxiWTFwdColLift_B53_JPEG2K_32s_C1(const int32_t* pSrc0, const int32_t* pSrc1, const int32_t* pSrc2,
                                             int32_t* pDstLow, const int32_t* pSrcHighPrev, int32_t* pDstHigh,
                                             int32_t width);

/* The same for the inverse.
 *
 *   pSrcLow                   L[2n].
 *   pSrcHighPrev, pSrcHigh    H[2n-1] and H[2n+1].
 *   pSrcEvenPrev              x[2n-2]: the pDstEven of the call before.
 *   pDstOdd, pDstEven         receive x[2n-1] and x[2n].
 */
HoxStatus hoxiWTInvColLift_B53_JPEG2K_16s_C1(const int16_t* pSrcLow, const int16_t* pSrcHighPrev,
                                             const int16_t* pSrcHigh, const int16_t* pSrcEvenPrev, int16_t* pDstOdd,
                                             int16_t* pDstEven, int32_t width);
HoxStatus hoxiWTInvColLift_B53_JPEG2K_32s_C1(const int32_t* pSrcLow, const int32_t* pSrcHighPrev,
                                             const int32_t* pSrcHigh, const int32_t* pSrcEvenPrev, int32_t* pDstOdd,
                                             int32_t* pDstEven, int32_t width);

/* 9/7, in the arithmetic of the interior of a row (32f: of a column). pSrc0, pSrc1 and pSrc2 are x[2n], x[2n+1] and
 * x[2n+2]. The other rows are written in this order, each over its whole width before the next, so rows may alias:
 *
 *               on entry    on return    pass it to the next call as
 *   pOddCur                 a[2n+1]      pOddPrev
 *   pEvenCur                b[2n]        pDstLow
 *   pOddPrev    a[2n-1]     c[2n-1]      pDstHigh
 *   pDstLow     b[2n-2]     L[2n-2]
 *   pDstHigh    c[2n-3]     H[2n-3]
 */
HoxStatus hoxiWTFwdColLift_D97_JPEG2K_16s_C1(const int16_t* pSrc0, const int16_t* pSrc1, const int16_t* pSrc2,
                                             int16_t* pDstLow, int16_t* pEvenCur, int16_t* pDstHigh, int16_t* pOddPrev,
                                             int16_t* pOddCur, int32_t width);
HoxStatus hoxiWTFwdColLift_D97_JPEG2K_32s_C1(const int32_t* pSrc0, const int32_t* pSrc1, const int32_t* pSrc2,
                                             int32_t* pDstLow, int32_t* pEvenCur, int32_t* pDstHigh, int32_t* pOddPrev,
                                             int32_t* pOddCur, int32_t width);
HoxStatus hoxiWTFwdColLift_D97_JPEG2K_32f_C1(const float* pSrc0, const float* pSrc1, const float* pSrc2, float* pDstLow,
                                             float* pEvenCur, float* pDstHigh, float* pOddPrev, float* pOddCur,
                                             int32_t width);

/* The same for the inverse. pSrcLow is L[2n], pSrcHighPrev and pSrcHigh are H[2n-1] and H[2n+1], and pSrcEvenPrev is
 * x[2n-4]. The 16s form rounds b differently from the rows.
 *
 *               on entry    on return    pass it to the next call as
 *   pEvenCur                b[2n]        pDstEven
 *   pOddCur                 a[2n-1]      pDstOdd
 *   pDstEven    b[2n-2]     x[2n-2]      pSrcEvenPrev
 *   pDstOdd     a[2n-3]     x[2n-3]
 */
HoxStatus hoxiWTInvColLift_D97_JPEG2K_16s_C1(const int16_t* pSrcLow, const int16_t* pSrcHighPrev,
                                             const int16_t* pSrcHigh, const int16_t* pSrcEvenPrev, int16_t* pDstOdd,
                                             int16_t* pDstEven, int16_t* pOddCur, int16_t* pEvenCur, int32_t width);
HoxStatus hoxiWTInvColLift_D97_JPEG2K_32s_C1(const int32_t* pSrcLow, const int32_t* pSrcHighPrev,
                                             const int32_t* pSrcHigh, const int32_t* pSrcEvenPrev, int32_t* pDstOdd,
                                             int32_t* pDstEven, int32_t* pOddCur, int32_t* pEvenCur, int32_t width);
HoxStatus hoxiWTInvColLift_D97_JPEG2K_32f_C1(const float* pSrcLow, const float* pSrcHighPrev, const float* pSrcHigh,
                                             const float* pSrcEvenPrev, float* pDstOdd, float* pDstEven, float* pOddCur,
                                             float* pEvenCur, int32_t width);

/* ---- Tiles ----
 *
 * A forward level transforms the columns and then the rows; an inverse level the rows and then the columns. Each line
 * is extended by reflection about its first and last samples, and nothing outside the tile is read.
 *
 * A line starts at a low position if its origin, x0 or y0, is even. Of its n samples (n + 1) / 2 are then low, and
 * otherwise n / 2. A line of one sample at a high position is doubled, and halved towards zero by the inverse.
 *
 *   5/3 16s   Sums are exact and results wrap, so beyond -8191..8191 it differs from the rows and columns.
 *   5/3 32s   Sums and results wrap.
 *   9/7 16s   Q14 constants; sums are exact, products are rounded half up and results wrap.
 *   9/7 32s   Single precision. Each pass truncates its results towards zero (and saturates them), so scale the samples
 *             up first, to give them fraction bits.
 */
typedef struct HoxTileRect {
  int32_t x0; /* Only the parities of x0 and y0 matter: the pointer to the samples addresses the tile's first one. */
  int32_t y0;
  int32_t width;
  int32_t height;
} HoxTileRect;

/* Write the size in bytes of the work buffer for the functions with the same filter, type and layout, in both
 * directions. It is about one line for C1IR, where it may be 0, and the tile as well for C1R. The buffer may lie at any
 * address, and serves every tile that is no wider and no taller. A negative side counts as 0.
 *
 * Errors: hoxStatusNullPointer for pTile or pSize; hoxStatusBadSize if the size would exceed 2^31 - 1.
 */
HoxStatus hoxiWTGetBufSize_B53_JPEG2K_16s_C1IR(const HoxTileRect* pTile, int32_t* pSize);
HoxStatus hoxiWTGetBufSize_B53_JPEG2K_32s_C1IR(const HoxTileRect* pTile, int32_t* pSize);
HoxStatus hoxiWTGetBufSize_D97_JPEG2K_16s_C1IR(const HoxTileRect* pTile, int32_t* pSize);
HoxStatus hoxiWTGetBufSize_D97_JPEG2K_32s_C1IR(const HoxTileRect* pTile, int32_t* pSize);
HoxStatus hoxiWTGetBufSize_B53_JPEG2K_16s_C1R(const HoxTileRect* pTile, int32_t* pSize);
HoxStatus hoxiWTGetBufSize_B53_JPEG2K_32s_C1R(const HoxTileRect* pTile, int32_t* pSize);
HoxStatus hoxiWTGetBufSize_D97_JPEG2K_16s_C1R(const HoxTileRect* pTile, int32_t* pSize);
HoxStatus hoxiWTGetBufSize_D97_JPEG2K_32s_C1R(const HoxTileRect* pTile, int32_t* pSize);

/* In place, between the tile and its bands as quadrants:   LL HL
 *                                                          LH HH
 *
 * Errors: hoxStatusNullPointer for pSrcDst; hoxStatusBadStep if the step is below 1; hoxStatusNullPointer for pTile or
 * pBuffer, even if its size is 0. A tile with a side below 1 is no error, and nothing is written.
 */
HoxStatus hoxiWTFwd_B53_JPEG2K_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer);
HoxStatus hoxiWTFwd_B53_JPEG2K_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer);
HoxStatus hoxiWTFwd_D97_JPEG2K_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer);
HoxStatus hoxiWTFwd_D97_JPEG2K_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer);
HoxStatus hoxiWTInv_B53_JPEG2K_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer);
HoxStatus hoxiWTInv_B53_JPEG2K_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer);
HoxStatus hoxiWTInv_D97_JPEG2K_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer);
HoxStatus hoxiWTInv_D97_JPEG2K_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer);

/* Between the tile and four planes, with the results of the in-place forms.
 *
 *   pBand, bandStep   LL, LH, HL, HH. The first letter is the horizontal filter: LH is low across and high down.
 *
 * The bands may lie over the tile. A band with no samples is not touched, but needs a pointer and a step all the same.
 *
 * Errors: hoxStatusNullPointer for pSrc or pDst, pBand, bandStep, pTile or pBuffer; hoxStatusBadStep if the tile's step
 * is below 1; hoxStatusNullPointer for a band; hoxStatusBadStep if a band's step is below 1; hoxStatusBadSize if a side
 * of the tile is below 1.
 */
HoxStatus hoxiWTFwd_B53_JPEG2K_16s_C1R(const int16_t* pSrc, int32_t srcStep, const HoxTileRect* pTile,
                                       int16_t* const pBand[4], const int32_t bandStep[4], uint8_t* pBuffer);
HoxStatus hoxiWTFwd_B53_JPEG2K_32s_C1R(const int32_t* pSrc, int32_t srcStep, const HoxTileRect* pTile,
                                       int32_t* const pBand[4], const int32_t bandStep[4], uint8_t* pBuffer);
HoxStatus hoxiWTFwd_D97_JPEG2K_16s_C1R(const int16_t* pSrc, int32_t srcStep, const HoxTileRect* pTile,
                                       int16_t* const pBand[4], const int32_t bandStep[4], uint8_t* pBuffer);
HoxStatus hoxiWTFwd_D97_JPEG2K_32s_C1R(const int32_t* pSrc, int32_t srcStep, const HoxTileRect* pTile,
                                       int32_t* const pBand[4], const int32_t bandStep[4], uint8_t* pBuffer);
HoxStatus hoxiWTInv_B53_JPEG2K_16s_C1R(const int16_t* const pBand[4], const int32_t bandStep[4], int16_t* pDst,
                                       int32_t dstStep, const HoxTileRect* pTile, uint8_t* pBuffer);
HoxStatus hoxiWTInv_B53_JPEG2K_32s_C1R(const int32_t* const pBand[4], const int32_t bandStep[4], int32_t* pDst,
                                       int32_t dstStep, const HoxTileRect* pTile, uint8_t* pBuffer);
HoxStatus hoxiWTInv_D97_JPEG2K_16s_C1R(const int16_t* const pBand[4], const int32_t bandStep[4], int16_t* pDst,
                                       int32_t dstStep, const HoxTileRect* pTile, uint8_t* pBuffer);
HoxStatus hoxiWTInv_D97_JPEG2K_32s_C1R(const int32_t* const pBand[4], const int32_t bandStep[4], int32_t* pDst,
                                       int32_t dstStep, const HoxTileRect* pTile, uint8_t* pBuffer);

#ifdef __cplusplus
}
#endif

#endif
