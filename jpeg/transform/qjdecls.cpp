// The decoder's level shift, from samples centred on zero to unsigned samples.
#include "core/checks.h"
#include "core/rows.h"
#include "jpeg/transform/block.h"

namespace hox {

using namespace transform;

namespace {

void ownAdd128Row_16s8u(const int16_t* pSrc, uint8_t* pDst, int32_t width) {
  const auto shiftSixteen = [](const int16_t* src, uint8_t* dst) {
    // Two loads of eight 16-bit samples become one store of sixteen bytes.
    store(dst, add128(load<I16x8>(src), load<I16x8>(src + 8)));
  };
  forEachGroup<16, 4>(width, shiftSixteen, pSrc, pDst);
}

void ownqj_Add128_JPEG_16s8u_C1R(Plane<const int16_t> src, Plane<uint8_t> dst, HoxRoiSize size) {
  // The lambda copies the planes and the size, and each call handles row y alone, so the order of
  // the rows does not matter as long as no destination row overlaps another row.
  forEachRowInParallel(size, [=](int32_t y) { ownAdd128Row_16s8u(src.row(y), dst.row(y), size.width); });
}

}  // namespace

HoxStatus hoxiAdd128_JPEG_16s8u_C1R(const int16_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                    HoxRoiSize roiSize) {
  if (const HoxStatus status = firstError(checkPlane(pSrc, srcStep), checkPlane(pDst, dstStep), checkSize(roiSize)))
    return status;
  ownqj_Add128_JPEG_16s8u_C1R({pSrc, srcStep}, {pDst, dstStep}, roiSize);
  return hoxStatusOk;
}

}  // namespace hox
