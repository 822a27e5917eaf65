/*
 * Wraps the system's services: aligned blocks from posix_memalign, which free releases, the
 * largest cache size that sysconf knows, and OpenMP's thread limit.
 */
#include "hoxcore/hoxcore.h"

#include <omp.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

void* hoxMalloc(int32_t n) {
  constexpr size_t kAlignment = 64;
  void* block = nullptr;
  return n >= 1 && posix_memalign(&block, kAlignment, size_t(n)) == 0 ? block : nullptr;
}

void hoxFree(void* p) { std::free(p); }

HoxStatus hoxGetMaxCacheSizeB(int32_t* pSize) {
  if (!pSize) return hoxStatusNullPointer;
  const long largest = std::max({sysconf(_SC_LEVEL1_DCACHE_SIZE), sysconf(_SC_LEVEL2_CACHE_SIZE),
                                 sysconf(_SC_LEVEL3_CACHE_SIZE), sysconf(_SC_LEVEL4_CACHE_SIZE)});
  // sysconf gives 0 or -1 for an unknown level, so one known level is enough.
  if (largest < 1) return hoxStatusBadSize;
  *pSize = int32_t(std::min<long>(largest, INT32_MAX));
  return hoxStatusOk;
}

int32_t ownGetNumThreads() { return omp_get_max_threads(); }
