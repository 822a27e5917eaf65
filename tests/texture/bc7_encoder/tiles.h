// Tiles and their blocks by value, for the tests and the benchmarks.
#pragma once

#include <cstring>

#include "tests/support/image.h"
#include "tests/texture/bc7_encoder/plain_encoder.h"

namespace hox::test::texture_bc7_encoder {

// Every `stride`th tile of a picture, which is opaque if it has three channels.
inline std::vector<RgbaTile> tilesOf(const Image<uint8_t>& picture, int stride) {
  const int across = picture.width / 4;
  std::vector<RgbaTile> tiles;
  for (int number = 0; number < across * (picture.height / 4); number += stride) {
    RgbaTile& tile = tiles.emplace_back();
    for (int i = 0; i < 16; ++i) {
      tile[i][3] = 255;
      std::memcpy(&tile[i], &picture.at(number % across * 4 + i % 4, number / across * 4 + i / 4), picture.channels);
    }
  }
  return tiles;
}

struct Encoded {
  Bc7Block block;
  uint32_t error;
};

inline Encoded encodeBc7(const RgbaTile& tile, int mode) {
  Encoded result = {};
  hoxiTextureEncodeBlock4x4FromRGBA_BC7_8u_C4C1R(reinterpret_cast<const uint8_t*>(&tile), 16, result.block.data(),
                                                 &result.error, mode);
  return result;
}

}  // namespace hox::test::texture_bc7_encoder
