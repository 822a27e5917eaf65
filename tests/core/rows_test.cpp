// How the rows of a region are shared out among threads.
#include "core/rows.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <vector>

#include "tests/support/core_services.h"

namespace hox::test {
namespace {

TEST(ParallelRows, SplitOnlyLargeRegionsIntoOneBlockForEachThread) {
  const std::pair<HoxRoiSize, int> cases[] = {
      {{128, 64}, 1}, {{129, 64}, 3}, {{1 << 26, 64}, 1},  // The pixel count wraps to 0.
  };
  omp_set_dynamic(false);
  for (const auto& [size, expectedThreads] : cases) {
    FakeCore core;
    core.threads = 3;
    std::vector<int> threadOfRow(size.height, -1);
    forEachRowInParallel(size, [&](int32_t y) { threadOfRow[y] += 1 + omp_get_thread_num(); });

    EXPECT_EQ(core.threadRequests, 1);
    EXPECT_EQ(threadOfRow.front(), 0);
    EXPECT_EQ(threadOfRow.back(), expectedThreads - 1);
    EXPECT_TRUE(std::is_sorted(threadOfRow.begin(), threadOfRow.end()));
  }
}

}  // namespace
}  // namespace hox::test
