#pragma once

#include "texture/bc7_encoder/candidate.h"

namespace hox::bc7 {

using Block = std::array<uint8_t, 16>;

Block ownPackBlock_BC7(const Candidate& candidate);

}  // namespace hox::bc7
