// Joining and splitting rows of 16-bit samples.
#include "tests/support/argument_checks.h"
#include "tests/support/guarded.h"
#include "tests/support/random.h"

namespace hox::test::tiff {
namespace {

TEST(BytePlanes, HoldTheHighBytesThenTheLowBytes) {
  Random random;
  for (int len = 1; len <= 50; ++len) {
    const Bytes high = random.values<uint8_t>(len), low = random.values<uint8_t>(len);
    std::vector<uint16_t> samples(len);
    // The first plane supplies the upper half of each sample: 0x12 and 0x34 make 0x1234, whatever
    // the byte order of the machine.
    for (int i = 0; i < len; ++i) samples[i] = uint16_t(high[i] << 8 | low[i]);

    for (const Placement& placement : kPlacements) {
      SCOPED_TRACE(testing::Message() << len << " samples, " << placement);
      // Only one plane of each pair takes the placement, so the two planes of a call need not lie
      // alike.
      GuardedArray<uint8_t> highIn(high, placement), lowIn(low), highOut(len), lowOut(len, placement);
      GuardedArray<uint16_t> row(len, placement);
      const uint8_t* const sources[] = {highIn.data(), lowIn.data()};
      uint8_t* const destinations[] = {highOut.data(), lowOut.data()};

      ASSERT_EQ(hoxiJoinRow_TIFF_8u16u_C1(sources, row.data(), len), hoxStatusOk);
      ASSERT_EQ(row.values(), samples);
      // Splits the row that the join has just written. The check before it makes sure that a
      // failure here belongs to the split and not to the join.
      ASSERT_EQ(hoxiSplitRow_TIFF_16u8u_C1(row.data(), destinations, len), hoxStatusOk);
      ASSERT_EQ(highOut.values(), high);
      ASSERT_EQ(lowOut.values(), low);
    }
  }
}

TEST(BytePlanes, CheckTheirArguments) {
  uint8_t* const planes[] = {kReadOnly, kReadOnly};
  uint8_t* const noHigh[] = {nullptr, kReadOnly};
  uint8_t* const noLow[] = {kReadOnly, nullptr};
  // Besides the array itself, each pointer in it is checked, so a single missing plane is refused
  // too.
  ArgumentChecks(hoxiJoinRow_TIFF_8u16u_C1, planes, kReadOnly, 4)
      .refusesNull<0, 1>()
      .refusesBadStep<2>()
      .refuses<0>(hoxStatusNullPointer, {noHigh, noLow});
  ArgumentChecks(hoxiSplitRow_TIFF_16u8u_C1, kReadOnly, planes, 4)
      .refusesNull<0, 1>()
      .refusesBadStep<2>()
      .refuses<1>(hoxStatusNullPointer, {noHigh, noLow});
}

}  // namespace
}  // namespace hox::test::tiff
