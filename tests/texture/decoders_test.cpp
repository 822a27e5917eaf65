// The decoders, against known palettes, the plain versions, Mesa and libsquish.
#include "tests/support/matchers.h"
#include "tests/support/peers/libsquish.h"
#include "tests/support/peers/mesa.h"
#include "tests/texture/plain_codecs.h"

namespace hox::test::texture {
namespace {

using enum BlockFormat;

constexpr HoxRoiSize kTile = {4, 4};

double differenceIn(int channel, const Image<uint8_t>& a, const Image<uint8_t>& b) {
  return largestDifference(channelOf(a, channel).samples, channelOf(b, channel).samples);
}

TEST(TextureDecoders, GiveKnownPalettes) {
  // The indices count upwards from 0, so the first pixels show the palette.
  const auto color = [](uint8_t c0, uint8_t c1) { return Bytes{c0, c0, c1, c1, 0xE4, 0, 0, 0}; };
  // Read from the low end, the three-bit groups of 0xFAC688 are 0, 1, 2 and so on up to 7. In the
  // colour half, 0xE4 does the same with two-bit groups, 0 to 3.
  const auto alpha = [](uint8_t a0, uint8_t a1) { return Bytes{a0, a1, 0x88, 0xC6, 0xFA, 0, 0, 0}; };
  // Formats with two halves keep the alpha half first and the colour half second; BC5 has two
  // alpha halves.
  const auto join = [](Bytes first, const Bytes& second) {
    for (const uint8_t byte : second) first.push_back(byte);
    return first;
  };
  // The order of the endpoints picks the palette. In DXT1, 255 before 0 blends thirds, 170 and 85,
  // while 0 before 255 gives the half, 127, and then opaque black. DXT3 and DXT5 blend thirds for
  // that second order too, hence their 85 and 170.
  const struct {
    BlockFormat format;
    Bytes block, firstPixels;
  } cases[] = {
      {kDxt1, color(255, 0), {255, 255, 255, 255, 0, 0, 0, 255, 170, 170, 170, 255, 85, 85, 85, 255}},
      {kDxt1, color(0, 255), {0, 0, 0, 255, 255, 255, 255, 255, 127, 127, 127, 255, 0, 0, 0, 255}},
      {kDxt1, color(255, 255), {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255}},
      {kDxt3,
       join({0x1F, 0x80, 0, 0, 0, 0, 0, 0}, color(0, 255)),
       {0, 0, 0, 255, 255, 255, 255, 17, 85, 85, 85, 0, 170, 170, 170, 136}},
      {kDxt5,
       join(alpha(255, 0), color(0, 255)),
       {0, 0, 0, 255, 255, 255, 255, 0, 85, 85, 85, 219, 170, 170, 170, 182}},
      {kBc4, alpha(255, 0), {255, 0, 219, 182, 146, 109, 73, 36}},
      {kBc4, alpha(0, 255), {0, 255, 51, 102, 153, 204, 0, 255}},
      {kBc5, join(alpha(255, 0), alpha(9, 9)), {255, 9, 0, 9, 219, 9, 182, 9, 146, 9, 109, 9, 73, 0, 36, 255}},
      // A 16-bit base of -32768, -1 and 0: minus infinity, minus zero and zero.
      {kBc6Signed, {0x0F, 0x80, 0xFF, 0x01, 0x80, 0, 0x7E, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0xFC, 0, 0x80, 0, 0}},
  };
  for (const auto& [format, block, firstPixels] : cases) {
    Bytes pixels = decoderOf(format)(block, kTile).samples;
    pixels.resize(firstPixels.size());
    EXPECT_EQ(pixels, firstPixels) << decoderOf(format).name;
  }
}

TEST(TextureDecoders, DxtFamilyEqualsThePlainVersionsAndAgreesWithPeers) {
  constexpr HoxRoiSize kSize = {256, 256};
  Random random;
  for (const BlockFormat format : {kDxt1, kDxt3, kDxt5, kBc4, kBc5}) {
    const Decoder& decode = decoderOf(format);
    SCOPED_TRACE(decode.name);
    const Bytes blocks = randomBlocks(decode, kSize, random);
    const Image<uint8_t> image = decode(blocks, kSize);
    EXPECT_TRUE(identical(image, plainDecode(decode, blocks, kSize)));

    // Decoders are free in how they round the blends of an alpha block.
    const auto tolerance = [&](int channel) { return image.channels <= 2 || (format == kDxt5 && channel == 3); };
    const Image<uint8_t> mesa = MesaTexture(format, kSize, blocks).pixels();
    // The tolerance is a bool that compares as 0 or 1: a difference of one is allowed in BC4, BC5
    // and the alpha of DXT5, and none elsewhere.
    for (int c = 0; c < image.channels; ++c) EXPECT_LE(differenceIn(c, image, mesa), tolerance(c)) << c;
    if (image.channels < 4) continue;
    Image<uint8_t> squish(kSize, 4);
    decodeWithSquish(format, blocks, squish);
    // The alpha of DXT1 stays out of this comparison, because the last entry of a three-colour
    // block can be read as transparent black as well as the opaque black expected here.
    for (int c = 0; c < (format == kDxt1 ? 3 : 4); ++c) {
      EXPECT_LE(differenceIn(c, image, squish), tolerance(c)) << c;
    }
  }
}

TEST(TextureDecoders, AlphaPalettesAreExactForAllEndpoints) {
  constexpr HoxRoiSize kSize = {4 * 256, 4 * 256};
  Bytes blocks;
  for (int ends = 0; ends < 65536; ++ends) {
    // The 65536 pairs of endpoints fill 256 x 256 blocks. The indices count from 0 up to 7 and
    // then back down to 0, so each block shows each palette entry twice.
    blocks.insert(blocks.end(), {uint8_t(ends), uint8_t(ends >> 8), 0x88, 0xC6, 0xFA, 0x77, 0x39, 0x05});
  }
  EXPECT_TRUE(identical(decoderOf(kBc4)(blocks, kSize), plainDecode(decoderOf(kBc4), blocks, kSize)));
}

// Long runs of equal bits bring the endpoints to the ends of their ranges. The first five bits of each block stay.
Bytes withLongRuns(Bytes blocks, Random& random) {
  bool set = false;
  // The state carries over from one block to the next. For the first five bits of each 16-byte
  // block the mask is 0, so both branches leave them alone; BC6H keeps its mode there, and the
  // runs must not change it.
  for (size_t bit = 0; bit < 8 * blocks.size(); ++bit) {
    set ^= random.oneIn(12);
    const int mask = bit % 128 < 5 ? 0 : 1 << bit % 8;
    blocks[bit / 8] = uint8_t(set ? blocks[bit / 8] | mask : blocks[bit / 8] & ~mask);
  }
  return blocks;
}

// Enough blocks for every pair of mode and partition to come up many times.
TEST(TextureDecoders, Bc6hAndBc7EqualMesa) {
  constexpr HoxRoiSize kSize = {512, 512};
  Random random;
  for (const BlockFormat format : {kBc6Signed, kBc6Unsigned, kBc7}) {
    const Decoder& decode = decoderOf(format);
    const Bytes mixed = randomBlocks(decode, kSize, random);
    for (const Bytes& blocks : {mixed, withLongRuns(mixed, random)}) {
      EXPECT_TRUE(identical(decode(blocks, kSize), MesaTexture(format, kSize, blocks).pixels())) << decode.name;
    }
  }
}

TEST(TextureDecoders, ReservedModesGiveZeros) {
  const auto expectZeros = [](BlockFormat format, uint8_t firstByte) {
    // With ones in the rest of the block, zeros in the result show that the mode was recognised,
    // not that the other fields were empty.
    Bytes block(16, 0xFF);
    block[0] = firstByte;
    const Decoder& decode = decoderOf(format);
    Image<uint8_t> tile(kTile, decode.pixelBytes, 1);
    decode.call(block.data(), tile.row(0), tile.step(), kTile);
    EXPECT_TRUE(identical(tile, Image<uint8_t>(kTile, decode.pixelBytes))) << decode.name << ' ' << +firstByte;
  };
  // In BC7 the lowest set bit gives the mode, so a first byte of 0 names none.
  expectZeros(kBc7, 0);
  for (const uint8_t field : {19, 23, 27, 31}) {
    // The mode takes the low five bits. Setting the three above it, as in 19 | 0xE0 = 0xF3, checks
    // that they play no part in recognising it.
    expectZeros(kBc6Signed, field | 0xE0);
    expectZeros(kBc6Unsigned, field);
  }
}

}  // namespace
}  // namespace hox::test::texture
