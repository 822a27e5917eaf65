// The second stage of the BC7 encoder: one partition, encoded in full.
#pragma once

#include "texture/bc7_encoder/estimate.h"

namespace hox::texture {

// A block before it is packed. Its endpoints have the mode's full precision: every component still has its own low bit
// where the block will have a shared p-bit, and `error` is theirs.
struct Candidate {
  int mode, partition, rotation, indexSelection;
  int32_t error = 0;
  std::array<EndpointPair, 3> pairs = {};               // By subset.
  std::array<std::array<uint8_t, 16>, 2> indices = {};  // By index set and pixel. Anchors have their top bit clear.
};

Candidate ownEncodeCandidate_BC7(const Pass& pass, const HoxEndpointEstimate_BC7& estimate);

}  // namespace hox::texture
