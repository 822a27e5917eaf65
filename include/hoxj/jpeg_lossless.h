/* JPEG lossless coding: the predictors of ISO/IEC 10918-1, Annex H. Include <hoxj.h> rather than this file.
 *
 * Each call handles one row of one component: `width` contiguous 16-bit values. A difference is a sample minus its
 * prediction, modulo 65536, so reconstruction gives back every sample exactly, whatever its value.
 * The Diff functions need a destination of their own; the Reconstruct functions also accept pDst == pSrc.
 */
#ifndef HOXJ_JPEG_LOSSLESS_H
#define HOXJ_JPEG_LOSSLESS_H

#include "base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Selects the prediction from the samples to the left (Ra), above (Rb) and above left (Rc):
 *
 *   1  Ra     3  Rc               5  Ra + ((Rb - Rc) >> 1)     7  (Ra + Rb) >> 1
 *   2  Rb     4  Ra + Rb - Rc     6  Rb + ((Ra - Rc) >> 1)
 *
 * Samples are read as signed, where the standard reads them as unsigned. That matters only to predictors 5 to 7, and
 * only in 16-bit images with samples on both sides of 32768, which other codecs would then decode wrongly. For the
 * standard's stream, XOR each sample with 0x8000 (before coding, after decoding) and give the first row Pt = 16.
 */
typedef int32_t HoxLosslessPredictor;

/* The first row of a scan or restart interval: samples to differences, and back.
 * Column 0 is predicted by 1 << (P - Pt - 1), and every other by the sample to its left.
 *
 *   P    the precision in bits, 2..16.
 *   Pt   the point transform. It affects only the prediction of column 0: the samples are not shifted.
 *        It may reach or exceed P: the shift count is taken modulo 32, and the low 16 bits are kept.
 *
 * Errors: hoxStatusNullPointer for any pointer; hoxStatusBadSize if width is below 1; hoxStatusBadArgument if P is
 * outside 2..16 or Pt is negative.
 */
HoxStatus hoxiDiffPredFirstRow_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, int32_t width, int32_t P, int32_t Pt);
HoxStatus hoxiReconstructPredFirstRow_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, int32_t width, int32_t P,
                                                  int32_t Pt);

/* Any later row: samples to differences, and back.
 * Column 0 is predicted by the sample above it, and every other as `predictor` says.
 *
 *   pPrevRow   the samples (not the differences) of the row above. Predictor 1 reads only its column 0.
 *
 * Errors: hoxStatusNullPointer for any pointer; hoxStatusBadSize if width is below 1; hoxStatusBadArgument if the
 * predictor is outside 1..7.
 */
HoxStatus hoxiDiffPredRow_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int32_t width,
                                      HoxLosslessPredictor predictor);
HoxStatus hoxiReconstructPredRow_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int32_t width,
                                             HoxLosslessPredictor predictor);

#ifdef __cplusplus
}
#endif

#endif
