// The 9/7 wavelet along rows and down columns. Which arithmetic and which scaling apply depends on the place in the row
// and on its length; callers depend on it.
#include "jpeg2000/wavelet/column_walk.h"
#include "jpeg2000/wavelet/direct_filters.h"
#include "jpeg2000/wavelet/row_walk.h"
#include "jpeg2000/wavelet/schemes_97.h"

namespace hox {

using namespace wavelet;

namespace {

// Scheme serves the interior of a row, Head its start and Tail its end. All three work on one
// pipeline, so they must agree in sample type and number of steps. In a forward row of 16 samples
// with phase 0, Head gives sample 0, Scheme 1 to 12, and Tail 13 to 15.
template <class Scheme, class Head = Scheme, class Tail = Head, class Whole, class Band>
void transformRows(const Regions<Whole, Band>& regions) {
  if (regions.bandSize.width > 1) return liftRows<Scheme, Head, Tail>(regions);
  // A single pair is filtered directly instead of being lifted. Only the direction and the sample
  // type of Scheme matter then; its arithmetic and scaling, and those of Head and Tail, play no
  // part.
  regions.forEachRow([](auto source, auto target, ptrdiff_t, bool startsHigh) {
    filterPair<Scheme::kDirection, typename Scheme::Sample>(source, target, startsHigh);
  });
}

// Only rows of a middling length scale their interior jointly.
void transformFloatRows(const ForwardRegions<float>& regions) {
  using Separate = Forward97<SinglePrecision, kSeparate>;
  // Counted in pairs, so half the number of samples in a row. Both limits still belong to the
  // joint range.
  const int32_t pairs = regions.bandSize.width;
  if (pairs < kFewestJointPairs || pairs > kMostJointPairs) return transformRows<Separate>(regions);
  // Separate is the Head and, by default, the Tail, so the ends keep separate scaling even here.
  // This goes past the single-pair case of transformRows and so relies on kFewestJointPairs being
  // above 1.
  liftRows<Forward97<SinglePrecision, kJoint>, Separate>(regions);
}

// One scheme serves the whole column; there are no schemes of their own for the ends, as rows
// have.
template <class Scheme, class Whole, class Band>
void transformFloatColumns(const Regions<Whole, Band>& regions) {
  if (regions.bandSize.height > 1) return liftColumns<Scheme>(regions);
  // The width has to be captured, since the length passed in counts rows, which here is two.
  regions.forColumns([width = ptrdiff_t{regions.bandSize.width}](auto source, auto target, ptrdiff_t, bool startsHigh) {
    constexpr Direction kDirection = Scheme::kDirection;
    ptrdiff_t x = 0;
    // Four columns at a time, then the rest singly: a width of 7 takes columns 0 to 3 together and
    // then 4, 5 and 6.
    for (; x + 4 <= width; x += 4) {
      filterPair<kDirection, F32x4>(source.fromColumn(x), target.fromColumn(x), startsHigh);
    }
    for (; x < width; ++x) filterPair<kDirection, float>(source.fromColumn(x), target.fromColumn(x), startsHigh);
  });
}

}  // namespace

// Rows of more than one pair read beyond their ends, where the caller must have put samples: four
// before and three after when phase is 0, three before and four after otherwise.
HoxStatus hoxiWTFwdRow_D97_JPEG2K_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDstLow, int32_t dstLowStep,
                                          int16_t* pDstHigh, int32_t dstHighStep, HoxRoiSize roiSize, int32_t phase) {
  const ForwardRegions<int16_t> regions = {
      {pSrc, srcStep}, {pDstLow, dstLowStep}, {pDstHigh, dstHighStep}, roiSize, phase};
  if (const HoxStatus status = regions.check()) return status;
  // The interior works in Q15 and both ends in Q16, and only the end of the row scales separately.
  // Changing any of the three alters the output at the places it serves.
  transformRows<Forward97<SaturatingQ15<>, kJoint>, Forward97<SaturatingQ16, kJoint>,
                Forward97<SaturatingQ16, kSeparate>>(regions);
  return hoxStatusOk;
}

HoxStatus hoxiWTFwdRow_D97_JPEG2K_32s_C1R(const int32_t* pSrc, int32_t srcStep, int32_t* pDstLow, int32_t dstLowStep,
                                          int32_t* pDstHigh, int32_t dstHighStep, HoxRoiSize roiSize, int32_t phase) {
  const ForwardRegions<int32_t> regions = {
      {pSrc, srcStep}, {pDstLow, dstLowStep}, {pDstHigh, dstHighStep}, roiSize, phase};
  if (const HoxStatus status = regions.check()) return status;
  // The arithmetic is the same throughout; Head is spelled out only because Tail, which scales
  // separately, comes after it.
  transformRows<Forward97<WrappingQ16, kJoint>, Forward97<WrappingQ16, kJoint>, Forward97<WrappingQ16, kSeparate>>(
      regions);
  return hoxStatusOk;
}

