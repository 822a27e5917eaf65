// The argument checks that the coefficient coders share.
#pragma once

#include "core/checks.h"

namespace hox::jpegxr {

constexpr HoxStatus checkAtMost(uint32_t value, uint32_t most) { return require(value <= most, hoxStatusOutOfRange); }
constexpr HoxStatus checkChroma(int32_t chroma) { return checkAtMost(uint32_t(chroma), 1); }

// modelBits or trim.
constexpr HoxStatus checkShift(uint32_t bits) { return checkAtMost(bits, 15); }

}  // namespace hox::jpegxr
