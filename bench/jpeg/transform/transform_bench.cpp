#include <algorithm>

#include "bench/support/picture.h"
#include "bench/support/race.h"
#include "tests/support/peers/libjpeg.h"
#include "tests/support/peers/libjpeg_simd.h"

namespace hox::test {
namespace {

// The middle of the picture's green channel.
Image<uint8_t> greenRegion(HoxRoiSize size) {
  const Image<uint8_t>& picture = benchmarkPicture();
  return channelOf(crop(picture, (picture.width - size.width) / 2, (picture.height - size.height) / 2, size), 1);
}

// A strip of blocks that stays in the cache, as a codec's blocks do, in every form that a transform reads or writes.
struct Strip {
  static constexpr int kBlocks = 256;

  Image<uint8_t> bytes = greenRegion({8 * kBlocks, 8});
  Image<uint16_t> words = makeImage<uint16_t>(bytes.size(), 1, [&](int x, int y, int) { return 16 * bytes.at(x, y); });
  std::array<uint8_t*, 8> rows;
  Image<int16_t> samples{{kBlocks, 1}, 64}, coefficients;

  alignas(16) HoxQuantFwdTable multipliers;
  alignas(16) HoxQuantInvTable steps;
  alignas(16) HoxQuantFwdTable32f floatMultipliers;
  alignas(16) HoxQuantInvTable32f floatSteps;
  alignas(16) uint16_t peerDivisors[3 * 64] = {};  // The peer's speed does not depend on their values.

  Strip() {
    const Bytes file = libjpegCompress(bytes, 85, {1, 1});
    const auto rawSteps = readMarkers(file).components[0].steps;
    coefficients = LibjpegCoefficients(file).values()[0];
    hoxiQuantFwdTableInit_JPEG_8u16u(rawSteps.data(), multipliers);
    hoxiQuantInvTableInit_JPEG_8u16u(rawSteps.data(), steps);
    std::ranges::copy(steps, floatSteps);
    std::ranges::transform(steps, floatMultipliers, [](float step) { return 1 / step; });
    for (int y = 0; y < 8; ++y) rows[y] = bytes.row(y);
    for (int i = 0; i < kBlocks; ++i)
      hoxiSub128_JPEG_8u16s_C1R(rows[0] + 8 * i, bytes.step(), &samples.at(i, 0), 16, {8, 8});
  }

