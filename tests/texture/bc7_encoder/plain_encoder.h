// The plain version of the BC7 encoder.
#pragma once

#include <array>
#include <cstdint>

namespace hox::test::texture_bc7_encoder {

using Rgba = std::array<uint8_t, 4>;
using RgbaTile = std::array<Rgba, 16>;
using Bc7Block = std::array<uint8_t, 16>;

Bc7Block plainEncodeBc7(const RgbaTile& tile, int mode);

}  // namespace hox::test::texture_bc7_encoder
