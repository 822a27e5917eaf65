// The layouts of packed pixels. Each is a type of the pixel's size, so that a pointer to one counts in pixels.
#pragma once

#include <cstdint>

namespace hox::color {

// Which channel has the first byte, or the lowest bits.
enum class HoxChannelOrder { kRgb, kBgr };

// A byte for each channel, and perhaps a fourth.
template <int kBytes, HoxChannelOrder kOrder>
struct BytePixel {
  uint8_t bytes[kBytes];
};

using Rgb24 = BytePixel<3, HoxChannelOrder::kRgb>;
using Bgr24 = BytePixel<3, HoxChannelOrder::kBgr>;
using Rgb32 = BytePixel<4, HoxChannelOrder::kRgb>;
using Bgr32 = BytePixel<4, HoxChannelOrder::kBgr>;

// 255 - R, 255 - G, 255 - B and black.
struct Cmyk32 : Rgb32 {};

// The top 5, kGreenBits and 5 bits of the channels, in one 16-bit word.
template <int kGreenBits, HoxChannelOrder kOrder>
struct WordPixel {
  uint8_t bytes[2];
};

using Rgb555 = WordPixel<5, HoxChannelOrder::kRgb>;
using Bgr555 = WordPixel<5, HoxChannelOrder::kBgr>;
using Rgb565 = WordPixel<6, HoxChannelOrder::kRgb>;
using Bgr565 = WordPixel<6, HoxChannelOrder::kBgr>;

// Two neighbours in a row: samples, pixels or runs of eight.
template <class T>
struct LeftRight {
  T left, right;
};

template <class V>
struct Channels {
  V red, green, blue;
};

// Exchanges red and blue for kBgr: from a pixel's first, second and third channel to their names, or back.
template <HoxChannelOrder kOrder, class V>
constexpr Channels<V> reorder(Channels<V> channels) {
  return kOrder == HoxChannelOrder::kRgb ? channels : Channels<V>{channels.blue, channels.green, channels.red};
}

}  // namespace hox::color
