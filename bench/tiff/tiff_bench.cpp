// PackBits against libtiff, and the byte planes against memcpy.
#include "bench/support/picture.h"
#include "bench/support/race.h"
#include "tests/support/peers/libtiff.h"
#include "tests/tiff/strips.h"

namespace hox::test::tiff {
namespace {

constexpr int kRowLength = 8192;

Image<uint8_t> posterisedGreen() { return cutTo16Levels(channelOf(benchmarkPicture(), 1)); }

void racePacking(Race& race) {
  const Image<uint8_t> image = posterisedGreen();
  Bytes strip(packedBound(image.width) * image.height);
  MemoryTiff file(image.size());
  race.run(
      {.peer = "libtiff", .target = 1.5, .items = image.samples.size()}, [&] { packStrip(image, strip.data()); },
      [&] { file.writePixels(image); });
}

void raceUnpacking(Race& race) {
  Image<uint8_t> image = posterisedGreen();
  MemoryTiff file(image.size());
  file.writePixels(image);
  const Bytes strip = file.readStrip();
  race.run(
      {.peer = "libtiff", .target = 1.0, .items = image.samples.size()}, [&] { unpackStrip(strip, image); },
      [&] { file.readPixels(image); });
}

void raceJoining(Race& race) {
  const Bytes high(kRowLength), low(kRowLength);
  const uint8_t* const planes[] = {high.data(), low.data()};
  std::vector<uint16_t> row(kRowLength);
  race.runAgainstMemcpy({.items = kRowLength}, 2 * kRowLength,
                        [&] { hoxiJoinRow_TIFF_8u16u_C1(planes, row.data(), kRowLength); });
}

void raceSplitting(Race& race) {
  Bytes high(kRowLength), low(kRowLength);
  uint8_t* const planes[] = {high.data(), low.data()};
  const std::vector<uint16_t> row(kRowLength);
  race.runAgainstMemcpy({.items = kRowLength}, 2 * kRowLength,
                        [&] { hoxiSplitRow_TIFF_16u8u_C1(row.data(), planes, kRowLength); });
}

const BenchmarkRows rows = {
    "tiff",
    {
        {"pack", racePacking},
        {"unpack", raceUnpacking},
        {"join", raceJoining},
        {"split", raceSplitting},
    },
};

}  // namespace
}  // namespace hox::test::tiff
