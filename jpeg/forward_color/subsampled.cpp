// RGB pixels to a plane of Y and sub-sampled planes of Cb and Cr.
#include "jpeg/color/checks.h"
#include "jpeg/color/columns.h"
#include "jpeg/forward_color/forms.h"

namespace hox {

using namespace color;

namespace {

// Each of these converts sixteen pixels of one row or two: addRow() gives a row's luma and keeps its share of the
// chroma, and chroma() then gives eight Cb and eight Cr.

template <Sampling kSampling>
class LeadingColumns {
 public:
  // The share is 64 with one row and 32 with two, so the weights of the two or four pixels behind
  // one chroma sample always add up to 128. The total is at most 255 * 128 = 32640, which still
  // fits in a signed lane. addRow() must run once for each row of the sampling before chroma() is
  // called, or the means come out too small.
  template <class Pixel>
  U8x16 addRow(const Pixel* sixteen) {
    constexpr I8x16 kShare = 64 / kSampling.rows;
    const Channels<U8x16> pixels = separateChannels(sixteen);
    means_.red += as<U16x8>(dotPairs(pixels.red, kShare));
    means_.green += as<U16x8>(dotPairs(pixels.green, kShare));
    means_.blue += as<U16x8>(dotPairs(pixels.blue, kShare));
    // Luma comes from the single pixels at full resolution, not from the means, so it does not
    // depend on the sampling.
    const auto [left, right] = TruncatedProducts::times256(pixels);
    return narrowUnsigned(TruncatedProducts::luma(left), TruncatedProducts::luma(right));
  }

  // Cb fills the low eight bytes and Cr the high eight, the order that storeChroma() relies on.
  U8x16 chroma() const { return narrowUnsigned(TruncatedProducts::cb(means_), TruncatedProducts::cr(means_)); }

 private:
  Channels<U16x8> means_ = {};  // Times 128.
};

// Offers the same two methods as LeadingColumns, so the functions below accept either. It keeps
// plain sums of differences and leaves the division to the formula in chroma(), where the other
// class scales each pixel first.
template <Sampling kSampling>
class TrailingColumns {
 public:
  template <class Pixel>
  U8x16 addRow(const Pixel* sixteen) {
    const Quads left = loadQuads(sixteen), right = loadQuads(sixteen + 8);
    // The differences of sixteen columns are folded into eight and added to those of the earlier
    // row, if there is one.
    sums_ = sums_ + addNeighbours(differencesOf(left), differencesOf(right));
    return narrowUnsigned(weighLuma<kFormula.y>(left), weighLuma<kFormula.y>(right));
  }

  // ofSums() allows for the two or four pixels in each sum, so the chroma is rounded once. The
  // order of the result matches that of LeadingColumns.
  U8x16 chroma() const {
    return narrowUnsigned(weigh<kFormula.cb.ofSums(kSampling)>(sums_), weigh<kFormula.cr.ofSums(kSampling)>(sums_));
  }

 private:
  // The bias holds the full half, unlike that of the trailing columns for four-byte pixels in
  // qjenccc.cpp.
  static constexpr Formula kFormula = afterTruncatedProducts(centreAndHalf(14));

  Differences sums_ = {};
};

// Splits one vector into eight bytes for each plane, so a group of sixteen pixels advances each
// chroma plane by eight.
void storeChroma(U8x16 chroma, uint8_t* cb, uint8_t* cr) {
  storeLow(cb, chroma);
  storeHigh(cr, chroma);
}

// The converter is created anew for each group, which sets its sums back to zero. The pointer to
// the first left pixel stands for all sixteen, as the pairs lie next to each other.
template <class Converter, class Pixel>
inline void fromOneRow(const LeftRight<Pixel>* pixels, LeftRight<uint8_t>* y, uint8_t* cb, uint8_t* cr) {
  Converter converter;
  store(y, converter.addRow(&pixels->left));
  storeChroma(converter.chroma(), cb, cr);
}

// Both rows must pass through the same converter before its chroma is read. The chroma does not
// depend on their order, but each returned luma has to go to its own row.
template <class Converter, class Pixel>
inline void fromTwoRows(const LeftRight<Pixel>* upper, const LeftRight<Pixel>* lower, LeftRight<uint8_t>* upperY,
                        LeftRight<uint8_t>* lowerY, uint8_t* cb, uint8_t* cr) {
  Converter converter;
  store(upperY, converter.addRow(&upper->left));
  store(lowerY, converter.addRow(&lower->left));
  storeChroma(converter.chroma(), cb, cr);
}

// Chooses the row function by the sampling and the arithmetic by the column. Three-byte and
// four-byte pixels share this path, so at one sampling they differ only in how they are loaded.
template <class Pixel, Sampling kSampling>
HoxStatus convertRegion(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3], const int32_t dstStep[3],
                        HoxRoiSize size) {
  using Leading = LeadingColumns<kSampling>;
  using Trailing = TrailingColumns<kSampling>;
  // Pixels and lumas are viewed as pairs so that one index reaches two pixels, their two lumas,
  // and one Cb and one Cr.
  const auto src = planeOf<const LeftRight<Pixel>>(pSrc, srcStep);
  const auto y = planeOf<LeftRight<uint8_t>>(pDst[0], dstStep[0]);
  const Plane<uint8_t> cb = {pDst[1], dstStep[1]}, cr = {pDst[2], dstStep[2]};
  if constexpr (kSampling == k422) {
    convertRows<SplitColumns<8, fromOneRow<Leading, Pixel>, fromOneRow<Trailing, Pixel>, 2>>(size, src, y, cb, cr);
  } else {
    // Even and odd rows are passed as separate planes with half the height, so row i of each
    // belongs to chroma row i. A height of 5 gives two such rows, and the fifth pixel row is not
    // converted.
    convertRows<SplitColumns<8, fromTwoRows<Leading, Pixel>, fromTwoRows<Trailing, Pixel>, 2>>(
        {size.width, size.height / 2}, src.evenRows(), src.oddRows(), y.evenRows(), y.oddRows(), cb, cr);
  }
  // This comes after the conversion, so a warning about an odd size means that the planes have
  // been written.
  return warnOfOddSize(size, kSampling);
}

}  // namespace

