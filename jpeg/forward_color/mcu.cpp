// The pixels of one MCU to level-shifted blocks.
#include "core/checks.h"
#include "core/rows.h"
#include "jpeg/color/packed422.h"
#include "jpeg/forward_color/weights.h"

namespace hox {

using namespace color;

namespace {

// Y spans -128..127, and Cb and Cr -127..128.
constexpr Formula kRounding = q14(8192 - (kLevelShift << 14), 8192);

// Chroma's bias is a little below the half, which keeps it below 128; callers depend on it.
constexpr Formula kRoundingYcck444 = q14(kRounding.y.bias, 8133);

// Neither bias adds a half, so a fraction is dropped here where kRounding goes to the nearest: in
// fourteen fractional bits its 8192 is half of 16384. Only luma carries the level shift, as
// weighted chroma is centred on zero already.
constexpr Formula kTruncating = q16(-(kLevelShift << 16), 0);

// Each chroma row covers kSampling.rows pixel rows. convertSide() stores the luma of eight pixels
// of each of them and returns the colour differences summed down the columns, and the chroma is
// weighed once from the finished sums. Weighing each pixel and then taking a mean would round
// twice and change the output.
template <class Pixel, Sampling kSampling, Formula kFormula = kRounding>
[[gnu::flatten]] void convertMcu(const void* pSrc, int32_t srcStep, int16_t* const pDst[]) {
  // Selects the code for the fourth channel at compile time, so the three-channel forms contain no
  // store to K.
  constexpr bool kHasBlack = std::is_same_v<Pixel, Cmyk32>;
  const auto src = planeOf<const Pixel>(pSrc, srcStep);
  // pDst[3] may be read only for Cmyk32, since the other callers pass an array of three pointers.
  int16_t *const y = pDst[0], *const cb = pDst[1], *const cr = pDst[2], *const k = kHasBlack ? pDst[3] : nullptr;

  // Writes the luma of one side of the rows that share a chroma row, and returns the sums of its columns.
  const auto convertSide = [&](int chromaRow, int side) {
    // The sums start again at zero for each call, so that no chroma row picks up the differences
    // of the one before.
    Differences sums = {};
    for (int line = 0; line < kSampling.rows; ++line) {
      // With two lines to a chroma row, chroma row 3 reads pixel rows 6 and 7. Side 1 begins at
      // the ninth pixel.
      const Pixel* const eight = src.row(chromaRow * kSampling.rows + line) + 8 * side;
      // One offset serves both Y and K, because K is kept at full resolution and laid out in
      // blocks as luma is.
      const ptrdiff_t offset = lumaOffset(kSampling, chromaRow, line, side);
      const Quads pixels = loadQuads(eight);
      // K takes no part in the weighing: it is only shifted to be signed.
      if constexpr (kHasBlack) store(k + offset, loadBlack(eight) - kLevelShift);
      store(y + offset, weighLuma<kFormula.y>(pixels));
      sums = sums + differencesOf(pixels);
    }
    return sums;
  };

  for (int row = 0; row < kChromaRows; ++row) {
    // This call also stores the luma of the left side. Without horizontal sub-sampling it is the
    // whole row, and its eight sums go to the chroma as they are.
    Differences sums = convertSide(row, 0);
    // The second call stores the right side's luma, so it is needed for more than its sums. Adding
    // neighbours then folds the sixteen columns of both sides into eight.
    if constexpr (kSampling.columns == 2) sums = addNeighbours(sums, convertSide(row, 1));
    // The sums cover one, two or four pixels, depending on the sampling. ofSums() fits the formula
    // to that number, so there is no separate division.
    store(cb + chromaOffset(row), weigh<kFormula.cb.ofSums(kSampling)>(sums));
    store(cr + chromaOffset(row), weigh<kFormula.cr.ofSums(kSampling)>(sums));
  }
}

// Alignment selects the arithmetic and not just the speed: the same pixels can give values that
// differ by the rounding when the destination is moved. Tests that compare output must therefore
// fix the alignment of the blocks. kIfAligned has no effect on the other branch, which uses
// kTruncating whatever the caller chose.
template <class Pixel, Sampling kSampling, Formula kIfAligned = kRounding>
void convertMcuByAlignment(bool aligned, const void* pSrc, int32_t srcStep, int16_t* const pDst[]) {
  if (aligned) {
    convertMcu<Pixel, kSampling, kIfAligned>(pSrc, srcStep, pDst);
  } else {
    convertMcu<Pixel, kSampling, kTruncating>(pSrc, srcStep, pDst);
  }
}

// The samples are widened before the subtraction, because the result is signed: 0 becomes -128 and
// 255 becomes 127.
Halves<I16x8> levelShifted(U8x16 samples) {
  const auto [low, high] = widen(samples);
  return {low - kLevelShift, high - kLevelShift};
}

// Sixteen lumas of one pixel row belong to two neighbouring blocks, so the halves go to separate
// offsets and not to sixteen values in a run.
void storeLumaRow(int16_t* blocks, Sampling sampling, int chromaRow, int line, Halves<I16x8> values) {
  store(blocks + lumaOffset(sampling, chromaRow, line, 0), values.low);
  store(blocks + lumaOffset(sampling, chromaRow, line, 1), values.high);
}

// Pixels that are Y, Cb and Cr already, in the places of R, G and B. The mean of the chroma is rounded down.
template <Sampling kSampling>
[[gnu::flatten]] void sampleDownMcu(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  // Rgb24 serves only as a layout of three bytes here: no colour weights are applied.
  const auto src = planeOf<const Rgb24>(pSrc, srcStep);
  int16_t *const y = pDst[0], *const cb = pDst[1], *const cr = pDst[2];
  for (int chromaRow = 0; chromaRow < kChromaRows; ++chromaRow) {
    // Sixteen bits are enough: the largest sum, of four samples, is 4 * 255 = 1020.
    I16x8 cbSums = 0, crSums = 0;
    for (int line = 0; line < kSampling.rows; ++line) {
      // A whole row of sixteen pixels is read at once, so this template suits only samplings with
      // two columns, such as k422 and k411.
      const auto [lumas, cbs, crs] = separateChannels(src.row(chromaRow * kSampling.rows + line));
      storeLumaRow(y, kSampling, chromaRow, line, levelShifted(lumas));
      // With a weight of 1, this adds each sample to its neighbour and leaves eight sums from
      // sixteen samples.
      cbSums += dotPairs(cbs, 1);
      crSums += dotPairs(crs, 1);
    }
    // The shift divides by the number of samples and has to come before the level shift, which
    // applies to a mean and not to a sum. With k411, the samples 10, 11, 11 and 11 add up to 43,
    // 43 >> 2 is 10, and -118 is stored.
    store(cb + chromaOffset(chromaRow), (cbSums >> kSampling.log2Pixels()) - kLevelShift);
    store(cr + chromaOffset(chromaRow), (crSums >> kSampling.log2Pixels()) - kLevelShift);
  }
}

// The same without sub-sampling, two rows at a time.
void ownSampleDown444LS_MCU_8u16s(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  const auto src = planeOf<const Rgb24>(pSrc, srcStep);
  int16_t *const y = pDst[0], *const cb = pDst[1], *const cr = pDst[2];
  // A row has just eight pixels here, so two rows fill the sixteen lanes of a vector. The number
  // of rows must be even.
  for (int row = 0; row < kChromaRows; row += 2) {
    const auto [lumas, cbs, crs] = separateChannels(src.row(row), src.row(row + 1));
    // The low half holds the upper row and the high half the lower one. A single offset is enough
    // because the two rows follow each other within the block.
    storeHalves(y + lumaOffset(k444, row, 0, 0), levelShifted(lumas));
    storeHalves(cb + chromaOffset(row), levelShifted(cbs));
    storeHalves(cr + chromaOffset(row), levelShifted(crs));
  }
}

// From pairs of pixels packed as Y Cb Y Cr.
void ownSplit422LS_MCU_8u16s(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  const Plane src{pSrc, srcStep};
  int16_t *const y = pDst[0], *const cb = pDst[1], *const cr = pDst[2];
  // The source has one Cb and one Cr for two pixels already, so nothing is averaged and each pixel
  // row gives one chroma row.
  for (int row = 0; row < kChromaRows; ++row) {
    const YCbCrPairs pairs = loadYCbCrPairs(src.row(row));
    // The loaded lumas are wide enough to be signed, so the shift is applied directly and not
    // through levelShifted(), which starts from bytes.
    storeLumaRow(y, k422, row, 0, {pairs.y.low - kLevelShift, pairs.y.high - kLevelShift});
    store(cb + chromaOffset(row), pairs.cb - kLevelShift);
    store(cr + chromaOffset(row), pairs.cr - kLevelShift);
  }
}

// The step is tested before the array's pointers.
template <int kComponents>
HoxStatus checkMcu(const void* pSrc, int32_t srcStep, int16_t* const pDst[]) {
  return firstError(checkPointers(pSrc, pDst), checkSteps(srcStep), checkPointerArray<kComponents>(pDst));
}

}  // namespace

// A status other than zero returns before anything is written. The entry points below follow the
// same pattern and differ in pixel type, sampling and choice of rounding.
HoxStatus hoxiRGBToYCbCr444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  if (const HoxStatus status = checkMcu<3>(pSrc, srcStep, pDst)) return status;
  convertMcu<Rgb24, k444>(pSrc, srcStep, pDst);
  return hoxStatusOk;
}

