// The 5/3 wavelet of whole tiles, and the sizes of its work buffers.
#include "jpeg2000/wavelet/schemes_53.h"
#include "jpeg2000/wavelet/tile.h"

namespace hox {

using namespace wavelet;

namespace {

using Forward53For16 = Forward53<WideSums>;
using Inverse53For16 = Inverse53<WideSums>;
using Forward53For32 = Forward53<NarrowSums<int32_t>>;
using Inverse53For32 = Inverse53<NarrowSums<int32_t>>;

}  // namespace

// The size serves the inverse as well: both directions share the sample type and the number of
// steps, and nothing else of the scheme enters the sum.
HoxStatus hoxiWTGetBufSize_B53_JPEG2K_16s_C1IR(const HoxTileRect* pTile, int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pTile, pSize)) return status;
  return reportBufferSize<Forward53For16>(kInPlace, Tile(pTile), pSize);
}

// A 2 by 2 tile needs 0 bytes, since this wavelet treats a pair without lifting, while 3 by 3
// needs (3 + 4) * 4 = 28.
HoxStatus hoxiWTGetBufSize_B53_JPEG2K_32s_C1IR(const HoxTileRect* pTile, int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pTile, pSize)) return status;
  return reportBufferSize<Forward53For32>(kInPlace, Tile(pTile), pSize);
}

// Even a single sample needs 32 bytes: its work line counts 0, but its copy takes a full padded
// row.
HoxStatus hoxiWTGetBufSize_B53_JPEG2K_16s_C1R(const HoxTileRect* pTile, int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pTile, pSize)) return status;
  return reportBufferSize<Forward53For16>(kCopying, Tile(pTile), pSize);
}

// For 10 by 6 samples the line takes (10 + 4) * 4 = 56 bytes, and rows of 40 bytes padded to 64
// add 64 * 6 = 384, together 440.
HoxStatus hoxiWTGetBufSize_B53_JPEG2K_32s_C1R(const HoxTileRect* pTile, int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pTile, pSize)) return status;
  return reportBufferSize<Forward53For32>(kCopying, Tile(pTile), pSize);
}

// Neighbours of 30000 and 20000 predict 25000, although their sum does not fit in 16 bits.
HoxStatus hoxiWTFwd_B53_JPEG2K_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, pTile, pBuffer)) return status;
  transformInPlace<Forward53For16>(Plane{pSrcDst, srcDstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

// Here sums do wrap: two neighbours of 2^30 add up to -2^31 and predict -2^30. The inverse forms
// the same term from the same neighbours, so it cancels.
HoxStatus hoxiWTFwd_B53_JPEG2K_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, pTile, pBuffer)) return status;
  transformInPlace<Forward53For32>(Plane{pSrcDst, srcDstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

HoxStatus hoxiWTInv_B53_JPEG2K_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, pTile, pBuffer)) return status;
  transformInPlace<Inverse53For16>(Plane{pSrcDst, srcDstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

// A pair is undone low sample first, because the high one needs it: from low 12 and high 3 come 12
// - ((3 + 1) >> 1) = 10 and 3 + 10 = 13.
HoxStatus hoxiWTInv_B53_JPEG2K_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, pTile, pBuffer)) return status;
  transformInPlace<Inverse53For32>(Plane{pSrcDst, srcDstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

// The parity of x0 and y0 sets the band sizes: 5 columns from an even x0 give 3 low and 2 high
// samples a row, from an odd x0 2 low and 3 high.
HoxStatus hoxiWTFwd_B53_JPEG2K_16s_C1R(const int16_t* pSrc, int32_t srcStep, const HoxTileRect* pTile,
                                       int16_t* const pBand[4], const int32_t bandStep[4], uint8_t* pBuffer) {
  if (const HoxStatus status = checkCopying(pSrc, srcStep, pBand, bandStep, pTile, pBuffer)) return status;
  transformToBands<Forward53For16>(Plane{pSrc, srcStep}, Bands(pBand, bandStep), Tile(pTile), pBuffer);
  return hoxStatusOk;
}

// Row y of the lifted copy goes to row y / 2 of its two bands, so rows 4 and 5 both land in row 2,
// of different bands.
HoxStatus hoxiWTFwd_B53_JPEG2K_32s_C1R(const int32_t* pSrc, int32_t srcStep, const HoxTileRect* pTile,
                                       int32_t* const pBand[4], const int32_t bandStep[4], uint8_t* pBuffer) {
  if (const HoxStatus status = checkCopying(pSrc, srcStep, pBand, bandStep, pTile, pBuffer)) return status;
  transformToBands<Forward53For32>(Plane{pSrc, srcStep}, Bands(pBand, bandStep), Tile(pTile), pBuffer);
  return hoxStatusOk;
}

HoxStatus hoxiWTInv_B53_JPEG2K_16s_C1R(const int16_t* const pBand[4], const int32_t bandStep[4], int16_t* pDst,
                                       int32_t dstStep, const HoxTileRect* pTile, uint8_t* pBuffer) {
  if (const HoxStatus status = checkCopying(pDst, dstStep, pBand, bandStep, pTile, pBuffer)) return status;
  transformFromBands<Inverse53For16>(Bands(pBand, bandStep), Plane{pDst, dstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

// pBuffer needs the size reported for the copying form, as the rows of the whole tile are rebuilt
// there before any column reaches pDst.
HoxStatus hoxiWTInv_B53_JPEG2K_32s_C1R(const int32_t* const pBand[4], const int32_t bandStep[4], int32_t* pDst,
                                       int32_t dstStep, const HoxTileRect* pTile, uint8_t* pBuffer) {
  if (const HoxStatus status = checkCopying(pDst, dstStep, pBand, bandStep, pTile, pBuffer)) return status;
  transformFromBands<Inverse53For32>(Bands(pBand, bandStep), Plane{pDst, dstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

}  // namespace hox
