// Buffers that expose a stray access. Each lies next to an unreadable page, so reading past that edge crashes the
// test; the bytes around it and between its rows hold a canary, and the test fails if any has changed at the end.
#pragma once

#include <ostream>

#include "tests/support/image.h"

namespace hox::test {

inline constexpr uint8_t kCanary = 0xA5;

struct Placement {
  enum Edge { kEnd, kStart };

  Edge edge = kEnd;       // Which end of the buffer faces the unreadable page.
  int slack = 0;          // Bytes between the two. At kStart this is the buffer's offset from any alignment.
  int padding = 0;        // Bytes between rows.
  bool bottomUp = false;  // Rows lie upward from the origin: the step is negative.
};

std::ostream& operator<<(std::ostream& out, const Placement& placement);

inline constexpr Placement kOddAddress = {Placement::kStart, 1};

// Both edges exactly, aligned and odd addresses, and even and odd steps.
inline constexpr Placement kPlacements[] = {
    {Placement::kEnd, 0, 0}, {Placement::kStart, 0, 16}, {Placement::kStart, 1, 3}, {Placement::kEnd, 6, 4}};

// Rows of bytes in a mapping of their own. They start out holding the canary too.
class GuardedRows {
 public:
  GuardedRows(size_t rowBytes, int height, Placement placement);
  GuardedRows(GuardedRows&& other) noexcept;
  ~GuardedRows();

  uint8_t* row(int y) const { return origin_ + y * step_; }
  int32_t step() const { return int32_t(step_); }

  // Copy every row from or to unpadded memory.
  void write(const void* rows);
  void read(void* rows) const;

 private:
  size_t rowBytes_;
  int height_;
  ptrdiff_t step_;
  size_t accessibleBytes_;
  uint8_t* accessible_;
  uint8_t* origin_;
};

// Address space that takes no memory, of which only the parts opened can be read and written: reaching any other byte
// crashes the test. It lets a test reach addresses and offsets of gigabytes.
class SparseMapping {
 public:
  explicit SparseMapping(size_t bytes);
  SparseMapping(const SparseMapping&) = delete;
  ~SparseMapping();

  uint8_t* data() const { return bytes_; }

  // Opens the pages that hold these bytes.
  void open(const uint8_t* at, size_t count) const;

 private:
  size_t size_;
  uint8_t* bytes_;
};

template <class T>
class GuardedArray {
 public:
  explicit GuardedArray(size_t count, Placement placement = {})
      : count_(count), rows_(count * sizeof(T), 1, placement) {}
  explicit GuardedArray(const std::vector<T>& values, Placement placement = {})
      : GuardedArray(values.size(), placement) {
    rows_.write(values.data());
  }

  // May be misaligned: hand it to the library, and look at values().
  T* data() const { return reinterpret_cast<T*>(rows_.row(0)); }
  int32_t size() const { return int32_t(count_); }

  std::vector<T> values() const {
    std::vector<T> result(count_);
    rows_.read(result.data());
    return result;
  }

 private:
  size_t count_;
  GuardedRows rows_;
};

template <class T>
class GuardedImage {
 public:
  GuardedImage(HoxRoiSize size, int channels, Placement placement = {})
      : size_(size), channels_(channels), rows_(size_t(size.width) * channels * sizeof(T), size.height, placement) {}
  explicit GuardedImage(const Image<T>& image, Placement placement = {})
      : GuardedImage(image.size(), image.channels, placement) {
    rows_.write(image.samples.data());
  }

  // May be misaligned: hand it to the library, and look at image().
  T* data(int x = 0, int y = 0) const { return reinterpret_cast<T*>(rows_.row(y)) + x * channels_; }
  int32_t step() const { return rows_.step(); }

  Image<T> image() const {
    Image<T> result(size_, channels_);
    rows_.read(result.samples.data());
    return result;
  }

 private:
  HoxRoiSize size_;
  int channels_;
  GuardedRows rows_;
};

}  // namespace hox::test
