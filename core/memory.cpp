#include "core/memory.h"

#include "core/cache.h"
#include "core/rows.h"

namespace hox {
namespace {

size_t bytesAfterAlignment(const void* dst, size_t bytes) { return bytes - bytesToAlignment<16>(dst); }

}  // namespace

void fillLongRun(uint8_t value, uint8_t* dst, size_t bytes) {
  const size_t alignedBytes = bytesAfterAlignment(dst, bytes);
  if (alignedBytes > 512 * 1024 && alignedBytes >= probeLargestCache()) {
    streamRun(dst, bytes, [=](size_t) { return U8x16(value); });
    finishStreaming();
  } else {
    std::memset(dst, value, bytes);
  }
}

void copyLongRun(const uint8_t* src, uint8_t* dst, size_t bytes) {
  if (copyBypassesCache(bytesAfterAlignment(dst, bytes))) {
    streamRun(dst, bytes, [=](size_t offset) { return load<U8x16>(src + offset); });
    finishStreaming();
  } else {
    std::memcpy(dst, src, bytes);
  }
}

void ownSet_32s(const int32_t* pValue, int32_t* pDst, uint32_t len) {
  const I32x4 pattern = *pValue;
  const size_t bytes = size_t{4} * len;
  // Only at a multiple of 4 does the pattern line up with the aligned stores.
  if (bytesToAlignment<4>(pDst) == 0 && bytes > 1024 * 1024 && bytesAfterAlignment(pDst, bytes) > probeLargestCache()) {
    streamRun(reinterpret_cast<uint8_t*>(pDst), bytes, [=](size_t) { return pattern; });
    finishStreaming();
  } else {
    const auto fillFour = [=](int32_t* dst) { store(dst, pattern); };
    forEachGroup<4>(len, fillFour, pDst);
  }
}

}  // namespace hox
