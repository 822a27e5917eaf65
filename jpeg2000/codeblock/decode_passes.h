// The decoding passes. Each decodes one pass of one plane into the destination; none tests how its segment ends.
#pragma once

#include "core/rows.h"
#include "jpeg2000/codeblock/segment_readers.h"

namespace hox::codeblock {

// The code-block that is being decoded.
struct DecodedBlock {
  Plane<int32_t> dst;
  PatchGrid grid;
  const ContextTable* zeroCoding;
  MqContexts contexts;
};

void ownDecodeSigPropPass_JPEG2K(DecodedBlock& block, int plane, HoxMqDecoder& decoder);
void ownDecodeMagRefPass_JPEG2K(DecodedBlock& block, int plane, HoxMqDecoder& decoder);
void ownDecodeCleanupPass_JPEG2K(DecodedBlock& block, int plane, HoxMqDecoder& decoder);

void ownDecodeSigPropPassRaw_JPEG2K(DecodedBlock& block, int plane, RawReader& reader);
void ownDecodeMagRefPassRaw_JPEG2K(DecodedBlock& block, int plane, RawReader& reader);

}  // namespace hox::codeblock
