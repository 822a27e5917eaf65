/*
 * Decodes and encodes images one 4 x 4 tile at a time in plain integer arithmetic, to give the
 * results that the tests expect of the real codecs. A tile is held as four channels of 16 values,
 * and a block as one or two 64-bit words whose fields are counted from the lowest bit, so the
 * copies between bytes and words rely on a little-endian machine. Decoding goes from words to tile
 * to a padded image that is then cropped; encoding gathers a tile, picks two ends per channel and
 * then the nearest palette index for each pixel. Nothing carries over between tiles.
 */
#include "tests/texture/plain_codecs.h"

#include <array>
#include <cstring>

namespace hox::test::texture {
namespace {

using Channel = std::array<int, 16>;
using Tile = std::array<Channel, 4>;

constexpr int kFieldBits[] = {5, 6, 5}, kFieldShifts[] = {11, 5, 0};

int field(uint64_t word, int start, int width) { return int(word >> start) & ((1 << width) - 1); }

// What an 8-bit value decodes to once it has been cut to `bits`.
int requantised(int value, int bits) { return (value >> (8 - bits) << (8 - bits)) | value >> bits; }

std::array<int, 4> fourColors(int p0, int p1) { return {p0, p1, (2 * p0 + p1) / 3, (p0 + 2 * p1) / 3}; }

// Decoding

Tile decodeColor(uint64_t word, bool allowThreeColors) {
  const int c0 = field(word, 0, 16), c1 = field(word, 16, 16);
  Tile tile;
  for (int c = 0; c < 3; ++c) {
    const int bits = kFieldBits[c];
    // Widens a field by repeating its top bits below it, so that the full range is reached: 31 in
    // five bits becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
    const int e0 = requantised(field(c0, kFieldShifts[c], bits) << (8 - bits), bits);
    const int e1 = requantised(field(c1, kFieldShifts[c], bits) << (8 - bits), bits);
    // The packed 16-bit words are compared, not the single channels, so one choice of palette
    // holds for the whole block. The fourth entry of the three-colour palette is black, and its
    // alpha stays 255.
    const auto palette = allowThreeColors && c0 <= c1 ? std::array{e0, e1, (e0 + e1) >> 1, 0} : fourColors(e0, e1);
    for (int i = 0; i < 16; ++i) tile[c][i] = palette[field(word, 32 + 2 * i, 2)];
  }
  tile[3].fill(255);
  return tile;
}

Channel decodeAlpha(uint64_t word) {
  const int a0 = field(word, 0, 8), a1 = field(word, 8, 8);
  // The 0 and 255 at the end survive only when a0 <= a1, where four blends are written; otherwise
  // six blends replace them. For 255 and 0 the first blend is (6 * 255 + 3) / 7 = 219.
  int palette[8] = {a0, a1, 0, 0, 0, 0, 0, 255};
  if (a0 > a1) {
    for (int k = 1; k <= 6; ++k) palette[k + 1] = ((7 - k) * a0 + k * a1 + 3) / 7;
  } else {
    for (int k = 1; k <= 4; ++k) palette[k + 1] = ((5 - k) * a0 + k * a1 + 2) / 5;
  }
  Channel values;
  for (int i = 0; i < 16; ++i) values[i] = palette[field(word, 16 + 3 * i, 3)];
  return values;
}

Tile decodeTile(BlockFormat format, uint64_t first, uint64_t second) {
  if (format == BlockFormat::kDxt1) return decodeColor(first, true);
  // BC4 has no second word. It arrives as 0 and decodes to a channel that plainDecode does not
  // copy.
  if (format == BlockFormat::kBc4 || format == BlockFormat::kBc5) return {decodeAlpha(first), decodeAlpha(second)};
  Tile tile = decodeColor(second, false);
  if (format == BlockFormat::kDxt5) {
    tile[3] = decodeAlpha(first);
  } else {
    for (int i = 0; i < 16; ++i) tile[3][i] = 17 * field(first, 4 * i, 4);
  }
  return tile;
}

// Encoding

struct Ends {
  int first, second;
};

Ends extremes(const Channel& values) {
  const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
  return {*highest, *lowest};
}

// Moves each end inwards by a sixteenth of the range, rounded down: 255 and 0 become 240 and 15,
// while a range below 16 stays as it is.
Ends inset(Ends ends) {
  const int by = (ends.first - ends.second) >> 4;
  return {ends.first - by, ends.second + by};
}

uint64_t encodeAlpha(const Channel& values, Ends ends) {
  const auto [a0, a1] = ends;
  uint64_t word = a0 | a1 << 8;
  for (int i = 0; i < 16; ++i) {
    int count = 0;
    // Counts the thresholds at or above the value; they lie half a step above the lower seven of
    // the eight levels. This needs a0 >= a1. With ends 240 and 15, the value 128 is within the
    // thresholds 159, 191 and 223, so the count is 3 and the index 4. A count of 0 gives index 0,
    // the high end, and 7 gives index 1, the low end.
    for (int k = 0; k < 7; ++k) count += values[i] <= (k * a0 + (7 - k) * a1) / 7 + (a0 - a1) / 14;
    const uint64_t index = (count + 1) % 8;
    word |= (index < 2 ? index ^ 1 : index) << (16 + 3 * i);
  }
  return word;
}

uint64_t encodeChannel(const Channel& values) { return encodeAlpha(values, inset(extremes(values))); }

// As many channels as there are ends take part.
uint64_t encodeColor(const Tile& tile, const std::vector<Ends>& ends) {
  uint64_t word = 0;
  int distances[16][4] = {};
  for (size_t c = 0; c < ends.size(); ++c) {
    const int bits = kFieldBits[c];
    word |= uint64_t(ends[c].first >> (8 - bits) | ends[c].second >> (8 - bits) << 16) << kFieldShifts[c];
    const auto palette = fourColors(requantised(ends[c].first, bits), requantised(ends[c].second, bits));
    for (int i = 0; i < 16; ++i) {
      for (int k = 0; k < 4; ++k) distances[i][k] += std::abs(palette[k] - tile[c][i]);
    }
  }
  for (int i = 0; i < 16; ++i) {
    // Along the line between the ends the palette runs 0, 2, 3, 1. The comparisons are strict, so
    // equal distances give index 0. That matters in DXT1: if both ends pack to the same word, the
    // decoder takes the three-colour palette, where index 0 still means that colour.
    const auto [d0, d1, d2, d3] = distances[i];
    const bool x0 = d1 > d2 && d0 > d2, x1 = d0 > d3 && d1 > d3, x2 = d0 > d3 && d2 > d3;
    word |= uint64_t(2 * (x0 || x1) + x2) << (32 + 2 * i);
  }
  return word;
}

uint64_t encodeChroma(Tile chroma) {
  int magnitude = 0;
  for (int c = 0; c < 2; ++c) {
    for (const int value : chroma[c]) magnitude = std::max(magnitude, std::abs(value - 128));
  }
  // The scale is 4, 2 or 1, the most that keeps the values in a byte: 31 * 4 = 124 and 63 * 2 =
  // 126 both stay below 128.
  const uint64_t scale = 1 + (magnitude <= 63) + 2 * (magnitude <= 31);

  std::vector<Ends> ends;
  int middles[2];
  for (int c = 0; c < 2; ++c) {
    for (int& value : chroma[c]) value = (value - 128) * int(scale) + 128;
    const auto [highest, lowest] = extremes(chroma[c]);
    // In sixteenths, so a range under 7 moves the ends outwards. A flat 128 gives by = -7 and ends
    // of 128 and 127 before they are cut to their fields. The low end could drop below 0, hence
    // the max; the high end cannot pass 255, as (16 * 255 + 7) >> 4 is 255.
    const int by = highest - lowest - 7;
    ends.push_back({requantised((16 * highest - by) >> 4, kFieldBits[c]),
                    requantised(std::max(16 * lowest + by, 0) >> 4, kFieldBits[c])});
    middles[c] = (ends[c].first + ends[c].second + 1) >> 1;
  }
  int side = 0;
  // Counts the pixels whose two channels lie on opposite sides of their middles. If these are more
  // than half, the channels run against each other, and swapping one pair of ends turns the
  // palette onto the other diagonal.
  for (int i = 0; i < 16; ++i) side += (chroma[0][i] >= middles[0]) != (chroma[1][i] >= middles[1]);
  if (side > 8) std::swap(ends[1].first, ends[1].second);
  // Two channels leave the third field of both end colours empty, and the scale less one goes
  // there.
  return encodeColor(chroma, ends) | (scale - 1) | (scale - 1) << 16;
}

std::array<uint64_t, 2> encodeTile(const Encoder& encoder, const Tile& tile) {
  if (encoder.call == kYCoCgEncoder.call) {
    return {encodeAlpha(tile[0], extremes(tile[0])), encodeChroma({tile[1], tile[2]})};
  }
  if (encoder.pixelBytes <= 2) return {encodeChannel(tile[0]), encodeChannel(tile[1])};

  const uint64_t color =
      encodeColor(tile, {inset(extremes(tile[0])), inset(extremes(tile[1])), inset(extremes(tile[2]))});
  if (encoder.format == BlockFormat::kDxt1) return {color};
  if (encoder.format == BlockFormat::kDxt5) return {encodeChannel(tile[3]), color};
  uint64_t nibbles = 0;
  for (int i = 0; i < 16; ++i) nibbles |= uint64_t(tile[3][i] >> 4) << 4 * i;
  return {nibbles, color};
}

}  // namespace

Image<uint8_t> plainDecode(const Decoder& decoder, const Bytes& blocks, HoxRoiSize size) {
  // The last tile may reach up to three pixels past either edge, so whole tiles fit here without a
  // check.
  Image<uint8_t> padded({size.width + 3, size.height + 3}, decoder.pixelBytes);
  forEachTile(size, [&](int left, int top, size_t index) {
    uint64_t words[2] = {};
    std::memcpy(words, &blocks[index * decoder.blockBytes()], decoder.blockBytes());
    const Tile tile = decodeTile(decoder.format, words[0], words[1]);
    for (int c = 0; c < padded.channels; ++c) {
      for (int i = 0; i < 16; ++i) padded.at(left + i % 4, top + i / 4, c) = uint8_t(tile[c][i]);
    }
  });
  return crop(padded, 0, 0, size);
}

Bytes plainEncode(const Encoder& encoder, const Image<uint8_t>& image) {
  Bytes blocks(encoder.runBytes(image.size()));
  forEachTile(image.size(), [&](int left, int top, size_t index) {
    Tile tile = {};
    for (int c = 0; c < image.channels; ++c) {
      for (int i = 0; i < 16; ++i) {
        tile[c][i] = image.at(std::min(left + i % 4, image.width - 1), std::min(top + i / 4, image.height - 1), c);
      }
    }
    std::memcpy(&blocks[index * encoder.blockBytes()], encodeTile(encoder, tile).data(), encoder.blockBytes());
  });
  return blocks;
}

}  // namespace hox::test::texture
