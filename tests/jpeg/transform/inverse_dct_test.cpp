// Every form of the fixed-point inverse DCT, against the plain versions, IEEE 1180 and libjpeg-turbo.
#include <algorithm>
#include <numeric>

#include "tests/jpeg/transform/blocks.h"
#include "tests/support/argument_checks.h"
#include "tests/support/peers/libjpeg.h"
#include "tests/support/pictures.h"

namespace hox::test::jpeg_transform {
namespace {

const Table kUnitSteps(64, 1);

Block inverse(Block block) {
  EXPECT_EQ(hoxiDCTQuantInv8x8_JPEG_16s_C1I(block.data(), kUnitSteps.data()), hoxStatusOk);
  return block;
}

// The block whose rows are flat.
Block withRows(const Block& levels) {
  return makeImage<int16_t>(kBlockSize, 1, [&](int, int y, int) { return levels[y]; }).samples;
}

TEST(InverseDct, GivesKnownSamples) {
  for (const auto& [dc, level] : {std::pair(0, 0), {80, 10}, {-80, -10}, {1016, 127}, {32767, 511}, {-32768, -512}})
    EXPECT_EQ(inverse(blockWith(0, dc)), Block(64, int16_t(level)));
  EXPECT_EQ(inverse(blockWith(0, 4)), withRows({1, 1, 1, 0, 0, 1, 1, 1}));
  EXPECT_EQ(inverse(blockWith(0, -12)), withRows({-1, -1, -1, -2, -2, -1, -1, -1}));
  EXPECT_EQ(firstOf(8, inverse(blockWith(1, 100))), Block({17, 15, 10, 3, -3, -10, -15, -17}));
  EXPECT_EQ(firstOf(8, inverse(Block(64, 32767))), Block({511, -512, 511, -512, 511, -512, 511, 511}));
}

TEST(InverseDct, MatchesThePlainVersionOnAnyBlock) {
  tryManyBlocks([](Random& random, Placement placement) {
    const Block coefficients = anyBlock(random);
    const Table steps = anyTable(random);
    const Block dequantised = plainDequantise(coefficients, steps), expected = plainInverse(dequantised);
    GuardedArray<int16_t> src(coefficients, placement), dst(64, placement), copy(coefficients, placement);
    const GuardedArray<uint16_t> table(steps, placement);
    EXPECT_EQ(hoxiDCTQuantInv8x8_JPEG_16s_C1(src.data(), dst.data(), table.data()), hoxStatusOk);
    EXPECT_EQ(dst.values(), expected);
    EXPECT_EQ(hoxiDCTQuantInv8x8_JPEG_16s_C1I(src.data(), table.data()), hoxStatusOk);
    EXPECT_EQ(src.values(), expected);
    EXPECT_EQ(hoxiQuantInv8x8_JPEG_16s_C1I(copy.data(), table.data()), hoxStatusOk);
    EXPECT_EQ(copy.values(), dequantised);
  });
}

// The procedure and limits of that standard, with our own random numbers.
TEST(InverseDct, MeetsIeee1180) {
  constexpr int kBlocks = 10000;
  const auto toSample = [](double value) { return std::clamp<long>(std::lround(value), -256, 255); };
  Random random;
  for (const auto& [lowest, highest] : {std::pair(-256, 255), {-5, 5}, {-300, 300}}) {
    std::vector<double> mean(64), meanSquare(64);
    for (int n = 0; n < kBlocks; ++n) {
      Block block(64);
      for (int16_t& sample : block) sample = int16_t(random.between(lowest, highest));
      std::ranges::transform(exactForward(block), block.begin(), [](double value) { return std::lround(value); });
      const Block samples = inverse(block);
      const std::vector<double> exact = exactInverse(block);
      for (int i = 0; i < 64; ++i) {
        const double error = double(toSample(samples[i]) - toSample(exact[i]));
        if (std::abs(error) > 1) FAIL() << "an error of " << error;
        mean[i] += error / kBlocks;
        meanSquare[i] += error * error / kBlocks;
      }
    }
    EXPECT_LE(largestDifference(mean, Block(64)), 0.015);
    EXPECT_LE(std::ranges::max(meanSquare), 0.06);
    EXPECT_LE(std::abs(std::reduce(mean.begin(), mean.end())) / 64, 0.0015);
    EXPECT_LE(std::reduce(meanSquare.begin(), meanSquare.end()) / 64, 0.02);
  }
}

// The forms that write bytes

template <int kSide>
Block plainInverseOfCorner(const Block& coefficients, const Table& steps) {
  Block corner = plainDequantise(coefficients, steps);
  for (int i = 0; i < 64; ++i) corner[i] = i / 8 < kSide && i % 8 < kSide ? corner[i] : 0;
  return plainInverse(corner);
}

template <Block (*kTransform)(const Block&)>
Block plainShrunk(const Block& coefficients, const Table& steps) {
  return kTransform(plainDequantise(coefficients, steps));
}

Block plainInverseOfDc(const Block& coefficients, const Table& steps) {
  return Block(64, int16_t(std::max<int>(int16_t((coefficients[0] * steps[0] >> 3) + 128), 0) - 128));
}

struct Form {
  const char* name;
  decltype(&hoxiDCTQuantInv8x8LS_JPEG_16s8u_C1R) function;
  size_t entriesRead;
  int side;
  Block (*plain)(const Block&, const Table&);  // Before the level shift.

