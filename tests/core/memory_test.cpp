// The cache probe, allocation, and the primitives on runs and regions.
#include "core/memory.h"

#include "core/cache.h"
#include "core/regions.h"
#include "tests/support/argument_checks.h"
#include "tests/support/core_services.h"
#include "tests/support/guarded.h"
#include "tests/support/matchers.h"
#include "tests/support/random.h"

namespace hox {
namespace {

// Both the decoding test and identifyProcessor give this as the answer to leaf 0, so the calls
// that are probed below read descriptors from the same kind of processor that the decoder accepts.
constexpr CpuidRegisters kDescriptorVendor = {2, 0x756E6547, 0x6C65746E, 0x49656E69};
constexpr size_t kMiB = 1024 * 1024;
// Counts the queries for leaves other than 0. It outlives a test, so a test that reads it must
// reset it first.
int probes = 0;

}  // namespace

// Stands in for the real processor. Its cache of 512 KiB sends every long run below around the cache.
CpuidRegisters identifyProcessor(uint32_t leaf) {
  // The vendor query goes uncounted, so a probe that asks for leaf 0 and then for the descriptors
  // adds one, not two.
  if (leaf == 0) return kDescriptorVendor;
  ++probes;
  return {0x4301, 0, 0, 0};
}

namespace test {
namespace {

// The low byte of the first register is a count of executions, not a descriptor: 0x4301 gives 512
// KiB, while 0x4302 differs only in that byte and gives no size. Where several registers describe
// caches, as in the 18 MiB case, a single size comes back.
TEST(CacheProbe, DecodesTheLargestDescribedCache) {
  const std::pair<CpuidRegisters, size_t> cases[] = {
      {{0x00004301, 0, 0, 0}, kMiB / 2},
      {{0x00004301, 0x00480000, 0, 0x000000D6}, 3 * kMiB},
      {{0x00000001, 0, 0x0000EB00, 0x4D000000}, 18 * kMiB},
      {{0x00000001, 0x800000EC, 0x0000004A, 0}, 6 * kMiB},  // Bit 31 voids a register.
      {{0x00004302, 0, 0, 0}, kUnknownCacheSize},           // The answer takes two executions.
      {{0x00FF0001, 0x00F0B2FF, 0, 0}, kUnknownCacheSize},
  };
  for (const auto& [descriptors, size] : cases) EXPECT_EQ(decodeLargestCache(kDescriptorVendor, descriptors), size);
  // These descriptors give 512 KiB in the first case. With another answer to leaf 0 they must give
  // nothing.
  EXPECT_EQ(decodeLargestCache({16, 1, 2, 3}, {0x4301, 0, 0, 0}), kUnknownCacheSize);
}

TEST(CacheProbe, RunsOnlyAboveEachThreshold) {
  GuardedArray<uint8_t> src(2 * kMiB), dst(2 * kMiB, {Placement::kStart});
  // A run of exactly the threshold must not query the processor, and one element more must do so
  // once. The counter is not reset between the two calls, so the second check covers both.
  const auto expectThreshold = [](int32_t threshold, auto run) {
    probes = 0;
    run(threshold);
    EXPECT_EQ(probes, 0);
    run(threshold + 1);
    EXPECT_EQ(probes, 1);
  };
  expectThreshold(524288, [&](int32_t len) { hoxsZero_8u(dst.data(), len); });
  expectThreshold(131072, [&](int32_t len) { hoxsCopy_8u(src.data(), dst.data(), len); });
  // This threshold counts elements, not bytes: 262144 values of four bytes are 1 MiB. One more
  // still fits in the 2 MiB of dst.
  expectThreshold(262144, [&](int32_t len) { hoxsSet_32s(1, reinterpret_cast<int32_t*>(dst.data()), len); });
}

TEST(Runs, WriteExactlyTheirBytesThroughAndAroundTheCache) {
  // The lengths from 1 to 70 leave tails of many sizes after whole vectors. 600003 bytes exceed
  // each byte threshold of the test above, and the odd count leaves a tail there too.
  std::vector<int32_t> lengths = {1000, 600003};
  for (int32_t len = 1; len <= 70; ++len) lengths.push_back(len);
  Random random;
  for (const int32_t len : lengths) {
    const Bytes source = random.values<uint8_t>(len);
    for (const Placement& placement : kPlacements) {
      SCOPED_TRACE(testing::Message() << len << " elements, " << placement);
      GuardedArray<uint8_t> src(source), bytes(len, placement);
      ASSERT_EQ(hoxsCopy_8u(src.data(), bytes.data(), len), hoxStatusOk);
      ASSERT_EQ(bytes.values(), source);
      // The array still holds the random source, so a byte that the fill misses keeps its old
      // value and nearly always shows.
      ASSERT_EQ(hoxsSet_8u(7, bytes.data(), len), hoxStatusOk);
      ASSERT_EQ(bytes.values(), Bytes(len, 7));

      GuardedArray<int32_t> words(len, placement);
      // The four bytes of the value differ, so a fill that starts at the wrong byte of a word
      // gives a rotated value. The pattern is also what the zeroing below has to clear.
      hoxsSet_32s(0x01020304, words.data(), len);
      ASSERT_EQ(words.values(), std::vector<int32_t>(len, 0x01020304));
      ASSERT_EQ(hoxsZero_32s(words.data(), len), hoxStatusOk);
      ASSERT_EQ(words.values(), std::vector<int32_t>(len, 0));
    }
  }
}

TEST(Regions, CopyWidenAndMaskThroughAndAroundTheCache) {
  FakeCore core;
  core.cacheSize = 512 * 1024;
  Random random;
  for (const HoxRoiSize size : {HoxRoiSize{1, 1}, {8, 8}, {19, 3}, {5, 40000}, {611, 301}}) {
    const auto bytes = random.image<uint8_t>(size);
    const auto words = random.image<int32_t>(size);
    const auto widened = converted<uint16_t>(bytes);
    // The mask clears the low five bits, which rounds down to a multiple of 32, for negative
    // values too: 45 becomes 32 and -1 becomes -32.
    const auto masked = makeImage<int32_t>(size, 1, [&](int x, int y, int) { return words.at(x, y) & -32; });
    for (const Placement& placement : kPlacements) {
      SCOPED_TRACE(placement);
      GuardedImage<uint8_t> narrow(bytes, placement);
      GuardedImage<uint16_t> wide(size, 1, placement);
      ASSERT_EQ(ownConvert_8u16u_C1R(narrow.data(), narrow.step(), wide.data(), wide.step(), size), hoxStatusOk);
      EXPECT_TRUE(identical(wide.image(), widened));

      // The source's direction follows the slack rather than the placement's own bottomUp, so the
      // two images need not run the same way.
      GuardedImage<int32_t> src(words, {.bottomUp = placement.slack > 0}), dst(size, 1, placement);
      ASSERT_EQ(ownCopy_32s_C1R(src.data(), src.step(), dst.data(), dst.step(), size), hoxStatusOk);
      EXPECT_TRUE(identical(dst.image(), words));
      // Works in place on the words that the copy has just put there, so it must come after the
      // check of the copy.
      ASSERT_EQ(hoxiAndC_32s_C1IR(-32, dst.data(), dst.step(), size), hoxStatusOk);
      EXPECT_TRUE(identical(dst.image(), masked));
    }
  }
  // That is one request for each large region at each placement, although each pass calls three
  // primitives.
  EXPECT_EQ(core.cacheSizeRequests, 2 * std::ssize(kPlacements)) << "only the two large regions ask";
}

TEST(Primitives, CheckTheirArguments) {
  // From 2^30 values on, the byte count wraps negative.
  ArgumentChecks(hoxsZero_16s, kReadOnly, 4).refusesNull<0>().refuses<1>(hoxStatusBadSize, {0, INT32_MIN, 1 << 30});
  // The same wrap comes at half the count here: 2^29 values of four bytes are 2^31 bytes, one more
  // than an int32_t holds.
  ArgumentChecks(hoxsZero_32s, kReadOnly, 4).refusesNull<0>().refuses<1>(hoxStatusBadSize, {0, -1, 1 << 29});
  ArgumentChecks(hoxsSet_8u, 1, kReadOnly, 4).refusesNull<1>().refuses<2>(hoxStatusBadSize, {0, -1});
  ArgumentChecks(hoxsCopy_8u, kReadOnly, kReadOnly, 4).refusesNull<0, 1>().refuses<2>(hoxStatusBadSize, {0, -1});
  ArgumentChecks(ownCopy_16s_C1R, kReadOnly, 8, kReadOnly, 8, {4, 4}).refusesNull<0, 2>().refusesEmptyRegion<4>();
  ArgumentChecks(ownConvert_8u16u_C1R, kReadOnly, 8, kReadOnly, 8, {4, 4})
      .refusesNull<0, 2>()
      .refusesEmptyRegion<4>()
      .refusesBadStep<1, 3>();
  // The numbers in angle brackets are positions in the argument list. The constant comes first
  // here, so the pointer is argument 1, the step 2 and the region 3.
  ArgumentChecks(hoxiAndC_32s_C1IR, 1, kReadOnly, 16, {4, 4})
      .refusesNull<1>()
      .refusesBadStep<2>()
      .refusesEmptyRegion<3>();
}

// A size of zero or less must give null without reaching the allocator, hence the count of 0
// allocations.
TEST(Allocation, GivesAlignedBlocksAndRefusesEmptyOnes) {
  FakeCore core;
  EXPECT_EQ(ownMalloc(0), nullptr);
  EXPECT_EQ(ownMalloc(-5), nullptr);
  EXPECT_EQ(core.allocations, 0);

  void* block = ownMalloc(24);
  ASSERT_NE(block, nullptr);
  // 24 bytes are less than one 64-byte unit, so the alignment cannot come from the size.
  EXPECT_EQ(bytesToAlignment<64>(block), 0u);
  ownFree(block);
  ownFree(nullptr);
  EXPECT_EQ(core.liveBlocks, 0);
}

}  // namespace
}  // namespace test
}  // namespace hox
