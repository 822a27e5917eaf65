// Each mode against the tests' plain version, which makes the same blocks.
#include "bench/support/picture.h"
#include "bench/support/race.h"
#include "tests/texture/bc7_encoder/tiles.h"

namespace hox::test::texture_bc7_encoder {
namespace {

// Tiles from all over the picture: 256 to be timed, and 8000 to judge the quality by.
constexpr int kTimedStride = 829, kJudgedStride = 26;

// Over R, G and B.
double psnrOfMode(int mode) {
  const std::vector<RgbaTile> tiles = tilesOf(benchmarkPicture(), kJudgedStride);
  // Lays the tiles out as an image with one tile to a row of 16 pixels, just so that psnr can
  // compare them.
  const HoxRoiSize size = {16, int32_t(tiles.size())};
  std::vector<RgbaTile> decoded(tiles.size());
  for (size_t i = 0; i < tiles.size(); ++i) {
    const Bc7Block block = encodeBc7(tiles[i], mode).block;
    // The step of 16 bytes is 4 RGBA pixels, which makes the rows of a decoded tile contiguous, as
    // in RgbaTile.
    hoxiTextureDecodeBlockToRGBA_BC7_8u_C1C4R(block.data(), reinterpret_cast<uint8_t*>(&decoded[i]), 16, {4, 4});
  }
  const auto colorsOf = [&](const std::vector<RgbaTile>& list) {
    // Asks for three channels only, so alpha does not enter the figure.
    return makeImage<uint8_t>(size, 3, [&](int pixel, int tile, int channel) { return list[tile][pixel][channel]; });
  };
  return psnr(colorsOf(tiles), colorsOf(decoded));
}

// Both sides encode the same tiles one by one into the same vector, and each overwrites what the
// other left.
Race::Body encoding(int mode, double target) {
  return [=](Race& race) {
    const std::vector<RgbaTile> tiles = tilesOf(benchmarkPicture(), kTimedStride);
    std::vector<Bc7Block> blocks(tiles.size());
    const auto ours = [&] {
      for (size_t i = 0; i < tiles.size(); ++i) blocks[i] = encodeBc7(tiles[i], mode).block;
    };
    const auto plain = [&] {
      for (size_t i = 0; i < tiles.size(); ++i) blocks[i] = plainEncodeBc7(tiles[i], mode);
    };
    // Judged on the larger set of tiles and before the race, so it costs no timed work. Only our
    // encoder is judged, as the plain version makes the same blocks.
    const std::string note = decibels(psnrOfMode(mode));
    race.run({.peer = "plain version", .target = target, .items = tiles.size(), .unit = "block", .note = note}, ours,
             plain);
  };
}

// The targets are multiples of the plain version's rate: 8 asks for eight times its blocks per
// second.
const BenchmarkRows rows = {
    "texture_bc7_encoder",
    {
        {"encode_mode_0", encoding(0, 4)},
        {"encode_mode_1", encoding(1, 5)},
        {"encode_mode_2", encoding(2, 4)},
        {"encode_mode_3", encoding(3, 5)},
        {"encode_mode_4", encoding(4, 6)},
        {"encode_mode_5", encoding(5, 8)},
        {"encode_mode_6", encoding(6, 8)},
        {"encode_mode_7", encoding(7, 4)},
    },
};

}  // namespace
}  // namespace hox::test::texture_bc7_encoder
