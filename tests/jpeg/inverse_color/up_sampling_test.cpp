// The filters that double a plane or a row, against their formulas and libjpeg-turbo.
#include "tests/jpeg/color/filters.h"
#include "tests/support/core_services.h"
#include "tests/support/guarded.h"
#include "tests/support/matchers.h"
#include "tests/support/peers/libjpeg_simd.h"
#include "tests/support/random.h"

namespace hox::test::jpeg_color {
namespace {

// `bordered` starts one column before the region and, if the rows are doubled, one row above it.
Image<uint8_t> triangleFiltered(const Image<uint8_t>& bordered, HoxRoiSize size, bool doublesRows) {
  return makeImage<uint8_t>(size, 1, [&](int x, int y, int) {
    const int nearX = 1 + x / 2, farX = nearX + (x % 2 ? 1 : -1), nearY = 1 + y / 2, farY = nearY + (y % 2 ? 1 : -1);
    if (!doublesRows) return (3 * bordered.at(nearX, y) + bordered.at(farX, y) + (x % 2 ? 2 : 1)) >> 2;
    const auto columnSum = [&](int column) { return 3 * bordered.at(column, nearY) + bordered.at(column, farY); };
    return (3 * columnSum(nearX) + columnSum(farX) + (x % 2 ? 7 : 8)) >> 4;
  });
}

TEST(UpSampling, FiltersRegionsWithTheirBorderWhateverTheSourceSize) {
  const std::pair<RegionFilter, bool> filters[] = {{hoxiSampleUpH2V1_JPEG_8u_C1R, false},
                                                   {hoxiSampleUpH2V2_JPEG_8u_C1R, true}};
  Random random;
  for (const auto& [filter, doublesRows] : filters) {
    for (const HoxRoiSize size : filterSizes()) {
      const Image<uint8_t> bordered =
          random.image<uint8_t>({size.width / 2 + 2, doublesRows ? size.height / 2 + 2 : size.height});
      for (const Placement& placement : kPlacements) {
        const GuardedImage<uint8_t> src(bordered, placement), dst(size, 1, placement);
        FakeCore core;
        core.threads = 3;
        ASSERT_EQ(filter(src.data(1, doublesRows), src.step(), {1, 1}, dst.data(), dst.step(), size), hoxStatusOk);
        ASSERT_TRUE(identical(dst.image(), triangleFiltered(bordered, size, doublesRows)));
        ASSERT_EQ(core.threadRequests, doublesRows ? 1 : 0);
      }
    }
  }
}

Bytes triangleOfRows(Placement placement, const Bytes& near, const Bytes& far = {}) {
  const GuardedArray<uint8_t> first(near, placement), second(far, placement), dst(2 * near.size(), placement);
  EXPECT_EQ(far.empty()
                ? hoxiSampleUpRowH2V1_Triangle_JPEG_8u_C1(first.data(), first.size(), dst.data())
                : hoxiSampleUpRowH2V2_Triangle_JPEG_8u_C1(first.data(), second.data(), first.size(), dst.data()),
            hoxStatusOk);
  return dst.values();
}

TEST(UpSampling, TriangleRowsEqualLibjpegs) {
  Random random;
  const FakeCore core;
  for (int width = 2; width <= 70; ++width) {
    const Bytes near = random.values<uint8_t>(width), far = random.values<uint8_t>(width);
    PeerRow peerNear(near), peerFar(far), ofOne, ofTwo, unused;
    uint8_t *const sources[] = {peerFar.data, peerNear.data, peerFar.data}, *const results[] = {ofOne.data, ofTwo.data,
                                                                                                unused.data};
    uint8_t *const *const oneRow = &results[0], *const *const twoRows = &results[1];
    jsimd_h2v1_fancy_upsample_sse2(1, width, &sources[1], &oneRow);
    jsimd_h2v2_fancy_upsample_sse2(2, width, &sources[1], &twoRows);
    for (const Placement& placement : kPlacements) {
      ASSERT_EQ(triangleOfRows(placement, near), ofOne.first(2 * width));
      ASSERT_EQ(triangleOfRows(placement, near, far), ofTwo.first(2 * width));
    }
  }
  EXPECT_EQ(core.threadRequests, 0);
}

TEST(UpSampling, ASingleSampleIsBothOfItsNeighbours) {
  for (const Placement& placement : kPlacements) {
    EXPECT_EQ(triangleOfRows(placement, {77}), (Bytes{77, 77}));
    EXPECT_EQ(triangleOfRows(placement, {10}, {12}), (Bytes{11, 10}));
  }
}

TEST(UpSampling, ChecksItsArguments) {
  expectRegionChecks(hoxiSampleUpH2V1_JPEG_8u_C1R);
  expectRegionChecks(hoxiSampleUpH2V2_JPEG_8u_C1R);
  expectRowChecks(hoxiSampleUpRowH2V1_Triangle_JPEG_8u_C1, hoxiSampleUpRowH2V2_Triangle_JPEG_8u_C1);
}

}  // namespace
}  // namespace hox::test::jpeg_color
