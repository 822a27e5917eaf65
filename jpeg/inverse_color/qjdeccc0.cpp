// Full-resolution planes of Y, Cb and Cr to planes of R, G and B.
#include "jpeg/color/checks.h"
#include "jpeg/color/columns.h"
#include "jpeg/inverse_color/terms.h"

namespace hox {

using namespace color;

namespace {

// Converts three sample planes to three colour planes: the entry point checks and wraps the
// pointers, convertToPlanes sets up the row loop, and toPlanes handles sixteen columns at a time.
template <Form kForm>
inline void toPlanes(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* red, uint8_t* green,
                     uint8_t* blue) {
  // Clamping has to come first, because storePlanes stores its bytes as given.
  storePlanes(clampToBytes(convertSixteen<kForm>(y, cb, cr)), red, green, blue);
}

void convertToPlanes(std::array<Plane<const uint8_t>, 3> src, std::array<Plane<uint8_t>, 3> dst, HoxRoiSize size) {
  using Columns = SplitColumns<4, toPlanes<planeForm>, toPlanes<tableForm>>;
  // The planes go in the order of toPlanes' parameters.
  convertRowsInParallel<Columns>(size, src[0], src[1], src[2], dst[0], dst[1], dst[2]);
}

}  // namespace

HoxStatus hoxiYCbCrToRGB_JPEG_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                     int32_t dstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkConversion<3, 3>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertToPlanes(planesOf<3>(pSrc, srcStep), planesOf<3>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

}  // namespace hox
