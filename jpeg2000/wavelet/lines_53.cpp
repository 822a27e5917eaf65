// The 5/3 wavelet along rows and down columns. The 16-bit forms keep their sums narrow throughout, as the lifting steps
// do, so that each inverse undoes each forward transform for all samples.
#include "jpeg2000/wavelet/column_walk.h"
#include "jpeg2000/wavelet/row_walk.h"
#include "jpeg2000/wavelet/schemes_53.h"

namespace hox {

using namespace wavelet;

// roiSize is the size of one band, so each source row has 2 * roiSize.width samples. The caller
// must also supply samples beyond both ends: two before and one after when phase is 0, one before
// and two after otherwise.
HoxStatus hoxiWTFwdRow_B53_JPEG2K_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDstLow, int32_t dstLowStep,
                                          int16_t* pDstHigh, int32_t dstHighStep, HoxRoiSize roiSize, int32_t phase) {
  // The order is that of the members of Regions: full resolution, low, high. Both bands have the
  // same type, so exchanging them would still compile.
  const ForwardRegions<int16_t> regions = {
      {pSrc, srcStep}, {pDstLow, dstLowStep}, {pDstHigh, dstHighStep}, roiSize, phase};
  if (const HoxStatus status = regions.check()) return status;
  liftRows<Forward53<NarrowSums<int16_t>>>(regions);
  return hoxStatusOk;
}

HoxStatus hoxiWTFwdRow_B53_JPEG2K_32s_C1R(const int32_t* pSrc, int32_t srcStep, int32_t* pDstLow, int32_t dstLowStep,
                                          int32_t* pDstHigh, int32_t dstHighStep, HoxRoiSize roiSize, int32_t phase) {
  const ForwardRegions<int32_t> regions = {
      {pSrc, srcStep}, {pDstLow, dstLowStep}, {pDstHigh, dstHighStep}, roiSize, phase};
  if (const HoxStatus status = regions.check()) return status;
  liftRows<Forward53<NarrowSums<int32_t>>>(regions);
  return hoxStatusOk;
}

// With phase 0 the walk also reads pSrcHigh[-1] and, for a band width w, pSrcLow[w] and
// pSrcHigh[w]. With any other phase it reads pSrcLow[-1], pSrcHigh[-1] and pSrcHigh[w]. This holds
// for each row.
HoxStatus hoxiWTInvRow_B53_JPEG2K_16s_C1R(const int16_t* pSrcLow, int32_t srcLowStep, const int16_t* pSrcHigh,
                                          int32_t srcHighStep, HoxRoiSize roiSize, int16_t* pDst, int32_t dstStep,
                                          int32_t phase) {
  // The destination comes first, because Regions begins with the full-resolution plane in both
  // directions. That plane not being const is what makes the direction inverse.
  const InverseRegions<int16_t> regions = {
      {pDst, dstStep}, {pSrcLow, srcLowStep}, {pSrcHigh, srcHighStep}, roiSize, phase};
  if (const HoxStatus status = regions.check()) return status;
  // The scheme has to run in the direction that the regions imply, since the regions decide which
  // side is handed over as source.
  liftRows<Inverse53<NarrowSums<int16_t>>>(regions);
  return hoxStatusOk;
}

HoxStatus hoxiWTInvRow_B53_JPEG2K_32s_C1R(const int32_t* pSrcLow, int32_t srcLowStep, const int32_t* pSrcHigh,
                                          int32_t srcHighStep, HoxRoiSize roiSize, int32_t* pDst, int32_t dstStep,
                                          int32_t phase) {
  const InverseRegions<int32_t> regions = {
      {pDst, dstStep}, {pSrcLow, srcLowStep}, {pSrcHigh, srcHighStep}, roiSize, phase};
  if (const HoxStatus status = regions.check()) return status;
  liftRows<Inverse53<NarrowSums<int32_t>>>(regions);
  return hoxStatusOk;
}

// In a column function a position is a row: the phase tells whether the first row is high, and
// roiSize.height counts pairs of rows. A height of 4 stands for 8 rows at full resolution.
HoxStatus hoxiWTFwdCol_B53_JPEG2K_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDstLow, int32_t dstLowStep,
                                          int16_t* pDstHigh, int32_t dstHighStep, HoxRoiSize roiSize, int32_t phase) {
  const ForwardRegions<int16_t> regions = {
      {pSrc, srcStep}, {pDstLow, dstLowStep}, {pDstHigh, dstHighStep}, roiSize, phase};
  if (const HoxStatus status = regions.check()) return status;
  // NarrowSums here must stay the same as in the inverse and in the single-pair lifting functions,
  // or a round trip could lose samples whose sums wrap.
  liftColumns<Forward53<NarrowSums<int16_t>>>(regions);
  return hoxStatusOk;
}

HoxStatus hoxiWTFwdCol_B53_JPEG2K_32s_C1R(const int32_t* pSrc, int32_t srcStep, int32_t* pDstLow, int32_t dstLowStep,
                                          int32_t* pDstHigh, int32_t dstHighStep, HoxRoiSize roiSize, int32_t phase) {
  const ForwardRegions<int32_t> regions = {
      {pSrc, srcStep}, {pDstLow, dstLowStep}, {pDstHigh, dstHighStep}, roiSize, phase};
  if (const HoxStatus status = regions.check()) return status;
  liftColumns<Forward53<NarrowSums<int32_t>>>(regions);
  return hoxStatusOk;
}

// Even rows of pDst come from the low band when phase is 0 and from the high band otherwise.
HoxStatus hoxiWTInvCol_B53_JPEG2K_16s_C1R(const int16_t* pSrcLow, int32_t srcLowStep, const int16_t* pSrcHigh,
                                          int32_t srcHighStep, HoxRoiSize roiSize, int16_t* pDst, int32_t dstStep,
                                          int32_t phase) {
  const InverseRegions<int16_t> regions = {
      {pDst, dstStep}, {pSrcLow, srcLowStep}, {pSrcHigh, srcHighStep}, roiSize, phase};
  if (const HoxStatus status = regions.check()) return status;
  liftColumns<Inverse53<NarrowSums<int16_t>>>(regions);
  return hoxStatusOk;
}

HoxStatus hoxiWTInvCol_B53_JPEG2K_32s_C1R(const int32_t* pSrcLow, int32_t srcLowStep, const int32_t* pSrcHigh,
                                          int32_t srcHighStep, HoxRoiSize roiSize, int32_t* pDst, int32_t dstStep,
                                          int32_t phase) {
  const InverseRegions<int32_t> regions = {
      {pDst, dstStep}, {pSrcLow, srcLowStep}, {pSrcHigh, srcHighStep}, roiSize, phase};
  if (const HoxStatus status = regions.check()) return status;
  // The same regions as for rows, but lifted down the columns, so height and not width gives the
  // length of a line.
  liftColumns<Inverse53<NarrowSums<int32_t>>>(regions);
  return hoxStatusOk;
}

}  // namespace hox
