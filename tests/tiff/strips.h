// Whole images as PackBits strips, for the tests, the fuzzer and the benchmarks.
#pragma once

#include "tests/support/image.h"

namespace hox::test::tiff {

inline int32_t packedBound(int32_t rowLength) { return rowLength + (rowLength + 127) / 128; }

// Fewer levels give runs of every length.
inline Image<uint8_t> cutTo16Levels(Image<uint8_t> image) {
  for (uint8_t& sample : image.samples) sample &= 0xF0;
  return image;
}

// Returns the length of the strip, which needs room for packedBound() bytes a row.
inline int32_t packStrip(const Image<uint8_t>& image, uint8_t* strip) {
  int32_t position = 0;
  for (int y = 0; y < image.height; ++y) {
    hoxiPackBitsRow_TIFF_8u_C1(image.row(y), image.width, strip, &position, packedBound(image.width));
  }
  return position;
}

// Returns how much of the strip was read.
inline int32_t unpackStrip(const Bytes& strip, Image<uint8_t>& image) {
  int32_t position = 0;
  for (int y = 0; y < image.height; ++y) {
    hoxiUnpackBitsRow_TIFF_8u_C1(strip.data(), &position, int32_t(strip.size()), image.row(y), image.width);
  }
  return position;
}

}  // namespace hox::test::tiff
