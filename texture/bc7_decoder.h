// The BC7 decoder for single blocks, by which the encoder measures what it has written.
#pragma once

#include <cstdint>

namespace hox {

// Decodes a 16-byte block into four rows of four RGBA pixels, `step` bytes apart.
void ownDecodeTile_BC7_8u_C4(const uint8_t* block, uint8_t* tile, int32_t step);

}  // namespace hox
