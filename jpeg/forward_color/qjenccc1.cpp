// Full-resolution CMYK, as pixels or as planes, to planes of Y, Cb, Cr and K.
#include "jpeg/color/checks.h"
#include "jpeg/color/columns.h"
#include "jpeg/forward_color/forms.h"

namespace hox {

using namespace color;

namespace {

// Black is loaded before the first store, so writing Y, Cb or Cr cannot alter the value that goes
// to K.
inline void fromPixels(const Cmyk32* pixels, uint8_t* y, uint8_t* cb, uint8_t* cr, uint8_t* k) {
  const U8x16 black = narrowUnsigned(loadBlack(pixels), loadBlack(pixels + 8));
  storePlanes(WeightedSums<kQ14>::convert(pixels), y, cb, cr);
  store(k, black);
}

// Inverting the bits of a byte gives 255 minus its value, which turns cyan, magenta and yellow
// into red, green and blue: cyan 0 becomes red 255. Form then works as it does for RGB planes.
template <class Form>
inline void fromPlanes(const uint8_t* cyan, const uint8_t* magenta, const uint8_t* yellow, const uint8_t* black,
                       uint8_t* y, uint8_t* cb, uint8_t* cr, uint8_t* k) {
  storePlanes(Form::convert(Channels<U8x16>{~load<U8x16>(cyan), ~load<U8x16>(magenta), ~load<U8x16>(yellow)}), y, cb,
              cr);
  // Black is copied without inversion. It is read after the other three stores, so those planes
  // must not overlap the black source.
  store(k, load<U8x16>(black));
}

// All columns use the kQ14 sums, so the width has no influence on a pixel's result.
void convertPixels(Plane<const Cmyk32> src, std::array<Plane<uint8_t>, 4> dst, HoxRoiSize size) {
  convertRowsInParallel<AllColumns<fromPixels>>(size, src, dst[0], dst[1], dst[2], dst[3]);
}

// The same split and forms as for RGB planes in qjenccc.cpp, with the black plane carried along.
void convertPlanes(std::array<Plane<const uint8_t>, 4> src, std::array<Plane<uint8_t>, 4> dst, HoxRoiSize size) {
  using Columns = SplitColumns<4, fromPlanes<ChromaFromLuma>, fromPlanes<WeightedSums<kQ16>>>;
  convertRowsInParallel<Columns>(size, src[0], src[1], src[2], src[3], dst[0], dst[1], dst[2], dst[3]);
}

}  // namespace

HoxStatus hoxiCMYKToYCCK_JPEG_8u_C4P4R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[4], int32_t dstStep,
                                       HoxRoiSize roiSize) {
  if (const HoxStatus status = checkConversion<1, 4>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertPixels(planeOf<const Cmyk32>(pSrc, srcStep), planesOf<4>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiCMYKToYCCK_JPEG_8u_P4R(const uint8_t* const pSrc[4], int32_t srcStep, uint8_t* const pDst[4],
                                     int32_t dstStep, HoxRoiSize roiSize) {
  // Both arrays must hold four pointers, and each array has one step for all its planes.
  if (const HoxStatus status = checkConversion<4, 4>(pSrc, srcStep, pDst, dstStep, roiSize)) return status;
  convertPlanes(planesOf<4>(pSrc, srcStep), planesOf<4>(pDst, dstStep), roiSize);
  return hoxStatusOk;
}

}  // namespace hox
