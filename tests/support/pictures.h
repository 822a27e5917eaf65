// Pictures that need no file.
#pragma once

#include "tests/support/image.h"

namespace hox::test {

// A stand-in for a photograph: smooth shading, sharp edges, flat areas and a little grain. Always the same.
Image<uint8_t> drawPicture(HoxRoiSize size, int channels = 3);

}  // namespace hox::test
