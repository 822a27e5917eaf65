// The 12-bit transforms, against known values, the plain versions and the exact DCT.
#include "tests/jpeg/transform/blocks.h"
#include "tests/support/argument_checks.h"
#include "tests/support/matchers.h"

namespace hox::test::jpeg_transform {
namespace {

using Samples = Image<uint16_t>;

const FloatTable kOnes(64, 1);
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

Samples flat(int level) { return Samples(kBlockSize, 1, uint16_t(level)); }

Block forward(const Samples& samples, const FloatTable& multipliers = kOnes, Placement placement = {}) {
  const GuardedImage<uint16_t> src(samples, placement);
  const GuardedArray<float> table(multipliers, placement);
  GuardedArray<int16_t> dst(64, placement);
  EXPECT_EQ(hoxiDCTQuantFwd8x8LS_JPEG_16u16s_C1R(src.data(), src.step(), dst.data(), table.data()), hoxStatusOk);
  return dst.values();
}

Samples inverse(const Block& coefficients, const FloatTable& steps = kOnes, Placement placement = {}) {
  const GuardedArray<int16_t> src(coefficients, placement);
  const GuardedArray<float> table(steps, placement);
  GuardedImage<uint16_t> dst(kBlockSize, 1, placement);
  EXPECT_EQ(hoxiDCTQuantInv8x8LS_JPEG_16s16u_C1R(src.data(), dst.data(), dst.step(), table.data()), hoxStatusOk);
  return dst.image();
}

TEST(FloatDct, GivesKnownCoefficients) {
  const struct {
    int level;
    float multiplier;
    int dc;
  } cases[] = {{2048, 1, 0},         {0, 1, -16384},          {4095, 1, 16376},    {65535, 1, -16392},
               {2053, 0.0625f, 2},   {2055, 0.0625f, 4},      {2049, -1, -8},      {2049, 5000, 32767},
               {2047, 5000, -32768}, {2049, 0x1p28f, -32768}, {2049, kNan, -32768}};
  for (const auto& [level, multiplier, dc] : cases) {
    FloatTable multipliers = kOnes;
    multipliers[0] = multiplier;
    EXPECT_EQ(forward(flat(level), multipliers), blockWith(0, dc)) << level << " times " << multiplier;
  }
}

TEST(FloatDct, GivesKnownSamples) {
  const struct {
    int dc;
    float step;
    int level;
  } cases[] = {{0, 1, 2048},   {80, 1, 2058},    {4, 1, 2048},     {-4, 1, 2047}, {16384, 1, 4095},
               {-16384, 1, 0}, {32767, 1, 4095}, {32767, 1e9f, 0}, {1, kNan, 0}};
  for (const auto& [dc, step, level] : cases)
    EXPECT_TRUE(identical(inverse(blockWith(0, dc), FloatTable(64, step)), flat(level))) << dc << " times " << step;
  EXPECT_EQ(firstOf(8, inverse(blockWith(1, 100)).samples), Table({2065, 2062, 2057, 2051, 2044, 2038, 2033, 2030}));
}

// Results that fill their 16 or 12 bits show a wrong last bit of a float most often.
TEST(FloatDct, MatchesThePlainVersionsOnAnyBlock) {
  tryManyBlocks([](Random& random, Placement placement) {
    const bool wild = random.oneIn(4);
    const Samples samples = random.image<uint16_t>(kBlockSize, 1, 0, wild ? 65535 : 4095);
    const FloatTable multipliers = random.values<float>(64, -1, 16);
    EXPECT_EQ(forward(samples, multipliers, placement), plainForward12Bit(samples, multipliers));

    const Block coefficients = wild ? anyBlock(random) : random.values<int16_t>(64, -200, 200);
    const FloatTable steps = random.values<float>(64, -1, 16);
    EXPECT_TRUE(identical(inverse(coefficients, steps, placement), plainInverse12Bit(coefficients, steps)));
  });
}

TEST(FloatDct, RoundsAndTruncatesTheExactTransform) {
  const Block centred = Random().values<int16_t>(64, -2000, 2000);
  const Samples samples =
      makeImage<uint16_t>(kBlockSize, 1, [&](int x, int y, int) { return centred[8 * y + x] + 2048; });
  const Block coefficients = forward(samples);
  EXPECT_LE(largestDifference(coefficients, exactForward(centred)), 0.51);

  std::vector<double> halfALevelDark = exactInverse(coefficients);
  for (double& sample : halfALevelDark) sample += 2047.5;
  EXPECT_LE(largestDifference(inverse(coefficients).samples, halfALevelDark), 0.51);
}

TEST(FloatDct, ChecksItsArguments) {
  ArgumentChecks(hoxiDCTQuantFwd8x8LS_JPEG_16u16s_C1R, kReadOnly, 16, kReadOnly, kReadOnly)
      .refusesNull<0, 2>()
      .refusesBadStep<1>()
      .refusesNull<3>();
  ArgumentChecks(hoxiDCTQuantInv8x8LS_JPEG_16s16u_C1R, kReadOnly, kReadOnly, 16, kReadOnly)
      .refusesNull<0, 1>()
      .refusesBadStep<2>()
      .refusesNull<3>();
}

}  // namespace
}  // namespace hox::test::jpeg_transform
