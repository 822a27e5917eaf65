// The BC7 decoder for single blocks, by which the encoder measures what it has written.
#pragma once

#include "core/rows.h"

namespace hox::texture {

// Decodes a 16-byte block into four rows of four RGBA pixels.
void ownDecodeTile_BC7_8u_C4(const uint8_t* block, Plane<uint8_t> tile);

}  // namespace hox::texture
