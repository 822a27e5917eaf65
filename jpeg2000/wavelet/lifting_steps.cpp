// One pair of rows of a vertical transform, for callers that keep the pipeline's rows themselves.
#include "core/checks.h"
#include "core/rows.h"
#include "jpeg2000/wavelet/schemes_53.h"
#include "jpeg2000/wavelet/schemes_97.h"

namespace hox {

using namespace wavelet;

namespace {

template <class Scheme, int kStep, class T>
void liftRow(ptrdiff_t width, T* target, const T* centre, const T* left, const T* right) {
  const auto lift = [](T* to, const auto*... from) { store(to, Scheme::template step<kStep>(load<Vec<T>>(from)...)); };
  forEachGroup<Vec<T>::kLanes>(width, lift, target, centre, left, right);
}

template <class Scheme, class T>
void forwardSteps53(ptrdiff_t width, const T* even, const T* odd, const T* nextEven, T* low, const T* previousHigh,
                    T* high) {
  liftRow<Scheme, 0>(width, high, odd, even, nextEven);
  liftRow<Scheme, 1>(width, low, even, previousHigh, high);
}

template <class Scheme, class T>
void inverseSteps53(ptrdiff_t width, const T* low, const T* previousHigh, const T* high, const T* previousEven, T* odd,
                    T* even) {
  liftRow<Scheme, 0>(width, even, low, previousHigh, high);
  liftRow<Scheme, 1>(width, odd, previousHigh, previousEven, even);
}

template <class Scheme, class T>
void forwardSteps97(ptrdiff_t width, const T* even, const T* odd, const T* nextEven, T* low, T* b, T* high, T* c,
                    T* a) {
  liftRow<Scheme, 0>(width, a, odd, even, nextEven);
  liftRow<Scheme, 1>(width, b, even, c, a);
  liftRow<Scheme, 2>(width, c, c, low, b);
  liftRow<Scheme, 3>(width, low, low, high, c);
  forEachGroup<Vec<T>::kLanes>(
      width, [](T* row) { store(row, Scheme::release(load<Vec<T>>(row))); }, high);
}

template <class Scheme, class T>
void inverseSteps97(ptrdiff_t width, const T* low, const T* previousHigh, const T* high, const T* previousEven, T* odd,
                    T* even, T* a, T* b) {
  liftRow<Scheme, 0>(width, b, low, previousHigh, high);
  liftRow<Scheme, 1>(width, a, previousHigh, even, b);
  liftRow<Scheme, 2>(width, even, even, odd, a);
  liftRow<Scheme, 3>(width, odd, odd, previousEven, even);
}

template <class... T>
HoxStatus checkRows(int32_t width, const T*... rows) {
  return firstError(checkPointers(rows...), checkLengths(width));
}

}  // namespace

HoxStatus hoxiWTFwdColLift_B53_JPEG2K_16s_C1(const int16_t* pSrc0, const int16_t* pSrc1, const int16_t* pSrc2,
                                             int16_t* pDstLow, const int16_t* pSrcHighPrev, int16_t* pDstHigh,
                                             int32_t width) {
  if (const HoxStatus status = checkRows(width, pSrc0, pSrc1, pSrc2, pDstLow, pSrcHighPrev, pDstHigh)) return status;
  forwardSteps53<Forward53<NarrowSums<int16_t>>>(width, pSrc0, pSrc1, pSrc2, pDstLow, pSrcHighPrev, pDstHigh);
  return hoxStatusOk;
}

HoxStatus hoxiWTFwdColLift_B53_JPEG2K_32s_C1(const int32_t* pSrc0, const int32_t* pSrc1, const int32_t* pSrc2,
                                             int32_t* pDstLow, const int32_t* pSrcHighPrev, int32_t* pDstHigh,
                                             int32_t width) {
  if (const HoxStatus status = checkRows(width, pSrc0, pSrc1, pSrc2, pDstLow, pSrcHighPrev, pDstHigh)) return status;
  forwardSteps53<Forward53<NarrowSums<int32_t>>>(width, pSrc0, pSrc1, pSrc2, pDstLow, pSrcHighPrev, pDstHigh);
  return hoxStatusOk;
}

HoxStatus hoxiWTInvColLift_B53_JPEG2K_16s_C1(const int16_t* pSrcLow, const int16_t* pSrcHighPrev,
                                             const int16_t* pSrcHigh, const int16_t* pSrcEvenPrev, int16_t* pDstOdd,
                                             int16_t* pDstEven, int32_t width) {
  if (const HoxStatus status = checkRows(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd, pDstEven))
    return status;
  inverseSteps53<Inverse53<NarrowSums<int16_t>>>(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd,
                                                 pDstEven);
  return hoxStatusOk;
}

HoxStatus hoxiWTInvColLift_B53_JPEG2K_32s_C1(const int32_t* pSrcLow, const int32_t* pSrcHighPrev,
                                             const int32_t* pSrcHigh, const int32_t* pSrcEvenPrev, int32_t* pDstOdd,
                                             int32_t* pDstEven, int32_t width) {
  if (const HoxStatus status = checkRows(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd, pDstEven))
    return status;
  inverseSteps53<Inverse53<NarrowSums<int32_t>>>(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd,
                                                 pDstEven);
  return hoxStatusOk;
}

HoxStatus hoxiWTFwdColLift_D97_JPEG2K_16s_C1(const int16_t* pSrc0, const int16_t* pSrc1, const int16_t* pSrc2,
                                             int16_t* pDstLow, int16_t* pEvenCur, int16_t* pDstHigh, int16_t* pOddPrev,
                                             int16_t* pOddCur, int32_t width) {
  if (const HoxStatus status = checkRows(width, pSrc0, pSrc1, pSrc2, pDstLow, pEvenCur, pDstHigh, pOddPrev, pOddCur))
    return status;
  forwardSteps97<Forward97<SaturatingQ15<>, kJoint>>(width, pSrc0, pSrc1, pSrc2, pDstLow, pEvenCur, pDstHigh, pOddPrev,
                                                     pOddCur);
  return hoxStatusOk;
}

HoxStatus hoxiWTFwdColLift_D97_JPEG2K_32s_C1(const int32_t* pSrc0, const int32_t* pSrc1, const int32_t* pSrc2,
                                             int32_t* pDstLow, int32_t* pEvenCur, int32_t* pDstHigh, int32_t* pOddPrev,
                                             int32_t* pOddCur, int32_t width) {
  if (const HoxStatus status = checkRows(width, pSrc0, pSrc1, pSrc2, pDstLow, pEvenCur, pDstHigh, pOddPrev, pOddCur))
    return status;
  forwardSteps97<Forward97<WrappingQ16, kJoint>>(width, pSrc0, pSrc1, pSrc2, pDstLow, pEvenCur, pDstHigh, pOddPrev,
                                                 pOddCur);
  return hoxStatusOk;
}

HoxStatus hoxiWTFwdColLift_D97_JPEG2K_32f_C1(const float* pSrc0, const float* pSrc1, const float* pSrc2, float* pDstLow,
                                             float* pEvenCur, float* pDstHigh, float* pOddPrev, float* pOddCur,
                                             int32_t width) {
  if (const HoxStatus status = checkRows(width, pSrc0, pSrc1, pSrc2, pDstLow, pEvenCur, pDstHigh, pOddPrev, pOddCur))
    return status;
  forwardSteps97<Forward97<SinglePrecision, kSeparate>>(width, pSrc0, pSrc1, pSrc2, pDstLow, pEvenCur, pDstHigh,
                                                        pOddPrev, pOddCur);
  return hoxStatusOk;
}

HoxStatus hoxiWTInvColLift_D97_JPEG2K_16s_C1(const int16_t* pSrcLow, const int16_t* pSrcHighPrev,
                                             const int16_t* pSrcHigh, const int16_t* pSrcEvenPrev, int16_t* pDstOdd,
                                             int16_t* pDstEven, int16_t* pOddCur, int16_t* pEvenCur, int32_t width) {
  if (const HoxStatus status =
          checkRows(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd, pDstEven, pOddCur, pEvenCur))
    return status;
  inverseSteps97<Inverse97<SaturatingQ15<>, kJoint>>(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd,
                                                     pDstEven, pOddCur, pEvenCur);
  return hoxStatusOk;
}

HoxStatus hoxiWTInvColLift_D97_JPEG2K_32s_C1(const int32_t* pSrcLow, const int32_t* pSrcHighPrev,
                                             const int32_t* pSrcHigh, const int32_t* pSrcEvenPrev, int32_t* pDstOdd,
                                             int32_t* pDstEven, int32_t* pOddCur, int32_t* pEvenCur, int32_t width) {
  if (const HoxStatus status =
          checkRows(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd, pDstEven, pOddCur, pEvenCur))
    return status;
  inverseSteps97<Inverse97<WrappingQ16, kJoint>>(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd,
                                                 pDstEven, pOddCur, pEvenCur);
  return hoxStatusOk;
}

HoxStatus hoxiWTInvColLift_D97_JPEG2K_32f_C1(const float* pSrcLow, const float* pSrcHighPrev, const float* pSrcHigh,
                                             const float* pSrcEvenPrev, float* pDstOdd, float* pDstEven, float* pOddCur,
                                             float* pEvenCur, int32_t width) {
  if (const HoxStatus status =
          checkRows(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd, pDstEven, pOddCur, pEvenCur))
    return status;
  inverseSteps97<Inverse97<SinglePrecision, kJoint>>(width, pSrcLow, pSrcHighPrev, pSrcHigh, pSrcEvenPrev, pDstOdd,
                                                     pDstEven, pOddCur, pEvenCur);
  return hoxStatusOk;
}

}  // namespace hox
