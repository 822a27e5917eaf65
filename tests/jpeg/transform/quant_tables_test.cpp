// Scaling quantisation tables, and building those that the transforms read.
#include <numeric>

#include "tests/jpeg/transform/blocks.h"
#include "tests/support/argument_checks.h"
#include "tests/support/peers/libjpeg.h"

namespace hox::test::jpeg_transform {
namespace {

// Scales a guarded copy in place, so the caller's steps stay as they were.
Bytes scaled(const Bytes& steps, int quality) {
  GuardedArray<uint8_t> table(steps);
  EXPECT_EQ(hoxiQuantFwdRawTableInit_JPEG_8u(table.data(), quality), hoxStatusOk);
  return table.values();
}

TEST(QuantTables, ScaleAsLibjpegDoes) {
  // Reads the steps back from the first component of a JPEG that libjpeg wrote at this quality.
  const auto stepsAt = [](int quality) {
    const auto steps = readMarkers(encodeWithLibjpeg(Image<uint8_t>(kBlockSize), quality, {1, 1})).components[0].steps;
    return Bytes(steps.begin(), steps.end());
  };
  // libjpeg scales its base table by 100 percent at quality 50, so stepsAt(50) is that table
  // unchanged and a fair start for the other qualities.
  for (int quality = 1; quality <= 100; ++quality)
    EXPECT_EQ(scaled(stepsAt(50), quality), stepsAt(quality)) << "quality " << quality;
}

TEST(QuantTables, ScaleToNoLessThanOne) {
  // A step of 0 stays 0 however it is scaled, so the lower limit alone makes it 1.
  EXPECT_EQ(scaled(Bytes(64, 0), 10), Bytes(64, 1));
  // Qualities above 100 are accepted and bring even 255 down to 1. Doubling 1 << 30 or INT32_MAX
  // would overflow 32 bits.
  for (const int quality : {101, 1000, 4210853, 1 << 30, INT32_MAX})
    EXPECT_EQ(scaled(Bytes(64, 255), quality), Bytes(64, 1)) << "quality " << quality;
}

TEST(QuantTables, HoldEveryStepAndItsReciprocalInNaturalOrder) {
  // Indexed by natural position, it gives the place in the zigzag source: entry 8, the start of
  // the second row, is 2.
  constexpr int kZigzagPositions[64] = {0,  1,  5,  6,  14, 15, 27, 28, 2,  4,  7,  13, 16, 26, 29, 42,
                                        3,  8,  12, 17, 25, 30, 41, 43, 9,  11, 18, 24, 31, 40, 44, 53,
                                        10, 19, 23, 32, 39, 45, 52, 54, 20, 22, 33, 38, 46, 51, 55, 60,
                                        21, 34, 37, 47, 50, 56, 59, 61, 35, 36, 48, 49, 57, 58, 62, 63};
  // Four tables of 64 consecutive values go through the 256 possible steps.
  for (int first = 0; first < 256; first += 64) {
    Bytes raw(64);
    std::iota(raw.begin(), raw.end(), first);
    Table steps, reciprocals;
    for (const int position : kZigzagPositions) {
      steps.push_back(raw[position]);
      // A step of 3 gives 10923, from 10922.67. A step of 0 has no reciprocal and gives 65535.
      reciprocals.push_back(raw[position] ? uint16_t(std::lround(32768.0 / raw[position])) : 65535);
    }
    for (const Placement& placement : kPlacements) {
      const GuardedArray<uint8_t> source(raw, placement);
      GuardedArray<uint16_t> forward(64, placement), inverse(64, placement);
      // The first table holds the step 0. The status reports it, yet the whole table is still
      // written and compared below.
      EXPECT_EQ(hoxiQuantFwdTableInit_JPEG_8u16u(source.data(), forward.data()),
                first == 0 ? hoxStatusDivideByZero : hoxStatusOk);
      EXPECT_EQ(hoxiQuantInvTableInit_JPEG_8u16u(source.data(), inverse.data()), hoxStatusOk);
      EXPECT_EQ(forward.values(), reciprocals);
      EXPECT_EQ(inverse.values(), steps);
    }
  }
}

TEST(QuantTables, CheckTheirArguments) {
  ArgumentChecks(hoxiQuantFwdRawTableInit_JPEG_8u, kReadOnly, 50)
      .refusesNull<0>()
      .refuses<1>(hoxStatusBadArgument, {0, -1});
  for (const auto function : {hoxiQuantFwdTableInit_JPEG_8u16u, hoxiQuantInvTableInit_JPEG_8u16u})
    ArgumentChecks(function, kReadOnly, kReadOnly).refusesNull<0, 1>();
}

}  // namespace
}  // namespace hox::test::jpeg_transform
