// The transforms against libjpeg-turbo's SSE2 kernels, and the level shifts against memcpy.
#include <algorithm>

#include "bench/support/picture.h"
#include "bench/support/race.h"
#include "tests/support/peers/libjpeg.h"
#include "tests/support/peers/libjpeg_simd.h"

namespace hox::test::jpeg_transform {
namespace {

// The middle of the picture's green channel.
Image<uint8_t> greenRegion(HoxRoiSize size) {
  const Image<uint8_t>& picture = benchmarkPicture();
  return channelOf(crop(picture, (picture.width - size.width) / 2, (picture.height - size.height) / 2, size), 1);
}

// A strip of blocks that stays in the cache, as a codec's blocks do, in every form that a transform reads or writes.
struct Strip {
  // The strip is 2048 x 8 pixels: 16 KiB as bytes and 32 KiB as 16-bit samples.
  static constexpr int kBlocks = 256;

  Image<uint8_t> bytes = greenRegion({8 * kBlocks, 8});
  // Scales to 12 bits: 255 becomes 4080, within the limit of 4095.
  Image<uint16_t> words = makeImage<uint16_t>(bytes.size(), 1, [&](int x, int y, int) { return 16 * bytes.at(x, y); });
  std::array<uint8_t*, 8> rows;
  // One pixel of 64 channels for each block, so that a block's samples lie together.
  Image<int16_t> samples{{kBlocks, 1}, 64}, coefficients;

  alignas(16) HoxQuantFwdTable multipliers;
  alignas(16) HoxQuantInvTable steps;
  alignas(16) HoxQuantFwdTable32f floatMultipliers;
  alignas(16) HoxQuantInvTable32f floatSteps;
  // jsimd_quantize_sse2 reads three tables of 64 in a row: reciprocals, corrections and scales.
  alignas(16) uint16_t peerDivisors[3 * 64] = {};  // The peer's speed does not depend on their values.

  Strip() {
    // The strip is coded as a JPEG first, so that steps and coefficients are those of a real
    // picture at this quality.
    const Bytes file = encodeWithLibjpeg(bytes, kBenchmarkQuality, {1, 1});
    const auto rawSteps = readMarkers(file).components[0].steps;
    coefficients = LibjpegCoefficients(file).values()[0];
    hoxiQuantFwdTableInit_JPEG_8u16u(rawSteps.data(), multipliers);
    hoxiQuantInvTableInit_JPEG_8u16u(rawSteps.data(), steps);
    std::ranges::copy(steps, floatSteps);
    // Dividing by a step of 16 becomes multiplying by 0.0625. This reads steps, so it has to
    // follow their initialisation above.
    std::ranges::transform(steps, floatMultipliers, [](float step) { return 1 / step; });
    for (int y = 0; y < 8; ++y) rows[y] = bytes.row(y);
    // Takes 128 from each sample, so 0 to 255 becomes -128 to 127. The step of 16 bytes is one row
    // of eight 16-bit samples.
    for (int i = 0; i < kBlocks; ++i)
      hoxiSub128_JPEG_8u16s_C1R(rows[0] + 8 * i, bytes.step(), &samples.at(i, 0), 16, {8, 8});
  }

