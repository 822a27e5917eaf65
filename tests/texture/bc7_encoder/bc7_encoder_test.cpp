// The encoder in each mode, against the plain version and as Mesa decodes it.
#include <algorithm>
#include <bit>
#include <cfenv>

#include "tests/support/argument_checks.h"
#include "tests/support/guarded.h"
#include "tests/support/peers/mesa.h"
#include "tests/support/pictures.h"
#include "tests/support/random.h"
#include "tests/texture/bc7_encoder/tiles.h"

namespace hox::test::texture_bc7_encoder {
namespace {

// Feeds tiles cut from pictures, random grain and few colours to the BC7 encoder and holds it to
// two witnesses. The plain encoder must give the very same block, and Mesa's decoding must show
// the squared error that the encoder reported. Flat tiles with answers worked out by hand then pin
// down the p-bit rule, and the last tests cover memory placement and bad arguments. Blocks are
// decoded in the order in which they were made, so results are compared by position.
constexpr int kModes = 8;

template <class PixelAt>
RgbaTile makeTile(PixelAt pixelAt) {
  RgbaTile tile;
  for (int i = 0; i < 16; ++i) tile[i] = pixelAt(i);
  return tile;
}

RgbaTile flatTile(Rgba color) {
  return makeTile([&](int) { return color; });
}

// Faint grain makes scans stop short and scores tie; strong grain saturates the 16-bit screen. Greys, flat channels and
// few colours give matrices of low rank, and axes whose last bit decides an endpoint.
std::vector<RgbaTile> variedTiles(int rounds) {
  Random random;
  const auto anyColor = [&] { return std::bit_cast<Rgba>(random.between<uint32_t>(0, UINT32_MAX)); };
  const auto near = [&](Rgba color, std::array<int, 4> grain) {
    // The clamp comes before the narrowing, since a sum such as 250 + 20 would wrap round to 14 in
    // a byte.
    for (int c = 0; c < 4; ++c) color[c] = uint8_t(std::clamp(color[c] + random.between(-grain[c], grain[c]), 0, 255));
    return color;
  };
  // A picture of 128 by 128 has 1024 tiles, so the stride takes about one tile per round: 18
  // rounds give a stride of 56 and 19 tiles.
  std::vector<RgbaTile> tiles = tilesOf(drawPicture({128, 128}, 3), 1024 / rounds);
  for (const RgbaTile& tile : tilesOf(drawPicture({128, 128}, 4), 1024 / rounds)) tiles.push_back(tile);
  for (int round = 0; round < rounds; ++round) {
    const Rgba colors[] = {anyColor(), anyColor(), anyColor(), anyColor()}, base = colors[0];
    // The remainder is taken before the shift, so the grain runs through 1, 2, 4 and on to 256,
    // then starts again. Fewer than nine rounds would leave out the strongest.
    const int grain = 1 << round % 9;
    std::array<int, 4> someChannels;
    for (int& channelGrain : someChannels) channelGrain = random.oneIn(2) ? grain : 0;
    const auto grey = [](Rgba color) { return Rgba{color[0], color[0], color[0], 255}; };

    tiles.push_back(flatTile(base));
    tiles.push_back(makeTile([&](int) { return near(base, {grain, grain, grain, grain}); }));
    tiles.push_back(makeTile([&](int) { return near(base, someChannels); }));
    // Only the first channel needs grain, because grey copies it over the next two and sets alpha
    // to 255.
    tiles.push_back(makeTile([&](int) { return grey(near(base, {grain})); }));
    tiles.push_back(makeTile([&](int) { return colors[random.between(0, 1 + round % 3)]; }));
    tiles.push_back(makeTile([&](int) { return near(base, {2000, 2000, 2000, 2000}); }));
  }
  return tiles;
}

// As Mesa decodes them.
std::vector<RgbaTile> decode(const std::vector<Bc7Block>& blocks) {
  Bytes run;
  for (const Bc7Block& block : blocks) run.insert(run.end(), block.begin(), block.end());
  // The image is one block wide, so tile n of the result comes from block n.
  return tilesOf(MesaTexture(BlockFormat::kBc7, {4, 4 * int(blocks.size())}, run).pixels(), 1);
}

class Bc7EncoderMode : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(, Bc7EncoderMode, testing::Range(0, kModes));

TEST_P(Bc7EncoderMode, EqualsThePlainVersion) {
  const int mode = GetParam();
  const bool oneSubset = mode >= 4 && mode <= 6;
  // Modes 4 to 6 have one subset and so no partitions to search, which leaves time for four times
  // the rounds.
  for (const RgbaTile& tile : variedTiles(oneSubset ? 72 : 18)) {
    // The flags are sticky, so they are cleared for each tile, and read before the plain encoder
    // runs, whose own arithmetic must not count.
    std::feclearexcept(FE_ALL_EXCEPT);
    const Bc7Block block = encodeBc7(tile, mode).block;
    ASSERT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW)) << "a caller may trap these";
    ASSERT_EQ(block, plainEncodeBc7(tile, mode)) << testing::PrintToString(tile);
  }
}

