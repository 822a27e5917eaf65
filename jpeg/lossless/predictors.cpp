// The predictors of lossless JPEG. a, b and c are the samples to the left, above and above left; all sums wrap.
#include "core/checks.h"
#include "core/rows.h"
#include "core/simd.h"

namespace hox {
namespace {

// (a - b) >> 1, without overflow.
I16x8 halfDifference(I16x8 a, I16x8 b) { return ((a ^ b) >> 1) - (~a & b); }

template <int kPredictor>
I16x8 predict(I16x8 a, I16x8 b, I16x8 c) {
  if constexpr (kPredictor == 1) return a;
  if constexpr (kPredictor == 2) return b;
  if constexpr (kPredictor == 3) return c;
  if constexpr (kPredictor == 4) return a + b - c;
  if constexpr (kPredictor == 5) return a + halfDifference(b, c);
  if constexpr (kPredictor == 6) return b + halfDifference(a, c);
  if constexpr (kPredictor == 7) return averageDown(a, b);
}

// Column 0 needs no code of its own: where a, b and c all equal `start`, so does every prediction.
using RowKernel = void (*)(const int16_t* src, const int16_t* above, int16_t* dst, int32_t width, int16_t start);

// Fed a row eight samples at a time, gives their left neighbours.
class LeftNeighbors {
 public:
  explicit LeftNeighbors(int16_t start) : last_(start) {}

  I16x8 of(I16x8 samples) { return window<7>(std::exchange(last_, samples), samples); }

 private:
  I16x8 last_;
};

template <int kPredictor>
void subtractPredictions(const int16_t* src, const int16_t* above, int16_t* dst, int32_t width, int16_t start) {
  LeftNeighbors left(start), aboveLeft(start);
  const auto subtractEight = [&](const int16_t* samples, const int16_t* samplesAbove, int16_t* differences) {
    const I16x8 x = load<I16x8>(samples), b = load<I16x8>(samplesAbove);
    store(differences, x - predict<kPredictor>(left.of(x), b, aboveLeft.of(b)));
  };
  forEachGroup<8, 4>(width, subtractEight, src, above, dst);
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
void addPredictions(const int16_t* src, const int16_t* above, int16_t* dst, int32_t width, int16_t start) {
  I16x8 left = start;
  LeftNeighbors aboveLeft(start);
  const auto addEight = [&](const int16_t* differences, const int16_t* samplesAbove, int16_t* samples) {
    const I16x8 b = load<I16x8>(samplesAbove);
    const I16x8 withoutLeft = load<I16x8>(differences) + predict<kPredictor>(0, b, aboveLeft.of(b));
    if constexpr (kPredictor == 2 || kPredictor == 3) {
      store(samples, withoutLeft);
    } else {
      const I16x8 sums = runningSum(withoutLeft);
      store(samples, left + sums);
      left += shuffle<7, 7, 7, 7, 7, 7, 7, 7>(sums);
    }
  };
  forEachGroup<8, 4>(width, addEight, src, above, dst);
}

// Predictors 6 and 7 halve a, so each sample (a + k) >> 1 must wait for the last. Holding it in the high half of a
// word leaves only a shift and an addition on that path: the word wraps as the sample should, and the bits that fall
// into the low half never carry back.
template <int kPredictor>
void addPredictionsSerially(const int16_t* src, const int16_t* above, int16_t* dst, int32_t width, int16_t start) {
  int32_t scaled = start << 16, b = start;
#pragma GCC unroll 4
  for (ptrdiff_t x = 0; x < width; ++x) {
    const int32_t difference = load<int16_t>(src + x), c = std::exchange(b, load<int16_t>(above + x));
    const int32_t k = kPredictor == 6 ? 2 * (difference + b) - c : 2 * difference + b;
    scaled = wrappingAdd(scaled >> 1, k << 15);
    store(dst + x, int16_t(scaled >> 16));
  }
}

using RowKernels = std::array<RowKernel, 7>;

constexpr RowKernels kDiffKernels = {subtractPredictions<1>, subtractPredictions<2>, subtractPredictions<3>,
                                     subtractPredictions<4>, subtractPredictions<5>, subtractPredictions<6>,
                                     subtractPredictions<7>};
constexpr RowKernels kReconstructKernels = {addPredictions<1>,        addPredictions<2>, addPredictions<3>,
                                            addPredictions<4>,        addPredictions<5>, addPredictionsSerially<6>,
                                            addPredictionsSerially<7>};

// Predictor 1 has no use for the row above and must not read it, so the source stands in.
void codeRow(const RowKernels& kernels, const int16_t* src, const int16_t* above, int16_t* dst, int32_t width,
             HoxLosslessPredictor predictor) {
  kernels[predictor - 1](src, predictor == 1 ? src : above, dst, width, load<int16_t>(above));
}

// The first row is one of predictor 1 under a single sample: the middle of the range, as long as Pt is below P.
void codeFirstRow(const RowKernels& kernels, const int16_t* src, int16_t* dst, int32_t width, int32_t P, int32_t Pt) {
  const int16_t above = int16_t(1u << uint32_t(P - 1 - Pt) % 32);
  codeRow(kernels, src, &above, dst, width, 1);
}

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
  codeFirstRow(kDiffKernels, pSrc, pDst, width, P, Pt);
  return hoxStatusOk;
}

HoxStatus hoxiReconstructPredFirstRow_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, int32_t width, int32_t P,
                                                  int32_t Pt) {
  if (const HoxStatus status = checkFirstRow(pSrc, pDst, width, P, Pt)) return status;
  codeFirstRow(kReconstructKernels, pSrc, pDst, width, P, Pt);
  return hoxStatusOk;
}

HoxStatus hoxiDiffPredRow_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int32_t width,
                                      HoxLosslessPredictor predictor) {
  if (const HoxStatus status = checkRow(pSrc, pPrevRow, pDst, width, predictor)) return status;
  codeRow(kDiffKernels, pSrc, pPrevRow, pDst, width, predictor);
  return hoxStatusOk;
}

HoxStatus hoxiReconstructPredRow_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int32_t width,
                                             HoxLosslessPredictor predictor) {
  if (const HoxStatus status = checkRow(pSrc, pPrevRow, pDst, width, predictor)) return status;
  codeRow(kReconstructKernels, pSrc, pPrevRow, pDst, width, predictor);
  return hoxStatusOk;
}

}  // namespace hox
