// The region codecs as tables, for the tests, the fuzzer and the benchmarks. Pixels are plain bytes throughout, so a
// BC6H image has six channels.
#pragma once

#include <algorithm>

#include "tests/support/block_format.h"
#include "tests/support/random.h"

namespace hox::test::texture {

// Describes each texture codec by its format, pixel size and function, so that one loop can run
// over all of them. Decoder and Encoder add the function and a call operator that allocates the
// result. The helpers below make input that suits a codec, walk its tiles and bring decoded pixels
// back to the channels that were encoded. Sizes are rounded up to whole blocks throughout.
struct Codec {
  const char* name;
  BlockFormat format;
  int pixelBytes;

  int blockBytes() const { return format == BlockFormat::kDxt1 || format == BlockFormat::kBc4 ? 8 : 16; }
  // A started block counts as a whole one, so 5 by 5 pixels in DXT1 need 2 * 2 * 8 = 32 bytes.
  size_t runBytes(HoxRoiSize size) const { return size_t(size.width + 3) / 4 * ((size.height + 3) / 4) * blockBytes(); }
};

struct Decoder : Codec {
  HoxStatus (*call)(const uint8_t* src, uint8_t* dst, int32_t dstStep, HoxRoiSize size);

  Image<uint8_t> operator()(const Bytes& blocks, HoxRoiSize size) const {
    Image<uint8_t> image(size, pixelBytes);
    // The status is dropped here, so a test of the status has to use call directly.
    call(blocks.data(), image.row(0), image.step(), size);
    return image;
  }
};

struct Encoder : Codec {
  HoxStatus (*call)(const uint8_t* src, int32_t srcStep, HoxRoiSize size, uint8_t* dst);

