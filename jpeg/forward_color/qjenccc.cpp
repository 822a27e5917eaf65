// Full-resolution RGB, as pixels or as planes, to planes of Y, Cb and Cr.
#include "jpeg/color/checks.h"
#include "jpeg/color/columns.h"
#include "jpeg/forward_color/forms.h"

namespace hox {

using namespace color;

namespace {

// Handles one group of pixels and is passed as a template argument to the column splitters below,
// which supply the pointers. Form holds the arithmetic, so two instances can read the same pixels
// and still round differently.
template <class Form, class Pixel>
inline void fromPixels(const Pixel* pixels, uint8_t* y, uint8_t* cb, uint8_t* cr) {
  storePlanes(Form::convert(pixels), y, cb, cr);
}

// The same for planes: the channels are loaded separately, and Form::convert() takes them in place
// of a pointer to pixels.
template <class Form>
inline void fromPlanes(const uint8_t* red, const uint8_t* green, const uint8_t* blue, uint8_t* y, uint8_t* cb,
                       uint8_t* cr) {
  storePlanes(Form::convert(loadPlanes(red, green, blue)), y, cb, cr);
}

// The leading columns use the weights of kQ15 and the trailing ones those of kQ14. A colour can
// therefore give slightly different samples near the right end of a row, and where that begins
// depends on the width. Keep the order of the two template arguments, as swapping them changes the
// output.
template <class Pixel>
void convertThreeBytePixels(Plane<const Pixel> src, std::array<Plane<uint8_t>, 3> dst, HoxRoiSize size) {
  using Columns = SplitColumns<8, fromPixels<WeightedSums<kQ15>, Pixel>, fromPixels<WeightedSums<kQ14>, Pixel>>;
  convertRowsInParallel<Columns>(size, src, dst[0], dst[1], dst[2]);
}

// The leading columns use truncated products, and the trailing ones imitate them with weighted
// sums. In fourteen fractional bits a half is 8192, and taking 4096 away leaves 4096, a quarter of
// 16384. The same class of sums in subsampled.cpp keeps the full half, so the two constants are
// not interchangeable.
template <class Pixel>
void convertFourBytePixels(Plane<const Pixel> src, std::array<Plane<uint8_t>, 3> dst, HoxRoiSize size) {
  using Trailing = WeightedSums<afterTruncatedProducts(centreAndHalf(14) - 4096)>;  // A quarter, not a half.
  using Columns = SplitColumns<8, fromPixels<TruncatedProducts, Pixel>, fromPixels<Trailing, Pixel>>;
  // The rows go through convertRows() here, where the three-byte and planar forms use
  // convertRowsInParallel().
  convertRows<Columns>(size, src, dst[0], dst[1], dst[2]);
}

// One form covers all columns, so a pixel's result does not depend on its place in the row or on
// the width.
template <class Pixel>
void convertWordPixels(Plane<const Pixel> src, std::array<Plane<uint8_t>, 3> dst, HoxRoiSize size) {
  convertRows<AllColumns<fromPixels<WeightedSums<kQ14>, Pixel>>>(size, src, dst[0], dst[1], dst[2]);
}

// The split is made with 4 here and with 8 for pixels, so the change of arithmetic can fall at
// another column for the same width. Both forms take the same six pointers, three to read and
// three to write.
void convertPlanes(std::array<Plane<const uint8_t>, 3> src, std::array<Plane<uint8_t>, 3> dst, HoxRoiSize size) {
  using Columns = SplitColumns<4, fromPlanes<ChromaFromLuma>, fromPlanes<WeightedSums<kQ16>>>;
  convertRowsInParallel<Columns>(size, src[0], src[1], src[2], dst[0], dst[1], dst[2]);
}

}  // namespace

// The check comes first because planesOf() needs the three pointers held in pDst. One dstStep
// applies to all three planes.
HoxStatus hoxiRGBToYCbCr_JPEG_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], int32_t dstStep,
                                       HoxRoiSize roiSize) {
  if (const HoxStatus status = checkConversion<1, 3>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertThreeBytePixels(planeOf<const Rgb24>(pSrc, srcStep), planesOf<3>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiBGRToYCbCr_JPEG_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], int32_t dstStep,
                                       HoxRoiSize roiSize) {
  // The two numbers count the planes read and the planes written: one of packed pixels, and three
  // of samples.
  if (const HoxStatus status = checkConversion<1, 3>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertThreeBytePixels(planeOf<const Bgr24>(pSrc, srcStep), planesOf<3>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiRGBToYCbCr_JPEG_8u_C4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], int32_t dstStep,
                                       HoxRoiSize roiSize) {
  // This check receives the pointers and the size but neither step, so the caller must make sure
  // that both steps suit the rows.
  if (const HoxStatus status = firstError(checkPointers(pSrc), checkPointerArray<3>(pDst), checkSize(roiSize)))
    return status;
  convertFourBytePixels(planeOf<const Rgb32>(pSrc, srcStep), planesOf<3>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiBGRToYCbCr_JPEG_8u_C4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], int32_t dstStep,
                                       HoxRoiSize roiSize) {
  if (const HoxStatus status = firstError(checkPointers(pSrc), checkPointerArray<3>(pDst), checkSize(roiSize)))
    return status;
  convertFourBytePixels(planeOf<const Bgr32>(pSrc, srcStep), planesOf<3>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

// The 16-bit formats share one path and differ only in the pixel type, which decides how the
// channels are unpacked.
HoxStatus hoxiRGB555ToYCbCr_JPEG_16u8u_C3P3R(const uint16_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                             int32_t dstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkConversion<1, 3>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertWordPixels(planeOf<const Rgb555>(pSrc, srcStep), planesOf<3>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiBGR555ToYCbCr_JPEG_16u8u_C3P3R(const uint16_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                             int32_t dstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkConversion<1, 3>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertWordPixels(planeOf<const Bgr555>(pSrc, srcStep), planesOf<3>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiRGB565ToYCbCr_JPEG_16u8u_C3P3R(const uint16_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                             int32_t dstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkConversion<1, 3>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertWordPixels(planeOf<const Rgb565>(pSrc, srcStep), planesOf<3>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiBGR565ToYCbCr_JPEG_16u8u_C3P3R(const uint16_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                             int32_t dstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkConversion<1, 3>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertWordPixels(planeOf<const Bgr565>(pSrc, srcStep), planesOf<3>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiRGBToYCbCr_JPEG_8u_P3R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* const pDst[3],
                                     int32_t dstStep, HoxRoiSize roiSize) {
  // Here pSrc is itself an array, so the first number is 3. All source planes share srcStep, as
  // all destination planes share dstStep.
  if (const HoxStatus status = checkConversion<3, 3>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertPlanes(planesOf<3>(pSrc, srcStep), planesOf<3>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

}  // namespace hox
