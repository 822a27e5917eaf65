// What every fuzzer uses. Buffers are vectors of exactly the allowed size, so ASan sees a single stray byte.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/image.h"

namespace hox::test {

// Stops the fuzzer, keeping the input, when the library breaks a promise.
inline void promise(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "Broken promise: %s\n", what);
  std::abort();
}

}  // namespace hox::test
