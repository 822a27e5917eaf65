// What all texture formats have in common. A block stands for a tile of 4x4 pixels, of which pixel i lies in row i / 4,
// column i % 4, and holds endpoints that are mostly narrower than a byte.
#pragma once

namespace hox::texture {

inline constexpr int kTileSide = 4;
inline constexpr int kAlpha = 3;  // Channels are numbered in the order R, G, B, A.

// Widens a component of 5 to 8 bits, or a vector of them, to 8 by repeating its top bits below it.
template <class Component>
Component expand(Component value, int bits) {
  return value << (8 - bits) | value >> (2 * bits - 8);
}

}  // namespace hox::texture
