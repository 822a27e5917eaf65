// The ways in which the colour converters hold an image, with plain access to one pixel at a time.
#pragma once

#include <array>

#include "tests/support/image.h"

namespace hox::test::jpeg_color {

// R G B or Y Cb Cr, then K or alpha.
using Color = std::array<int, 4>;

inline constexpr uint8_t kAlpha = 0x5C;

// The bytes of each buffer that a function takes.
using Buffers = std::vector<Image<uint8_t>>;

inline constexpr HoxRoiSize k444 = {1, 1}, k422 = {2, 1}, k411 = {2, 2};

struct Format {
  enum Storage { kBytePixels, kWordPixels, kPairs, kPlanes, kBlocks };

  Storage storage;
  int channels = 3;
  HoxRoiSize sampling = k444;
  bool blueFirst = false;
  bool inks = false;  // The first three channels are stored inverted.
  int greenBits = 0;

  int bufferCount() const { return storage == kPlanes || storage == kBlocks ? channels : 1; }
  bool isSampledPlanes() const { return storage == kPlanes && sampling.width > 1; }

  Buffers makeBuffers(HoxRoiSize size) const;

  // A missing fourth channel reads as kAlpha. Blocks take any 16-bit value; elsewhere values are clamped to 0..255.
  Color read(const Buffers& buffers, int x, int y) const;
  void write(Buffers& buffers, int x, int y, Color color) const;
};

inline constexpr Format kRgb24 = {Format::kBytePixels};
inline constexpr Format kBgr24 = {.storage = Format::kBytePixels, .blueFirst = true};
inline constexpr Format kRgb32 = {Format::kBytePixels, 4};
inline constexpr Format kBgr32 = {.storage = Format::kBytePixels, .channels = 4, .blueFirst = true};
inline constexpr Format kCmyk32 = {.storage = Format::kBytePixels, .channels = 4, .inks = true};
inline constexpr Format kYCbCr24 = kRgb24;
inline constexpr Format kRgb555 = {.storage = Format::kWordPixels, .greenBits = 5};
inline constexpr Format kRgb565 = {.storage = Format::kWordPixels, .greenBits = 6};
inline constexpr Format kBgr555 = {.storage = Format::kWordPixels, .blueFirst = true, .greenBits = 5};
inline constexpr Format kBgr565 = {.storage = Format::kWordPixels, .blueFirst = true, .greenBits = 6};
inline constexpr Format kPacked422 = {Format::kPairs, 3, k422};
inline constexpr Format kCmykPlanes = {.storage = Format::kPlanes, .channels = 4, .inks = true};

constexpr Format planes(int channels, HoxRoiSize sampling = k444) { return {Format::kPlanes, channels, sampling}; }
constexpr Format blocks(int channels, HoxRoiSize sampling) { return {Format::kBlocks, channels, sampling}; }

}  // namespace hox::test::jpeg_color
