// The DXT, BC4, BC5 and YCoCg codecs written out pixel by pixel.
#pragma once

#include "tests/texture/codecs.h"

namespace hox::test::texture {

Image<uint8_t> plainDecode(const Decoder& decoder, const Bytes& blocks, HoxRoiSize size);
Bytes plainEncode(const Encoder& encoder, const Image<uint8_t>& image);

}  // namespace hox::test::texture
