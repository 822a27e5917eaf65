#include "bench/support/picture.h"
#include "bench/support/race.h"
#include "tests/texture/bc7_encoder/tiles.h"

namespace hox::test {
namespace {

// Tiles from all over the picture: 256 to be timed, and 8000 to judge the quality by.
constexpr int kTimedStride = 829, kJudgedStride = 26;

// Over R, G and B.
double psnrOfMode(int mode) {
  const std::vector<RgbaTile> tiles = tilesOf(benchmarkPicture(), kJudgedStride);
  const HoxRoiSize size = {16, int32_t(tiles.size())};
  std::vector<RgbaTile> decoded(tiles.size());
  for (size_t i = 0; i < tiles.size(); ++i) {
    const Bc7Block block = encodeBc7(tiles[i], mode).block;
    hoxiTextureDecodeBlockToRGBA_BC7_8u_C1C4R(block.data(), reinterpret_cast<uint8_t*>(&decoded[i]), 16, {4, 4});
  }
  const auto colorsOf = [&](const std::vector<RgbaTile>& list) {
    return makeImage<uint8_t>(size, 3, [&](int pixel, int tile, int channel) { return list[tile][pixel][channel]; });
  };
  return psnr(colorsOf(tiles), colorsOf(decoded));
}

Benchmark encodeInMode(int mode, double target) {
  return Benchmark("texture/encode_bc7_mode" + std::to_string(mode), [=](Race& race) {
    const std::vector<RgbaTile> tiles = tilesOf(benchmarkPicture(), kTimedStride);
    std::vector<Bc7Block> blocks(tiles.size());
    race.run(
        {.peer = "plain version",
         .target = target,
         .items = tiles.size(),
         .unit = "block",
         .note = decibels(psnrOfMode(mode))},
        [&] {
          for (size_t i = 0; i < tiles.size(); ++i) blocks[i] = encodeBc7(tiles[i], mode).block;
        },
        [&] {
          for (size_t i = 0; i < tiles.size(); ++i) blocks[i] = plainEncodeBc7(tiles[i], mode);
        });
  });
}

const Benchmark modes[] = {encodeInMode(0, 4), encodeInMode(1, 5), encodeInMode(2, 4), encodeInMode(3, 5),
                           encodeInMode(4, 6), encodeInMode(5, 8), encodeInMode(6, 8), encodeInMode(7, 4)};

}  // namespace
}  // namespace hox::test
