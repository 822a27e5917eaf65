#include <stb_dxt.h>

#include <cstring>

#include "bench/support/picture.h"
#include "bench/support/race.h"
#include "tests/support/peers/libsquish.h"
#include "tests/support/peers/mesa.h"
#include "tests/texture/codecs.h"

namespace hox::test {
namespace {

size_t pixelsOf(const Image<uint8_t>& image) { return size_t(image.width) * image.height; }

// Encoding

// stb_dxt takes one tile at a time, as contiguous pixels.
template <int kPixelBytes, class EncodeTile>
void encodeTiles(const Image<uint8_t>& image, uint8_t* blocks, int blockBytes, EncodeTile encodeTile) {
  forEachTile(image.size(), [&](int left, int top, size_t index) {
    uint8_t tile[4][4 * kPixelBytes];
    for (int y = 0; y < 4; ++y) std::memcpy(tile[y], &image.at(left, top + y), sizeof tile[y]);
    encodeTile(blocks + index * blockBytes, tile[0]);
  });
}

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
  const Image<uint8_t>& picture = benchmarkPicture();
  const Image<uint8_t> decoded = readBack(encoder, decoderOf(encoder.format)(blocks, picture.size()));
  const auto colorOf = [&](auto sampleAt) {
    return makeImage<uint8_t>(picture.size(), std::min(decoded.channels, 3), sampleAt);
  };
  const auto shown = [&](int x, int y, int channel) -> int {
    if (encoder.call != kYCoCgEncoder.call) return decoded.at(x, y, channel);
    const int luma = decoded.at(x, y, 0), co = decoded.at(x, y, 1) - 128, cg = decoded.at(x, y, 2) - 128;
    const int rgb[] = {luma + co - cg, luma + cg, luma - co - cg};
    return std::clamp(rgb[channel], 0, 255);
  };
  return decibels(psnr(colorOf(shown), colorOf([&](int x, int y, int channel) { return picture.at(x, y, channel); })));
}

// The peer writes the format of `counterpart`.
Benchmark encoding(Encoder encoder, Encoder counterpart, const char* peer, double target) {
  return Benchmark(std::string("texture/encode_") + encoder.name, [=](Race& race) {
    const Image<uint8_t> source = sourceFor(encoder, benchmarkPicture());
    const Image<uint8_t> peerSource = sourceFor(counterpart, benchmarkPicture());
    Bytes blocks = encoder(source), peerBlocks(counterpart.runBytes(source.size()));
    const auto peerTurn = [&] { encodeWithStb(counterpart.format, peerSource, peerBlocks.data()); };
    peerTurn();
    const std::string note = quality(encoder, blocks) + " against " + quality(counterpart, peerBlocks);
    race.run(
        {.peer = peer, .target = target, .items = pixelsOf(source), .note = note},
        [&] { encoder.call(source.row(0), source.step(), source.size(), blocks.data()); }, peerTurn);
  });
}

const Benchmark encoders[] = {
    encoding(kDxt1Encoder, kDxt1Encoder, "stb_dxt", 14), encoding(kDxt3Encoder, kDxt1Encoder, "stb_dxt DXT1", 14),
    encoding(kDxt5Encoder, kDxt5Encoder, "stb_dxt", 14), encoding(kYCoCgEncoder, kDxt5Encoder, "stb_dxt DXT5", 9),
    encoding(kBc4Encoder, kBc4Encoder, "stb_dxt", 7),    encoding(kBc5Encoder, kBc5Encoder, "stb_dxt", 7),
};

// Decoding

// The picture where there is a region encoder for the format, and otherwise as many blocks of mixed modes.
Bytes blocksFor(const Decoder& decoder) {
  for (const Encoder& encode : kEncoders) {
    if (encode.format == decoder.format) return encode(sourceFor(encode, benchmarkPicture()));
  }
  Random random;
  return randomBlocks(decoder, benchmarkPicture().size(), random);
}

Benchmark decoding(BlockFormat format, double target) {
  MesaTexture::useDriver("llvmpipe");
  return Benchmark(std::string("texture/decode_") + decoderOf(format).name, [=](Race& race) {
    const Decoder& decoder = decoderOf(format);
    const Bytes blocks = blocksFor(decoder);
    Image<uint8_t> image(benchmarkPicture().size(), decoder.pixelBytes);
    const auto ourTurn = [&] { decoder.call(blocks.data(), image.row(0), image.step(), image.size()); };
    if (format <= BlockFormat::kDxt5) {
      race.run({.peer = "libsquish", .target = target, .items = pixelsOf(image)}, ourTurn,
               [&] { decodeWithSquish(format, blocks, image); });
    } else {
      const MesaTexture texture(format, image.size(), blocks);
      race.run({.peer = "Mesa llvmpipe", .target = target, .items = pixelsOf(image)}, ourTurn,
               [&] { texture.readPixels(image); });
    }
  });
}

const Benchmark decoders[] = {
    decoding(BlockFormat::kDxt1, 22),        decoding(BlockFormat::kDxt3, 19), decoding(BlockFormat::kDxt5, 18),
    decoding(BlockFormat::kBc4, 28),         decoding(BlockFormat::kBc5, 23),  decoding(BlockFormat::kBc6Signed, 65),
    decoding(BlockFormat::kBc6Unsigned, 65), decoding(BlockFormat::kBc7, 48),
};

}  // namespace
}  // namespace hox::test
