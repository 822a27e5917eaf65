// The fixed-point forward DCT and the quantisers, against the plain versions, the exact DCT and libjpeg-turbo.
#include "tests/jpeg/transform/blocks.h"
#include "tests/support/argument_checks.h"
#include "tests/support/peers/libjpeg.h"
#include "tests/support/pictures.h"

namespace hox::test::jpeg_transform {
namespace {

const Table kUnquantised(64, 32768);

Block forward(Block block, const Table& multipliers = kUnquantised) {
  EXPECT_EQ(hoxiDCTQuantFwd8x8_JPEG_16s_C1I(block.data(), multipliers.data()), hoxStatusOk);
  return block;
}

// Multiples of 1024 make many ties.
Table anyMultipliers(Random& random) {
  Table multipliers = random.values<uint16_t>(64);
  for (uint16_t& multiplier : multipliers) multiplier &= random.oneIn(2) ? 0xFC00 : 0xFFFF;
  return random.oneIn(3) ? kUnquantised : multipliers;
}

TEST(ForwardDct, GivesKnownCoefficients) {
  for (int level = -256; level <= 255; ++level) EXPECT_EQ(forward(Block(64, int16_t(level))), blockWith(0, 8 * level));
  EXPECT_EQ(firstOf(8, forward(blockWith(0, 127))), Block({16, 22, 21, 19, 16, 12, 9, 4}));

  // The DC coefficient of 8 times the level, divided by 16, is a tie.
  for (const auto& [level, rounded] : {std::pair(1, 0), {3, 2}, {-1, 0}, {-3, -2}})
    EXPECT_EQ(forward(Block(64, int16_t(level)), Table(64, 2048)), blockWith(0, rounded));
}

TEST(ForwardDct, MatchesThePlainVersionOnAnyBlock) {
  tryManyBlocks([](Random& random, Placement placement) {
    const Block samples = anyBlock(random);
    const Table multipliers = anyMultipliers(random);
    const Block expected = plainForward(samples, multipliers);
    GuardedArray<int16_t> src(samples, placement), dst(64, placement);
    const GuardedArray<uint16_t> table(multipliers, placement);
    EXPECT_EQ(hoxiDCTQuantFwd8x8_JPEG_16s_C1(src.data(), dst.data(), table.data()), hoxStatusOk);
    EXPECT_EQ(dst.values(), expected);
    EXPECT_EQ(hoxiDCTQuantFwd8x8_JPEG_16s_C1I(src.data(), table.data()), hoxStatusOk);
    EXPECT_EQ(src.values(), expected);
  });
}

TEST(ForwardDct, LevelShiftsBytes) {
  tryManyBlocks([](Random& random, Placement placement) {
    const Image<uint8_t> bytes = random.image<uint8_t>(kBlockSize);
    const Table multipliers = anyMultipliers(random);
    const GuardedImage<uint8_t> src(bytes, placement);
    GuardedArray<int16_t> dst(64, placement);
    EXPECT_EQ(hoxiDCTQuantFwd8x8LS_JPEG_8u16s_C1R(src.data(), src.step(), dst.data(), multipliers.data()), hoxStatusOk);
    EXPECT_EQ(dst.values(), plainForward(converted<int16_t>(bytes, -128).samples, multipliers));
  });
}

TEST(ForwardDct, IsWithinOneOfTheExactTransform) {
  tryManyBlocks([](Random& random, Placement) {
    const Block samples = random.values<int16_t>(64, -256, 255);
    EXPECT_LE(largestDifference(forward(samples), exactForward(samples)), 1);
  });
}

TEST(ForwardDct, IsWithinOneOfLibjpeg) {
  const Image<uint8_t> picture = drawPicture({160, 120}, 1);
  for (const int quality : {30, 85, 100}) {
    const Bytes file = encodeWithLibjpeg(picture, quality, {1, 1});
    HoxQuantFwdTable table;
    ASSERT_EQ(hoxiQuantFwdTableInit_JPEG_8u16u(readMarkers(file).components[0].steps.data(), table), hoxStatusOk);
    const Image<int16_t> theirs = LibjpegCoefficients(file).values()[0];
    Image<int16_t> ours(theirs.size(), 64);
    for (int y = 0; y < ours.height; ++y) {
      for (int x = 0; x < ours.width; ++x)
        hoxiDCTQuantFwd8x8LS_JPEG_8u16s_C1R(&picture.at(8 * x, 8 * y), picture.step(), &ours.at(x, y), table);
    }
    EXPECT_LE(largestDifference(ours.samples, theirs.samples), 1) << "quality " << quality;
  }
}

TEST(QuantFwd, GivesKnownValues) {
  const struct {
    int16_t coefficient;
    uint16_t multiplier;
    int16_t result;
  } cases[] = {{1, 16384, 1}, {-1, 16384, 0},      {3, 16384, 2},         {-3, 16384, -1},     {-295, 3277, -29},
               {-4096, 1, 0}, {4095, 65535, 8190}, {-4096, 65535, -8192}, {4095, 32768, 4095}, {4096, 32768, -4096}};
  for (const auto& [coefficient, multiplier, result] : cases) {
    Block block(64, coefficient);
    EXPECT_EQ(hoxiQuantFwd8x8_JPEG_16s_C1I(block.data(), Table(64, multiplier).data()), hoxStatusOk);
    EXPECT_EQ(block, Block(64, result)) << coefficient << " times " << multiplier;
  }
}

TEST(QuantFwd, FollowsItsOwnFormula) {
  tryManyBlocks([](Random& random, Placement placement) {
    Block values = anyBlock(random);
    const Table multipliers = anyMultipliers(random);
    GuardedArray<int16_t> block(values, placement);
    EXPECT_EQ(hoxiQuantFwd8x8_JPEG_16s_C1I(block.data(), GuardedArray(multipliers, placement).data()), hoxStatusOk);
    for (int i = 0; i < 64; ++i) values[i] = int16_t(((int16_t(8 * values[i]) * (multipliers[i] / 2) >> 16) + 1) >> 1);
    EXPECT_EQ(block.values(), values);
  });
}

TEST(ForwardDct, ChecksItsArguments) {
  ArgumentChecks(hoxiDCTQuantFwd8x8LS_JPEG_8u16s_C1R, kReadOnly, 8, kReadOnly, kReadOnly)
      .refusesNull<0, 2>()
      .refusesBadStep<1>()
      .refusesNull<3>();
  ArgumentChecks(hoxiDCTQuantFwd8x8_JPEG_16s_C1, kReadOnly, kReadOnly, kReadOnly).refusesNull<0, 1, 2>();
  for (const auto function : {hoxiDCTQuantFwd8x8_JPEG_16s_C1I, hoxiQuantFwd8x8_JPEG_16s_C1I})
    ArgumentChecks(function, kReadOnly, kReadOnly).refusesNull<0, 1>();
}

}  // namespace
}  // namespace hox::test::jpeg_transform
