// The irreversible component transform. The three sample types round differently; callers depend on it.
#include "jpeg2000/component/layouts.h"

namespace hox {

using namespace component;

namespace {

constexpr int32_t kHalfQ14 = 8192;

// 16-bit samples

Halves<I32x4> weigh(I16x8 a, int weightOfA, I16x8 b, int weightOfB) {
  const auto [low, high] = interleave(a, b);
  const auto weights = pairsOf<I16x8>(weightOfA, weightOfB);
  return {dotPairs(low, weights), dotPairs(high, weights)};
}

//   Y = (S + 8192) >> 14            S = 4899 R + 9617 G + 1868 B
//   Cb = (9246 Db + 8192) >> 14     Db = (16384 B - S + 8192) >> 14 = B - ((S + 8191) >> 14), which wraps
//   Cr = (11686 Dr + 8192) >> 14    Dr likewise
// Nothing can saturate.
Triple<I16x8> forwardIct16s(Triple<I16x8> rgb) {
  const auto [r, g, b] = rgb;
  const Halves<I32x4> redGreen = weigh(r, 4899, g, 9617), blueAndHalf = weigh(b, 1868, 1, kHalfQ14);
  const I32x4 low = redGreen.low + blueAndHalf.low, high = redGreen.high + blueAndHalf.high;
  const I16x8 y = narrow(low >> 14, high >> 14), yRoundedHalfDown = narrow((low - 1) >> 14, (high - 1) >> 14);
  return {y, mulQ15(b - yRoundedHalfDown, 2 * 9246), mulQ15(r - yRoundedHalfDown, 2 * 11686)};
}

// y + ((weight chroma + 8192) >> 14) for a weight between 1 and 2. Both parts of the product have the same sign, so
// saturating twice is as good as once.
I16x8 addWeighted(I16x8 y, int weight, I16x8 chroma) {
  return addSaturated(addSaturated(y, chroma), mulQ15(chroma, int16_t(2 * (weight - 16384))));
}

//   R = Y + ((22970 Cr + 8192) >> 14)
//   G = Y - ((5638 Cb + 11700 Cr + 8192) >> 14)
//   B = Y + ((29032 Cb + 8192) >> 14)
// All three saturate.
Triple<I16x8> inverseIct16s(Triple<I16x8> ycc) {
  const auto [y, cb, cr] = ycc;
  const Halves<I32x4> luma = widen(y), chroma = weigh(cb, 5638, cr, 11700);
  const I16x8 g = narrow(luma.low - ((chroma.low + kHalfQ14) >> 14), luma.high - ((chroma.high + kHalfQ14) >> 14));
  return {addWeighted(y, 22970, cr), g, addWeighted(y, 29032, cb)};
}

// 32-bit samples

// Two vectors prepared for wrapping sums of products. SSSE3 multiplies signed 16-bit halves only, so the low halves are
// made signed by taking 32768 from them.
class SplitPair {
 public:
  SplitPair(I32x4 a, I32x4 b) {
    const auto [low, high] = interleave(as<I16x8>(a), as<I16x8>(b));
    const auto [lowHalves, highHalves] = deinterleave(Halves<I32x4>{as<I32x4>(low), as<I32x4>(high)});
    lowHalves_ = as<I16x8>(lowHalves) ^ INT16_MIN;
    highHalves_ = as<I16x8>(highHalves);
  }

  // weightOfA a + weightOfB b + 8192
  I32x4 weighPlusHalf(int weightOfA, int weightOfB) const {
    const auto weights = pairsOf<I16x8>(weightOfA, weightOfB);
    return (dotPairs(highHalves_, weights) << 16) + dotPairs(lowHalves_, weights) +
           (32768 * (weightOfA + weightOfB) + kHalfQ14);
  }

 private:
  I16x8 lowHalves_, highHalves_;
};

//   Y = (4899 R + 9617 G + 1868 B + 8192) >> 14
//   Cb = (-2765 R - 5427 G + 8192 B + 8192) >> 14
//   Cr = (8192 R - 6860 G - 1332 B + 8192) >> 14
// The weights add up to 16384, 0 and 0, so those of R - G and B - G suffice.
Triple<I32x4> forwardIct32s(Triple<I32x4> rgb) {
  const auto [r, g, b] = rgb;
  const SplitPair differences(r - g, b - g);
  return {((g << 14) + differences.weighPlusHalf(4899, 1868)) >> 14, differences.weighPlusHalf(-2765, 8192) >> 14,
          differences.weighPlusHalf(8192, -1332) >> 14};
}

Triple<I32x4> inverseIct32s(Triple<I32x4> ycc) {
  const auto [y, cb, cr] = ycc;
  const SplitPair chroma(cb, cr);
  return {y + (chroma.weighPlusHalf(0, 22970) >> 14), y + (chroma.weighPlusHalf(-5638, -11700) >> 14),
          y + (chroma.weighPlusHalf(29032, 0) >> 14)};
}

// Floats

Triple<F32x4> forwardIct32f(Triple<F32x4> rgb) {
  const auto [r, g, b] = rgb;
  return {r * 0.299f + g * 0.587f + b * 0.114f, r * -0.16875f + g * -0.33126f + b * 0.5f,
          r * 0.5f + g * -0.41869f + b * -0.08131f};
}

Triple<F32x4> inverseIct32f(Triple<F32x4> ycc) {
  const auto [y, cb, cr] = ycc;
  return {cr * 1.402f + y, cb * -0.34413f + cr * -0.71414f + y, cb * 1.772f + y};
}

}  // namespace

HoxStatus hoxiICTFwd_JPEG2K_16s_P3IR(int16_t* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, roiSize)) return status;
  transformInPlace<forwardIct16s>(pSrcDst, srcDstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiICTFwd_JPEG2K_32s_P3IR(int32_t* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, roiSize)) return status;
  transformInPlace<forwardIct32s>(pSrcDst, srcDstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiICTFwd_JPEG2K_32f_P3IR(float* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, roiSize)) return status;
  transformInPlace<forwardIct32f>(pSrcDst, srcDstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiICTFwd_JPEG2K_32f_C3P3R(const float* pSrc, int32_t srcStep, float* const pDst[3], int32_t dstStep,
                                      HoxRoiSize roiSize) {
  if (const HoxStatus status = checkPacked(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  transformToPlanes<forwardIct32f>(Plane{pSrc, srcStep}, pDst, dstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiICTInv_JPEG2K_16s_P3IR(int16_t* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, roiSize)) return status;
  transformInPlace<inverseIct16s>(pSrcDst, srcDstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiICTInv_JPEG2K_32s_P3IR(int32_t* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, roiSize)) return status;
  transformInPlace<inverseIct32s>(pSrcDst, srcDstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiICTInv_JPEG2K_32f_P3IR(float* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, roiSize)) return status;
  transformInPlace<inverseIct32f>(pSrcDst, srcDstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiICTInv_JPEG2K_32f_P3C3R(const float* const pSrc[3], int32_t srcStep, float* pDst, int32_t dstStep,
                                      HoxRoiSize roiSize) {
  if (const HoxStatus status = checkPacked(pDst, dstStep, pSrc, srcStep, roiSize)) return status;
  transformToPixels<inverseIct32f>(pSrc, srcStep, Plane{pDst, dstStep}, roiSize);
  return hoxStatusOk;
}

}  // namespace hox
