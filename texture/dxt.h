// What the encoders and decoders of DXT1, DXT3, DXT5, BC4 and BC5 share. Their blocks are made of three kinds of
// 8-byte sub-block, in each of which pixel 0 has the lowest bits of its field:
//   a colour block           endpoints c0 and c1 as RGB 5:6:5, then sixteen 2-bit indices
//   an alpha block           endpoints a0 and a1 as bytes, then sixteen 3-bit indices
//   an explicit alpha block  sixteen 4-bit values
#pragma once

#include "core/simd.h"
#include "texture/region.h"

namespace hox::texture {

// The tile encoders and decoders take four tiles at a time, and tile t has bytes 4 t to 4 t + 3 of most vectors.
inline constexpr int kDxtTiles = 4;

inline constexpr SpanShape kDxt1Span = {.tiles = kDxtTiles, .pixelBytes = 4, .blockBytes = 8};
inline constexpr SpanShape kDxt3Span = {.tiles = kDxtTiles, .pixelBytes = 4, .blockBytes = 16};
inline constexpr SpanShape kDxt5Span = kDxt3Span;
inline constexpr SpanShape kBc4Span = {.tiles = kDxtTiles, .pixelBytes = 1, .blockBytes = 8};
inline constexpr SpanShape kBc5Span = {.tiles = kDxtTiles, .pixelBytes = 2, .blockBytes = 16};

// One channel of the four tiles, row by row.
using Samples = std::array<U8x16, kTileSide>;

// Two values for each tile, such as one channel of its endpoints.
using Pairs = U16x8;

inline Pairs swapped(Pairs pairs) { return shuffle<1, 0, 3, 2, 5, 4, 7, 6>(pairs); }

inline constexpr int kRedBits = 5, kGreenBits = 6, kBlueBits = 5;
inline constexpr int kRedShift = kGreenBits + kBlueBits, kGreenShift = kBlueBits;

// Entries 2 and 3 of a colour palette from entries 0 and 1: (2 p0 + p1) / 3 and (p0 + 2 p1) / 3, truncated.
inline Pairs thirds(Pairs ends) { return mulHigh(ends + ends + swapped(ends), 65536 / 3 + 1); }

}  // namespace hox::texture
