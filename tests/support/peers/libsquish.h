// libsquish's DXT decoders.
#pragma once

#include <squish.h>

#include "tests/support/block_format.h"
#include "tests/support/image.h"

namespace hox::test {

// Into an RGBA image of the right size. In DXT1, the black of a three-colour block comes out transparent.
inline void decodeWithSquish(BlockFormat format, const Bytes& blocks, Image<uint8_t>& image) {
  const int flags = format == BlockFormat::kDxt1   ? squish::kDxt1
                    : format == BlockFormat::kDxt3 ? squish::kDxt3
                                                   : squish::kDxt5;
  squish::DecompressImage(image.row(0), image.width, image.height, blocks.data(), flags);
}

}  // namespace hox::test
