// The last stage of the BC7 encoder: the winning candidate becomes a block.
#pragma once

#include "texture/bc7_encoder/candidate.h"

namespace hox::texture {

using Block = std::array<uint8_t, 16>;

Block ownPackBlock_BC7(const Candidate& candidate);

}  // namespace hox::texture
