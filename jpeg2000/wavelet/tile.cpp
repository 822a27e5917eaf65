// The wavelets of whole tiles, and the sizes of their work buffers.
#include "jpeg2000/wavelet/tile.h"

#include "jpeg2000/wavelet/schemes_53.h"
#include "jpeg2000/wavelet/schemes_97.h"

namespace hox {

using namespace wavelet;

namespace {

using Forward53For16 = Forward53<WideSums>;
using Inverse53For16 = Inverse53<WideSums>;
using Forward53For32 = Forward53<NarrowSums<int32_t>>;
using Inverse53For32 = Inverse53<NarrowSums<int32_t>>;
using Forward97For16 = Forward97<WrappingQ14, kSeparate>;
using Inverse97For16 = Inverse97<WrappingQ14, kSeparate>;
using Forward97For32 = Forward97ThroughFloats;
using Inverse97For32 = Inverse97ThroughFloats;

// An empty or negative side passes here, because transformInPlace returns at once on an empty tile
// and the entry point then reports success with the samples untouched.
HoxStatus checkInPlace(const void* samples, int32_t step, const HoxTileRect* pTile, const uint8_t* pBuffer) {
  return firstError(checkPlane(samples, step), checkPointers(pTile, pBuffer));
}

// T is const for the inverse entry points, which only read the bands, and plain for the forward
// ones. The checks run in two stages, since the second one reads what the pointers lead to.
template <class T>
HoxStatus checkCopying(const void* samples, int32_t step, T* const pBand[4], const int32_t bandStep[4],
                       const HoxTileRect* pTile, const uint8_t* pBuffer) {
  if (const HoxStatus status = firstError(checkPointers(samples, pBand, bandStep, pTile, pBuffer), checkSteps(step),
                                          checkPointerArray<4>(pBand)))
    return status;
  // The steps and the rectangle are loaded from the caller's memory only after the pointers to
  // them have passed.
  const auto steps = load<std::array<int32_t, 4>>(bandStep);
  const Tile tile(pTile);
  // Unlike transformInPlace, the copying transforms have no early return for an empty tile, so its
  // sides are checked before they start.
  return firstError(checkSteps(steps[0], steps[1], steps[2], steps[3]),
                    checkLengths(tile.across.length, tile.down.length));
}

// The copying form adds room for a whole tile, which transformToBands and transformFromBands keep
// between their two passes.
enum Form { kInPlace, kCopying };

// The work line has room for the longer side and its extension. A negative side counts as 0.
template <class Scheme>
HoxStatus reportBufferSize(Form form, Tile tile, int32_t* pSize) {
  constexpr ptrdiff_t kSampleBytes = sizeof(typename Scheme::Sample);
  const ptrdiff_t longerSide = std::max(tile.across.length, tile.down.length);
  // Sides below kShortestLifted need no work line, as transformInPlace keeps the spare row of so
  // narrow a tile on the stack. Otherwise a 5 by 4 tile of 16-bit samples takes (5 + 2 * 2) * 2 =
  // 18 bytes for the 5/3 wavelet and (5 + 2 * 4) * 2 = 26 for the 9/7.
  ptrdiff_t bytes = longerSide < kShortestLifted<Scheme> ? 0 : (longerSide + 2 * Scheme::kSteps) * kSampleBytes;
  // This limit on the longer side also limits the product below, so with a 64-bit ptrdiff_t it
  // cannot overflow before the second comparison.
  if (bytes > INT32_MAX) return hoxStatusBadSize;
  // The test for an empty tile keeps a negative height from taking bytes away. In a 5 by 4 tile of
  // 16-bit samples, a row of 10 bytes rounds up to 32, so the copy adds 32 * 4 = 128 bytes.
  if (form == kCopying && !tile.empty()) bytes += tile.copyStep(kSampleBytes) * tile.down.length;
  if (bytes > INT32_MAX) return hoxStatusBadSize;
  // The size is written only on success, so after hoxStatusBadSize *pSize keeps its former value.
  store(pSize, int32_t(bytes));
  return hoxStatusOk;
}

}  // namespace

HoxStatus hoxiWTGetBufSize_B53_JPEG2K_16s_C1IR(const HoxTileRect* pTile, int32_t* pSize) {
  // The constructor of Tile loads the rectangle, so the pointers have to pass first.
  if (const HoxStatus status = checkPointers(pTile, pSize)) return status;
  return reportBufferSize<Forward53For16>(kInPlace, Tile(pTile), pSize);
}

HoxStatus hoxiWTGetBufSize_B53_JPEG2K_32s_C1IR(const HoxTileRect* pTile, int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pTile, pSize)) return status;
  return reportBufferSize<Forward53For32>(kInPlace, Tile(pTile), pSize);
}

