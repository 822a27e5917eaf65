// Code-blocks of every style, exchanged with OpenJPEG.
#include "tests/support/peers/openjpeg.h"

#include "tests/jpeg2000/codeblock/codestream.h"
#include "tests/jpeg2000/codeblock/random_blocks.h"
#include "tests/jpeg2000/codeblock/subbands.h"
#include "tests/support/matchers.h"

namespace hox::test::jpeg2000_codeblock {
namespace {

// In codestream order.
std::array<Coefficients, 4> subbandsOf(Coefficients image) {
  // The split works in place, hence the parameter taken by value. Signs and magnitudes are
  // separated only afterwards, since the split calculates with ordinary integers.
  splitIntoSubbands(image, image.size());
  const Coefficients all = toSignMagnitude(image);
  // The low half gets the odd sample: a width of 5 gives 3 low and 2 high columns.
  const int lowWidth = (image.width + 1) / 2, lowHeight = (image.height + 1) / 2;
  const int highWidth = image.width / 2, highHeight = image.height / 2;
  return {crop(all, 0, 0, {lowWidth, lowHeight}), crop(all, lowWidth, 0, {highWidth, lowHeight}),
          crop(all, 0, lowHeight, {lowWidth, highHeight}), crop(all, lowWidth, lowHeight, {highWidth, highHeight})};
}

// Calls exchange(image, precision, styleByte) with several images for each of the 64 styles.
template <class Exchange>
void forEachStyleAndImage(Exchange exchange) {
  Random random;
  // Each style comes up six times. Its first image may measure up to 128 a side, whose subbands of
  // at most 64 by 64 still fit the encoder; the others stay small.
  for (int trial = 0; trial < 6 * 64 && !testing::Test::HasFailure(); ++trial) {
    SCOPED_TRACE(trial);
    const int longest = trial < 64 ? 128 : 40;
    // Sides of at least 2 leave no subband empty.
    const HoxRoiSize size = {random.between(2, longest), random.between(2, longest)};
    // OpenJPEG's encoder overruns its own buffers when a tiny code-block has many planes.
    const int mostPlanes = std::min(18, 7 + (size.width / 2) * (size.height / 2) / 6);
    // The precision handed on is two more than these planes, so they stay two below the limit. A 2
    // by 2 image has a limit of 7 and gets at most 5.
    const int planes = random.between(1, mostPlanes - 2);
    exchange(randomIntegers(random, size, planes), planes + 2, trial % 64);
  }
}

TEST(OpenJpeg, ReadsWhatWeWrite) {
  BlockEncoder encoder({64, 64});
  forEachStyleAndImage([&](const Coefficients& image, int precision, int styleByte) {
    const auto subbands = subbandsOf(image);
    SubbandBlocks blocks;
    for (int i = 0; i < 4; ++i) {
      CodingOptions options = optionsFor(styleByte, kCodestreamOrder[i]);
      // Odd widths take the shortest ending instead, so OpenJPEG has to read both kinds.
      if (options.termMode == hoxJ2kTermFlush && image.width % 2) options.termMode = hoxJ2kTermShortest;
      blocks[i] = encoder.encode(subbands[i], options);
    }
    // The way back is lossless, so the image itself must return and not just something close to
    // it.
    EXPECT_TRUE(identical(decodeWithOpenJpeg(writeCodestream(blocks, image.size(), precision, styleByte)), image));
  });
}

TEST(OpenJpeg, WritesWhatWeRead) {
  forEachStyleAndImage([](const Coefficients& image, int precision, int styleByte) {
    const auto subbands = subbandsOf(image);
    // Two resolutions mean a single split, which gives the four subbands compared below.
    const SubbandBlocks blocks = readCodestream(
        encodeWithOpenJpeg(image, {.precision = precision, .resolutions = 2, .styleByte = styleByte}), styleByte);
    for (int i = 0; i < 4; ++i) {
      const Decoded decoded = decodeBlock(blocks[i], optionsFor(styleByte, kCodestreamOrder[i]), subbands[i].size());
      EXPECT_EQ(decoded.status, hoxStatusOk);
      EXPECT_TRUE(identical(decoded.block, subbands[i]));
    }
  });
}

}  // namespace
}  // namespace hox::test::jpeg2000_codeblock