// Each destination plane has its own step, since chroma rows are shorter than luma rows. The
// status returned is that of convertRegion(), which need not be hoxStatusOk even when the
// arguments pass the check.
HoxStatus hoxiRGBToYCbCr422_JPEG_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          const int32_t dstStep[3], HoxRoiSize roiSize) {
  if (const HoxStatus status = checkSampledRegion(pSrc, pDst, dstStep, roiSize, k422)) return status;
  return convertRegion<Rgb24, k422>(pSrc, srcStep, pDst, dstStep, roiSize);
}

HoxStatus hoxiBGRToYCbCr422_JPEG_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          const int32_t dstStep[3], HoxRoiSize roiSize) {
  if (const HoxStatus status = checkSampledRegion(pSrc, pDst, dstStep, roiSize, k422)) return status;
  return convertRegion<Bgr24, k422>(pSrc, srcStep, pDst, dstStep, roiSize);
}

HoxStatus hoxiRGBToYCbCr422_JPEG_8u_C4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          const int32_t dstStep[3], HoxRoiSize roiSize) {
  if (const HoxStatus status = checkSampledRegion(pSrc, pDst, dstStep, roiSize, k422)) return status;
  return convertRegion<Rgb32, k422>(pSrc, srcStep, pDst, dstStep, roiSize);
}

HoxStatus hoxiBGRToYCbCr422_JPEG_8u_C4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          const int32_t dstStep[3], HoxRoiSize roiSize) {
  if (const HoxStatus status = checkSampledRegion(pSrc, pDst, dstStep, roiSize, k422)) return status;
  return convertRegion<Bgr32, k422>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// With k411 one Cb and one Cr cover two columns and two rows, so both chroma planes have half the
// height of the luma plane.
HoxStatus hoxiRGBToYCbCr411_JPEG_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          const int32_t dstStep[3], HoxRoiSize roiSize) {
  if (const HoxStatus status = checkSampledRegion(pSrc, pDst, dstStep, roiSize, k411)) return status;
  return convertRegion<Rgb24, k411>(pSrc, srcStep, pDst, dstStep, roiSize);
}

HoxStatus hoxiBGRToYCbCr411_JPEG_8u_C3P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          const int32_t dstStep[3], HoxRoiSize roiSize) {
  if (const HoxStatus status = checkSampledRegion(pSrc, pDst, dstStep, roiSize, k411)) return status;
  return convertRegion<Bgr24, k411>(pSrc, srcStep, pDst, dstStep, roiSize);
}

HoxStatus hoxiRGBToYCbCr411_JPEG_8u_C4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          const int32_t dstStep[3], HoxRoiSize roiSize) {
  if (const HoxStatus status = checkSampledRegion(pSrc, pDst, dstStep, roiSize, k411)) return status;
  return convertRegion<Rgb32, k411>(pSrc, srcStep, pDst, dstStep, roiSize);
}

HoxStatus hoxiBGRToYCbCr411_JPEG_8u_C4P3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* const pDst[3],
                                          const int32_t dstStep[3], HoxRoiSize roiSize) {
  if (const HoxStatus status = checkSampledRegion(pSrc, pDst, dstStep, roiSize, k411)) return status;
  return convertRegion<Bgr32, k411>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // namespace hox
