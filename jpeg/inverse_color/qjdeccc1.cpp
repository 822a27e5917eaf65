// Full-resolution planes of Y, Cb, Cr and K to CMYK, as pixels or as planes.
#include "jpeg/color/checks.h"
#include "jpeg/color/columns.h"
#include "jpeg/inverse_color/terms.h"

namespace hox {

using namespace color;

namespace {

using Sources = std::array<Plane<const uint8_t>, 4>;

template <Form kForm>
inline void toPixels(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, const uint8_t* k, Cmyk32* pixels) {
  // RGB goes in, as the Cmyk32 pack inverts it after clamping: a red of 200 becomes a cyan of 55.
  // K is copied unchanged.
  storePixels(pixels, convertSixteen<kForm>(y, cb, cr), load<U8x16>(k));
}

template <Form kForm>
inline void toPlanes(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, const uint8_t* k, uint8_t* cyan,
                     uint8_t* magenta, uint8_t* yellow, uint8_t* black) {
  // storePlanes does not invert, so toInks has to come first here; it clamps as well.
  storePlanes(toInks(convertSixteen<kForm>(y, cb, cr)), cyan, magenta, yellow);
  store(black, load<U8x16>(k));
}

void convertToPixels(Sources src, Plane<Cmyk32> dst, HoxRoiSize size) {
  using Columns = SplitColumns<4, toPixels<planeForm>, toPixels<tableForm>>;
  // K travels as the fourth source, apart from the three that the colour forms work on.
  convertRowsInParallel<Columns>(size, src[0], src[1], src[2], src[3], dst);
}

void convertToPlanes(Sources src, std::array<Plane<uint8_t>, 4> dst, HoxRoiSize size) {
  using Columns = SplitColumns<4, toPlanes<planeForm>, toPlanes<tableForm>>;
  // Four sources and then four destinations, in the order of toPlanes' parameters. Swapping two
  // destinations would still compile, since their types agree.
  convertRowsInParallel<Columns>(size, src[0], src[1], src[2], src[3], dst[0], dst[1], dst[2], dst[3]);
}

}  // namespace

HoxStatus hoxiYCCKToCMYK_JPEG_8u_P4C4R(const uint8_t* const pSrc[4], int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                       HoxRoiSize roiSize) {
  if (const HoxStatus status = checkConversion<4, 1>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertToPixels(planesOf<4>(pSrc, srcStep), planeOf<Cmyk32>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiYCCKToCMYK_JPEG_8u_P4R(const uint8_t* const pSrc[4], int32_t srcStep, uint8_t* const pDst[4],
                                     int32_t dstStep, HoxRoiSize roiSize) {
  // Here pDst is an array of four pointers, one for each ink, so the second count is 4 rather than
  // 1.
  if (const HoxStatus status = checkConversion<4, 4>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertToPlanes(planesOf<4>(pSrc, srcStep), planesOf<4>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

}  // namespace hox