// A pair is already lifted by the 9/7 wavelet, and its four steps extend the line by 8 samples, so
// a 2 by 2 tile needs (2 + 8) * 2 = 20 bytes.
HoxStatus hoxiWTGetBufSize_D97_JPEG2K_16s_C1IR(const HoxTileRect* pTile, int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pTile, pSize)) return status;
  return reportBufferSize<Forward97For16>(kInPlace, Tile(pTile), pSize);
}

HoxStatus hoxiWTGetBufSize_D97_JPEG2K_32s_C1IR(const HoxTileRect* pTile, int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pTile, pSize)) return status;
  return reportBufferSize<Forward97For32>(kInPlace, Tile(pTile), pSize);
}

HoxStatus hoxiWTGetBufSize_B53_JPEG2K_16s_C1R(const HoxTileRect* pTile, int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pTile, pSize)) return status;
  return reportBufferSize<Forward53For16>(kCopying, Tile(pTile), pSize);
}

HoxStatus hoxiWTGetBufSize_B53_JPEG2K_32s_C1R(const HoxTileRect* pTile, int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pTile, pSize)) return status;
  return reportBufferSize<Forward53For32>(kCopying, Tile(pTile), pSize);
}

HoxStatus hoxiWTGetBufSize_D97_JPEG2K_16s_C1R(const HoxTileRect* pTile, int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pTile, pSize)) return status;
  return reportBufferSize<Forward97For16>(kCopying, Tile(pTile), pSize);
}

// An 8 by 2 tile has rows of exactly 32 bytes, which need no padding: the line takes (8 + 8) * 4 =
// 64 bytes and the copy 32 * 2 = 64, together 128.
HoxStatus hoxiWTGetBufSize_D97_JPEG2K_32s_C1R(const HoxTileRect* pTile, int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pTile, pSize)) return status;
  return reportBufferSize<Forward97For32>(kCopying, Tile(pTile), pSize);
}

