// The 9/7 wavelet of whole tiles, and the sizes of its work buffers.
#include "jpeg2000/wavelet/schemes_97.h"
#include "jpeg2000/wavelet/tile.h"

namespace hox {

using namespace wavelet;

namespace {

using Forward97For16 = Forward97<WrappingQ14, kSeparate>;
using Inverse97For16 = Inverse97<WrappingQ14, kSeparate>;
using Forward97For32 = Forward97ThroughFloats;
using Inverse97For32 = Inverse97ThroughFloats;

}  // namespace

HoxStatus hoxiWTGetBufSize_D97_JPEG2K_16s_C1IR(const HoxTileRect* pTile, int32_t* pSize) {
  // Both pointers are checked before `Tile(pTile)` is built from the first and the second is
  // handed on. A status other than 0 ends the call, as in each function below.
  if (const HoxStatus status = checkPointers(pTile, pSize)) return status;
  // Sized for the forward scheme, and no query here names an inverse one. A change that makes
  // Inverse97For16 need more room than Forward97For16 must therefore be reflected here too.
  return reportBufferSize<Forward97For16>(kInPlace, Tile(pTile), pSize);
}

HoxStatus hoxiWTGetBufSize_D97_JPEG2K_32s_C1IR(const HoxTileRect* pTile, int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pTile, pSize)) return status;
  // The scheme and the mode are both template or call arguments of the size, so this pair must
  // stay in step with the one used by the 32-bit transformInPlace calls.
  return reportBufferSize<Forward97For32>(kInPlace, Tile(pTile), pSize);
}

HoxStatus hoxiWTGetBufSize_D97_JPEG2K_16s_C1R(const HoxTileRect* pTile, int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pTile, pSize)) return status;
  // kCopying goes with transformToBands and transformFromBands. A size asked for with kInPlace is
  // not meant for them.
  return reportBufferSize<Forward97For16>(kCopying, Tile(pTile), pSize);
}

HoxStatus hoxiWTGetBufSize_D97_JPEG2K_32s_C1R(const HoxTileRect* pTile, int32_t* pSize) {
  if (const HoxStatus status = checkPointers(pTile, pSize)) return status;
  return reportBufferSize<Forward97For32>(kCopying, Tile(pTile), pSize);
}

// The samples are overwritten by their transform. All failures are found by the check, since the
// transform itself returns nothing that is looked at.
HoxStatus hoxiWTFwd_D97_JPEG2K_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, pTile, pBuffer)) return status;
  transformInPlace<Forward97For16>(Plane{pSrcDst, srcDstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

HoxStatus hoxiWTFwd_D97_JPEG2K_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, pTile, pBuffer)) return status;
  // The 32-bit samples take the ThroughFloats scheme, whereas the 16-bit ones use WrappingQ14
  // arithmetic. Results of the two widths therefore need not agree bit for bit.
  transformInPlace<Forward97For32>(Plane{pSrcDst, srcDstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

HoxStatus hoxiWTInv_D97_JPEG2K_16s_C1IR(int16_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, pTile, pBuffer)) return status;
  // Must stay paired with Forward97For16: both aliases share WrappingQ14 and kSeparate, and
  // changing one alone would break the round trip.
  transformInPlace<Inverse97For16>(Plane{pSrcDst, srcDstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

HoxStatus hoxiWTInv_D97_JPEG2K_32s_C1IR(int32_t* pSrcDst, int32_t srcDstStep, const HoxTileRect* pTile,
                                        uint8_t* pBuffer) {
  if (const HoxStatus status = checkInPlace(pSrcDst, srcDstStep, pTile, pBuffer)) return status;
  transformInPlace<Inverse97For32>(Plane{pSrcDst, srcDstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

// The four bands are separate planes, each with its own pointer and step at the same index of
// `pBand` and `bandStep`.
HoxStatus hoxiWTFwd_D97_JPEG2K_16s_C1R(const int16_t* pSrc, int32_t srcStep, const HoxTileRect* pTile,
                                       int16_t* const pBand[4], const int32_t bandStep[4], uint8_t* pBuffer) {
  if (const HoxStatus status = checkCopying(pSrc, srcStep, pBand, bandStep, pTile, pBuffer)) return status;
  // `Bands` is built from the two arrays only after checkCopying has accepted them.
  transformToBands<Forward97For16>(Plane{pSrc, srcStep}, Bands(pBand, bandStep), Tile(pTile), pBuffer);
  return hoxStatusOk;
}

HoxStatus hoxiWTFwd_D97_JPEG2K_32s_C1R(const int32_t* pSrc, int32_t srcStep, const HoxTileRect* pTile,
                                       int32_t* const pBand[4], const int32_t bandStep[4], uint8_t* pBuffer) {
  if (const HoxStatus status = checkCopying(pSrc, srcStep, pBand, bandStep, pTile, pBuffer)) return status;
  transformToBands<Forward97For32>(Plane{pSrc, srcStep}, Bands(pBand, bandStep), Tile(pTile), pBuffer);
  return hoxStatusOk;
}

HoxStatus hoxiWTInv_D97_JPEG2K_16s_C1R(const int16_t* const pBand[4], const int32_t bandStep[4], int16_t* pDst,
                                       int32_t dstStep, const HoxTileRect* pTile, uint8_t* pBuffer) {
  // The whole tile comes first and the bands second in this check, in both directions, so here the
  // destination stands where the forward transform passes its source.
  if (const HoxStatus status = checkCopying(pDst, dstStep, pBand, bandStep, pTile, pBuffer)) return status;
  transformFromBands<Inverse97For16>(Bands(pBand, bandStep), Plane{pDst, dstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

HoxStatus hoxiWTInv_D97_JPEG2K_32s_C1R(const int32_t* const pBand[4], const int32_t bandStep[4], int32_t* pDst,
                                       int32_t dstStep, const HoxTileRect* pTile, uint8_t* pBuffer) {
  if (const HoxStatus status = checkCopying(pDst, dstStep, pBand, bandStep, pTile, pBuffer)) return status;
  // The argument order follows the data, bands first and then the plane, unlike the order of the
  // check above.
  transformFromBands<Inverse97For32>(Bands(pBand, bandStep), Plane{pDst, dstStep}, Tile(pTile), pBuffer);
  return hoxStatusOk;
}

}  // namespace hox