  Bytes operator()(const Image<uint8_t>& image) const {
    Bytes blocks(runBytes(image.size()));
    call(image.row(0), image.step(), image.size(), blocks.data());
    return blocks;
  }
};

// Gives a decoder of 16-bit samples the byte signature that Decoder::call expects. The function is
// a template argument, so each instance is a plain function that fits the pointer. The step is
// passed on unchanged.
template <class Sample, HoxStatus kDecode(const uint8_t*, Sample*, int32_t, HoxRoiSize)>
HoxStatus decodeToBytes(const uint8_t* src, uint8_t* dst, int32_t dstStep, HoxRoiSize size) {
  return kDecode(src, reinterpret_cast<Sample*>(dst), dstStep, size);
}

// In the order of BlockFormat.
inline constexpr Decoder kDecoders[] = {
    {{"dxt1", BlockFormat::kDxt1, 4}, hoxiTextureDecodeBlockToRGBA_DXT1_8u_C1C4R},
    {{"dxt3", BlockFormat::kDxt3, 4}, hoxiTextureDecodeBlockToRGBA_DXT3_8u_C1C4R},
    {{"dxt5", BlockFormat::kDxt5, 4}, hoxiTextureDecodeBlockToRGBA_DXT5_8u_C1C4R},
    {{"bc4", BlockFormat::kBc4, 1}, hoxiTextureDecodeBlock_BC4_8u_C1R},
    {{"bc5", BlockFormat::kBc5, 2}, hoxiTextureDecodeBlockToRG_BC5_8u_C1C2R},
    {{"bc6h_signed", BlockFormat::kBc6Signed, 6}, decodeToBytes<int16_t, hoxiTextureDecodeBlockToRGB_BC6_16s_C1C3R>},
    {{"bc6h_unsigned", BlockFormat::kBc6Unsigned, 6},
     decodeToBytes<uint16_t, hoxiTextureDecodeBlockToRGB_BC6_16u_C1C3R>},
    {{"bc7", BlockFormat::kBc7, 4}, hoxiTextureDecodeBlockToRGBA_BC7_8u_C1C4R},
};

// Uses the format as an index, so a new entry must stand at its enumerator's place in the table.
inline const Decoder& decoderOf(BlockFormat format) { return kDecoders[int(format)]; }

inline constexpr Encoder kDxt1Encoder = {{"dxt1", BlockFormat::kDxt1, 4}, hoxiTextureEncodeBlockFromRGBA_DXT1_8u_C4C1R};
inline constexpr Encoder kDxt3Encoder = {{"dxt3", BlockFormat::kDxt3, 4}, hoxiTextureEncodeBlockFromRGBA_DXT3_8u_C4C1R};
inline constexpr Encoder kDxt5Encoder = {{"dxt5", BlockFormat::kDxt5, 4}, hoxiTextureEncodeBlockFromRGBA_DXT5_8u_C4C1R};
inline constexpr Encoder kBc4Encoder = {{"bc4", BlockFormat::kBc4, 1}, hoxiTextureEncodeBlock_BC4_8u_C1R};
inline constexpr Encoder kBc5Encoder = {{"bc5", BlockFormat::kBc5, 2}, hoxiTextureEncodeBlockFromRG_BC5_8u_C2C1R};
// The format is that of the blocks, so this encoder takes three channels while the decoder for its
// format gives four.
inline constexpr Encoder kYCoCgEncoder = {{"ycocg", BlockFormat::kDxt5, 3},
                                          hoxiTextureEncodeBlockFromYCoCg_DXT5_8u_C3C1R};

inline constexpr Encoder kEncoders[] = {kDxt1Encoder, kDxt3Encoder, kDxt5Encoder,
                                        kBc4Encoder,  kBc5Encoder,  kYCoCgEncoder};

// Any bits, except that BC6H and BC7 blocks take each valid mode equally often.
inline Bytes randomBlocks(const Codec& codec, HoxRoiSize size, Random& random) {
  // The first two fields take 2 bits and the others 5, which is why the shift below depends on the
  // position in this list.
  constexpr uint8_t kBc6ModeFields[] = {0, 1, 2, 6, 10, 14, 18, 22, 26, 30, 3, 7, 11, 15};
  Bytes blocks = random.values<uint8_t>(codec.runBytes(size));
  for (size_t i = 0; i < blocks.size(); i += codec.blockBytes()) {
    uint8_t& first = blocks[i];
    if (codec.format == BlockFormat::kBc7) {
      // Setting bit 0 and then shifting puts the lowest one at the chosen mode: a shift of 3
      // leaves three zeros and a one. The bits above stay random.
      first = uint8_t((first | 1) << random.between(0, 7));
    } else if (codec.format == BlockFormat::kBc6Signed || codec.format == BlockFormat::kBc6Unsigned) {
      const int mode = random.between(0, 13);
      first = uint8_t(first << (mode < 2 ? 2 : 5) | kBc6ModeFields[mode]);
    }
  }
  return blocks;
}

// Calls visit(left, top, index of its block) for each tile.
template <class Visit>
void forEachTile(HoxRoiSize size, Visit visit) {
  size_t index = 0;
  // Tiles go row by row, the order of the blocks, and those cut off by an edge count too: 6 by 5
  // pixels give four visits.
  for (int top = 0; top < size.height; top += 4) {
    for (int left = 0; left < size.width; left += 4) visit(left, top, index++);
  }
}

inline Image<uint8_t> toYCoCg(const Image<uint8_t>& rgb) {
  return makeImage<uint8_t>(rgb.size(), 3, [&](int x, int y, int channel) {
    const int r = rgb.at(x, y, 0), g = rgb.at(x, y, 1), b = rgb.at(x, y, 2);
    // These are four times the results, so that the rounding happens once. The 512 is 4 * 128,
    // which centres the two differences and keeps them positive. Pure red gives (1022 + 2) / 4 =
    // 256 in the second channel, hence the limit of 255.
    const int quarters[] = {r + 2 * g + b, 2 * (r - b) + 512, 2 * g - r - b + 512};
    return std::min((quarters[channel] + 2) / 4, 255);
  });
}

// The channels that went into an encoder, from the pixels that its blocks decode to.
inline Image<uint8_t> readBack(const Encoder& encoder, const Image<uint8_t>& decoded) {
  // The function tells the encoders apart, because YCoCg and DXT5 share a block format.
  if (encoder.call != kYCoCgEncoder.call) return decoded;
  return makeImage<uint8_t>(decoded.size(), 3, [&](int x, int y, int channel) {
    // The blue channel carries the scale by which the two colour differences were enlarged. A blue
    // of 24 gives 4, so a stored 228 returns to 100 / 4 + 128 = 153. Brightness comes from alpha.
    const int scale = decoded.at(x, y, 2) / 8 + 1;
    return channel == 0 ? decoded.at(x, y, 3) : (decoded.at(x, y, channel - 1) - 128) / scale + 128;
  });
}

// An image that suits the encoder: the picture's channels in turn, but opaque for DXT1 and converted for YCoCg.
inline Image<uint8_t> sourceFor(const Encoder& encoder, const Image<uint8_t>& rgb) {
  if (encoder.call == kYCoCgEncoder.call) return toYCoCg(rgb);
  return makeImage<uint8_t>(rgb.size(), encoder.pixelBytes, [&](int x, int y, int channel) {
    // A fourth channel repeats red, which gives DXT3 and DXT5 a varied alpha to encode.
    return channel == 3 && encoder.format == BlockFormat::kDxt1 ? 255 : rgb.at(x, y, channel % 3);
  });
}

}  // namespace hox::test::texture