// The result lies in quadrants, low rows above high rows and low columns left of high ones. With
// an even y0 and 5 rows, rows 0, 2 and 4 move to places 0 to 2, and rows 1 and 3 to places 3 and
// 4.
HoxStatus hoxiWTFwd_B53_JPEG2K_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, pTile, pBuffer)) return status;
  transformInPlace<Forward53For16>(Plane{pSrcDst, srcDstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

HoxStatus hoxiWTFwd_B53_JPEG2K_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, pTile, pBuffer)) return status;
  transformInPlace<Forward53For32>(Plane{pSrcDst, srcDstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

// For the 9/7 wavelet only a line of one sample goes through transformShortLine, which doubles it
// if its coordinate is odd and keeps it otherwise.
HoxStatus hoxiWTFwd_D97_JPEG2K_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, pTile, pBuffer)) return status;
  transformInPlace<Forward97For16>(Plane{pSrcDst, srcDstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

// Each pass ends by truncating to integers, so the rows start from truncated column results and
// the inverse does not in general restore the samples exactly.
HoxStatus hoxiWTFwd_D97_JPEG2K_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, pTile, pBuffer)) return status;
  transformInPlace<Forward97For32>(Plane{pSrcDst, srcDstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

// The rows are rebuilt before the columns, the reverse of the forward order. With an odd y0 and 5
// rows, position 0 is a high row and comes from row 2, behind the two low ones.
HoxStatus hoxiWTInv_B53_JPEG2K_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, pTile, pBuffer)) return status;
  transformInPlace<Inverse53For16>(Plane{pSrcDst, srcDstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

HoxStatus hoxiWTInv_B53_JPEG2K_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, pTile, pBuffer)) return status;
  transformInPlace<Inverse53For32>(Plane{pSrcDst, srcDstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

// A lone sample at an odd coordinate is halved by integer division, which rounds towards zero: -3
// gives -1.
HoxStatus hoxiWTInv_D97_JPEG2K_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, pTile, pBuffer)) return status;
  transformInPlace<Inverse97For16>(Plane{pSrcDst, srcDstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

// Coefficients become floats before the first step, so those beyond 2^24 may lose low bits.
// Results of 2^31 or more come out as 2^31 - 1.
HoxStatus hoxiWTInv_D97_JPEG2K_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, pTile, pBuffer)) return status;
  transformInPlace<Inverse97For32>(Plane{pSrcDst, srcDstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

// The bands are LL, LH, HL and HH with the direction across named first: a high row sends its low
// samples to pBand[1] and its high ones to pBand[3].
HoxStatus hoxiWTFwd_B53_JPEG2K_16s_C1R(const int16_t* pSrc, int32_t srcStep, const HoxTileRect* pTile,
                                       int16_t* const pBand[4], const int32_t bandStep[4], uint8_t* pBuffer) {
  if (const HoxStatus status = checkCopying(pSrc, srcStep, pBand, bandStep, pTile, pBuffer)) return status;
  transformToBands<Forward53For16>(Plane{pSrc, srcStep}, Bands(pBand, bandStep), Tile(pTile), pBuffer);
  return hoxStatusOk;
}

HoxStatus hoxiWTFwd_B53_JPEG2K_32s_C1R(const int32_t* pSrc, int32_t srcStep, const HoxTileRect* pTile,
                                       int32_t* const pBand[4], const int32_t bandStep[4], uint8_t* pBuffer) {
  if (const HoxStatus status = checkCopying(pSrc, srcStep, pBand, bandStep, pTile, pBuffer)) return status;
  transformToBands<Forward53For32>(Plane{pSrc, srcStep}, Bands(pBand, bandStep), Tile(pTile), pBuffer);
  return hoxStatusOk;
}

HoxStatus hoxiWTFwd_D97_JPEG2K_16s_C1R(const int16_t* pSrc, int32_t srcStep, const HoxTileRect* pTile,
                                       int16_t* const pBand[4], const int32_t bandStep[4], uint8_t* pBuffer) {
  if (const HoxStatus status = checkCopying(pSrc, srcStep, pBand, bandStep, pTile, pBuffer)) return status;
  transformToBands<Forward97For16>(Plane{pSrc, srcStep}, Bands(pBand, bandStep), Tile(pTile), pBuffer);
  return hoxStatusOk;
}

HoxStatus hoxiWTFwd_D97_JPEG2K_32s_C1R(const int32_t* pSrc, int32_t srcStep, const HoxTileRect* pTile,
                                       int32_t* const pBand[4], const int32_t bandStep[4], uint8_t* pBuffer) {
  if (const HoxStatus status = checkCopying(pSrc, srcStep, pBand, bandStep, pTile, pBuffer)) return status;
  transformToBands<Forward97For32>(Plane{pSrc, srcStep}, Bands(pBand, bandStep), Tile(pTile), pBuffer);
  return hoxStatusOk;
}

HoxStatus hoxiWTInv_B53_JPEG2K_16s_C1R(const int16_t* const pBand[4], const int32_t bandStep[4], int16_t* pDst,
                                       int32_t dstStep, const HoxTileRect* pTile, uint8_t* pBuffer) {
  // The destination is checked in the place that the source has in the forward calls, since the
  // same rules hold for both.
  if (const HoxStatus status = checkCopying(pDst, dstStep, pBand, bandStep, pTile, pBuffer)) return status;
  transformFromBands<Inverse53For16>(Bands(pBand, bandStep), Plane{pDst, dstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

HoxStatus hoxiWTInv_B53_JPEG2K_32s_C1R(const int32_t* const pBand[4], const int32_t bandStep[4], int32_t* pDst,
                                       int32_t dstStep, const HoxTileRect* pTile, uint8_t* pBuffer) {
  if (const HoxStatus status = checkCopying(pDst, dstStep, pBand, bandStep, pTile, pBuffer)) return status;
  transformFromBands<Inverse53For32>(Bands(pBand, bandStep), Plane{pDst, dstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

HoxStatus hoxiWTInv_D97_JPEG2K_16s_C1R(const int16_t* const pBand[4], const int32_t bandStep[4], int16_t* pDst,
                                       int32_t dstStep, const HoxTileRect* pTile, uint8_t* pBuffer) {
  if (const HoxStatus status = checkCopying(pDst, dstStep, pBand, bandStep, pTile, pBuffer)) return status;
  transformFromBands<Inverse97For16>(Bands(pBand, bandStep), Plane{pDst, dstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

// Truncation happens twice, once as the rows go into the buffer and again as the columns go to
// pDst.
HoxStatus hoxiWTInv_D97_JPEG2K_32s_C1R(const int32_t* const pBand[4], const int32_t bandStep[4], int32_t* pDst,
                                       int32_t dstStep, const HoxTileRect* pTile, uint8_t* pBuffer) {
  if (const HoxStatus status = checkCopying(pDst, dstStep, pBand, bandStep, pTile, pBuffer)) return status;
  transformFromBands<Inverse97For32>(Bands(pBand, bandStep), Plane{pDst, dstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

}  // namespace hox
