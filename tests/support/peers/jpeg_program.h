// The `jpeg` program of libjpeg-tools, which knows lossless files. Images have one channel or three.
#pragma once

#include "tests/support/image.h"

namespace hox::test {

// With no colour transform. The restart interval counts pixels.
Bytes jpegProgramCompressLosslessly(const Image<uint16_t>& image, int precision, int restartInterval);

Image<uint16_t> jpegProgramDecompress(const Bytes& file);

}  // namespace hox::test
