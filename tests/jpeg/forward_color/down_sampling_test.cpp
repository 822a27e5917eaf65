// The filters that halve a plane or a row, against their formulas and libjpeg-turbo.
#include "tests/jpeg/color/filters.h"
#include "tests/support/core_services.h"
#include "tests/support/guarded.h"
#include "tests/support/matchers.h"
#include "tests/support/peers/libjpeg_simd.h"
#include "tests/support/random.h"

namespace hox::test::jpeg_color {
namespace {

// This is the plain model of the region filters: each result is the mean of a cell two samples
// wide and rows high, with any fraction rounded up.
Image<uint8_t> meansRoundedUp(const Image<uint8_t>& src, HoxRoiSize size, int rows) {
  return makeImage<uint8_t>(size, 1, [&](int x, int y, int) {
    int sum = 0;
    // i % 2 picks the column and i / 2 the row of the cell. Past the right or lower edge, the last
    // column or row is taken again.
    for (int i = 0; i < 2 * rows; ++i)
      sum += src.at(std::min(2 * x + i % 2, src.width - 1), std::min(rows * y + i / 2, src.height - 1));
    // Adding one less than the divisor rounds up: 10 and 11 give (21 + 1) / 2 = 11, and a sum of 1
    // over four samples gives 1.
    return (sum + 2 * rows - 1) / (2 * rows);
  });
}

TEST(DownSampling, RoundsRegionsUpAndRepeatsTheEdgesOfASmallSource) {
  const std::pair<RegionFilter, int> filters[] = {{hoxiSampleDownH2V1_JPEG_8u_C1R, 1},
                                                  {hoxiSampleDownH2V2_JPEG_8u_C1R, 2}};
  Random random;
  for (const auto& [filter, rows] : filters) {
    for (const HoxRoiSize size : filterSizes()) {
      for (const Placement& placement : kPlacements) {
        // The surplus is what the source has beyond the samples needed. With a width of 4, -6
        // leaves two columns, so the last three results repeat the second one; 3 adds samples that
        // must not count.
        for (const int surplus : {0, -1, -6, 3}) {
          const Image<uint8_t> image =
              random.image<uint8_t>({std::max(2 * size.width + surplus, 1), std::max(rows * size.height + surplus, 1)});
          const GuardedImage<uint8_t> src(image, placement), dst(size, 1, placement);
          FakeCore core;
          core.threads = 3;
          ASSERT_EQ(filter(src.data(), src.step(), image.size(), dst.data(), dst.step(), size), hoxStatusOk);
          ASSERT_TRUE(identical(dst.image(), meansRoundedUp(image, size, rows))) << "surplus " << surplus;
          // Each case has a FakeCore of its own, so this is the count for one call: the filter
          // asks for threads once, whatever the size.
          ASSERT_EQ(core.threadRequests, 1);
        }
      }
    }
  }
}

// Sources hold only the samples that are used.
Bytes boxOfRows(int width, Placement placement, const Bytes& upper, const Bytes& lower = {}) {
  // An odd width has a last sample without a partner. The arrays leave it out, and the result has
  // width / 2 samples. An empty lower row selects the filter for one row.
  const GuardedArray<uint8_t> first(upper, placement), second(lower, placement), dst(width / 2, placement);
  EXPECT_EQ(lower.empty() ? hoxiSampleDownRowH2V1_Box_JPEG_8u_C1(first.data(), width, dst.data())
                          : hoxiSampleDownRowH2V2_Box_JPEG_8u_C1(first.data(), second.data(), width, dst.data()),
            hoxStatusOk);
  return dst.values();
}

TEST(DownSampling, BoxRowsEqualLibjpegs) {
  Random random;
  const FakeCore core;
  for (int width = 2; width <= 100; ++width) {
    // libjpeg-turbo works in whole blocks of eight results, so 9 results take 2 blocks. Only the
    // first count of them are compared.
    const int count = width / 2, blocks = (count + 7) / 8;
    const Bytes upper = random.values<uint8_t>(2 * count), lower = random.values<uint8_t>(2 * count);
    PeerRow peerUpper(upper), peerLower(lower), ofOne, ofTwo;
    uint8_t *const sources[] = {peerUpper.data, peerLower.data}, *const results[] = {ofOne.data, ofTwo.data};
    jsimd_h2v1_downsample_sse2(2 * count, 1, 1, blocks, sources, &results[0]);
    jsimd_h2v2_downsample_sse2(2 * count, 2, 1, blocks, sources, &results[1]);
    for (const Placement& placement : kPlacements) {
      // At these widths the filter for one row starts with the other bias, which the next test
      // covers. The filter for two rows has no such exception.
      if (width != 4 && width != 8 && width != 12) {
        ASSERT_EQ(boxOfRows(width, placement, upper), ofOne.first(count));
      }
      ASSERT_EQ(boxOfRows(width, placement, upper, lower), ofTwo.first(count));
    }
  }
  EXPECT_EQ(core.threadRequests, 0);
}

// The bias goes 1, 0, 1, 0 here instead of 0, 1, 0, 1: (10 + 11 + 1) / 2 = 11 and (20 + 21) / 2 =
// 20, where the usual order would give 10 and 21.
TEST(DownSampling, ThreeShortBoxRowsStartWithTheOtherBias) {
  EXPECT_EQ(boxOfRows(4, {}, {10, 11, 20, 21}), (Bytes{11, 20}));
  EXPECT_EQ(boxOfRows(8, {}, {0, 1, 0, 1, 0, 1, 0, 1}), (Bytes{1, 0, 1, 0}));
  EXPECT_EQ(boxOfRows(12, {}, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}), (Bytes{1, 0, 1, 0, 1, 0}));
}

// Half of a width of 1 is no result at all, which still counts as success. The target is read-only
// memory, so it has to stay unwritten.
TEST(DownSampling, ABoxRowOfOneSampleWritesNothing) {
  EXPECT_EQ(hoxiSampleDownRowH2V1_Box_JPEG_8u_C1(kReadOnly, 1, kReadOnly), hoxStatusOk);
  EXPECT_EQ(hoxiSampleDownRowH2V2_Box_JPEG_8u_C1(kReadOnly, kReadOnly, 1, kReadOnly), hoxStatusOk);
}

TEST(DownSampling, ChecksItsArguments) {
  expectRegionChecks(hoxiSampleDownH2V1_JPEG_8u_C1R);
  expectRegionChecks(hoxiSampleDownH2V2_JPEG_8u_C1R);
  expectRowChecks(hoxiSampleDownRowH2V1_Box_JPEG_8u_C1, hoxiSampleDownRowH2V2_Box_JPEG_8u_C1);
}

}  // namespace
}  // namespace hox::test::jpeg_color
