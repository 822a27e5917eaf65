// The converters from YCbCr, with their formulas written out plainly.
#include "tests/jpeg/color/conversion.h"
#include "tests/support/arithmetic.h"

namespace hox::test::jpeg_color {
namespace {

// The upper half of a 32-bit product. The shift rounds down, so -1 times 1 gives -1, not 0.
int high(int a, int b) { return (a * b) >> 16; }

// Takes samples centred on zero. The constant is 128.5 * 16384, which brings in both the offset of
// 128 and the rounding. Each term saturates to 16 bits, but the sum with `y` wraps.
Color halvesUp(const Neighbourhood& in) {
  const auto [y, cb, cr, k] = in.pixel;
  return {low16(y + sat16((22970 * cr + 2105344) >> 14)), low16(y + sat16((-5638 * cb - 11700 * cr + 2105344) >> 14)),
          low16(y + sat16((29032 * cb + 2105344) >> 14))};
}

// Red and blue equal those of `halvesUp` before narrowing, as factors and constants are merely
// halved along with the scale. Green is subtracted, so its constant is 127.5 * 16384 and halves go
// down: for a `cb` of 4096 and a `cr` of 0 it is `y` - 1282, where `halvesUp` gives `y` - 1281.
Color greenSubtracted(const Neighbourhood& in, int16_t (*narrow)(int64_t)) {
  const auto [y, cb, cr, k] = in.pixel;
  return {low16(y + narrow((11485 * cr + 1052672) >> 13)), low16(y - narrow((5638 * cb + 11700 * cr - 2088960) >> 14)),
          low16(y + narrow((14516 * cb + 1052672) >> 13)), k + 128};
}

Color saturating(const Neighbourhood& in) { return greenSubtracted(in, sat16); }
// Differs from `saturating` only for terms beyond 16 bits: a `cr` of 32767 gives a red term of
// 46067, which becomes -19469 here and 32767 there.
Color wrapping(const Neighbourhood& in) { return greenSubtracted(in, low16); }

Color truncating(const Neighbourhood& in) {
  const auto [y, cb, cr, k] = in.pixel;
  // Keeps the low 32 bits before shifting, so the red term turns negative from a `cr` of 23373 on.
  // No half is added: a `cr` of 1 gives 1, and -1 gives -2.
  const auto term = [](int64_t sum) { return int32_t(sum) >> 16; };
  return {y + term(91881L * cr) + 128, y + term(-22554L * cb - 46802L * cr) + 128, y + term(116130L * cb) + 128,
          k + 128};
}

Color unconverted(const Neighbourhood& in) { return {in.pixel[0] + 128, in.pixel[1] + 128, in.pixel[2] + 128}; }

// Takes samples from 0 to 255, so the constants also remove the chroma's centre of 128. They are
// close to, but not exactly, 128 times the factor less half a unit: for red that would be 2931968.
// Results can depend on the difference, so don't tidy them.
Color pairForm(const Neighbourhood& in) {
  const auto [y, cb, cr, k] = in.pixel;
  return {y + ((22970 * cr - 2932015) >> 14), y + ((-5638 * cb - 11700 * cr + 2227566) >> 14),
          y + ((29032 * cb - 3707961) >> 14)};
}

// Not interchangeable with `pairForm`. The blue constant is 600 larger, so a `cb` of 152 adds 42
// here and 43 there. Green is one less whenever the sum in its brackets is a multiple of 16384.
Color planeForm(const Neighbourhood& in) {
  const auto [y, cb, cr, k] = in.pixel;
  return {y + ((22970 * cr - 2932015) >> 14), y - ((5638 * cb + 11700 * cr - 2211182) >> 14),
          y + ((29032 * cb - 3708561) >> 14), k};
}

// Scaled by 65536, with the centre removed first and an exact half added. Both green products
// share one half and one shift; rounding them separately could change the result by one.
Color tableForm(const Neighbourhood& in) {
  const auto [y, cb, cr, k] = in.pixel;
  return {y + ((91881 * (cr - 128) + 32768) >> 16), y + ((-22554 * (cb - 128) + 32768 - 46802 * (cr - 128)) >> 16),
          y + ((116130 * (cb - 128) + 32768) >> 16), k};
}

// Works in sixteenths, as 128 * 11485 / 65536 is about 16 * 1.402. The 8 rounds the last shift.
// With a `y` of 100 and a `cr` of 128, red is (1600 + 2871 - 2871 + 8) >> 4 = 100.
Color sixteenths(const Neighbourhood& in) {
  const auto [y, cb, cr, alpha] = in.pixel;
  return {(16 * y + high(128 * cr, 11485) - 2871 + 8) >> 4,
          (16 * y + 2167 - (high(128 * cb, 2819) + high(128 * cr, 5850)) + 8) >> 4,
          (16 * y + high(128 * cb, 14516) - 3629 + 8) >> 4, alpha};
}

// Red and blue divide and drop the fraction, while green adds two products in units of 1/32, each
// already rounded down. Neutral chroma of 128 therefore adds 0 to red and blue but -1 to green.
Color packedForm(const Neighbourhood& in) {
  const auto [y, cb, cr, k] = in.pixel;
  return {y + 22970 * cr / 16384 - 179, y + ((high(128 * cr, -11700) + high(128 * cb, -5638)) >> 5) + 135,
          y + 29032 * cb / 16384 - 226};
}

}  // namespace

std::vector<Conversion> inverseConversions() {
  using enum Conversion::Trait;
  // The formula belongs to the single function, not to its family: among the RGB block functions,
  // 444 uses `halvesUp` but 422 and 411 use `wrapping`. The block functions come first and take
  // samples centred on zero; the rest take 0 to 255, so formulas cannot move between the two
  // groups. Where a second formula is given, it is `truncating` for blocks and `tableForm` for the
  // rest.
  return {
      {NAMED(hoxiYCbCr444ToRGBLS_MCU_16s8u_P3C3R), blocks(3, k444), kRgb24, halvesUp, truncating, 0b0111},
      {NAMED(hoxiYCbCr422ToRGBLS_MCU_16s8u_P3C3R), blocks(3, k422), kRgb24, wrapping, truncating, 0b0111},
      {NAMED(hoxiYCbCr411ToRGBLS_MCU_16s8u_P3C3R), blocks(3, k411), kRgb24, wrapping, truncating, 0b0111},
      {NAMED(hoxiYCbCr444ToBGRLS_MCU_16s8u_P3C3R), blocks(3, k444), kBgr24, halvesUp, truncating, 0b0111},
      {NAMED(hoxiYCbCr422ToBGRLS_MCU_16s8u_P3C3R), blocks(3, k422), kBgr24, wrapping, truncating, 0b0111},
      {NAMED(hoxiYCbCr411ToBGRLS_MCU_16s8u_P3C3R), blocks(3, k411), kBgr24, wrapping, truncating, 0b0111},
      {NAMED(hoxiYCbCr444ToBGR555LS_MCU_16s16u_P3C3R), blocks(3, k444), kBgr555, saturating},
      {NAMED(hoxiYCbCr422ToBGR555LS_MCU_16s16u_P3C3R), blocks(3, k422), kBgr555, wrapping},
      {NAMED(hoxiYCbCr411ToBGR555LS_MCU_16s16u_P3C3R), blocks(3, k411), kBgr555, wrapping},
      {NAMED(hoxiYCbCr444ToBGR565LS_MCU_16s16u_P3C3R), blocks(3, k444), kBgr565, saturating},
      {NAMED(hoxiYCbCr422ToBGR565LS_MCU_16s16u_P3C3R), blocks(3, k422), kBgr565, wrapping},
      {NAMED(hoxiYCbCr411ToBGR565LS_MCU_16s16u_P3C3R), blocks(3, k411), kBgr565, wrapping},
      {NAMED(hoxiYCCK444ToCMYKLS_MCU_16s8u_P4C4R), blocks(4, k444), kCmyk32, saturating, truncating, 0b1111},
      {NAMED(hoxiYCCK422ToCMYKLS_MCU_16s8u_P4C4R), blocks(4, k422), kCmyk32, saturating, truncating, 0b1111},
      {NAMED(hoxiYCCK411ToCMYKLS_MCU_16s8u_P4C4R), blocks(4, k411), kCmyk32, saturating, truncating, 0b1111},
      {NAMED(hoxiSampleUp444LS_MCU_16s8u_P3C3R), blocks(3, k444), kYCbCr24, unconverted},
      {NAMED(hoxiSampleUp422LS_MCU_16s8u_P3C3R), blocks(3, k422), kYCbCr24, unconverted},
      {NAMED(hoxiSampleUp411LS_MCU_16s8u_P3C3R), blocks(3, k411), kYCbCr24, unconverted},
      {NAMED(hoxiJoin422LS_MCU_16s8u_P3C2R), blocks(3, k422), kPacked422, unconverted},

      {NAMED(hoxiYCbCrToRGB_JPEG_8u_P3C3R), planes(3), kRgb24, pairForm, tableForm, 4, kParallel},
      {NAMED(hoxiYCbCrToBGR_JPEG_8u_P3C3R), planes(3), kBgr24, pairForm, tableForm, 4, kParallel},
      {NAMED(hoxiYCbCrToRGB_JPEG_8u_P3C4R), planes(3), kRgb32, sixteenths, nullptr, 0, kAnySteps},
      {NAMED(hoxiYCbCrToBGR_JPEG_8u_P3C4R), planes(3), kBgr32, sixteenths, nullptr, 0, kAnySteps},
      {NAMED(hoxiYCbCrToRGB555_JPEG_8u16u_P3C3R), planes(3), kRgb555, planeForm, tableForm, 4},
      {NAMED(hoxiYCbCrToBGR555_JPEG_8u16u_P3C3R), planes(3), kBgr555, planeForm, tableForm, 4},
      {NAMED(hoxiYCbCrToRGB565_JPEG_8u16u_P3C3R), planes(3), kRgb565, planeForm, tableForm, 4},
      {NAMED(hoxiYCbCrToBGR565_JPEG_8u16u_P3C3R), planes(3), kBgr565, planeForm, tableForm, 4},
      {NAMED(hoxiYCbCrToRGB_JPEG_8u_P3R), planes(3), planes(3), planeForm, tableForm, 4, kParallel},
      {NAMED(hoxiYCCKToCMYK_JPEG_8u_P4C4R), planes(4), kCmyk32, planeForm, tableForm, 4, kParallel},
      {NAMED(hoxiYCCKToCMYK_JPEG_8u_P4R), planes(4), kCmykPlanes, planeForm, tableForm, 4, kParallel},

      {NAMED(hoxiYCbCr422ToRGB_JPEG_8u_P3C3R), planes(3, k422), kRgb24, sixteenths, nullptr, 0, kAnySteps},
      {NAMED(hoxiYCbCr422ToBGR_JPEG_8u_P3C3R), planes(3, k422), kBgr24, sixteenths, nullptr, 0, kAnySteps},
      {NAMED(hoxiYCbCr422ToRGB_JPEG_8u_P3C4R), planes(3, k422), kRgb32, sixteenths, nullptr, 0, kAnySteps},
      {NAMED(hoxiYCbCr422ToBGR_JPEG_8u_P3C4R), planes(3, k422), kBgr32, sixteenths, nullptr, 0, kAnySteps},
      {NAMED(hoxiYCbCr411ToRGB_JPEG_8u_P3C3R), planes(3, k411), kRgb24, sixteenths, nullptr, 0, kAnySteps},
      {NAMED(hoxiYCbCr411ToBGR_JPEG_8u_P3C3R), planes(3, k411), kBgr24, sixteenths, nullptr, 0, kAnySteps},
      {NAMED(hoxiYCbCr411ToRGB_JPEG_8u_P3C4R), planes(3, k411), kRgb32, sixteenths, nullptr, 0, kAnySteps},
      {NAMED(hoxiYCbCr411ToBGR_JPEG_8u_P3C4R), planes(3, k411), kBgr32, sixteenths, nullptr, 0, kAnySteps},
      {NAMED(hoxiYCbCr422ToRGB_JPEG_8u_C2C3R), kPacked422, kRgb24, packedForm, tableForm, 8, kParallel | kAnySteps},
  };
}

}  // namespace hox::test::jpeg_color