  int16_t* sampleBlock(int i) { return samples.samples.data() + 64 * i; }
  int16_t* coefficientBlock(int i) { return coefficients.samples.data() + 64 * i; }
};

// `ours` and `peer` each take the strip and the index of a block.
template <class Ours, class Peer>
Race::Body overBlocks(const std::string& peerName, double target, Ours ours, Peer peer) {
  // The strip is built when the row runs, and both sides work on it. Within a race both go the
  // same way, so neither overwrites what is read: pixels for the forward transforms, coefficients
  // for the inverse ones.
  return [=](Race& race) {
    Strip strip;
    const auto overStrip = [&](auto transform) {
      return [&strip, transform] {
        for (int i = 0; i < Strip::kBlocks; ++i) transform(strip, i);
      };
    };
    race.run({.peer = "libjpeg-turbo " + peerName, .target = target, .items = Strip::kBlocks, .unit = "block"},
             overStrip(ours), overStrip(peer));
  };
}

// The kernels are lambdas, so that the loop over the strip inlines them.

constexpr auto kForward = [](Strip& strip, int i) {
  hoxiDCTQuantFwd8x8LS_JPEG_8u16s_C1R(strip.rows[0] + 8 * i, strip.bytes.step(), strip.coefficientBlock(i),
                                      strip.multipliers);
};

// Starts from samples already shifted, while its peer still loads and shifts bytes.
constexpr auto kForward16Bit = [](Strip& strip, int i) {
  hoxiDCTQuantFwd8x8_JPEG_16s_C1(strip.sampleBlock(i), strip.coefficientBlock(i), strip.multipliers);
};

// The peer splits into three what kForward does in one call: load and subtract 128, transform in
// place, quantise into the coefficients. Its SSE2 code uses aligned moves, so the block needs an
// alignment of 16 bytes.
constexpr auto kPeerForward = [](Strip& strip, int i) {
  alignas(16) int16_t block[64];
  jsimd_convsamp_sse2(strip.rows.data(), 8 * i, block);
  jsimd_fdct_islow_sse2(block);
  jsimd_quantize_sse2(strip.coefficientBlock(i), strip.peerDivisors, block);
};

constexpr auto kInverse16Bit = [](Strip& strip, int i) {
  hoxiDCTQuantInv8x8_JPEG_16s_C1(strip.coefficientBlock(i), strip.sampleBlock(i), strip.steps);
};

// The peer takes an array of row pointers and a column, which for block i is 8 * i. Its reduced
// kernels share this signature, so they fit in here too.
template <auto kKernel = jsimd_idct_islow_sse2>
constexpr auto kPeerInverse =
    [](Strip& strip, int i) { kKernel(strip.steps, strip.coefficientBlock(i), strip.rows.data(), 8 * i); };

template <auto kOurs, auto kPeer = jsimd_idct_islow_sse2>
Race::Body inverseToBytes(const std::string& peerName, double target) {
  // Blocks stay 8 pixels apart even for the kernels that write 4 x 4 or 2 x 2.
  const auto ours = [](Strip& strip, int i) {
    kOurs(strip.coefficientBlock(i), strip.rows[0] + 8 * i, strip.bytes.step(), strip.steps);
  };
  return overBlocks(peerName, target, ours, kPeerInverse<kPeer>);
}

constexpr auto kForward12Bit = [](Strip& strip, int i) {
  hoxiDCTQuantFwd8x8LS_JPEG_16u16s_C1R(strip.words.row(0) + 8 * i, strip.words.step(), strip.coefficientBlock(i),
                                       strip.floatMultipliers);
};

constexpr auto kInverse12Bit = [](Strip& strip, int i) {
  hoxiDCTQuantInv8x8LS_JPEG_16s16u_C1R(strip.coefficientBlock(i), strip.words.row(0) + 8 * i, strip.words.step(),
                                       strip.floatSteps);
};

// The peer's float kernels work on 8-bit samples.
constexpr auto kPeerFloatForward = [](Strip& strip, int i) {
  alignas(16) float block[64];
  jsimd_convsamp_float_sse2(strip.rows.data(), 8 * i, block);
  jsimd_fdct_float_sse(block);
  jsimd_quantize_float_sse2(strip.coefficientBlock(i), strip.floatMultipliers, block);
};

constexpr auto kPeerFloatInverse = [](Strip& strip, int i) {
  jsimd_idct_float_sse2(strip.floatSteps, strip.coefficientBlock(i), strip.rows.data(), 8 * i);
};

// Its 16-bit side is 256 KiB.
constexpr HoxRoiSize kShiftedRegion = {512, 256};

template <class From, class To>
Race::Body levelShift(HoxStatus (*shift)(const From*, int32_t, To*, int32_t, HoxRoiSize)) {
  return [=](Race& race) {
    // Not filled from the picture, as the shift is the same work for any value.
    const Image<From> src(kShiftedRegion);
    Image<To> dst(kShiftedRegion);
    // Counts two bytes for each sample, the size of the 16-bit side, whichever way the shift goes.
    race.runAgainstMemcpy({.target = 0.5, .items = src.samples.size()}, 2 * src.samples.size(),
                          [&] { shift(src.row(0), src.step(), dst.row(0), dst.step(), kShiftedRegion); });
  };
}

// The inverse_of rows still race the full islow transform, hence targets as high as 3.3, while the
// inverse_to rows race the peer's own reduced kernels. A target of 0 asks for no particular rate.
const BenchmarkRows rows = {
    "jpeg_transform",
    {
        {"forward", overBlocks("islow", 1.2, kForward, kPeerForward)},
        {"forward_16bit", overBlocks("islow", 0, kForward16Bit, kPeerForward)},
        {"forward_12bit", overBlocks("float", 1.0, kForward12Bit, kPeerFloatForward)},
        {"inverse", inverseToBytes<hoxiDCTQuantInv8x8LS_JPEG_16s8u_C1R>("islow", 1.35)},
        {"inverse_16bit", overBlocks("islow", 0, kInverse16Bit, kPeerInverse<>)},
        {"inverse_12bit", overBlocks("float", 0.75, kInverse12Bit, kPeerFloatInverse)},
        {"inverse_of_4x4", inverseToBytes<hoxiDCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R>("islow", 2.3)},
        {"inverse_of_2x2", inverseToBytes<hoxiDCTQuantInv8x8LS_2x2_JPEG_16s8u_C1R>("islow", 3.3)},
        {"inverse_to_4x4", inverseToBytes<hoxiDCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R, jsimd_idct_4x4_sse2>("4x4", 0.75)},
        {"inverse_to_2x2", inverseToBytes<hoxiDCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R, jsimd_idct_2x2_sse2>("2x2", 0.6)},
        {"sub128", levelShift(hoxiSub128_JPEG_8u16s_C1R)},
        {"add128", levelShift(hoxiAdd128_JPEG_16s8u_C1R)},
    },
};

}  // namespace
}  // namespace hox::test::jpeg_transform
