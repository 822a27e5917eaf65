// Finding the largest cache, and writing around it. A run that would fill the cache bypasses it instead, so as not to
// evict the caller's working data. That changes the speed only, never the bytes.
#pragma once

#include "core/processor.h"
#include "core/simd.h"

namespace hox {

// Larger than any run, so that a processor which does not tell its cache size keeps ordinary stores.
inline constexpr size_t kUnknownCacheSize = SIZE_MAX;

// The size in bytes of the largest cache that CPUID leaves 0 and 2 describe.
size_t decodeLargestCache(const CpuidRegisters& vendorLeaf, const CpuidRegisters& descriptorLeaf);

// The same for this processor. CPUID is slow, so only long runs ask. The fills and copies use this, and the widening
// of regions.cpp asks the core library instead: which kernel asks which is part of the contract with that library.
size_t probeLargestCache();

// A copy holds both of its sides in the cache, so it bypasses it from half the size.
inline bool copyBypassesCache(size_t bytes) { return bytes > 128 * 1024 && bytes > probeLargestCache() / 2; }

// Writes a run of at least 16 bytes, whose 16 bytes from any offset are bytesAt(offset). All but its unaligned ends
// bypass the cache; the caller ends with finishStreaming().
template <class BytesAt>
void streamRun(uint8_t* dst, size_t bytes, BytesAt bytesAt) {
  size_t offset = bytesToAlignment<16>(dst);
  if (offset > 0) store(dst, bytesAt(0));
  for (; offset + 16 <= bytes; offset += 16) storeStreaming(dst + offset, bytesAt(offset));
  if (offset < bytes) store(dst + bytes - 16, bytesAt(bytes - 16));
}

}  // namespace hox