TEST_P(Bc7EncoderMode, ReportsTheErrorThatMesaFinds) {
  const int mode = GetParam();
  const std::vector<RgbaTile> tiles = variedTiles(9);
  std::vector<Bc7Block> blocks;
  std::vector<uint32_t> reported, found(tiles.size());
  for (const RgbaTile& tile : tiles) {
    const auto [block, error] = encodeBc7(tile, mode);
    // A block begins with as many zero bits as its mode number and then a one, so the first byte
    // in mode 3 ends in 1000.
    ASSERT_EQ(std::countr_zero(block[0]), mode);
    blocks.push_back(block);
    reported.push_back(error);
  }
  const std::vector<RgbaTile> decoded = decode(blocks);
  for (size_t t = 0; t < tiles.size(); ++t) {
    for (int i = 0; i < 64; ++i) found[t] += uint32_t(std::pow(decoded[t][i / 4][i % 4] - tiles[t][i / 4][i % 4], 2));
  }
  EXPECT_EQ(reported, found);
}

// In mode 0 an endpoint channel has 5 bits, the last of them the p-bit that its three colours
// share. Red is 31, 0, 0, so one of three votes is for 1 and the p-bit becomes 0. That turns 31
// into 30, which expands to 240 | 7 = 247, and a loss of 8 in sixteen pixels costs 16 * 64 = 1024.
TEST(Bc7Encoder, LetsTheMajorityDecideEachPBit) {
  constexpr Rgba kRed = {255, 0, 0, 255};
  const struct {
    int mode;
    Rgba color, decoded;
    uint32_t error;
  } cases[] = {
      {0, kRed, {247, 0, 0, 255}, 1024},                  // One vote of three.
      {0, {255, 255, 0, 255}, {255, 255, 8, 255}, 1024},  // Two of three.
      {1, kRed, {253, 0, 0, 255}, 64},                    // Two of six.
      {2, {255, 0, 0, 0}, kRed, 16 * 255 * 255},          // No p-bits, and no alpha either.
      {5, kRed, kRed, 0},
      {6, {1, 1, 0, 0}, {0, 0, 0, 0}, 32},  // A tie gives 0.
      {6, {1, 1, 1, 0}, {1, 1, 1, 1}, 16},
      {6, kRed, {254, 0, 0, 254}, 32},
      {7, kRed, {251, 0, 0, 251}, 512},
  };
  for (const auto& known : cases) {
    const Encoded encoded = encodeBc7(flatTile(known.color), known.mode);
    EXPECT_EQ(decode({encoded.block})[0], flatTile(known.decoded)) << "mode " << known.mode;
    EXPECT_EQ(encoded.error, known.error) << "mode " << known.mode;
  }
}

TEST(Bc7Encoder, TakesAnyAddressAndStep) {
  const Image<uint8_t> image = Random().image<uint8_t>({4, 4}, 4);
  const Encoded expected = encodeBc7(tilesOf(image, 1)[0], 5);
  // The loop takes a copy, so that bottomUp can be set without changing the shared list.
  for (Placement placement : kPlacements) {
    for (const bool bottomUp : {false, true}) {
      placement.bottomUp = bottomUp;
      SCOPED_TRACE(placement);
      const GuardedImage<uint8_t> source(image, placement);
      GuardedArray<Bc7Block> block(1, placement);
      GuardedArray<uint32_t> error(1, placement);
      ASSERT_EQ(hoxiTextureEncodeBlock4x4FromRGBA_BC7_8u_C4C1R(source.data(), source.step(), block.data()->data(),
                                                               error.data(), 5),
                hoxStatusOk);
      EXPECT_EQ(block.values()[0], expected.block);
      EXPECT_EQ(error.values()[0], expected.error);
    }
  }
}

TEST(Bc7Encoder, ChecksItsArguments) {
  // The template numbers count the encoder's arguments from zero: 0, 2 and 3 are the source, the
  // block and the error. Mode 8 is the first beyond the valid range.
  ArgumentChecks(hoxiTextureEncodeBlock4x4FromRGBA_BC7_8u_C4C1R, kReadOnly, 16, kReadOnly, kReadOnly, 0)
      .refusesNull<0, 2, 3>()
      .refuses<1>(hoxStatusBadStep, {0})
      .refuses<4>(hoxStatusBadMode, {8, UINT32_MAX});
}

}  // namespace
}  // namespace hox::test::texture_bc7_encoder
