// With one resolution OpenJPEG runs no wavelet, so both sides code the same 64 x 64 blocks in the same contexts.
#include <stdexcept>

#include "bench/support/picture.h"
#include "bench/support/race.h"
#include "tests/jpeg2000/codeblock/coding.h"
#include "tests/jpeg2000/codeblock/subbands.h"
#include "tests/support/peers/openjpeg.h"

namespace hox::test::jpeg2000_codeblock {
namespace {

constexpr HoxRoiSize kPlane = {1024, 1024}, kBlock = {64, 64};

// Four levels of the middle of the green channel.
Coefficients waveletPlane() {
  Coefficients plane = converted<int32_t>(channelOf(crop(benchmarkPicture(), 616, 240, kPlane), 1), -128);
  // Splits at 1024, 512, 256 and 128, each time the low-pass corner of the last, and ends with a
  // corner of 64 x 64. The subbands' sides are then multiples of 64, so no block straddles two.
  for (int side = kPlane.width; side > kBlock.width; side /= 2) splitIntoSubbands(plane, {side, side});
  return plane;
}

// Encoding and decoding both walk this way, which is what pairs blocks with their places: a list
// of 16 x 16 = 256, row by row.
template <class Visit>
void forEachBlock(Visit visit) {
  for (int y = 0; y < kPlane.height; y += kBlock.height) {
    for (int x = 0; x < kPlane.width; x += kBlock.width) visit(x, y);
  }
}

std::vector<CodedBlock> encodePlane(const Coefficients& plane, const CodingOptions& options) {
  BlockEncoder encoder(kBlock);
  std::vector<CodedBlock> blocks;
  forEachBlock([&](int x, int y) { blocks.push_back(encoder.encode(&plane.at(x, y), plane.step(), kBlock, options)); });
  return blocks;
}

void decodePlane(const std::vector<CodedBlock>& blocks, const CodingOptions& options, Coefficients& plane) {
  Bytes work(decoderBytes(kBlock));
  auto block = blocks.begin();
  forEachBlock(
      [&](int x, int y) { decodeBlock(*block++, options, &plane.at(x, y), plane.step(), kBlock, work.data()); });
}

// signMagnitude is made from integers, so integers must be declared first. Our coder takes the
// former, OpenJPEG the latter: the same values in two notations.
struct Workload {
  // In the style byte of JPEG 2000 the bypass is bit 0, so true serves as 1.
  explicit Workload(bool bypass)
      : ours{.style = bypass ? uint32_t{hoxJ2kSelectiveBypass} : 0}, theirs{.precision = 12, .styleByte = bypass} {}

  CodingOptions ours;
  CodestreamOptions theirs;
  Coefficients integers = waveletPlane();
  Coefficients signMagnitude = toSignMagnitude(integers);

  Terms terms(double target) const { return {.peer = "OpenJPEG", .target = target, .items = integers.samples.size()}; }
};

void raceEncoders(Race& race, const Workload& work) {
  race.run(
      work.terms(1.5), [&] { encodePlane(work.signMagnitude, work.ours); },
      [&] { encodeWithOpenJpeg(work.integers, work.theirs); });
}

void raceDecoders(Race& race, const Workload& work) {
  // Both inputs are coded before the race, so only decoding is timed.
  const std::vector<CodedBlock> blocks = encodePlane(work.signMagnitude, work.ours);
  const Bytes codestream = encodeWithOpenJpeg(work.integers, work.theirs);
  Coefficients decoded(kPlane);
  race.run(
      work.terms(1.2), [&] { decodePlane(blocks, work.ours, decoded); }, [&] { decodeWithOpenJpeg(codestream); });
  // Compares what our last turn left with what went in. The coding drops nothing, so the two must
  // be equal to the last bit.
  if (decoded != work.signMagnitude) throw std::runtime_error("the code-blocks did not come back");
}

// Each row builds its own Workload, and with it the wavelet plane, when it runs.
const BenchmarkRows rows = {
    "jpeg2000_codeblock",
    {
        {"encode", [](Race& race) { raceEncoders(race, Workload(false)); }},
        {"encode_with_bypass", [](Race& race) { raceEncoders(race, Workload(true)); }},
        {"decode", [](Race& race) { raceDecoders(race, Workload(false)); }},
        {"decode_with_bypass", [](Race& race) { raceDecoders(race, Workload(true)); }},
    },
};

}  // namespace
}  // namespace hox::test::jpeg2000_codeblock
