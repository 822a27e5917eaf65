// The predictors of lossless JPEG. a, b and c are the samples to the left, above and above left; all sums wrap.
#include "core/checks.h"
#include "core/rows.h"
#include "core/simd.h"

namespace hox {
namespace {

// (a + b) >> 1 and (a - b) >> 1, without the seventeenth bit that the sum and the difference would need.
I16x8 halfSum(I16x8 a, I16x8 b) { return (a & b) + ((a ^ b) >> 1); }
I16x8 halfDifference(I16x8 a, I16x8 b) { return ((a ^ b) >> 1) - (~a & b); }

template <int kPredictor>
I16x8 predict(I16x8 a, I16x8 b, I16x8 c) {
  if constexpr (kPredictor == 1) return a;
  if constexpr (kPredictor == 2) return b;
  if constexpr (kPredictor == 3) return c;
  if constexpr (kPredictor == 4) return a + b - c;
  if constexpr (kPredictor == 5) return a + halfDifference(b, c);
  if constexpr (kPredictor == 6) return b + halfDifference(a, c);
  if constexpr (kPredictor == 7) return halfSum(a, b);
}

// The kernels take the `count` columns after column 0; their rows point at column 1.
using RowKernel = void (*)(const int16_t* src, const int16_t* above, int16_t* dst, int32_t count);

template <int kPredictor>
void subtractPredictions(const int16_t* src, const int16_t* above, int16_t* dst, int32_t count) {
  const auto subtractEight = [](const int16_t* x, const int16_t* a, const int16_t* b, const int16_t* c, int16_t* out) {
    store(out, load<I16x8>(x) - predict<kPredictor>(load<I16x8>(a), load<I16x8>(b), load<I16x8>(c)));
  };
  forEachGroup<8>(count, subtractEight, src, src - 1, above, above - 1, dst);
}

// Lane i becomes the sum of lanes 0 to i.
I16x8 runningSum(I16x8 x) {
  constexpr U8x16 kLowHalfTotal = laneIndices<int16_t>([](int lane) { return lane < 4 ? -1 : 3; });
  x += as<I16x8>(as<U64x2>(x) << 16);
  x += as<I16x8>(as<U64x2>(x) << 32);
  return x + lookupBytes(x, kLowHalfTotal);
}

// Predictors 2 and 3 do not involve a. Predictors 1, 4 and 5 only add it, which makes the row a running sum.
template <int kPredictor>
void addPredictions(const int16_t* src, const int16_t* above, int16_t* dst, int32_t count) {
  I16x8 left = load<int16_t>(dst - 1);
  const auto addEight = [&](const int16_t* differences, const int16_t* b, const int16_t* c, int16_t* out) {
    const I16x8 withoutLeft = load<I16x8>(differences) + predict<kPredictor>(0, load<I16x8>(b), load<I16x8>(c));
    if constexpr (kPredictor == 2 || kPredictor == 3) {
      store(out, withoutLeft);
    } else {
      const I16x8 sums = runningSum(withoutLeft);
      store(out, left + sums);
      left += shuffle<7, 7, 7, 7, 7, 7, 7, 7>(sums);
    }
  };
  forEachGroup<8>(count, addEight, src, above, above - 1, dst);
}

// Predictors 6 and 7 halve a, so each sample (a + k) >> 1 must wait for the last. Holding it in the high half of a
// word leaves only a shift and an addition on that path: the word wraps as the sample should, and the bits that fall
// into the low half never carry back.
template <int kPredictor>
void addPredictionsSerially(const int16_t* src, const int16_t* above, int16_t* dst, int32_t count) {
  int32_t scaled = load<int16_t>(dst - 1) << 16;
  for (ptrdiff_t x = 0; x < count; ++x) {
    const int32_t difference = load<int16_t>(src + x), b = load<int16_t>(above + x), c = load<int16_t>(above + x - 1);
    const int32_t k = kPredictor == 6 ? 2 * (difference + b) - c : 2 * difference + b;
    scaled = wrappingAdd(scaled >> 1, k << 15);
    store(dst + x, int16_t(scaled >> 16));
  }
}

// Predictor 1 may have no row above, or only its first sample. The source stands in, and its values go unused.
const int16_t* rowAboveFor(HoxLosslessPredictor predictor, const int16_t* src, const int16_t* above) {
  return predictor == 1 ? src : above;
}

void diffRow(const int16_t* src, const int16_t* above, int16_t* dst, int32_t width, HoxLosslessPredictor predictor,
             int16_t firstPrediction) {
  static constexpr RowKernel kKernels[] = {subtractPredictions<1>, subtractPredictions<2>, subtractPredictions<3>,
                                           subtractPredictions<4>, subtractPredictions<5>, subtractPredictions<6>,
                                           subtractPredictions<7>};
  store(dst, int16_t(load<int16_t>(src) - firstPrediction));
  kKernels[predictor - 1](src + 1, rowAboveFor(predictor, src, above) + 1, dst + 1, width - 1);
}

void reconstructRow(const int16_t* src, const int16_t* above, int16_t* dst, int32_t width,
                    HoxLosslessPredictor predictor, int16_t firstPrediction) {
  static constexpr RowKernel kKernels[] = {addPredictions<1>,        addPredictions<2>, addPredictions<3>,
                                           addPredictions<4>,        addPredictions<5>, addPredictionsSerially<6>,
                                           addPredictionsSerially<7>};
  store(dst, int16_t(load<int16_t>(src) + firstPrediction));
  kKernels[predictor - 1](src + 1, rowAboveFor(predictor, src, above) + 1, dst + 1, width - 1);
}

// The middle of the sample range, as long as Pt is below P.
int16_t scanStartPrediction(int32_t P, int32_t Pt) { return int16_t(1u << uint32_t(P - 1 - Pt) % 32); }

HoxStatus checkFirstRow(const int16_t* src, const int16_t* dst, int32_t width, int32_t P, int32_t Pt) {
  return firstError(checkPointers(src, dst), checkLengths(width),
                    require(P >= 2 && P <= 16 && Pt >= 0, hoxStatusBadArgument));
}

HoxStatus checkRow(const int16_t* src, const int16_t* above, const int16_t* dst, int32_t width,
                   HoxLosslessPredictor predictor) {
  return firstError(checkPointers(src, above, dst), checkLengths(width),
                    require(predictor >= 1 && predictor <= 7, hoxStatusBadArgument));
}

}  // namespace

HoxStatus hoxiDiffPredFirstRow_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, int32_t width, int32_t P, int32_t Pt) {
  if (const HoxStatus status = checkFirstRow(pSrc, pDst, width, P, Pt)) return status;
  diffRow(pSrc, nullptr, pDst, width, 1, scanStartPrediction(P, Pt));
  return hoxStatusOk;
}

HoxStatus hoxiReconstructPredFirstRow_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, int32_t width, int32_t P,
                                                  int32_t Pt) {
  if (const HoxStatus status = checkFirstRow(pSrc, pDst, width, P, Pt)) return status;
  reconstructRow(pSrc, nullptr, pDst, width, 1, scanStartPrediction(P, Pt));
  return hoxStatusOk;
}

HoxStatus hoxiDiffPredRow_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int32_t width,
                                      HoxLosslessPredictor predictor) {
  if (const HoxStatus status = checkRow(pSrc, pPrevRow, pDst, width, predictor)) return status;
  diffRow(pSrc, pPrevRow, pDst, width, predictor, load<int16_t>(pPrevRow));
  return hoxStatusOk;
}

HoxStatus hoxiReconstructPredRow_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int32_t width,
                                             HoxLosslessPredictor predictor) {
  if (const HoxStatus status = checkRow(pSrc, pPrevRow, pDst, width, predictor)) return status;
  reconstructRow(pSrc, pPrevRow, pDst, width, predictor, load<int16_t>(pPrevRow));
  return hoxStatusOk;
}

}  // namespace hox
