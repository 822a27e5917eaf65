// An image by value: what plain versions take and return, and what tests compare.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "hoxj.h"

namespace hox::test {

using Bytes = std::vector<uint8_t>;

inline size_t pixelsOf(HoxRoiSize size) { return size_t(size.width) * size.height; }

// Rows of `width` pixels of `channels` interleaved samples, with no padding.
template <class T>
struct Image {
  int width = 0;
  int height = 0;
  int channels = 1;
  std::vector<T> samples;

  Image() = default;
  explicit Image(HoxRoiSize size, int channels = 1, T fill = {})
      : width(size.width), height(size.height), channels(channels), samples(size_t(rowLength()) * height, fill) {}

  HoxRoiSize size() const { return {width, height}; }
  int rowLength() const { return width * channels; }
  int32_t step() const { return rowLength() * int32_t(sizeof(T)); }

  T* row(int y) { return samples.data() + size_t(y) * rowLength(); }
  const T* row(int y) const { return samples.data() + size_t(y) * rowLength(); }
  T& at(int x, int y, int channel = 0) { return row(y)[x * channels + channel]; }
  const T& at(int x, int y, int channel = 0) const { return row(y)[x * channels + channel]; }

  bool operator==(const Image&) const = default;
};

// The image whose samples are sampleAt(x, y, channel).
template <class T, class SampleAt>
Image<T> makeImage(HoxRoiSize size, int channels, SampleAt sampleAt) {
  Image<T> image(size, channels);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      for (int channel = 0; channel < channels; ++channel) image.at(x, y, channel) = T(sampleAt(x, y, channel));
    }
  }
  return image;
}

// The image of one channel that holds these samples, row after row.
template <class T>
Image<T> imageOf(int width, const std::vector<T>& samples) {
  Image<T> image({width, int32_t(samples.size()) / width});
  image.samples = samples;
  return image;
}

// Each sample, plus an offset, as another type.
template <class T, class From>
Image<T> converted(const Image<From>& image, int offset = 0) {
  return makeImage<T>(image.size(), image.channels, [&](int x, int y, int c) { return image.at(x, y, c) + offset; });
}

template <class T>
Image<T> crop(const Image<T>& image, int left, int top, HoxRoiSize size) {
  return makeImage<T>(size, image.channels, [&](int x, int y, int c) { return image.at(left + x, top + y, c); });
}

template <class T>
Image<T> channelOf(const Image<T>& image, int channel) {
  return makeImage<T>(image.size(), 1, [&](int x, int y, int) { return image.at(x, y, channel); });
}

// In decibels.
inline double psnr(const Image<uint8_t>& a, const Image<uint8_t>& b) {
  double squaredError = 0;
  for (size_t i = 0; i < a.samples.size(); ++i) squaredError += std::pow(a.samples[i] - b.samples[i], 2);
  return 10 * std::log10(255.0 * 255.0 * double(a.samples.size()) / squaredError);
}

}  // namespace hox::test
