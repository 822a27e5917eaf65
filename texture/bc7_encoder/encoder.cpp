// The BC7 encoder. For each rotation and index selection of the mode, every partition is estimated and the most
// promising are encoded in full. The candidate with the least error is packed; of equal ones, the first.
#include "core/checks.h"
#include "core/rows.h"
#include "texture/bc7_decoder.h"
#include "texture/bc7_encoder/packing.h"

namespace hox {

using namespace texture;

namespace {

constexpr int kRowBytes = kTileSide * sizeof(Color);

Candidate search(const Tile& tile, int mode) {
  const HoxModeInfo_BC7& info = ownModeTable_BC7[mode];
  Candidate best = {};
  best.error = INT32_MAX;
  for (int rotation = 0; rotation < 1 << info.rotationBits; ++rotation) {
    for (int indexSelection = 0; indexSelection < 1 << info.indexSelectionBits; ++indexSelection) {
      const Pass pass(tile, mode, rotation, indexSelection);
      const Shortlist shortlist = shortlistPartitions(pass);
      for (int i = 0; i < shortlist.count; ++i) {
        const Candidate candidate = ownEncodeCandidate_BC7(pass, shortlist.estimates[i]);
        if (candidate.error < best.error) best = candidate;
        if (best.error == 0) return best;
      }
    }
  }
  return best;
}

// The candidate's own error will not do for the caller, since it takes no account of the p-bits.
uint32_t errorAsDecoded(const Block& block, const Tile& tile) {
  uint8_t decoded[sizeof tile];
  ownDecodeTile_BC7_8u_C4(block.data(), {decoded, kRowBytes});
  uint32_t error = 0;
  for (size_t i = 0; i < sizeof tile; ++i) {
    const int difference = decoded[i] - tile[i / 4][i % 4];
    error += difference * difference;
  }
  return error;
}

void encodeTile(Plane<const uint8_t> source, int mode, uint8_t* destination, uint32_t* error) {
  Tile tile;
  for (int y = 0; y < kTileSide; ++y) std::memcpy(&tile[kTileSide * y], source.row(y), kRowBytes);
  const Block block = ownPackBlock_BC7(search(tile, mode));
  store(destination, block);
  store(error, errorAsDecoded(block, tile));
}

}  // namespace

HoxStatus hoxiTextureEncodeBlock4x4FromRGBA_BC7_8u_C4C1R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst,
                                                         uint32_t* pErr, uint32_t mode) {
  if (const HoxStatus status = firstError(checkPointers(pSrc, pDst, pErr), require(srcStep != 0, hoxStatusBadStep),
                                          require(mode < ownModeTable_BC7.size(), hoxStatusBadMode)))
    return status;
  encodeTile({pSrc, srcStep}, int(mode), pDst, pErr);
  return hoxStatusOk;
}

}  // namespace hox