// This form rounds to the nearest at every alignment, unlike the 411 form below.
HoxStatus hoxiRGBToYCbCr422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  if (const HoxStatus status = checkMcu<3>(pSrc, srcStep, pDst)) return status;
  convertMcu<Rgb24, k422>(pSrc, srcStep, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiRGBToYCbCr411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  if (const HoxStatus status = checkMcu<3>(pSrc, srcStep, pDst)) return status;
  // Only the luma pointer decides the rounding. The alignment of the two chroma pointers has no
  // effect on the result.
  convertMcuByAlignment<Rgb24, k411>(areAligned(pDst[0]), pSrc, srcStep, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiBGRToYCbCr444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  if (const HoxStatus status = checkMcu<3>(pSrc, srcStep, pDst)) return status;
  convertMcu<Bgr24, k444>(pSrc, srcStep, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiBGRToYCbCr422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  if (const HoxStatus status = checkMcu<3>(pSrc, srcStep, pDst)) return status;
  convertMcu<Bgr24, k422>(pSrc, srcStep, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiBGRToYCbCr411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  if (const HoxStatus status = checkMcu<3>(pSrc, srcStep, pDst)) return status;
  convertMcuByAlignment<Bgr24, k411>(areAligned(pDst[0]), pSrc, srcStep, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiBGR555ToYCbCr444LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  if (const HoxStatus status = checkMcu<3>(pSrc, srcStep, pDst)) return status;
  convertMcu<Bgr555, k444>(pSrc, srcStep, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiBGR555ToYCbCr422LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  if (const HoxStatus status = checkMcu<3>(pSrc, srcStep, pDst)) return status;
  convertMcu<Bgr555, k422>(pSrc, srcStep, pDst);
  return hoxStatusOk;
}

// The forms for 16-bit pixels call convertMcu() directly, so they round to the nearest even at
// 411, where the 24-bit forms look at the alignment.
HoxStatus hoxiBGR555ToYCbCr411LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  if (const HoxStatus status = checkMcu<3>(pSrc, srcStep, pDst)) return status;
  convertMcu<Bgr555, k411>(pSrc, srcStep, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiBGR565ToYCbCr444LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  if (const HoxStatus status = checkMcu<3>(pSrc, srcStep, pDst)) return status;
  convertMcu<Bgr565, k444>(pSrc, srcStep, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiBGR565ToYCbCr422LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  if (const HoxStatus status = checkMcu<3>(pSrc, srcStep, pDst)) return status;
  convertMcu<Bgr565, k422>(pSrc, srcStep, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiBGR565ToYCbCr411LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  if (const HoxStatus status = checkMcu<3>(pSrc, srcStep, pDst)) return status;
  convertMcu<Bgr565, k411>(pSrc, srcStep, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiCMYKToYCCK444LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[4]) {
  if (const HoxStatus status = checkMcu<4>(pSrc, srcStep, pDst)) return status;
  // All four pointers must be aligned to get the lower chroma bias. If one is not, every channel
  // that is weighed falls back to truncation.
  convertMcuByAlignment<Cmyk32, k444, kRoundingYcck444>(areAligned(pDst[0], pDst[1], pDst[2], pDst[3]), pSrc, srcStep,
                                                        pDst);
  return hoxStatusOk;
}

HoxStatus hoxiCMYKToYCCK422LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[4]) {
  if (const HoxStatus status = checkMcu<4>(pSrc, srcStep, pDst)) return status;
  // With sub-sampled chroma only the two full-resolution channels, Y and K, are tested, and the
  // aligned case uses the ordinary rounding.
  convertMcuByAlignment<Cmyk32, k422>(areAligned(pDst[0], pDst[3]), pSrc, srcStep, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiCMYKToYCCK411LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[4]) {
  if (const HoxStatus status = checkMcu<4>(pSrc, srcStep, pDst)) return status;
  convertMcuByAlignment<Cmyk32, k411>(areAligned(pDst[0], pDst[3]), pSrc, srcStep, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiSampleDown444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  if (const HoxStatus status = checkMcu<3>(pSrc, srcStep, pDst)) return status;
  // Without sub-sampling a row is too short for sampleDownMcu(), which reads sixteen pixels at a
  // time, so this case has a function of its own.
  ownSampleDown444LS_MCU_8u16s(pSrc, srcStep, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiSampleDown422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  if (const HoxStatus status = checkMcu<3>(pSrc, srcStep, pDst)) return status;
  sampleDownMcu<k422>(pSrc, srcStep, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiSampleDown411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  if (const HoxStatus status = checkMcu<3>(pSrc, srcStep, pDst)) return status;
  sampleDownMcu<k411>(pSrc, srcStep, pDst);
  return hoxStatusOk;
}

// The source has two bytes a pixel in one plane, while the check counts the three destination
// pointers.
HoxStatus hoxiSplit422LS_MCU_8u16s_C2P3R(const uint8_t* pSrc, int32_t srcStep, int16_t* const pDst[3]) {
  if (const HoxStatus status = checkMcu<3>(pSrc, srcStep, pDst)) return status;
  ownSplit422LS_MCU_8u16s(pSrc, srcStep, pDst);
  return hoxStatusOk;
}

}  // namespace hox
