// The level-shifted blocks of one MCU to its pixels. Chroma is repeated, not filtered. Blocks may hold any 16-bit
// values, so each form says where it wraps or saturates.
#include "core/checks.h"
#include "core/rows.h"
#include "jpeg/color/packed422.h"
#include "jpeg/color/sampling.h"
#include "jpeg/inverse_color/terms.h"

namespace hox {

using namespace color;

namespace {

// Turns the 16-bit blocks of one MCU into clamped pixels: RGB or BGR bytes, BGR words, CMYK, or
// samples left as Y, Cb and Cr. An entry point checks its pointers, picks a pixel type, a sampling
// and a path, and calls convertMcu, directly or through convertMcuByAlignment. There the path's
// termsOf works out what eight chroma samples add to each channel, and its join adds luma. Each
// path brings in the level shift exactly once, in the terms or in the join. Packed 4:2:2 output
// has its own loop.
constexpr int32_t kLevelAndHalf = (kLevelShift << 14) + 8192;

// (kWeight value + kLevelAndHalf) >> 14, less the value itself: the weights lie between 1 and 2, and this part fits.
template <int kWeight>
I16x8 weighFraction(I16x8 values) {
  // Doubling takes the Q14 fraction to the Q15 of mulQ15. For red it is 2 * (22970 - 16384) =
  // 13172, where the whole weight in Q15, 45940, would not fit 16 bits. A value of 100 gives 40
  // here, and the caller adds the 100 itself to make 140, before the level shift.
  return mulQ15(values, 2 * (kWeight - 16384)) + kLevelShift;
}

// Q14, rounded half up. The terms saturate, and their sums with Y wrap.
Terms saturatingForm(I16x8 cb, I16x8 cr) {
  // The level shift is already inside the fraction, so a single saturating addition finishes red
  // and blue.
  return {addSaturated(cr, weighFraction<22970>(cr)), weighChroma<-5638, -11700, kLevelAndHalf, 14>(cb, cr),
          addSaturated(cb, weighFraction<29032>(cb))};
}

// The same with green's term subtracted, so that its ties round down.
Terms subtractingForm(I16x8 cb, I16x8 cr) {
  const Terms terms = saturatingForm(cb, cr);
  // The bias keeps its +8192 but takes the level shift negated, as the minus sign in front turns
  // it back. If the weighted sum is 0.5, it rounds up to 1 and green loses 1, while saturatingForm
  // would round -0.5 up to 0.
  return {terms.red, -weighChroma<5638, 11700, 16384 - kLevelAndHalf, 14>(cb, cr), terms.blue};
}

// As subtractingForm, but the terms wrap. Green is worked out in Q16, with a whole Cr taken out, where it always fits.
Terms wrappingForm(I16x8 cb, I16x8 cr) {
  // In Q16 green's Cr weight would be -46800, too low for a 16-bit factor, so 65536 is added to
  // make 18736, and one Cr is subtracted afterwards. A Cr of 100 gives 29 - 100 = -71 before the
  // level shift. The bias is one Q14 step short of a half, which sends ties down.
  return {cr + weighFraction<22970>(cr),
          weighChroma<4 * -5638, 65536 - 4 * 11700, 4 * (kLevelAndHalf - 1), 16>(cb, cr) - cr,
          cb + weighFraction<29032>(cb)};
}

// Saturation keeps a large sample large: 32767 stays there and later clamps to 255, where a
// wrapped sum would be negative and clamp to 0.
I16x8 undoLevelShift(I16x8 values) { return addSaturated(values, kLevelShift); }

// A path finds the terms of eight chroma samples, and joins them with luma.
template <Form kForm>
struct Rounding {
  static Terms termsOf(I16x8 cb, I16x8 cr) { return kForm(cb, cr); }
  static Channels<I16x8> join(I16x8 y, Terms terms) { return addLuma(y, terms); }
};

// Q16, rounded down. The sums with Y do not wrap.
struct Truncating {
  static Terms termsOf(I16x8 cb, I16x8 cr) { return q16Terms<0>(cb, cr); }
  static Channels<I16x8> join(I16x8 y, Terms terms) {
    // The level shift comes last here, in a second saturating addition. With Y at 32000 and a term
    // of 1000 the sum holds at 32767 and ends as 255.
    const auto sum = [=](I16x8 term) { return undoLevelShift(addSaturated(y, term)); };
    return {sum(terms.red), sum(terms.green), sum(terms.blue)};
  }
};

// For pixels that stay Y, Cb and Cr, which take the places of R, G and B.
struct Unconverted {
  // The zero is a filler, as join takes its first channel from luma. Chroma is shifted here, once
  // for each sample, even where a sample is later repeated over several pixels.
  static Terms termsOf(I16x8 cb, I16x8 cr) { return {0, undoLevelShift(cb), undoLevelShift(cr)}; }
  static Channels<I16x8> join(I16x8 y, Terms terms) { return {undoLevelShift(y), terms.green, terms.blue}; }
};

// Rows are written from top to bottom: where they overlap, the later one remains.
template <class Pixel, Sampling kSampling, class Path>
[[gnu::flatten]] void convertMcu(const int16_t* const pSrc[], void* pDst, int32_t dstStep) {
  constexpr bool kHasBlack = std::is_same_v<Pixel, Cmyk32>;
  // A fourth entry of pSrc is needed for Cmyk32 alone, so it must not be read for other pixels.
  const int16_t *const y = pSrc[0], *const cb = pSrc[1], *const cr = pSrc[2], *const k = kHasBlack ? pSrc[3] : nullptr;
  const auto dst = planeOf<Pixel>(pDst, dstStep);

  const auto termsOfRow = [&](int row) {
    return Path::termsOf(load<I16x8>(cb + chromaOffset(row)), load<I16x8>(cr + chromaOffset(row)));
  };
  // These two take the offsets of two rows of luma blocks.
  const auto pixelsAt = [&](ptrdiff_t first, ptrdiff_t second, const SixteenPixels& terms) {
    // For 4:4:4 the two halves are successive rows of one block; otherwise they are the same line
    // of the left and the right block.
    return SixteenPixels{Path::join(load<I16x8>(y + first), terms.left),
                         Path::join(load<I16x8>(y + second), terms.right)};
  };
  const auto blackAt = [&](ptrdiff_t first, ptrdiff_t second) {
    // Black gets its level shift and the clamp to bytes, but no colour terms. For other pixels k
    // is null, and pack ignores the zeros.
    return kHasBlack ? narrowUnsigned(undoLevelShift(load<I16x8>(k + first)), undoLevelShift(load<I16x8>(k + second)))
                     : U8x16{};
  };

  if constexpr (kSampling == k444) {
    // A 4:4:4 row has eight pixels, half of what one store takes, so rows go in twos. An Rgb24 row
    // is 24 bytes: one whole vector and half of the one it shares with the next row.
    for (int row = 0; row < kChromaRows; row += 2) {
      const ptrdiff_t upper = lumaOffset(k444, row, 0, 0), lower = lumaOffset(k444, row + 1, 0, 0);
      storePixels(dst.row(row), dst.row(row + 1), pixelsAt(upper, lower, {termsOfRow(row), termsOfRow(row + 1)}),
                  blackAt(upper, lower));
    }
  } else {
    for (int chromaRow = 0; chromaRow < kChromaRows; ++chromaRow) {
      // The terms are spread after they are computed, so each chroma sample is weighed once and
      // eight results cover sixteen columns.
      const SixteenPixels terms = spreadOverPairs(termsOfRow(chromaRow));
      // The same terms serve each luma line that shares the chroma row: with two lines, chroma row
      // 3 fills pixel rows 6 and 7.
      for (int line = 0; line < kSampling.rows; ++line) {
        const ptrdiff_t left = lumaOffset(kSampling, chromaRow, line, 0);
        const ptrdiff_t right = lumaOffset(kSampling, chromaRow, line, 1);
        storePixels(dst.row(chromaRow * kSampling.rows + line), pixelsAt(left, right, terms), blackAt(left, right));
      }
    }
  }
}

template <class Pixel, Sampling kSampling, Form kIfAligned>
void convertMcuByAlignment(const int16_t* const pSrc[], void* pDst, int32_t dstStep) {
  // The alignment of the sources decides the rounding, so equal blocks can give slightly different
  // pixels at different addresses. With a Cr of 2, red's 2.804 becomes 3 when rounded and 2 by
  // Truncating. The type is tested first so that pSrc[3] is not read from an array of three.
  const bool aligned = areAligned(pSrc[0], pSrc[1], pSrc[2]) && (!std::is_same_v<Pixel, Cmyk32> || areAligned(pSrc[3]));
  if (aligned) {
    convertMcu<Pixel, kSampling, Rounding<kIfAligned>>(pSrc, pDst, dstStep);
  } else {
    convertMcu<Pixel, kSampling, Truncating>(pSrc, pDst, dstStep);
  }
}

// To pairs of pixels packed as Y Cb Y Cr.
void ownJoin422LS_MCU_16s8u(const int16_t* const pSrc[3], Plane<uint8_t> dst) {
  const int16_t *const y = pSrc[0], *const cb = pSrc[1], *const cr = pSrc[2];
  const auto samplesAt = [](const int16_t* values) { return undoLevelShift(load<I16x8>(values)); };
  for (int row = 0; row < kChromaRows; ++row) {
    const Halves<I16x8> lumas = {samplesAt(y + lumaOffset(k422, row, 0, 0)),
                                 samplesAt(y + lumaOffset(k422, row, 0, 1))};
    storeYCbCrPairs(dst.row(row), {lumas, samplesAt(cb + chromaOffset(row)), samplesAt(cr + chromaOffset(row))});
  }
}

template <int kComponents>
HoxStatus checkMcu(const int16_t* const pSrc[], const void* pDst, int32_t dstStep) {
  return firstError(checkPointerArray<kComponents>(pSrc), checkPlane(pDst, dstStep));
}

}  // namespace

HoxStatus hoxiYCbCr444ToRGBLS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<3>(pSrc, pDst, dstStep)) return status;
  convertMcuByAlignment<Rgb24, k444, saturatingForm>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCr422ToRGBLS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<3>(pSrc, pDst, dstStep)) return status;
  convertMcuByAlignment<Rgb24, k422, wrappingForm>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCr411ToRGBLS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<3>(pSrc, pDst, dstStep)) return status;
  convertMcuByAlignment<Rgb24, k411, wrappingForm>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCr444ToBGRLS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<3>(pSrc, pDst, dstStep)) return status;
  // The terms are those of the RGB version; Bgr24 changes the byte order when the pixels are
  // packed.
  convertMcuByAlignment<Bgr24, k444, saturatingForm>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCr422ToBGRLS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<3>(pSrc, pDst, dstStep)) return status;
  convertMcuByAlignment<Bgr24, k422, wrappingForm>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCr411ToBGRLS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<3>(pSrc, pDst, dstStep)) return status;
  convertMcuByAlignment<Bgr24, k411, wrappingForm>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCr444ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* const pSrc[3], uint16_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<3>(pSrc, pDst, dstStep)) return status;
  // Word pixels go straight to convertMcu, so the alignment of the blocks has no effect on their
  // rounding.
  convertMcu<Bgr555, k444, Rounding<subtractingForm>>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCr422ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* const pSrc[3], uint16_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<3>(pSrc, pDst, dstStep)) return status;
  convertMcu<Bgr555, k422, Rounding<wrappingForm>>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCr411ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* const pSrc[3], uint16_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<3>(pSrc, pDst, dstStep)) return status;
  convertMcu<Bgr555, k411, Rounding<wrappingForm>>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCr444ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* const pSrc[3], uint16_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<3>(pSrc, pDst, dstStep)) return status;
  convertMcu<Bgr565, k444, Rounding<subtractingForm>>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCr422ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* const pSrc[3], uint16_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<3>(pSrc, pDst, dstStep)) return status;
  convertMcu<Bgr565, k422, Rounding<wrappingForm>>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiYCbCr411ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* const pSrc[3], uint16_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<3>(pSrc, pDst, dstStep)) return status;
  convertMcu<Bgr565, k411, Rounding<wrappingForm>>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiYCCK444ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* const pSrc[4], uint8_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<4>(pSrc, pDst, dstStep)) return status;
  // CMYK keeps subtractingForm for each of its samplings, where the RGB functions change to
  // wrappingForm below 4:4:4. The inks are inverted after clamping, in pack.
  convertMcuByAlignment<Cmyk32, k444, subtractingForm>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiYCCK422ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* const pSrc[4], uint8_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<4>(pSrc, pDst, dstStep)) return status;
  convertMcuByAlignment<Cmyk32, k422, subtractingForm>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiYCCK411ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* const pSrc[4], uint8_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<4>(pSrc, pDst, dstStep)) return status;
  convertMcuByAlignment<Cmyk32, k411, subtractingForm>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiSampleUp444LS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<3>(pSrc, pDst, dstStep)) return status;
  // Rgb24 serves as a three-byte layout here, so the bytes come out as Y, Cb, Cr.
  convertMcu<Rgb24, k444, Unconverted>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiSampleUp422LS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<3>(pSrc, pDst, dstStep)) return status;
  convertMcu<Rgb24, k422, Unconverted>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiSampleUp411LS_MCU_16s8u_P3C3R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<3>(pSrc, pDst, dstStep)) return status;
  convertMcu<Rgb24, k411, Unconverted>(pSrc, pDst, dstStep);
  return hoxStatusOk;
}

HoxStatus hoxiJoin422LS_MCU_16s8u_P3C2R(const int16_t* const pSrc[3], uint8_t* pDst, int32_t dstStep) {
  if (const HoxStatus status = checkMcu<3>(pSrc, pDst, dstStep)) return status;
  ownJoin422LS_MCU_16s8u(pSrc, {pDst, dstStep});
  return hoxStatusOk;
}

}  // namespace hox
