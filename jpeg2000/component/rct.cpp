// The reversible component transform:
//   Y = (R + 2 G + B) >> 2    U = B - G    V = R - G
//   G = Y - ((U + V) >> 2)    R = V + G    B = U + G
// Everything wraps, except the sums of 16-bit samples, which are halved as they are formed.
#include "jpeg2000/component/layouts.h"

namespace hox {

using namespace component;

namespace {

// Two nested halvings that round down equal one shift by 2. For R, G, B = 100, 50, 25 the inner
// average is 62 and Y is (62 + 50) >> 1 = 56, the same as 225 >> 2. U is -25 and V is 50.
Triple<I16x8> forwardRct16s(Triple<I16x8> rgb) {
  const auto [r, g, b] = rgb;
  return {averageDown(averageDown(r, b), g), b - g, r - g};
}

Triple<I32x4> forwardRct32s(Triple<I32x4> rgb) {
  const auto [r, g, b] = rgb;
  // The sum is formed in 32 bits. If it wraps before the shift, Y differs from the exact result by
  // a multiple of 2^30.
  return {(r + g + g + b) >> 2, b - g, r - g};
}

// R + 2 G + B equals 4 G + U + V, so Y is exactly G + ((U + V) >> 2), and taking off the same
// rounded term restores G without loss. From Y, U, V = 56, -25, 50 the average is 12 and its half
// 6, which gives G = 50, R = 100 and B = 25. This holds as long as the forward differences fit 16
// bits.
Triple<I16x8> inverseRct16s(Triple<I16x8> yuv) {
  const auto [y, u, v] = yuv;
  const I16x8 g = y - (averageDown(u, v) >> 1);
  return {v + g, g, u + g};
}

Triple<I32x4> inverseRct32s(Triple<I32x4> yuv) {
  const auto [y, u, v] = yuv;
  // The shift has to round down as in the forward transform: -3 >> 2 is -1, where a division would
  // give 0 and leave G off by one.
  const I32x4 g = y - ((u + v) >> 2);
  // V restores the first component and U the third, the reverse of their order in the input.
  return {v + g, g, u + g};
}

}  // namespace

HoxStatus hoxiRCTFwd_JPEG2K_16s_P3IR(int16_t* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize) {
  // A failed check returns before any sample is read or written.
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, roiSize)) return status;
  transformInPlace<forwardRct16s>(pSrcDst, srcDstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiRCTFwd_JPEG2K_32s_P3IR(int32_t* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, roiSize)) return status;
  transformInPlace<forwardRct32s>(pSrcDst, srcDstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiRCTFwd_JPEG2K_16s_C3P3R(const int16_t* pSrc, int32_t srcStep, int16_t* const pDst[3], int32_t dstStep,
                                      HoxRoiSize roiSize) {
  if (const HoxStatus status = checkPacked(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  transformToPlanes<forwardRct16s>(Plane{pSrc, srcStep}, pDst, dstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiRCTFwd_JPEG2K_32s_C3P3R(const int32_t* pSrc, int32_t srcStep, int32_t* const pDst[3], int32_t dstStep,
                                      HoxRoiSize roiSize) {
  if (const HoxStatus status = checkPacked(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  transformToPlanes<forwardRct32s>(Plane{pSrc, srcStep}, pDst, dstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiRCTInv_JPEG2K_16s_P3IR(int16_t* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, roiSize)) return status;
  transformInPlace<inverseRct16s>(pSrcDst, srcDstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiRCTInv_JPEG2K_32s_P3IR(int32_t* const pSrcDst[3], int32_t srcDstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, roiSize)) return status;
  transformInPlace<inverseRct32s>(pSrcDst, srcDstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiRCTInv_JPEG2K_16s_P3C3R(const int16_t* const pSrc[3], int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                      HoxRoiSize roiSize) {
  // The pixels go first although they are the destination, since checkPacked tells packed from
  // planar, not source from target.
  if (const HoxStatus status = checkPacked(pDst, dstStep, pSrc, srcStep, roiSize)) return status;
  transformToPixels<inverseRct16s>(pSrc, srcStep, Plane{pDst, dstStep}, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiRCTInv_JPEG2K_32s_P3C3R(const int32_t* const pSrc[3], int32_t srcStep, int32_t* pDst, int32_t dstStep,
                                      HoxRoiSize roiSize) {
  if (const HoxStatus status = checkPacked(pDst, dstStep, pSrc, srcStep, roiSize)) return status;
  // The step before the braces belongs to the source planes; the packed destination carries its
  // own.
  transformToPixels<inverseRct32s>(pSrc, srcStep, Plane{pDst, dstStep}, roiSize);
  return hoxStatusOk;
}

}  // namespace hox
