// The first stage of the BC7 encoder: which partitions are worth encoding, and from which endpoints.
#pragma once

#include "texture/bc7_encoder/pass.h"

namespace hox::texture {

// A first guess at a partition's endpoints, in 8 bits whatever the mode stores.
struct HoxEndpointEstimate_BC7 {
  int partition;
  std::array<EndpointPair, 3> pairs;  // By subset.
};

// The quarter of a mode's partitions (at least one) whose estimates fit best, the best first.
struct Shortlist {
  int count;
  std::array<HoxEndpointEstimate_BC7, kPartitions / 4> estimates;
};

Shortlist shortlistPartitions(const Pass& pass);

}  // namespace hox::texture
