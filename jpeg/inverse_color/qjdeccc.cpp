// Full-resolution planes of Y, Cb and Cr to RGB pixels.
#include "jpeg/color/checks.h"
#include "jpeg/color/columns.h"
#include "jpeg/inverse_color/terms.h"

namespace hox {

using namespace color;

namespace {

using Sources = std::array<Plane<const uint8_t>, 3>;

// SplitColumns gets this as a template argument, so its parameters must stay in the order in which
// the row loop is given the planes: three sources, then the pixels. One call reads sixteen samples
// of each plane.
template <Form kForm, class Pixel>
inline void toPixels(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, Pixel* pixels) {
  // The sums are still 16-bit here; storePixels clamps them before packing, so 270 ends as 255 and
  // -5 as 0.
  storePixels(pixels, convertSixteen<kForm>(y, cb, cr));
}

template <class Pixel>
void convertToThreeBytePixels(Sources src, Plane<Pixel> dst, HoxRoiSize size) {
  using Columns = SplitColumns<4, toPixels<pairForm, Pixel>, toPixels<tableForm, Pixel>>;
  // Rows may run at the same time, so each must depend on nothing but its own source rows.
  convertRowsInParallel<Columns>(size, src[0], src[1], src[2], dst);
}

// Differs from convertToThreeBytePixels in using planeForm for pairForm, and convertRows for
// convertRowsInParallel.
template <class Pixel>
void convertToWordPixels(Sources src, Plane<Pixel> dst, HoxRoiSize size) {
  using Columns = SplitColumns<4, toPixels<planeForm, Pixel>, toPixels<tableForm, Pixel>>;
  convertRows<Columns>(size, src[0], src[1], src[2], dst);
}

// Four-byte pixels in either order, with one form for all columns.
template <class Pixel>
[[gnu::flatten]] void ownqj_YCbCrToRGB_JPEG_8u_P3C4R(Sources src, Plane<Pixel> dst, HoxRoiSize size, U8x16 alpha) {
  // The alpha vector is captured by value and goes in as the fourth channel, which pack places
  // last in each pixel, after the three colours. It is neither converted nor clamped.
  const auto toPixelsWithAlpha = [=](const uint8_t* y, const uint8_t* cb, const uint8_t* cr, Pixel* pixels) {
    storePixels(pixels, convertSixteen<sixteenBitForm>(y, cb, cr), alpha);
  };
  // Rows are taken in turn on the calling thread, each in groups of kGroupPixels columns.
  for (int32_t y = 0; y < size.height; ++y)
    forEachGroup<kGroupPixels>(size.width, toPixelsWithAlpha, src[0].row(y), src[1].row(y), src[2].row(y), dst.row(y));
}

}  // namespace

HoxStatus hoxiYCbCrToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                       HoxRoiSize roiSize) {
  // The template arguments count the planes: three in, one packed out. A nonzero status ends the
  // call before any pixel is written.
  if (const HoxStatus status = checkConversion<3, 1>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertToThreeBytePixels(planesOf<3>(pSrc, srcStep), planeOf<Rgb24>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCrToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                       HoxRoiSize roiSize) {
  if (const HoxStatus status = checkConversion<3, 1>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  // The arithmetic is that of the RGB version; the pixel type makes reorder swap the channels
  // during packing.
  convertToThreeBytePixels(planesOf<3>(pSrc, srcStep), planeOf<Bgr24>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCrToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                       HoxRoiSize roiSize, uint8_t alpha) {
  if (const HoxStatus status = firstError(checkPointerArray<3>(pSrc), checkPointers(pDst), checkSize(roiSize)))
    return status;
  // The single alpha byte becomes a vector at this call, once for the whole image.
  ownqj_YCbCrToRGB_JPEG_8u_P3C4R(planesOf<3>(pSrc, srcStep), planeOf<Rgb32>(pDst, dstStep), roiSize, alpha);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCrToBGR_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                       HoxRoiSize roiSize, uint8_t alpha) {
  if (const HoxStatus status = firstError(checkPointerArray<3>(pSrc), checkPointers(pDst), checkSize(roiSize)))
    return status;
  ownqj_YCbCrToRGB_JPEG_8u_P3C4R(planesOf<3>(pSrc, srcStep), planeOf<Bgr32>(pDst, dstStep), roiSize, alpha);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCrToRGB555_JPEG_8u16u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint16_t* pDst,
                                             int32_t dstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkConversion<3, 1>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  // Each clamped channel loses its low three bits: 200 becomes 200 >> 3 = 25. The top bit of the
  // word stays 0.
  convertToWordPixels(planesOf<3>(pSrc, srcStep), planeOf<Rgb555>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCrToBGR555_JPEG_8u16u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint16_t* pDst,
                                             int32_t dstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkConversion<3, 1>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertToWordPixels(planesOf<3>(pSrc, srcStep), planeOf<Bgr555>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCrToRGB565_JPEG_8u16u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint16_t* pDst,
                                             int32_t dstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkConversion<3, 1>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  // Green keeps six bits here: 200 becomes 200 >> 2 = 50, split as 6 in the high byte and 2 in the
  // low one. The other two channels keep five.
  convertToWordPixels(planesOf<3>(pSrc, srcStep), planeOf<Rgb565>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCrToBGR565_JPEG_8u16u_P3C3R(const uint8_t* const pSrc[3], int32_t srcStep, uint16_t* pDst,
                                             int32_t dstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkConversion<3, 1>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertToWordPixels(planesOf<3>(pSrc, srcStep), planeOf<Bgr565>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

}  // namespace hox
