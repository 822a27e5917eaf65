// The region encoders, against known blocks and the plain versions, and as Mesa decodes them.
#include <array>

#include "tests/support/matchers.h"
#include "tests/support/peers/mesa.h"
#include "tests/support/pictures.h"
#include "tests/texture/plain_codecs.h"

namespace hox::test::texture {
namespace {

std::string hex(const Bytes& bytes) {
  std::string text;
  for (const uint8_t byte : bytes) text += {"0123456789ABCDEF"[byte >> 4], "0123456789ABCDEF"[byte & 15], ' '};
  return text.substr(0, text.size() - 1);
}

// One block to a row, so that a failure names the block.
testing::AssertionResult equalsPlainVersion(const Encoder& encode, const Image<uint8_t>& image) {
  const auto asRows = [&](const Bytes& blocks) { return imageOf(encode.blockBytes(), blocks); };
  return identical(asRows(encode(image)), asRows(plainEncode(encode, image))) << " in " << encode.name;
}

TEST(TextureEncoders, GiveKnownBlocks) {
  using Pixels = std::vector<std::array<int, 4>>;  // Repeated to fill the tile.
  Pixels ramp, flatAndRamp, crosswise, blackThenWhite(8), blackThenFaint(8);
  for (int i = 0; i < 16; ++i) {
    ramp.push_back({17 * i, 17 * i, 17 * i, 17 * i});
    flatAndRamp.push_back({100, 17 * i});
    crosswise.push_back({10 * i, i % 2 ? 168 : 88, i % 2 ? 88 : 168});
  }
  blackThenWhite.resize(16, {255, 255, 255});
  blackThenFaint.resize(16, {255, 3, 3});
  const struct {
    Encoder encode;
    Pixels pixels;
    const char* block;
  } cases[] = {
      {kBc4Encoder, Pixels(1, {100}), "64 64 49 92 24 49 92 24"},
      {kBc4Encoder, {{0}, {255}, {128}, {64}}, "F0 0F 01 1D D0 01 1D D0"},
      {kBc5Encoder, flatAndRamp, "64 64 49 92 24 49 92 24 F0 0F C9 6F B7 E4 26 01"},
      {kDxt1Encoder, {{200, 100, 50, 0}, {200, 100, 50, 255}}, "26 CB 26 CB 00 00 00 00"},
      {kDxt1Encoder, blackThenWhite, "9E F7 61 08 55 55 00 00"},
      {kDxt1Encoder, ramp, "9E F7 61 08 D5 FF AA 02"},
      {kDxt3Encoder, ramp, "10 32 54 76 98 BA DC FE 9E F7 61 08 D5 FF AA 02"},
      {kDxt5Encoder, ramp, "F0 0F C9 6F B7 E4 26 01 9E F7 61 08 D5 FF AA 02"},
      {kYCoCgEncoder, {{100, 128, 128}}, "64 64 49 92 24 49 92 24 03 84 E3 7B AA AA AA AA"},
      {kYCoCgEncoder, {{50, 200, 60}}, "32 32 49 92 24 49 92 24 C0 C9 E0 C1 55 55 55 55"},
      {kYCoCgEncoder, crosswise, "96 00 C9 6F B7 E4 26 01 C1 C1 21 3E 11 11 11 11"},
      {kYCoCgEncoder, blackThenFaint, "FF 00 49 92 24 00 00 00 00 00 00 00 00 00 00 00"},
  };
  for (const auto& known : cases) {
    const auto sampleAt = [&](int x, int y, int c) { return known.pixels[(4 * y + x) % known.pixels.size()][c]; };
    EXPECT_EQ(hex(known.encode(makeImage<uint8_t>({4, 4}, known.encode.pixelBytes, sampleAt))), known.block);
  }
}

// Each channel of each tile keeps to a range of its own, of any width from flat to full. In half of the tiles the
// ranges lie about 128, which brings out every scale of the chroma.
Image<uint8_t> tilesOfAllRanges(HoxRoiSize size, int channels, Random& random) {
  Image<uint8_t> image(size, channels);
  forEachTile(size, [&](int left, int top, size_t) {
    const int reach = random.oneIn(2) ? 128 : random.between(0, 70);
    for (int channel = 0; channel < channels; ++channel) {
      const Bytes bounds = random.values<uint8_t>(2, uint8_t(128 - reach), uint8_t(std::min(128 + reach, 255)));
      const auto [lowest, highest] = std::minmax(bounds[0], bounds[1]);
      const Bytes values = random.values<uint8_t>(16, lowest, highest);
      for (int i = 0; i < 16; ++i) image.at(left + i % 4, top + i / 4, channel) = values[i];
    }
  });
  return image;
}

TEST(TextureEncoders, EqualThePlainVersions) {
  constexpr HoxRoiSize kSize = {384, 256};
  Random random;
  for (const Encoder& encode : kEncoders) {
    Image<uint8_t> corners = random.image<uint8_t>({64, 64}, encode.pixelBytes, 0, 1);
    for (uint8_t& sample : corners.samples) sample *= 255;
    EXPECT_TRUE(equalsPlainVersion(encode, corners));
    EXPECT_TRUE(equalsPlainVersion(encode, random.image<uint8_t>({128, 128}, encode.pixelBytes)));
    EXPECT_TRUE(equalsPlainVersion(encode, tilesOfAllRanges(kSize, encode.pixelBytes, random)));
    EXPECT_TRUE(equalsPlainVersion(encode, sourceFor(encode, drawPicture({128, 128}))));
  }
}

// The thresholds depend on the range alone. Block row r holds every value of 0..r, in tiles that all hold 0 and r too.
TEST(TextureEncoders, AlphaThresholdsAreExactForAllRanges) {
  const auto sampleAt = [](int x, int y, int channel) {
    const int range = y / 4;
    if (channel > 0) return 128;
    return y % 4 == 0 ? x % 2 * range : std::min(3 * x + y % 4 - 1, range);
  };
  for (const Encoder& encode : {kBc4Encoder, kYCoCgEncoder}) {
    EXPECT_TRUE(equalsPlainVersion(encode, makeImage<uint8_t>({88, 4 * 256}, encode.pixelBytes, sampleAt)));
  }
}

TEST(TextureEncoders, MesaShowsThePicture) {
  const Image<uint8_t> picture = drawPicture({150, 110});
  for (const Encoder& encode : kEncoders) {
    const Image<uint8_t> source = sourceFor(encode, picture);
    const Image<uint8_t> decoded = MesaTexture(encode.format, source.size(), encode(source)).pixels();
    EXPECT_GT(psnr(readBack(encode, decoded), source), encode.pixelBytes == 4 ? 30 : 42) << encode.name;
  }
}

}  // namespace
}  // namespace hox::test::texture
