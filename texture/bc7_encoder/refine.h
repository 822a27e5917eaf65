// The search for better endpoints within one subset.
#pragma once

#include "texture/bc7_encoder/pass.h"

namespace hox::texture {

// Improves a subset's endpoints, held at the mode's precision, by changes that beat `error` and then each other.
// `error` need not be the error of `pair` as it stands: it may date from before the endpoints were exchanged.
EndpointPair refineEndpoints(const Pass& pass, const Pixels& pixels, EndpointPair pair, int32_t error);

}  // namespace hox::texture
