// Encoder and decoder states begin with a tag that tells them from each other and from unprepared memory.
#pragma once

#include "core/checks.h"
#include "core/scalar.h"

namespace hox::codeblock {

inline constexpr uint32_t kDecoderTag = 0x434D4150;  // "PAMC"
inline constexpr uint32_t kEncoderTag = 0x4C4D5344;  // "DSML"

inline HoxStatus checkTag(const void* state, uint32_t tag) {
  return state ? require(load<uint32_t>(state) == tag, hoxStatusStateMismatch) : hoxStatusNullPointer;
}

// The pointer, then the tag.
inline HoxStatus checkState(const HoxJ2kCodeBlockDecoder* state) { return checkTag(state, kDecoderTag); }
inline HoxStatus checkState(const HoxJ2kCodeBlockEncoder* state) { return checkTag(state, kEncoderTag); }

}  // namespace hox::codeblock
