// The converters to YCbCr, with their formulas written out plainly.
#include "tests/jpeg/color/conversion.h"

namespace hox::test::jpeg_color {
namespace {

// Halving gives the binary logarithm for the counts 1, 2 and 4: 0, 1 and 2. It holds for no larger
// power of two; 8 would give 4 instead of 3.
int log2Count(const Neighbourhood& in) { return in.count / 2; }

// Luma comes from the one pixel and chroma from the sums over the neighbourhood, so the chroma
// shift also divides by the count. Each set of chroma weights adds up to 0, which leaves grey with
// the bias alone.
Color roundingWithBias(const Neighbourhood& in, int bias) {
  const auto [r, g, b, k] = in.pixel;
  const auto [rs, gs, bs, ks] = in.sums;
  const int shift = 14 + log2Count(in);
  // 2088960 is 128 * 16384 - 8192, so a single shift both rounds the luma and takes 128 off it.
  // Blue of 255 gives 476340 - 2088960 = -1612620, which the shift rounds down to -99.
  return {(4899 * r + 9617 * g + 1868 * b - 2088960) >> 14, (8192 * bs - 5428 * gs - 2764 * rs + bias) >> shift,
          (8192 * rs - 6860 * gs - 1332 * bs + bias) >> shift, k - 128};
}

// Half of the divisor 16384 * count. Blue of 255 gives (2088960 + 8192) >> 14 = 128 for the second
// channel; the formula does not limit it to 127.
Color rounding(const Neighbourhood& in) { return roundingWithBias(in, 8192 * in.count); }
// This bias is 59 below the half for a count of 1, just enough to turn the 128 of full blue into
// 127. It does not grow with the count.
Color roundingLow(const Neighbourhood& in) { return roundingWithBias(in, 8133); }

Color truncating(const Neighbourhood& in) {
  const auto [r, g, b, k] = in.pixel;
  const auto [rs, gs, bs, ks] = in.sums;
  const int shift = 16 + log2Count(in);
  // Without a bias, the shift rounds towards minus infinity: red of 255 gives -2820045 >> 16 = -44
  // for the second channel, although the quotient is about -43.03.
  return {((19595 * r + 38470 * g + 7471 * b) >> 16) - 128, (32768 * bs - 11059 * rs - 21709 * gs) >> shift,
          (32768 * rs - 27439 * gs - 5329 * bs) >> shift, k - 128};
}

Color unconverted(const Neighbourhood& in) {
  // The mean is cut to a whole number before 128 is taken off. Samples of 100 and 101 give 201 / 2
  // - 128 = -28; taking 128 off first would make the division round the other way, to -27.
  return {in.pixel[0] - 128, in.sums[1] / in.count - 128, in.sums[2] / in.count - 128};
}

Color q14(const Neighbourhood& in) {
  const auto [r, g, b, k] = in.pixel;
  // 2105344 is 128.5 * 16384: the offset of the chroma and the rounding half in one. Full blue
  // reaches exactly 256, so the result can be one more than a byte holds.
  return {(4899 * r + 9617 * g + 1868 * b + 8192) >> 14, (8192 * b - 5428 * g - 2764 * r + 2105344) >> 14,
          (8192 * r - 6860 * g - 1332 * b + 2105344) >> 14, k};
}

Color q15(const Neighbourhood& in) {
  const auto [r, g, b, k] = in.pixel;
  // The luma bias is 118 below the half, and the last bias is 16 above 128.5 * 32768. Both decide
  // close cases: green of 123 gives 2523144 >> 15 = 77 in the third channel, where 16 less would
  // give 76.
  return {(9798 * r + 19235 * g + 3736 * b + 16266) >> 15, (16384 * b - 10855 * g - 5529 * r + 4210688) >> 15,
          (16384 * r - 13720 * g - 2664 * b + 4210704) >> 15};
}

Color q16(const Neighbourhood& in) {
  const auto [r, g, b, k] = in.pixel;
  // 8421375 is one less than 128.5 * 65536. Full blue therefore gives 16777215 >> 16 = 255 and
  // stays within a byte.
  return {(19595 * r + 38470 * g + 7471 * b + 32768) >> 16, (-11059 * r - 21709 * g + 32768 * b + 8421375) >> 16,
          (32768 * r + 8421375 - 27439 * g - 5329 * b) >> 16, k};
}

Color fromLuma(const Neighbourhood& in) {
  const auto [r, g, b, k] = in.pixel;
  // The chroma is built on the luma after its rounding, so the rounding error carries over. Green
  // of 255 has a luma of 150 and a second channel of (-150 * 18491 + 4210688) >> 15 = 43, where
  // q16 gives 44.
  const int y = q16(in)[0];
  return {y, ((b - y) * 18491 + 4210688) >> 15, ((r - y) * 23373 + 4210688) >> 15, k};
}

Color floats(const Neighbourhood& in) {
  const auto [r, g, b, k] = in.pixel;
  // The brackets fix the order of the additions, since float sums depend on it. lrint follows the
  // current rounding mode, by default to the nearest and ties to even.
  return {int(std::lrint((float(r) * 0.299f + float(g) * 0.587f) + float(b) * 0.114f))};
}

Color products(const Neighbourhood& in) {
  const auto [r, g, b, k] = in.pixel;
  const auto [rs, gs, bs, ks] = in.sums;
  const int whole = 16 / in.count, divisor = 512 * in.count;
  // Each product loses its fraction by itself before the sum is rounded. Green of 255 with a count
  // of 1 has 5427 * 255 / 512 = 2702, and (4112 - 2702) >> 5 = 44; remainder, which keeps the
  // fractions to the end, gives 43.
  return {(4899 * r / 256 + 9617 * g / 256 + 1868 * b / 256 + 32) >> 6,
          (whole * bs - 2765 * rs / divisor - 5427 * gs / divisor + 4112) >> 5,
          (whole * rs - 6860 * gs / divisor - 1332 * bs / divisor + 4112) >> 5};
}

Color remainder(const Neighbourhood& in) {
  const auto [rs, gs, bs, ks] = in.sums;
  // For counts of 2 and 4 the bias is 128.5 times the divisor, but for a count of 1 it is 128.25
  // times. Full red and green then give 12288 >> 14 = 0, where a whole half would give 1.
  const int bias = in.count == 1 ? 2101248 : in.count == 2 ? 4210688 : 8421376, shift = 14 + log2Count(in);
  return {q14(in)[0], (8192 * bs - 5427 * gs - 2765 * rs + bias) >> shift,
          (8192 * rs - 6860 * gs - 1332 * bs + bias) >> shift};
}

}  // namespace

// Each row holds the function, its source and target formats and the formula of its results. Some
// rows add a second formula with a number, and then a trait. expectKnownColors finds rows by the
// function's name.
std::vector<Conversion> forwardConversions() {
  using enum Conversion::Trait;
  // The fields go by position, so a row with a trait but no second formula fills the gap with
  // nullptr and 0.
  return {
      {NAMED(hoxiRGBToYCbCr444LS_MCU_8u16s_C3P3R), kRgb24, blocks(3, k444), rounding},
      {NAMED(hoxiRGBToYCbCr422LS_MCU_8u16s_C3P3R), kRgb24, blocks(3, k422), rounding},
      {NAMED(hoxiRGBToYCbCr411LS_MCU_8u16s_C3P3R), kRgb24, blocks(3, k411), rounding, truncating, 0b0001},
      {NAMED(hoxiBGRToYCbCr444LS_MCU_8u16s_C3P3R), kBgr24, blocks(3, k444), rounding},
      {NAMED(hoxiBGRToYCbCr422LS_MCU_8u16s_C3P3R), kBgr24, blocks(3, k422), rounding},
      {NAMED(hoxiBGRToYCbCr411LS_MCU_8u16s_C3P3R), kBgr24, blocks(3, k411), rounding, truncating, 0b0001},
      {NAMED(hoxiBGR555ToYCbCr444LS_MCU_16u16s_C3P3R), kBgr555, blocks(3, k444), rounding},
      {NAMED(hoxiBGR555ToYCbCr422LS_MCU_16u16s_C3P3R), kBgr555, blocks(3, k422), rounding},
      {NAMED(hoxiBGR555ToYCbCr411LS_MCU_16u16s_C3P3R), kBgr555, blocks(3, k411), rounding},
      {NAMED(hoxiBGR565ToYCbCr444LS_MCU_16u16s_C3P3R), kBgr565, blocks(3, k444), rounding},
      {NAMED(hoxiBGR565ToYCbCr422LS_MCU_16u16s_C3P3R), kBgr565, blocks(3, k422), rounding},
      {NAMED(hoxiBGR565ToYCbCr411LS_MCU_16u16s_C3P3R), kBgr565, blocks(3, k411), rounding},
      {NAMED(hoxiCMYKToYCCK444LS_MCU_8u16s_C4P4R), kCmyk32, blocks(4, k444), roundingLow, truncating, 0b1111},
      {NAMED(hoxiCMYKToYCCK422LS_MCU_8u16s_C4P4R), kCmyk32, blocks(4, k422), rounding, truncating, 0b1001},
      {NAMED(hoxiCMYKToYCCK411LS_MCU_8u16s_C4P4R), kCmyk32, blocks(4, k411), rounding, truncating, 0b1001},
      {NAMED(hoxiSampleDown444LS_MCU_8u16s_C3P3R), kYCbCr24, blocks(3, k444), unconverted},
      {NAMED(hoxiSampleDown422LS_MCU_8u16s_C3P3R), kYCbCr24, blocks(3, k422), unconverted},
      {NAMED(hoxiSampleDown411LS_MCU_8u16s_C3P3R), kYCbCr24, blocks(3, k411), unconverted},
      {NAMED(hoxiSplit422LS_MCU_8u16s_C2P3R), kPacked422, blocks(3, k422), unconverted},

      {NAMED(hoxiRGBToYCbCr_JPEG_8u_C3P3R), kRgb24, planes(3), q15, q14, 8, kParallel},
      {NAMED(hoxiBGRToYCbCr_JPEG_8u_C3P3R), kBgr24, planes(3), q15, q14, 8, kParallel},
      {NAMED(hoxiRGBToYCbCr_JPEG_8u_C4P3R), kRgb32, planes(3), products, remainder, 8, kAnySteps},
      {NAMED(hoxiBGRToYCbCr_JPEG_8u_C4P3R), kBgr32, planes(3), products, remainder, 8, kAnySteps},
      {NAMED(hoxiRGB555ToYCbCr_JPEG_16u8u_C3P3R), kRgb555, planes(3), q14},
      {NAMED(hoxiBGR555ToYCbCr_JPEG_16u8u_C3P3R), kBgr555, planes(3), q14},
      {NAMED(hoxiRGB565ToYCbCr_JPEG_16u8u_C3P3R), kRgb565, planes(3), q14},
      {NAMED(hoxiBGR565ToYCbCr_JPEG_16u8u_C3P3R), kBgr565, planes(3), q14},
      {NAMED(hoxiRGBToYCbCr_JPEG_8u_P3R), planes(3), planes(3), fromLuma, q16, 4, kParallel},
      {NAMED(hoxiRGBToY_JPEG_8u_C3C1R), kRgb24, planes(1), q15, nullptr, 0, kParallel},
      {NAMED(hoxiBGRToY_JPEG_8u_C3C1R), kBgr24, planes(1), q15, nullptr, 0, kParallel},
      {NAMED(hoxiRGBToY_JPEG_8u_P3C1R), planes(3), planes(1), floats, q16, 4, kParallel},
      {NAMED(hoxiCMYKToYCCK_JPEG_8u_C4P4R), kCmyk32, planes(4), q14, nullptr, 0, kParallel},
      {NAMED(hoxiCMYKToYCCK_JPEG_8u_P4R), kCmykPlanes, planes(4), fromLuma, q16, 4, kParallel},

      {NAMED(hoxiRGBToYCbCr422_JPEG_8u_C3P3R), kRgb24, planes(3, k422), products, remainder, 8, kAnySteps},
      {NAMED(hoxiBGRToYCbCr422_JPEG_8u_C3P3R), kBgr24, planes(3, k422), products, remainder, 8, kAnySteps},
      {NAMED(hoxiRGBToYCbCr422_JPEG_8u_C4P3R), kRgb32, planes(3, k422), products, remainder, 8, kAnySteps},
      {NAMED(hoxiBGRToYCbCr422_JPEG_8u_C4P3R), kBgr32, planes(3, k422), products, remainder, 8, kAnySteps},
      {NAMED(hoxiRGBToYCbCr411_JPEG_8u_C3P3R), kRgb24, planes(3, k411), products, remainder, 8, kAnySteps},
      {NAMED(hoxiBGRToYCbCr411_JPEG_8u_C3P3R), kBgr24, planes(3, k411), products, remainder, 8, kAnySteps},
      {NAMED(hoxiRGBToYCbCr411_JPEG_8u_C4P3R), kRgb32, planes(3, k411), products, remainder, 8, kAnySteps},
      {NAMED(hoxiBGRToYCbCr411_JPEG_8u_C4P3R), kBgr32, planes(3, k411), products, remainder, 8, kAnySteps},
  };
}

}  // namespace hox::test::jpeg_color
