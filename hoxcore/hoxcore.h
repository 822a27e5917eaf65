// The four services that hoxj takes from its companion library. Each may be called from any thread at any time.
#pragma once

#include "hoxj/base.h"

#pragma GCC visibility push(default)
extern "C" {

// A block of n bytes on a 64-byte boundary, or null.
void* hoxMalloc(int32_t n);

// Releases a block from hoxMalloc; null is accepted.
void hoxFree(void* p);

// Writes the size in bytes of the largest processor cache. Any status but hoxStatusOk means that it is unknown.
HoxStatus hoxGetMaxCacheSizeB(int32_t* pSize);

// How many threads a parallel function may use.
int32_t ownGetNumThreads();
}
#pragma GCC visibility pop