HoxStatus hoxiWTFwdRow_D97_JPEG2K_32f_C1R(const float* pSrc, int32_t srcStep, float* pDstLow, int32_t dstLowStep,
                                          float* pDstHigh, int32_t dstHighStep, HoxRoiSize roiSize, int32_t phase) {
  const ForwardRegions<float> regions = {
      {pSrc, srcStep}, {pDstLow, dstLowStep}, {pDstHigh, dstHighStep}, roiSize, phase};
  if (const HoxStatus status = regions.check()) return status;
  transformFloatRows(regions);
  return hoxStatusOk;
}

// For a band width w above 1 and phase 0, each row also reads pSrcHigh[-2], pSrcLow[-1] and
// pSrcHigh[-1], and both bands at w and w + 1. Any other phase takes both bands at -2 and -1, then
// pSrcHigh[w], pSrcLow[w] and pSrcHigh[w + 1].
HoxStatus hoxiWTInvRow_D97_JPEG2K_16s_C1R(const int16_t* pSrcLow, int32_t srcLowStep, const int16_t* pSrcHigh,
                                          int32_t srcHighStep, HoxRoiSize roiSize, int16_t* pDst, int32_t dstStep,
                                          int32_t phase) {
  const InverseRegions<int16_t> regions = {
      {pDst, dstStep}, {pSrcLow, srcLowStep}, {pSrcHigh, srcHighStep}, roiSize, phase};
  if (const HoxStatus status = regions.check()) return status;
  // Tail is left out and so equals Head: both ends use Q16 with joint scaling.
  transformRows<Inverse97<SaturatingQ15<Halve::kFactor>, kJoint>, Inverse97<SaturatingQ16, kJoint>>(regions);
  return hoxStatusOk;
}

HoxStatus hoxiWTInvRow_D97_JPEG2K_32s_C1R(const int32_t* pSrcLow, int32_t srcLowStep, const int32_t* pSrcHigh,
                                          int32_t srcHighStep, HoxRoiSize roiSize, int32_t* pDst, int32_t dstStep,
                                          int32_t phase) {
  const InverseRegions<int32_t> regions = {
      {pDst, dstStep}, {pSrcLow, srcLowStep}, {pSrcHigh, srcHighStep}, roiSize, phase};
  if (const HoxStatus status = regions.check()) return status;
  // One scheme for start, interior and end, so only the single-pair case depends on the length.
  transformRows<Inverse97<WrappingQ16, kJoint>>(regions);
  return hoxStatusOk;
}

HoxStatus hoxiWTInvRow_D97_JPEG2K_32f_C1R(const float* pSrcLow, int32_t srcLowStep, const float* pSrcHigh,
                                          int32_t srcHighStep, HoxRoiSize roiSize, float* pDst, int32_t dstStep,
                                          int32_t phase) {
  const InverseRegions<float> regions = {
      {pDst, dstStep}, {pSrcLow, srcLowStep}, {pSrcHigh, srcHighStep}, roiSize, phase};
  if (const HoxStatus status = regions.check()) return status;
  // Joint scaling at all lengths above one pair, whereas the forward float rows choose by length.
  transformRows<Inverse97<SinglePrecision, kJoint>>(regions);
  return hoxStatusOk;
}

HoxStatus hoxiWTFwdCol_D97_JPEG2K_32f_C1R(const float* pSrc, int32_t srcStep, float* pDstLow, int32_t dstLowStep,
                                          float* pDstHigh, int32_t dstHighStep, HoxRoiSize roiSize, int32_t phase) {
  const ForwardRegions<float> regions = {
      {pSrc, srcStep}, {pDstLow, dstLowStep}, {pDstHigh, dstHighStep}, roiSize, phase};
  if (const HoxStatus status = regions.check()) return status;
  // Separate scaling at all heights above one pair; the limits that apply to float rows are not
  // consulted.
  transformFloatColumns<Forward97<SinglePrecision, kSeparate>>(regions);
  return hoxStatusOk;
}

HoxStatus hoxiWTInvCol_D97_JPEG2K_32f_C1R(const float* pSrcLow, int32_t srcLowStep, const float* pSrcHigh,
                                          int32_t srcHighStep, HoxRoiSize roiSize, float* pDst, int32_t dstStep,
                                          int32_t phase) {
  const InverseRegions<float> regions = {
      {pDst, dstStep}, {pSrcLow, srcLowStep}, {pSrcHigh, srcHighStep}, roiSize, phase};
  if (const HoxStatus status = regions.check()) return status;
  transformFloatColumns<Inverse97<SinglePrecision, kJoint>>(regions);
  return hoxStatusOk;
}

}  // namespace hox
