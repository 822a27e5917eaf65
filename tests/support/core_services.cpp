/*
 * Interposes four functions that consult one global pointer, set by FakeCore's constructor and
 * cleared by its destructor, so only one FakeCore can be in force at a time; dlsym with RTLD_NEXT
 * finds the definition that calls are passed on to.
 */
#include "tests/support/core_services.h"

#include <dlfcn.h>

#include "hoxcore/hoxcore.h"

namespace {

hox::test::FakeCore* fake = nullptr;

template <class Function>
Function* real(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

hox::test::FakeCore::FakeCore() { fake = this; }
hox::test::FakeCore::~FakeCore() { fake = nullptr; }

void* hoxMalloc(int32_t n) {
  // Refused calls count too: with failingAllocation at 0 the first call fails and the second goes
  // through. An unset optional equals no count.
  if (fake && fake->allocations++ == fake->failingAllocation) return nullptr;
  void* block = real<decltype(hoxMalloc)>(__func__)(n);
  if (fake && block) ++fake->liveBlocks;
  return block;
}

void hoxFree(void* p) {
  if (fake && p) --fake->liveBlocks;
  real<decltype(hoxFree)>(__func__)(p);
}

HoxStatus hoxGetMaxCacheSizeB(int32_t* pSize) {
  if (fake) ++fake->cacheSizeRequests;
  if (!fake || !fake->cacheSize) return real<decltype(hoxGetMaxCacheSizeB)>(__func__)(pSize);
  *pSize = *fake->cacheSize;
  return *pSize > 0 ? hoxStatusOk : hoxStatusBadSize;
}

int32_t ownGetNumThreads() {
  if (fake) ++fake->threadRequests;
  return fake && fake->threads ? *fake->threads : real<decltype(ownGetNumThreads)>(__func__)();
}
