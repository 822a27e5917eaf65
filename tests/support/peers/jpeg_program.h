// The `jpeg` program of libjpeg-tools, which knows lossless files. Images have one channel or three.
#pragma once

#include "tests/support/image.h"

namespace hox::test {

// Losslessly, with no colour transform. The restart interval counts pixels.
Bytes encodeWithJpegProgram(const Image<uint16_t>& image, int precision, int restartInterval);

Image<uint16_t> decodeWithJpegProgram(const Bytes& file);

}  // namespace hox::test
