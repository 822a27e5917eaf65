// Halving a plane or a row: the mean of each 2 x 1 or 2 x 2 samples.
#include "core/rows.h"
#include "core/simd.h"
#include "jpeg/color/checks.h"
#include "jpeg/color/pixels.h"
#include "jpeg/color/sampling.h"

namespace hox {

using namespace color;

namespace {

// Output i is (its samples in one row or two + biases[i mod 8]) / their number.
template <class... Samples>
[[gnu::flatten]] void halveRow(int32_t count, I16x8 biases, uint8_t* dst, const Samples*... rows) {
  // Makes sixteen means from sixteen pairs, that is 32 samples, of each row.
  const auto halveSixteen = [=](uint8_t* means, const LeftRight<Samples>*... pairs) {
    const auto eightFrom = [&](int x) {
      // One load covers eight pairs. The shift is the number of rows, which is right for one row
      // (two samples, shift 1) and two rows (four samples, shift 2) but would not be for three.
      // The largest sum, 4 * 255 + 3 = 1023, fits in 16 bits.
      return (biases + ... + dotPairs(load<U8x16>(pairs + x), 1)) >> sizeof...(pairs);
    };
    store(means, narrowUnsigned(eightFrom(0), eightFrom(8)));
  };
  // Viewing the source as pairs lets one index serve both sides: output i comes from pair i, and
  // count is a number of outputs.
  forEachGroup<16>(count, halveSixteen, dst, reinterpret_cast<const LeftRight<Samples>*>(rows)...);
}

// The mean is rounded up. Beyond the source region, its last column and its last row stand in.
template <Sampling kSampling>
void halveRegion(Plane<const uint8_t> src, HoxRoiSize srcSize, Plane<uint8_t> dst, HoxRoiSize dstSize) {
  // Counts the outputs that have a whole pair in the source. A source of width 5 gives two, and
  // its fifth column is left to the edge below.
  const int32_t inside = std::min(dstSize.width, srcSize.width / 2);
  forEachRowInParallel(dstSize, [=](ptrdiff_t y) {
    // Rows past the end repeat the last one: with five source rows and two to an output, output
    // row 2 takes row 4 twice.
    const auto sourceRow = [&](ptrdiff_t row) { return src.row(std::min<ptrdiff_t>(row, srcSize.height - 1)); };
    // With k422 both pointers name the same row, y. With k411 they are rows 2y and 2y + 1.
    const uint8_t *const upper = sourceRow(y * kSampling.rows), *const lower = sourceRow((y + 1) * kSampling.rows - 1);
    if constexpr (kSampling == k422) {
      // A bias one less than the number of samples rounds up: 10 and 11 give (21 + 1) >> 1 = 11.
      halveRow(inside, 1, dst.row(y), upper);
    } else {
      // The same for four samples: 10, 10, 10 and 11 give (41 + 3) >> 2 = 11.
      halveRow(inside, 3, dst.row(y), upper, lower);
    }
    if (inside < dstSize.width) {
      // Repeating the last column makes each of these samples count twice, and (2s + 3) >> 2
      // equals (s + 1) >> 1 for their sum s. With k422 both are the same sample, which is returned
      // unchanged.
      const int edge = (upper[srcSize.width - 1] + lower[srcSize.width - 1] + 1) >> 1;
      std::fill(dst.row(y) + inside, dst.row(y) + dstSize.width, uint8_t(edge));
    }
  });
}

}  // namespace

HoxStatus hoxiSampleDownH2V1_JPEG_8u_C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize srcRoiSize, uint8_t* pDst,
                                         int32_t dstStep, HoxRoiSize dstRoiSize) {
  if (const HoxStatus status = checkRegions(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize)) return status;
  halveRegion<k422>({pSrc, srcStep}, srcRoiSize, {pDst, dstStep}, dstRoiSize);
  return hoxStatusOk;
}

HoxStatus hoxiSampleDownH2V2_JPEG_8u_C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize srcRoiSize, uint8_t* pDst,
                                         int32_t dstStep, HoxRoiSize dstRoiSize) {
  if (const HoxStatus status = checkRegions(pSrc, srcStep, srcRoiSize, pDst, dstStep, dstRoiSize)) return status;
  halveRegion<k411>({pSrc, srcStep}, srcRoiSize, {pDst, dstStep}, dstRoiSize);
  return hoxStatusOk;
}

HoxStatus hoxiSampleDownRowH2V1_Box_JPEG_8u_C1(const uint8_t* pSrc, int32_t srcWidth, uint8_t* pDst) {
  if (const HoxStatus status = firstError(checkPointers(pSrc, pDst), checkLengths(srcWidth))) return status;
  // The widths 4, 8 and 12 start with the other bias; callers depend on it.
  const bool startsWithOne = srcWidth < 16 && srcWidth % 4 == 0;
  // The bias alternates, so halves do not all go one way: from 10 and 11, an output with bias 0
  // gives 10 and one with bias 1 gives 11. An odd last sample is left out, as the count is
  // srcWidth / 2.
  halveRow(srcWidth / 2, startsWithOne ? pairsOf<I16x8>(1, 0) : pairsOf<I16x8>(0, 1), pDst, pSrc);
  return hoxStatusOk;
}

HoxStatus hoxiSampleDownRowH2V2_Box_JPEG_8u_C1(const uint8_t* pSrc1, const uint8_t* pSrc2, int32_t srcWidth,
                                               uint8_t* pDst) {
  if (const HoxStatus status = firstError(checkPointers(pSrc1, pSrc2, pDst), checkLengths(srcWidth))) return status;
  // A sum of 42, a mean of 10.5, gives (42 + 1) >> 2 = 10 at even outputs and (42 + 2) >> 2 = 11
  // at odd ones.
  halveRow(srcWidth / 2, pairsOf<I16x8>(1, 2), pDst, pSrc1, pSrc2);
  return hoxStatusOk;
}

}  // namespace hox
