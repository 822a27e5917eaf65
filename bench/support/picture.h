#pragma once

#include "tests/support/image.h"

namespace hox::test {

// The photograph that speed is measured on: RGB, 2256 x 1504.
const Image<uint8_t>& benchmarkPicture();

}  // namespace hox::test
