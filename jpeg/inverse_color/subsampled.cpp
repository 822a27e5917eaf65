// A plane of Y and sub-sampled planes of Cb and Cr to RGB pixels. Chroma is repeated, not filtered.
#include "jpeg/color/checks.h"
#include "jpeg/color/columns.h"
#include "jpeg/color/sampling.h"
#include "jpeg/inverse_color/terms.h"

namespace hox {

using namespace color;

namespace {

// From eight samples of each plane.
inline SixteenPixels termsOfPairs(const uint8_t* cb, const uint8_t* cr) {
  // The samples go in as 0..255, since sixteenBitForm takes the centre off itself. For Cr = 128
  // the red term is (128 << 7) * 11485 >> 16 = 2871, less 2871, which is 0. Term i then serves
  // pixels 2i and 2i + 1.
  return spreadOverPairs(sixteenBitForm(loadWidened(cb), loadWidened(cr)));
}

template <class Pixel>
inline void toPixels(const LeftRight<uint8_t>* y, const SixteenPixels& terms, U8x16 alpha, LeftRight<Pixel>* pixels) {
  // Sixteen Y samples, that is eight pairs, are read from y. The sums reach storePixels unclamped:
  // Y = 255 with Cr = 255 gives red 255 + 178 = 433.
  storePixels(&pixels->left, addLuma(loadSamples(y), terms), alpha);
}

// Walks the planes in units of one chroma sample and picks the kernel at compile time. It checks
// nothing itself, so callers must have validated the pointers and the region first.
template <class Pixel, Sampling kSampling>
[[gnu::flatten]] HoxStatus convertRegion(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                         int32_t dstStep, HoxRoiSize size, U8x16 alpha = {}) {
  const auto toOneRow = [=](auto* cb, auto* cr, auto* y, auto* pixels) {
    toPixels(y, termsOfPairs(cb, cr), alpha, pixels);
  };
  // One chroma row serves two rows of Y, so the terms are worked out once and added to both. Each
  // chroma sample thus colours a block two pixels wide and two high.
  const auto toTwoRows = [=](auto* cb, auto* cr, auto* upperY, auto* lowerY, auto* upper, auto* lower) {
    const SixteenPixels terms = termsOfPairs(cb, cr);
    toPixels(upperY, terms, alpha, upper);
    toPixels(lowerY, terms, alpha, lower);
  };
  const auto convertPlanes = [=](auto kernel, auto... planes) {
    // Both divisions round down, so an odd last column or an incomplete group of rows is left
    // unwritten: width 5 gives 2 pairs, and column 4 is not touched.
    for (int32_t row = 0; row < size.height / kSampling.rows; ++row)
      forEachGroup<kGroupPixels / 2>(size.width / 2, kernel, planes.row(row)...);
  };

  // Y and the destination are viewed as pairs while chroma stays single samples, so one column
  // index fits all the planes: index 3 is chroma sample 3 and pixels 6 and 7.
  const auto y = planeOf<const LeftRight<uint8_t>>(pSrc[0], srcStep[0]);
  const Plane<const uint8_t> cb = {pSrc[1], srcStep[1]}, cr = {pSrc[2], srcStep[2]};
  const auto dst = planeOf<LeftRight<Pixel>>(pDst, dstStep);
  if constexpr (kSampling == k422) {
    convertPlanes(toOneRow, cb, cr, y, dst);
  } else {
    // Chroma row r goes with rows 2r and 2r + 1 of Y and of the destination.
    convertPlanes(toTwoRows, cb, cr, y.evenRows(), y.oddRows(), dst.evenRows(), dst.oddRows());
  }
  // This comes after the conversion, so the whole pairs are already written whatever status is
  // returned.
  return warnOfOddSize(size, kSampling);
}

}  // namespace

HoxStatus hoxiYCbCr422ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                          int32_t dstStep, HoxRoiSize roiSize) {
  // A nonzero status returns before any pixel is read or written. The sampling named here must
  // match the template argument below, because convertRegion derives its row and column counts
  // from it.
  if (const HoxStatus status = checkSampledRegion(pDst, pSrc, srcStep, roiSize, k422)) return status;
  return convertRegion<Rgb24, k422>(pSrc, srcStep, pDst, dstStep, roiSize);
}

HoxStatus hoxiYCbCr422ToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                          int32_t dstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkSampledRegion(pDst, pSrc, srcStep, roiSize, k422)) return status;
  return convertRegion<Bgr24, k422>(pSrc, srcStep, pDst, dstStep, roiSize);
}

HoxStatus hoxiYCbCr422ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                          int32_t dstStep, HoxRoiSize roiSize, uint8_t alpha) {
  if (const HoxStatus status = checkSampledRegion(pDst, pSrc, srcStep, roiSize, k422)) return status;
  // The one alpha value is widened to a vector here and serves the whole region; the three-channel
  // calls leave it at its default.
  return convertRegion<Rgb32, k422>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
}

HoxStatus hoxiYCbCr422ToBGR_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                          int32_t dstStep, HoxRoiSize roiSize, uint8_t alpha) {
  if (const HoxStatus status = checkSampledRegion(pDst, pSrc, srcStep, roiSize, k422)) return status;
  return convertRegion<Bgr32, k422>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
}

HoxStatus hoxiYCbCr411ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                          int32_t dstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkSampledRegion(pDst, pSrc, srcStep, roiSize, k411)) return status;
  // k411 selects the two-row kernel.
  return convertRegion<Rgb24, k411>(pSrc, srcStep, pDst, dstStep, roiSize);
}

HoxStatus hoxiYCbCr411ToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                          int32_t dstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkSampledRegion(pDst, pSrc, srcStep, roiSize, k411)) return status;
  return convertRegion<Bgr24, k411>(pSrc, srcStep, pDst, dstStep, roiSize);
}

HoxStatus hoxiYCbCr411ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                          int32_t dstStep, HoxRoiSize roiSize, uint8_t alpha) {
  if (const HoxStatus status = checkSampledRegion(pDst, pSrc, srcStep, roiSize, k411)) return status;
  return convertRegion<Rgb32, k411>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
}

HoxStatus hoxiYCbCr411ToBGR_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int32_t srcStep[3], uint8_t* pDst,
                                          int32_t dstStep, HoxRoiSize roiSize, uint8_t alpha) {
  if (const HoxStatus status = checkSampledRegion(pDst, pSrc, srcStep, roiSize, k411)) return status;
  // Only the pixel type differs from the RGB call; the chroma terms are the same.
  return convertRegion<Bgr32, k411>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
}

}  // namespace hox
