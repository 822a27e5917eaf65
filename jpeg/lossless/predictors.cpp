// The predictors of lossless JPEG. a, b and c are the samples to the left, above and above left; all sums wrap.
#include "core/checks.h"
#include "core/rows.h"
#include "core/simd.h"

namespace hox {
namespace {

template <int kPredictor>
I16x8 predict(I16x8 a, I16x8 b, I16x8 c) {
  if constexpr (kPredictor == 1) return a;
  if constexpr (kPredictor == 2) return b;
  if constexpr (kPredictor == 3) return c;
  if constexpr (kPredictor == 4) return a + b - c;
  if constexpr (kPredictor == 5) return a + halfDifferenceDown(b, c);
  if constexpr (kPredictor == 6) return b + halfDifferenceDown(a, c);
  if constexpr (kPredictor == 7) return averageDown(a, b);
}

// Column 0 needs no code of its own: where a, b and c all equal the sample above it, so does every prediction.
// That sample is all that predictor 1 may read of the row above, so in its walk the source stands in for that row.
template <int kPredictor>
const int16_t* rowAbove(const int16_t* src, const int16_t* above) {
  return kPredictor == 1 ? src : above;
}

// Fed a row eight samples at a time, gives their left neighbours.
class LeftNeighbours {
 public:
  explicit LeftNeighbours(int16_t start) : last_(start) {}

  I16x8 of(I16x8 samples) { return window<7>(std::exchange(last_, samples), samples); }

 private:
  I16x8 last_;
};

template <int kPredictor>
void subtractPredictions(const int16_t* src, const int16_t* above, int16_t* dst, int32_t width) {
  const int16_t start = load<int16_t>(above);
  LeftNeighbours left(start), aboveLeft(start);
  const auto subtractEight = [&](const int16_t* samples, const int16_t* samplesAbove, int16_t* differences) {
    const I16x8 x = load<I16x8>(samples), b = load<I16x8>(samplesAbove);
    store(differences, x - predict<kPredictor>(left.of(x), b, aboveLeft.of(b)));
  };
  forEachGroup<8, 4>(width, subtractEight, src, rowAbove<kPredictor>(src, above), dst);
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
void addPredictions(const int16_t* src, const int16_t* above, int16_t* dst, int32_t width) {
  const int16_t start = load<int16_t>(above);
  I16x8 left = start;
  LeftNeighbours aboveLeft(start);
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
  forEachGroup<8, 4>(width, addEight, src, rowAbove<kPredictor>(src, above), dst);
}

// Predictors 6 and 7 halve a, so each sample (a + k) >> 1 must wait for the last. Holding it in the high half of a
// word leaves only a shift and an addition on that path: the word wraps as the sample should, and the bits that fall
// into the low half never carry back.
template <int kPredictor>
void addPredictionsSerially(const int16_t* src, const int16_t* above, int16_t* dst, int32_t width) {
  const int16_t start = load<int16_t>(above);
  int32_t scaled = start << 16, b = start;
#pragma GCC unroll 4
  for (ptrdiff_t x = 0; x < width; ++x) {
    const int32_t difference = load<int16_t>(src + x), c = std::exchange(b, load<int16_t>(above + x));
    const int32_t k = kPredictor == 6 ? 2 * (difference + b) - c : 2 * difference + b;
    scaled = wrappingAdd(scaled >> 1, k << 15);
    store(dst + x, int16_t(scaled >> 16));
  }
}

// The kernels of predictors 1 to 7.
using RowKernel = void (*)(const int16_t* src, const int16_t* above, int16_t* dst, int32_t width);

constexpr RowKernel ownDiffPredRowPred1_JPEG_16s = subtractPredictions<1>;
constexpr RowKernel kDiffKernels[] = {ownDiffPredRowPred1_JPEG_16s, subtractPredictions<2>, subtractPredictions<3>,
                                      subtractPredictions<4>,       subtractPredictions<5>, subtractPredictions<6>,
                                      subtractPredictions<7>};

constexpr RowKernel ownReconstructPredRowPred1_JPEG_16s = addPredictions<1>;
constexpr RowKernel kReconstructKernels[] = {ownReconstructPredRowPred1_JPEG_16s,
                                             addPredictions<2>,
                                             addPredictions<3>,
                                             addPredictions<4>,
                                             addPredictions<5>,
                                             addPredictionsSerially<6>,
                                             addPredictionsSerially<7>};

// The first row is one of predictor 1 under this single sample: the middle of the range, as long as Pt is below P.
int16_t firstPrediction(int32_t P, int32_t Pt) { return int16_t(1u << (uint32_t(P - 1 - Pt) % 32)); }

void ownDiffPredFirstRow_JPEG_16s(const int16_t* pSrc, int16_t* pDst, int32_t width, int32_t P, int32_t Pt) {
  const int16_t above = firstPrediction(P, Pt);
  ownDiffPredRowPred1_JPEG_16s(pSrc, &above, pDst, width);
}

void ownReconstructPredFirstRow_JPEG_16s(const int16_t* pSrc, int16_t* pDst, int32_t width, int32_t P, int32_t Pt) {
  const int16_t above = firstPrediction(P, Pt);
  ownReconstructPredRowPred1_JPEG_16s(pSrc, &above, pDst, width);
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
  ownDiffPredFirstRow_JPEG_16s(pSrc, pDst, width, P, Pt);
  return hoxStatusOk;
}

HoxStatus hoxiReconstructPredFirstRow_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, int32_t width, int32_t P,
                                                  int32_t Pt) {
  if (const HoxStatus status = checkFirstRow(pSrc, pDst, width, P, Pt)) return status;
  ownReconstructPredFirstRow_JPEG_16s(pSrc, pDst, width, P, Pt);
  return hoxStatusOk;
}

HoxStatus hoxiDiffPredRow_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int32_t width,
                                      HoxLosslessPredictor predictor) {
  if (const HoxStatus status = checkRow(pSrc, pPrevRow, pDst, width, predictor)) return status;
  kDiffKernels[predictor - 1](pSrc, pPrevRow, pDst, width);
  return hoxStatusOk;
}

HoxStatus hoxiReconstructPredRow_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int32_t width,
                                             HoxLosslessPredictor predictor) {
  if (const HoxStatus status = checkRow(pSrc, pPrevRow, pDst, width, predictor)) return status;
  kReconstructKernels[predictor - 1](pSrc, pPrevRow, pDst, width);
  return hoxStatusOk;
}

}  // namespace hox