  int16_t* sampleBlock(int i) { return samples.samples.data() + 64 * i; }
  int16_t* coefficientBlock(int i) { return coefficients.samples.data() + 64 * i; }
};

// `ours` and `peer` each take the strip and the index of a block.
template <class Ours, class Peer>
Benchmark blockBenchmark(const std::string& name, const std::string& peerName, double target, Ours ours, Peer peer) {
  return Benchmark("jpeg_transform/" + name, [=](Race& race) {
    Strip strip;
    const auto overStrip = [&](auto transform) {
      return [&strip, transform] {
        for (int i = 0; i < Strip::kBlocks; ++i) transform(strip, i);
      };
    };
    race.run({.peer = "libjpeg-turbo " + peerName, .target = target, .items = Strip::kBlocks, .unit = "block"},
             overStrip(ours), overStrip(peer));
  });
}

constexpr auto kPeerForward = [](Strip& strip, int i) {
  alignas(16) int16_t block[64];
  jsimd_convsamp_sse2(strip.rows.data(), 8 * i, block);
  jsimd_fdct_islow_sse2(block);
  jsimd_quantize_sse2(strip.coefficientBlock(i), strip.peerDivisors, block);
};

template <auto kKernel>
constexpr auto kPeerInverse =
    [](Strip& strip, int i) { kKernel(strip.steps, strip.coefficientBlock(i), strip.rows.data(), 8 * i); };

const Benchmark forward = blockBenchmark(
    "forward", "islow", 1.2,
    [](Strip& strip, int i) {
      hoxiDCTQuantFwd8x8LS_JPEG_8u16s_C1R(strip.rows[0] + 8 * i, strip.bytes.step(), strip.coefficientBlock(i),
                                          strip.multipliers);
    },
    kPeerForward);

const Benchmark forwardOfBlock = blockBenchmark(
    "forward_16bit", "islow", 0,
    [](Strip& strip, int i) {
      hoxiDCTQuantFwd8x8_JPEG_16s_C1(strip.sampleBlock(i), strip.coefficientBlock(i), strip.multipliers);
    },
    kPeerForward);

const Benchmark inverseToBlock = blockBenchmark(
    "inverse_16bit", "islow", 0,
    [](Strip& strip, int i) {
      hoxiDCTQuantInv8x8_JPEG_16s_C1(strip.coefficientBlock(i), strip.sampleBlock(i), strip.steps);
    },
    kPeerInverse<jsimd_idct_islow_sse2>);

template <auto kOurs, auto kPeer>
Benchmark inverseBenchmark(const std::string& name, const std::string& peerName, double target) {
  const auto ours = [](Strip& strip, int i) {
    kOurs(strip.coefficientBlock(i), strip.rows[0] + 8 * i, strip.bytes.step(), strip.steps);
  };
  return blockBenchmark(name, peerName, target, ours, kPeerInverse<kPeer>);
}

const Benchmark inverses[] = {
    inverseBenchmark<hoxiDCTQuantInv8x8LS_JPEG_16s8u_C1R, jsimd_idct_islow_sse2>("inverse", "islow", 1.35),
    inverseBenchmark<hoxiDCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R, jsimd_idct_islow_sse2>("inverse_of_4x4", "islow", 2.3),
    inverseBenchmark<hoxiDCTQuantInv8x8LS_2x2_JPEG_16s8u_C1R, jsimd_idct_islow_sse2>("inverse_of_2x2", "islow", 3.3),
    inverseBenchmark<hoxiDCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R, jsimd_idct_4x4_sse2>("inverse_to_4x4", "4x4", 0.75),
    inverseBenchmark<hoxiDCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R, jsimd_idct_2x2_sse2>("inverse_to_2x2", "2x2", 0.6)};

// The peer's float kernels work on 8-bit samples.
const Benchmark forward12Bit = blockBenchmark(
    "forward_12bit", "float", 1.0,
    [](Strip& strip, int i) {
      hoxiDCTQuantFwd8x8LS_JPEG_16u16s_C1R(strip.words.row(0) + 8 * i, strip.words.step(), strip.coefficientBlock(i),
                                           strip.floatMultipliers);
    },
    [](Strip& strip, int i) {
      alignas(16) float block[64];
      jsimd_convsamp_float_sse2(strip.rows.data(), 8 * i, block);
      jsimd_fdct_float_sse(block);
      jsimd_quantize_float_sse2(strip.coefficientBlock(i), strip.floatMultipliers, block);
    });

const Benchmark inverse12Bit = blockBenchmark(
    "inverse_12bit", "float", 0.75,
    [](Strip& strip, int i) {
      hoxiDCTQuantInv8x8LS_JPEG_16s16u_C1R(strip.coefficientBlock(i), strip.words.row(0) + 8 * i, strip.words.step(),
                                           strip.floatSteps);
    },
    [](Strip& strip, int i) {
      jsimd_idct_float_sse2(strip.floatSteps, strip.coefficientBlock(i), strip.rows.data(), 8 * i);
    });

// Its 16-bit side is 256 KiB.
constexpr HoxRoiSize kShiftedRegion = {512, 256};

template <class From, class To>
Benchmark shiftBenchmark(const std::string& name, HoxStatus (*shift)(const From*, int32_t, To*, int32_t, HoxRoiSize)) {
  return Benchmark("jpeg_transform/" + name, [=](Race& race) {
    const Image<From> src(kShiftedRegion);
    Image<To> dst(kShiftedRegion);
    race.runAgainstMemcpy({.target = 0.5, .items = src.samples.size()}, 2 * src.samples.size(),
                          [&] { shift(src.row(0), src.step(), dst.row(0), dst.step(), kShiftedRegion); });
  });
}

const Benchmark shifts[] = {shiftBenchmark("sub128", hoxiSub128_JPEG_8u16s_C1R),
                            shiftBenchmark("add128", hoxiAdd128_JPEG_16s8u_C1R)};

}  // namespace
}  // namespace hox::test
