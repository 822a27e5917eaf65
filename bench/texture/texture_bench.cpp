// The region encoders against stb_dxt, and the decoders against libsquish and Mesa.
#include <stb_dxt.h>

#include <cstring>

#include "bench/support/picture.h"
#include "bench/support/race.h"
#include "tests/support/peers/libsquish.h"
#include "tests/support/peers/mesa.h"
#include "tests/texture/codecs.h"

namespace hox::test::texture {
namespace {

// Encoding

// stb_dxt takes one tile at a time, as contiguous pixels.
template <int kPixelBytes, class EncodeTile>
void encodeTiles(const Image<uint8_t>& image, uint8_t* blocks, int blockBytes, EncodeTile encodeTile) {
  forEachTile(image.size(), [&](int left, int top, size_t index) {
    uint8_t tile[4][4 * kPixelBytes];
    // Gathers the four rows into one packed tile. The copy is part of the peer's timed turn, 16
    // bytes a row for RGBA and 4 for a single channel.
    for (int y = 0; y < 4; ++y) std::memcpy(tile[y], &image.at(left, top + y), sizeof tile[y]);
    encodeTile(blocks + index * blockBytes, tile[0]);
  });
}

// Whatever is not BC4, BC5 or DXT5 is written as DXT1, so a counterpart must have one of these
// four formats. Blocks take 16 bytes for BC5 and DXT5, and 8 for the other two.
void encodeWithStb(BlockFormat format, const Image<uint8_t>& image, uint8_t* blocks) {
  if (format == BlockFormat::kBc4) return encodeTiles<1>(image, blocks, 8, stb_compress_bc4_block);
  if (format == BlockFormat::kBc5) return encodeTiles<2>(image, blocks, 16, stb_compress_bc5_block);
  const bool withAlpha = format == BlockFormat::kDxt5;
  encodeTiles<4>(image, blocks, withAlpha ? 16 : 8, [=](uint8_t* block, const uint8_t* tile) {
    stb_compress_dxt_block(block, tile, withAlpha, STB_DXT_NORMAL);
  });
}

// Over red, green and blue, or as many of them as the format holds.
std::string quality(const Encoder& encoder, const Bytes& blocks) {
  // Always judged against the original picture, whatever the encoder was fed, so the figures of
  // both sides can be compared.
  const Image<uint8_t>& picture = benchmarkPicture();
  const Image<uint8_t> decoded = readBack(encoder, decoderOf(encoder.format)(blocks, picture.size()));
  const auto colorOf = [&](auto sampleAt) {
    // Alpha is left out, and a format with one or two channels is compared with just the first one
    // or two of the picture.
    return makeImage<uint8_t>(picture.size(), std::min(decoded.channels, 3), sampleAt);
  };
  const auto shown = [&](int x, int y, int channel) -> int {
    // Told apart by its function. Its decoded channels are not colours yet and have to be
    // converted before they can be compared.
    if (encoder.call != kYCoCgEncoder.call) return decoded.at(x, y, channel);
    const int luma = decoded.at(x, y, 0), co = decoded.at(x, y, 1) - 128, cg = decoded.at(x, y, 2) - 128;
    // A luma of 100 with co = 20 and cg = -10 gives red 130, green 90 and blue 90.
    const int rgb[] = {luma + co - cg, luma + cg, luma - co - cg};
    // Compression errors can push the sums out of range: luma 250 with co = 20 and cg = 0 makes a
    // red of 270, which becomes 255.
    return std::clamp(rgb[channel], 0, 255);
  };
  return decibels(psnr(colorOf(shown), colorOf([&](int x, int y, int channel) { return picture.at(x, y, channel); })));
}

// The peer writes the format of `counterpart`.
Race::Body encoding(Encoder encoder, Encoder counterpart, const char* peer, double target) {
  return [=](Race& race) {
    // Each side gets the source its own encoder expects, as the two may differ in pixel format.
    const Image<uint8_t> source = sourceFor(encoder, benchmarkPicture());
    const Image<uint8_t> peerSource = sourceFor(counterpart, benchmarkPicture());
    // The first call of our encoder also supplies the blocks for the quality note, while the
    // peer's buffer is only sized here.
    Bytes blocks = encoder(source), peerBlocks(counterpart.runBytes(source.size()));
    const auto peerTurn = [&] { encodeWithStb(counterpart.format, peerSource, peerBlocks.data()); };
    // Has to run before the note is made, since the peer's blocks are empty until then.
    peerTurn();
    const std::string note = quality(encoder, blocks) + " against " + quality(counterpart, peerBlocks);
    race.run(
        {.peer = peer, .target = target, .items = pixelsOf(source.size()), .note = note},
        [&] { encoder.call(source.row(0), source.step(), source.size(), blocks.data()); }, peerTurn);
  };
}

// Decoding

// The picture where there is a region encoder for the format, and otherwise as many blocks of mixed modes.
Bytes blocksFor(const Decoder& decoder) {
  // Takes the first encoder in the list whose format matches.
  for (const Encoder& encode : kEncoders) {
    if (encode.format == decoder.format) return encode(sourceFor(encode, benchmarkPicture()));
  }
  Random random;
  return randomBlocks(decoder, benchmarkPicture().size(), random);
}

// The blocks are made and the image is allocated before the race. Both sides then decode into the
// same image, so neither gains from a different destination.
Race::Body decoding(BlockFormat format, double target) {
  return [=](Race& race) {
    const Decoder& decoder = decoderOf(format);
    const Bytes blocks = blocksFor(decoder);
    Image<uint8_t> image(benchmarkPicture().size(), decoder.pixelBytes);
    const auto ourTurn = [&] { decoder.call(blocks.data(), image.row(0), image.step(), image.size()); };
    // Relies on the order of the enumeration: the formats up to kDxt5 go to libsquish, and all
    // later ones to Mesa.
    if (format <= BlockFormat::kDxt5) {
      race.run({.peer = "libsquish", .target = target, .items = pixelsOf(image.size())}, ourTurn,
               [&] { decodeWithSquish(format, blocks, image); });
    } else {
      // llvmpipe is Mesa's software rasteriser, so the peer runs on the processor as our code
      // does.
      MesaTexture::useDriver("llvmpipe");
      // The texture is built once, outside the timed turn, so only readPixels counts for the peer.
      const MesaTexture texture(format, image.size(), blocks);
      race.run({.peer = "Mesa llvmpipe", .target = target, .items = pixelsOf(image.size())}, ourTurn,
               [&] { texture.readPixels(image); });
    }
  };
}

// DXT3 races against DXT1 because stb_dxt does not write DXT3, and YCoCg against DXT5, so in these
// two rows the quality figures belong to different kinds of blocks. The targets are multiples of
// the peer's pixel rate, so 14 means fourteen times as fast.
const BenchmarkRows rows = {
    "texture",
    {
        {"encode_dxt1", encoding(kDxt1Encoder, kDxt1Encoder, "stb_dxt", 14)},
        {"encode_dxt3", encoding(kDxt3Encoder, kDxt1Encoder, "stb_dxt DXT1", 14)},
        {"encode_dxt5", encoding(kDxt5Encoder, kDxt5Encoder, "stb_dxt", 14)},
        {"encode_ycocg", encoding(kYCoCgEncoder, kDxt5Encoder, "stb_dxt DXT5", 9)},
        {"encode_bc4", encoding(kBc4Encoder, kBc4Encoder, "stb_dxt", 7)},
        {"encode_bc5", encoding(kBc5Encoder, kBc5Encoder, "stb_dxt", 7)},
        {"decode_dxt1", decoding(BlockFormat::kDxt1, 22)},
        {"decode_dxt3", decoding(BlockFormat::kDxt3, 19)},
        {"decode_dxt5", decoding(BlockFormat::kDxt5, 18)},
        {"decode_bc4", decoding(BlockFormat::kBc4, 28)},
        {"decode_bc5", decoding(BlockFormat::kBc5, 23)},
        {"decode_bc6h_signed", decoding(BlockFormat::kBc6Signed, 65)},
        {"decode_bc6h_unsigned", decoding(BlockFormat::kBc6Unsigned, 65)},
        {"decode_bc7", decoding(BlockFormat::kBc7, 48)},
    },
};

}  // namespace
}  // namespace hox::test::texture
