// Real sub-bands for the block coder.
#pragma once

#include "tests/support/image.h"

namespace hox::test::jpeg2000_codeblock {

// One level of the 5/3 wavelet, in place on the image's top left corner. LL comes first, and HL to the right of it.
inline void splitIntoSubbands(Image<int32_t>& image, HoxRoiSize corner) {
  const HoxTileRect tile = {0, 0, corner.width, corner.height};
  int32_t workBytes = 0;
  hoxiWTGetBufSize_B53_JPEG2K_32s_C1IR(&tile, &workBytes);
  Bytes work(workBytes + 1);
  hoxiWTFwd_B53_JPEG2K_32s_C1IR(image.row(0), image.step(), &tile, work.data());
}

}  // namespace hox::test::jpeg2000_codeblock
