// The least codestream that holds a code-block of each sub-band: one signed component, one level of the 5/3 wavelet
// and one layer. Its first packet holds LL, and its second HL, LH and HH.
#pragma once

#include <array>

#include "tests/jpeg2000/codeblock/coding.h"

namespace hox::test::jpeg2000_codeblock {

inline constexpr HoxJ2kSubband kCodestreamOrder[] = {hoxJ2kLL, hoxJ2kHL, hoxJ2kLH, hoxJ2kHH};
using SubbandBlocks = std::array<CodedBlock, 4>;

// From a codestream's style byte, for the encoder and the decoder alike.
CodingOptions optionsFor(int styleByte, HoxJ2kSubband subband);

// The image may measure 2 to 128 samples each way.
Bytes writeCodestream(const SubbandBlocks& blocks, HoxRoiSize size, int precision, int styleByte);
SubbandBlocks readCodestream(const Bytes& codestream, int styleByte);

}  // namespace hox::test::jpeg2000_codeblock
