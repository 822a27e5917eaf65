// The encoder's level shift, from unsigned samples to samples centred on zero.
#include "core/checks.h"
#include "core/rows.h"
#include "core/simd.h"

namespace hox {
namespace {

void ownSub128Row_8u16s(const uint8_t* pSrc, int16_t* pDst, int32_t width) {
  const auto shiftSixteen = [](const uint8_t* src, int16_t* dst) {
    // Widening comes before the subtraction because the result needs a sign: 0 becomes -128 and
    // 255 becomes 127, whereas in unsigned bytes 0 - 128 would wrap to 128.
    const auto [low, high] = widen(load<U8x16>(src));
    storeHalves<I16x8>(dst, {low - 128, high - 128});
  };
  forEachGroup<16, 4>(width, shiftSixteen, pSrc, pDst);
}

void ownqj_Sub128_JPEG_8u16s_C1R(Plane<const uint8_t> src, Plane<int16_t> dst, HoxRoiSize size) {
  forEachRowInParallel(size, [=](int32_t y) { ownSub128Row_8u16s(src.row(y), dst.row(y), size.width); });
}

}  // namespace

HoxStatus hoxiSub128_JPEG_8u16s_C1R(const uint8_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep,
                                    HoxRoiSize roiSize) {
  // Nothing is read from or written to the rows unless both planes and the size pass.
  if (const HoxStatus status = firstError(checkPlane(pSrc, srcStep), checkPlane(pDst, dstStep), checkSize(roiSize)))
    return status;
  ownqj_Sub128_JPEG_8u16s_C1R({pSrc, srcStep}, {pDst, dstStep}, roiSize);
  return hoxStatusOk;
}

}  // namespace hox
