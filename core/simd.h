// Typed 16-byte vectors over SSE2 to SSSE3, so that a kernel reads as its formula. Intrinsics live only in core/simd/.
#pragma once

#include "core/simd/arithmetic.h"
#include "core/simd/arrange.h"
#include "core/simd/doubles.h"
#include "core/simd/vec.h"