  Bytes operator()(const Block& coefficients, const Table& steps = kUnitSteps, Placement placement = {}) const {
    const GuardedArray<int16_t> src(firstOf(entriesRead, coefficients), placement);
    const GuardedArray<uint16_t> table(firstOf(entriesRead, steps), placement);
    GuardedImage<uint8_t> dst({side, side}, 1, placement);
    EXPECT_EQ(function(src.data(), dst.data(), dst.step(), table.data()), hoxStatusOk);
    return dst.image().samples;
  }
};

constexpr Form kFull = {"full", hoxiDCTQuantInv8x8LS_JPEG_16s8u_C1R, 64, 8, plainInverseOfCorner<8>};
constexpr Form k4x4 = {"4x4", hoxiDCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R, 32, 8, plainInverseOfCorner<4>};
constexpr Form k2x2 = {"2x2", hoxiDCTQuantInv8x8LS_2x2_JPEG_16s8u_C1R, 16, 8, plainInverseOfCorner<2>};
constexpr Form k1x1 = {"1x1", hoxiDCTQuantInv8x8LS_1x1_JPEG_16s8u_C1R, 1, 8, plainInverseOfDc};
constexpr Form kTo4x4 = {"To4x4", hoxiDCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R, 64, 4, plainShrunk<plainInverseTo4x4>};
constexpr Form kTo2x2 = {"To2x2", hoxiDCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R, 64, 2, plainShrunk<plainInverseTo2x2>};
constexpr Form kForms[] = {kFull, k4x4, k2x2, k1x1, kTo4x4, kTo2x2};

TEST(InverseDctToBytes, GivesKnownSamples) {
  for (const Form& form : kForms) {
    for (const auto& [dc, level] : {std::pair(0, 128), {80, 138}, {32767, 255}, {-1024, 0}})
      EXPECT_EQ(form(blockWith(0, dc)), Bytes(form.side * form.side, uint8_t(level))) << form.name;
  }
  for (const auto& [dc, step, level] :
       {std::tuple(10, 16, 148), {4, 1, 128}, {-1, 1, 127}, {32639, 8, 255}, {32640, 8, 0}})
    EXPECT_EQ(k1x1(blockWith(0, dc), Table(64, uint16_t(step))), Bytes(64, uint8_t(level)));
  EXPECT_EQ(firstOf(8, kTo4x4(blockWith(0, 4))), Bytes({129, 129, 129, 129, 128, 128, 128, 128}));
  EXPECT_EQ(firstOf(4, kTo4x4(blockWith(1, 100))), Bytes({144, 135, 121, 112}));
  EXPECT_EQ(kTo2x2(blockWith(0, 4)), Bytes({129, 129, 128, 128}));
  EXPECT_EQ(kTo2x2(blockWith(1, 100)), Bytes({139, 117, 139, 117}));
  EXPECT_EQ(kTo2x2(blockWith(8, 100)), Bytes({139, 139, 117, 117}));
}

TEST(InverseDctToBytes, MatchesThePlainVersionsOnAnyBlock) {
  tryManyBlocks([](Random& random, Placement placement) {
    const Block coefficients = anyBlock(random);
    const Table steps = anyTable(random);
    for (const Form& form : kForms) {
      Bytes expected;
      for (const int sample : form.plain(coefficients, steps))
        expected.push_back(uint8_t(std::clamp(sample + 128, 0, 255)));
      EXPECT_EQ(form(coefficients, steps, placement), expected) << form.name;
    }
  });
}

TEST(InverseDctToBytes, LeavesTheLaterRowWhereRowsOverlap) {
  const Block coefficients = Random().values<int16_t>(64, -100, 100);
  for (const Form& form : kForms) {
    const Bytes rows = form(coefficients);
    Bytes expected(2 * form.side - 1);
    for (int y = 0; y < form.side; ++y) std::copy_n(&rows[y * form.side], form.side, &expected[y]);
    GuardedArray<uint8_t> dst(expected.size());
    EXPECT_EQ(form.function(coefficients.data(), dst.data(), 1, kUnitSteps.data()), hoxStatusOk);
    EXPECT_EQ(dst.values(), expected) << form.name;
  }
}

TEST(InverseDctToBytes, IsWithinOneOfLibjpegAtEachSize) {
  const Bytes file = encodeWithLibjpeg(drawPicture({160, 120}, 1), 85, {1, 1});
  HoxQuantInvTable table;
  ASSERT_EQ(hoxiQuantInvTableInit_JPEG_8u16u(readMarkers(file).components[0].steps.data(), table), hoxStatusOk);
  const Image<int16_t> blocks = LibjpegCoefficients(file).values()[0];
  for (const Form& form : {kFull, kTo4x4, kTo2x2}) {
    const Image<uint8_t> theirs = decodeWithLibjpeg(file, 8 / form.side);
    Image<uint8_t> ours(theirs.size());
    for (int y = 0; y < blocks.height; ++y) {
      for (int x = 0; x < blocks.width; ++x)
        form.function(&blocks.at(x, y), &ours.at(form.side * x, form.side * y), ours.step(), table);
    }
    EXPECT_LE(largestDifference(ours.samples, theirs.samples), 1) << form.name;
  }
}

TEST(InverseDct, ChecksItsArguments) {
  for (const Form& form : kForms)
    ArgumentChecks(form.function, kReadOnly, kReadOnly, 8, kReadOnly)
        .refusesNull<0, 1>()
        .refusesBadStep<2>()
        .refusesNull<3>();
  ArgumentChecks(hoxiDCTQuantInv8x8_JPEG_16s_C1, kReadOnly, kReadOnly, kReadOnly).refusesNull<0, 1, 2>();
  for (const auto function : {hoxiDCTQuantInv8x8_JPEG_16s_C1I, hoxiQuantInv8x8_JPEG_16s_C1I})
    ArgumentChecks(function, kReadOnly, kReadOnly).refusesNull<0, 1>();
}

}  // namespace
}  // namespace hox::test::jpeg_transform
