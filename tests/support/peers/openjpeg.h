// OpenJPEG on codestreams in memory. Each holds signed samples as one tile and one layer of the 5/3 wavelet, with every
// coding pass of its 64 x 64 code-blocks kept; three channels go through the component transform. Both functions work
// on one thread and throw if OpenJPEG fails.
#pragma once

#include "tests/support/image.h"

namespace hox::test {

struct CodestreamOptions {
  int precision = 16;   // Bits of a sample, the sign included.
  int resolutions = 1;  // One more than the wavelet levels.
  int x0 = 0;           // The image's origin, whose parities are the wavelet's phases.
  int y0 = 0;
  int styleByte = 0;  // The code-block style, numbered as in a COD marker.
};

Bytes encodeWithOpenJpeg(const Image<int32_t>& image, const CodestreamOptions& options);

// Leaves out the `reduce` highest resolutions. Samples are clipped to the codestream's precision.
Image<int32_t> decodeWithOpenJpeg(const Bytes& codestream, int reduce = 0);

}  // namespace hox::test
