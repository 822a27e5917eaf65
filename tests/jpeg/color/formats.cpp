/*
 * Gives the tests slow, plain access to a pixel in any of the storage layouts, as a reference for
 * the converters. Reading and writing both go through one function that finds the sample of a
 * channel, so a layout is described in one place. What differs beyond the address, such as bit
 * fields, inverted inks and blue-first order, is undone on reading and applied on writing. Buffers
 * must come from makeBuffers or have its shapes, because the addresses are computed from them.
 */
#include "tests/jpeg/color/formats.h"

#include <algorithm>

#include "core/scalar.h"

namespace hox::test::jpeg_color {
namespace {

// Only channels 1 and 2 are subsampled; the first and the fourth keep full size.
HoxRoiSize samplingOf(const Format& format, int channel) {
  return channel == 1 || channel == 2 ? format.sampling : k444;
}

// Where a pixel's sample lies. The channels of a 16-bit pixel all lie in its word.
template <class AnyBuffers>
auto* locate(const Format& format, AnyBuffers& buffers, int x, int y, int channel) {
  const auto [across, down] = samplingOf(format, channel);
  const int column = x / across, row = y / down;
  if (format.storage == Format::kPlanes) return &buffers[channel].at(column, row);
  // Blocks of 64 samples follow each other, two to a row of blocks. Column 9 of row 2 lies in
  // block 1 at 8 * 2 + 1, which is sample 81.
  if (format.storage == Format::kBlocks)
    return &buffers[channel].at(64 * (2 * (row / 8) + column / 8) + 8 * (row % 8) + column % 8, 0);
  // Luma is the first byte of every pixel. The second byte holds Cb in even pixels and Cr in odd
  // ones, so pixel 5 finds them at pixels 4 and 5.
  if (format.storage == Format::kPairs)
    return channel == 0 ? &buffers[0].at(x, y) : &buffers[0].at(2 * column + channel - 1, y, 1);
  return &buffers[0].at(x, y, format.storage == Format::kBytePixels ? channel : 0);
}

struct Field {
  int position, bits;
};

// The fields fill the word from bit 0 up. With six green bits they start at 0, 5 and 11.
Field fieldOf(const Format& format, int channel) {
  return std::array<Field, 3>{{{0, 5}, {5, format.greenBits}, {5 + format.greenBits, 5}}}[channel];
}

}  // namespace

Buffers Format::makeBuffers(HoxRoiSize size) const {
  if (storage != kPlanes && storage != kBlocks) return {Image<uint8_t>(size, storage == kBytePixels ? channels : 2)};
  Buffers buffers;
  for (int channel = 0; channel < channels; ++channel) {
    const auto [across, down] = samplingOf(*this, channel);
    // Rounds down, so the size should be whole units if no chroma is to be lost. Blocks become one
    // row of two-byte samples.
    const int width = size.width / across, height = size.height / down;
    buffers.push_back(storage == kPlanes ? Image<uint8_t>({width, height}) : Image<uint8_t>({width * height, 1}, 2));
  }
  return buffers;
}

Color Format::read(const Buffers& buffers, int x, int y) const {
  Color color = {0, 0, 0, kAlpha};
  for (int channel = 0; channel < channels; ++channel) {
    int& value = color[channel];
    // The pair of the last pixel of an odd width has no Cr.
    if (storage == kPairs && channel == 2 && (x | 1) == buffers[0].width) {
      // Takes the Cr of the pair before: in a width of 5, pixel 4 uses that of pixel 3. A width of
      // 1 has no such pair and gets the neutral 128.
      value = x > 0 ? *locate(*this, buffers, x - 1, y, channel) : 128;
      continue;
    }
    const uint8_t* sample = locate(*this, buffers, x, y, channel);
    if (storage == kWordPixels) {
      const auto [position, bits] = fieldOf(*this, channel);
      // The cast drops the bits of higher fields. A full six-bit green of 63 becomes 252, as the
      // low bits stay zero.
      value = uint8_t(load<uint16_t>(sample) >> position << (8 - bits));
    } else {
      value = storage == kBlocks ? load<int16_t>(sample) : inks && channel < 3 ? 255 - *sample : *sample;
    }
  }
  if (blueFirst) std::swap(color[0], color[2]);
  return color;
}

void Format::write(Buffers& buffers, int x, int y, Color color) const {
  if (blueFirst) std::swap(color[0], color[2]);
  for (int channel = 0; channel < channels; ++channel) {
    uint8_t* sample = locate(*this, buffers, x, y, channel);
    const uint8_t clamped = saturate<uint8_t>(color[channel]);
    if (storage == kBlocks) {
      store(sample, int16_t(color[channel]));
    } else if (storage == kWordPixels) {
      const auto [position, bits] = fieldOf(*this, channel);
      // Channel 0 starts the word afresh and the others add their bits to it, so the channels must
      // be written in ascending order.
      store(sample, uint16_t((channel > 0 ? load<uint16_t>(sample) : 0) | clamped >> (8 - bits) << position));
    } else {
      *sample = inks && channel < 3 ? 255 - clamped : clamped;
    }
  }
}

}  // namespace hox::test::jpeg_color
