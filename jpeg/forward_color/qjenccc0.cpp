// Full-resolution RGB, as pixels or as planes, to a plane of Y alone.
#include "jpeg/color/checks.h"
#include "jpeg/color/columns.h"
#include "jpeg/forward_color/forms.h"

namespace hox {

using namespace color;

namespace {

// Sixteen pixels are weighed in two groups of eight, because the sums need lanes wider than a
// byte, and are narrowed together to fill one vector of bytes.
template <class Pixel>
inline void fromPixels(const Pixel* pixels, uint8_t* y) {
  store(y, narrowUnsigned(weighLuma<kQ15.y>(loadQuads(pixels)), weighLuma<kQ15.y>(loadQuads(pixels + 8))));
}

// Each product and each sum is rounded to single precision, in this order.
I32x4 floatLuma(I32x4 red, I32x4 green, I32x4 blue) {
  // The weights add up to 1, so a grey of 100 stays 100. A sum halfway between two integers goes
  // to the even one, 2.5 to 2. Fusing a product with a sum would skip a rounding and could change
  // a sample.
  return roundToEven((toFloat(red) * 0.299f + toFloat(green) * 0.587f) + toFloat(blue) * 0.114f);
}

// Samples are never negative, so they are widened as unsigned. Single precision needs lanes of 32
// bits, hence the four at a time.
I16x8 floatLuma(Channels<I16x8> pixels) {
  const auto red = widen(as<U16x8>(pixels.red)), green = widen(as<U16x8>(pixels.green)),
             blue = widen(as<U16x8>(pixels.blue));
  return narrow(floatLuma(red.low, green.low, blue.low), floatLuma(red.high, green.high, blue.high));
}

// kLuma works on eight pixels. Its type also selects the overload of floatLuma() that takes
// channels of 16 bits, and not the one for four lanes.
template <I16x8 (*kLuma)(Channels<I16x8>)>
inline void fromPlanes(const uint8_t* red, const uint8_t* green, const uint8_t* blue, uint8_t* y) {
  const auto [left, right] = widen(loadPlanes(red, green, blue));
  store(y, narrowUnsigned(kLuma(left), kLuma(right)));
}

template <class Pixel>
void convertPixels(Plane<const Pixel> src, Plane<uint8_t> dst, HoxRoiSize size) {
  convertRowsInParallel<AllColumns<fromPixels<Pixel>>>(size, src, dst);
}

// The leading columns are computed in floating point and the trailing ones in integers, so equal
// colours may round differently on the two sides of the split.
void convertPlanes(std::array<Plane<const uint8_t>, 3> src, Plane<uint8_t> dst, HoxRoiSize size) {
  using Columns = SplitColumns<4, fromPlanes<floatLuma>, fromPlanes<weighLuma<kQ16.y>>>;
  convertRowsInParallel<Columns>(size, src[0], src[1], src[2], dst);
}

}  // namespace

// There is one destination plane, so pDst is a plain pointer and forms a plane directly with its
// step.
HoxStatus hoxiRGBToY_JPEG_8u_C3C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                   HoxRoiSize roiSize) {
  if (const HoxStatus status = checkConversion<1, 1>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertPixels(planeOf<const Rgb24>(pSrc, srcStep), {pDst, dstStep}, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiBGRToY_JPEG_8u_C3C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                   HoxRoiSize roiSize) {
  if (const HoxStatus status = checkConversion<1, 1>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertPixels(planeOf<const Bgr24>(pSrc, srcStep), {pDst, dstStep}, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiRGBToY_JPEG_8u_P3C1R(const uint8_t* const pSrc[3], int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                   HoxRoiSize roiSize) {
  // Three source planes are checked before planesOf() takes their pointers from the array.
  if (const HoxStatus status = checkConversion<3, 1>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertPlanes(planesOf<3>(pSrc, srcStep), {pDst, dstStep}, roiSize);
  return hoxStatusOk;
}

}  // namespace hox
