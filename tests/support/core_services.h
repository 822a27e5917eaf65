// Test programs define the four hoxcore services themselves, and the loader binds the library to those. They pass each
// call on to the real hoxcore, unless a FakeCore is alive to watch or overrule it.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

namespace hox::test {

struct FakeCore {
  FakeCore();
  FakeCore(const FakeCore&) = delete;
  ~FakeCore();

  // Set these to overrule.
  std::optional<int> failingAllocation;  // Counted from 0.
  std::optional<int32_t> threads;
  std::optional<int32_t> cacheSize;  // 0 for unknown.

  // What the library has done since.
  std::atomic<int> allocations = 0;
  std::atomic<int> liveBlocks = 0;
  std::atomic<int> threadRequests = 0;
  std::atomic<int> cacheSizeRequests = 0;
};

}  // namespace hox::test
