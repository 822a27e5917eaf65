// Doubling a plane or a row with the triangle filter: each output is 3/4 of the nearest sample and 1/4 of the next.
#include "core/rows.h"
#include "core/simd.h"
#include "jpeg/color/checks.h"

namespace hox {

using namespace color;

namespace {

// What a destination row is made from. A source gives its values one or sixteen at a time, and rounds their mixes.

struct OneRow {
  static constexpr int kLeftBias = 1, kRightBias = 2, kShift = 2;

  const uint8_t* samples;

  int at(ptrdiff_t x) const { return samples[x]; }
  Halves<I16x8> sixteenAt(ptrdiff_t x) const { return widen(load<U8x16>(samples + x)); }
};

// Filtered down each column first.
struct TwoRows {
  static constexpr int kLeftBias = 8, kRightBias = 7, kShift = 4;

  const uint8_t *near, *far;

  int at(ptrdiff_t x) const { return 3 * near[x] + far[x]; }
  Halves<I16x8> sixteenAt(ptrdiff_t x) const {
    constexpr I8x16 kWeights = pairsOf<I8x16>(3, 1);
    const auto [low, high] = interleave(load<U8x16>(near + x), load<U8x16>(far + x));
    return {dotPairs(low, kWeights), dotPairs(high, kWeights)};
  }
};

template <class Source, class T>
T leftOutput(T before, T value) {
  return (value * 3 + before + Source::kLeftBias) >> Source::kShift;
}

template <class Source, class T>
T rightOutput(T value, T after) {
  return (value * 3 + after + Source::kRightBias) >> Source::kShift;
}

// Both outputs of sample x, whose neighbours are the samples `before` and `after`.
template <class Source>
void doubleOne(Source src, ptrdiff_t before, ptrdiff_t x, ptrdiff_t after, uint8_t* dst) {
  const int value = src.at(x);
  dst[2 * x] = uint8_t(leftOutput<Source>(src.at(before), value));
  dst[2 * x + 1] = uint8_t(rightOutput<Source>(value, src.at(after)));
}

template <class Source>
void doubleSixteen(Source src, ptrdiff_t x, uint8_t* dst) {
  const auto bothOutputs = [](I16x8 before, I16x8 value, I16x8 after) {
    return leftOutput<Source>(before, value) | rightOutput<Source>(value, after) << 8;
  };
  const Halves<I16x8> before = src.sixteenAt(x - 1), values = src.sixteenAt(x), after = src.sixteenAt(x + 1);
  storeHalves<I16x8>(
      dst + 2 * x, {bothOutputs(before.low, values.low, after.low), bothOutputs(before.high, values.high, after.high)});
}

// The outputs of samples `begin` to `end` - 1. One more sample is read on either side.
template <class Source>
[[gnu::flatten]] void doubleSamples(Source src, ptrdiff_t begin, ptrdiff_t end, uint8_t* dst) {
  if (end - begin < 16) {
    for (ptrdiff_t x = begin; x < end; ++x) doubleOne(src, x - 1, x, x + 1, dst);
    return;
  }
  for (ptrdiff_t x = begin; x < end - 16; x += 16) doubleSixteen(src, x, dst);
  doubleSixteen(src, end - 16, dst);
}

// The neighbours of the end samples are the caller's.
template <class Source>
void doubleRowWithBorder(Source src, int32_t dstWidth, uint8_t* dst) {
  const int32_t count = dstWidth / 2;
  doubleSamples(src, 0, count, dst);
  if (dstWidth % 2) dst[dstWidth - 1] = uint8_t(leftOutput<Source>(src.at(count - 1), src.at(count)));
}

// Each end sample is its own neighbour.
template <class Source>
void doubleRow(Source src, int32_t srcWidth, uint8_t* dst) {
  const int32_t last = srcWidth - 1;
  doubleOne(src, 0, 0, std::min(1, last), dst);
  doubleSamples(src, 1, last, dst);
  doubleOne(src, std::max(last - 1, 0), last, last, dst);
}

}  // namespace

HoxStatus hoxiSampleUpH2V1_JPEG_8u_C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize srcRoiSize, uint8_t* pDst,
                                       int32_t dstStep, HoxRoiSize dstRoiSize) {
  if (const HoxStatus status = checkRegions(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize)) return status;
  const Plane src{pSrc, srcStep};
  const Plane dst{pDst, dstStep};
  for (int32_t y = 0; y < dstRoiSize.height; ++y) doubleRowWithBorder(OneRow{src.row(y)}, dstRoiSize.width, dst.row(y));
  return hoxStatusOk;
}

HoxStatus hoxiSampleUpH2V2_JPEG_8u_C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize srcRoiSize, uint8_t* pDst,
                                       int32_t dstStep, HoxRoiSize dstRoiSize) {
  if (const HoxStatus status = checkRegions(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize)) return status;
  const Plane src{pSrc, srcStep};
  const Plane dst{pDst, dstStep};
  forEachRowInParallel(dstRoiSize, [=](int32_t y) {
    const int32_t near = y / 2, far = y % 2 ? near + 1 : near - 1;
    doubleRowWithBorder(TwoRows{src.row(near), src.row(far)}, dstRoiSize.width, dst.row(y));
  });
  return hoxStatusOk;
}

HoxStatus hoxiSampleUpRowH2V1_Triangle_JPEG_8u_C1(const uint8_t* pSrc, int32_t srcWidth, uint8_t* pDst) {
  if (const HoxStatus status = firstError(checkPointers(pSrc, pDst), checkLengths(srcWidth))) return status;
  doubleRow(OneRow{pSrc}, srcWidth, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiSampleUpRowH2V2_Triangle_JPEG_8u_C1(const uint8_t* pSrcNear, const uint8_t* pSrcFar, int32_t srcWidth,
                                                  uint8_t* pDst) {
  if (const HoxStatus status = firstError(checkPointers(pSrcNear, pSrcFar, pDst), checkLengths(srcWidth)))
    return status;
  doubleRow(TwoRows{pSrcNear, pSrcFar}, srcWidth, pDst);
  return hoxStatusOk;
}

}  // namespace hox
