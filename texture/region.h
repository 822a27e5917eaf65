// The walk that all region codecs share. A grid of 4x4 tiles covers the region, and their blocks follow each other in
// raster order with no gaps. A kernel handles one span: a fixed number of whole tiles side by side. Spans that stick
// out over an edge reach it as stack copies.
#pragma once

#include <cstdlib>

#include "core/checks.h"
#include "core/memory.h"
#include "core/rows.h"
#include "texture/tile.h"

namespace hox::texture {

struct SpanShape {
  int tiles;
  int pixelBytes;
  int blockBytes;

  constexpr int width() const { return tiles * kTileSide; }
  constexpr int rowBytes() const { return width() * pixelBytes; }
  constexpr int runBytes(int columns) const { return divideUp(columns, kTileSide) * blockBytes; }
  constexpr int runBytes() const { return tiles * blockBytes; }
};

// A step may be negative.
constexpr HoxStatus checkRegion(const void* src, const void* dst, int32_t step, HoxRoiSize size) {
  return firstError(checkPointers(src, dst), require(step != 0, hoxStatusBadStep), checkSize(size));
}

// Calls whole(blocks, pixels) for each span inside the region, and partial(blocks, pixels, size inside) for the rest.
// Where rows overlap, the order of a decoder's stores decides what remains, so there the tiles go one by one.
template <SpanShape kSpan, class BlockByte, class PixelByte, class Whole, class Partial>
void forEachSpan(BlockByte* blocks, Plane<PixelByte> plane, HoxRoiSize size, Whole whole, Partial partial) {
  const bool rowsOverlap = std::abs(plane.step) < ptrdiff_t{size.width} * kSpan.pixelBytes;
  const int32_t stride = rowsOverlap ? kTileSide : kSpan.width();
  for (ptrdiff_t y = 0; y < size.height; y += kTileSide) {
    const int32_t rows = int32_t(std::min<ptrdiff_t>(size.height - y, kTileSide));
    Plane<PixelByte> pixels = {plane.row(y), plane.step};
    int32_t remaining = size.width;
    for (; rows == kTileSide && !rowsOverlap && remaining >= kSpan.width(); remaining -= kSpan.width()) {
      whole(blocks, pixels);
      blocks += kSpan.runBytes();
      pixels.origin += kSpan.rowBytes();
    }
    for (; remaining > 0; remaining -= stride) {
      const int32_t columns = std::min(remaining, stride);
      partial(blocks, pixels, HoxRoiSize{columns, rows});
      blocks += kSpan.runBytes(columns);
      pixels.origin += columns * kSpan.pixelBytes;
    }
  }
}

using SpanDecoder = void(const uint8_t* blocks, Plane<uint8_t> pixels);
using SpanEncoder = void(Plane<const uint8_t> pixels, uint8_t* blocks);

// Pixels outside the region are dropped.
template <SpanShape kSpan, SpanDecoder kDecode>
[[gnu::flatten]] void decodeRegion(const uint8_t* src, void* dst, int32_t dstStep, HoxRoiSize size) {
  const auto whole = [](const uint8_t* blocks, Plane<uint8_t> pixels) { kDecode(blocks, pixels); };
  const auto partial = [](const uint8_t* blocks, Plane<uint8_t> pixels, HoxRoiSize inside) {
    uint8_t run[kSpan.runBytes()] = {}, span[kTileSide][kSpan.rowBytes()];
    ownCopy_8u(blocks, run, kSpan.runBytes(inside.width));
    kDecode(run, {span[0], kSpan.rowBytes()});
    for (int y = 0; y < inside.height; ++y) ownCopy_8u(span[y], pixels.row(y), inside.width * kSpan.pixelBytes);
  };
  forEachSpan<kSpan>(src, planeOf<uint8_t>(dst, dstStep), size, whole, partial);
}

// The pixels that a tile lacks repeat the last column and the last row.
template <SpanShape kSpan, SpanEncoder kEncode>
[[gnu::flatten]] void encodeRegion(const uint8_t* src, int32_t srcStep, HoxRoiSize size, uint8_t* dst) {
  const auto whole = [](uint8_t* blocks, Plane<const uint8_t> pixels) { kEncode(pixels, blocks); };
  const auto partial = [](uint8_t* blocks, Plane<const uint8_t> pixels, HoxRoiSize inside) {
    uint8_t span[kTileSide][kSpan.width()][kSpan.pixelBytes] = {}, run[kSpan.runBytes()];
    for (int y = 0; y < kTileSide; ++y) {
      const uint8_t* row = pixels.row(std::min(y, inside.height - 1));
      const uint8_t* lastPixel = row + (inside.width - 1) * kSpan.pixelBytes;
      ownCopy_8u(row, span[y][0], inside.width * kSpan.pixelBytes);
      for (int x = inside.width; x % kTileSide != 0; ++x) std::memcpy(span[y][x], lastPixel, kSpan.pixelBytes);
    }
    kEncode({reinterpret_cast<const uint8_t*>(span), kSpan.rowBytes()}, run);
    ownCopy_8u(run, blocks, kSpan.runBytes(inside.width));
  };
  forEachSpan<kSpan>(dst, Plane{src, srcStep}, size, whole, partial);
}

}  // namespace hox::texture
