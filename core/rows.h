// The walks over a region's rows and along one row.
#pragma once

#include <array>

#include "core/scalar.h"
#include "hoxcore/hoxcore.h"

namespace hox {

// Rows of samples that lie `step` bytes apart.
template <class T>
struct Plane {
  T* origin;
  ptrdiff_t step;

  T* row(ptrdiff_t y) const { return advanceBytes(origin, y * step); }
  Plane fromColumn(ptrdiff_t x) const { return {origin + x, step}; }
  Plane evenRows() const { return {row(0), 2 * step}; }
  Plane oddRows() const { return {row(1), 2 * step}; }
  Plane<const T> readOnly() const { return {origin, step}; }
};

template <class T>
Plane(T*, ptrdiff_t) -> Plane<T>;

// The caller's rows, seen as rows of Element.
template <class Element, class Sample>
Plane<Element> planeOf(Sample* origin, ptrdiff_t step) {
  return {reinterpret_cast<Element*>(origin), step};
}

// Planes that share a step.
template <int kCount, class T>
std::array<Plane<T>, kCount> planesOf(T* const origins[], int32_t step) {
  std::array<Plane<T>, kCount> planes;
  for (int i = 0; i < kCount; ++i) planes[i] = {origins[i], step};
  return planes;
}

// The one place that uses threads: calls processRow(y) for every row, giving each thread one contiguous block of rows.
// The thread count is requested on every call, however small the region. Even a team of one takes a microsecond to
// set up, so a single thread does without.
template <class ProcessRow>
void forEachRowInParallel(HoxRoiSize size, ProcessRow processRow) {
  constexpr int32_t kMaxSerialPixels = 8192;
  const int32_t threads = ownGetNumThreads();
  if (threads == 1 || wrappingMul(size.width, size.height) <= kMaxSerialPixels) {
    for (int32_t y = 0; y < size.height; ++y) processRow(y);
    return;
  }
#pragma omp parallel for num_threads(threads) schedule(static) firstprivate(processRow)
  for (int32_t y = 0; y < size.height; ++y) processRow(y);
}

// A stand-in for the last few elements of a row, padded with zeros to a whole group.
template <int kGroup, class T>
class PaddedTail {
 public:
  PaddedTail(T* tail, size_t count) : tail_(tail), bytes_(count * sizeof(T)) { copyBytes(copy_, tail_); }
  PaddedTail(const PaddedTail&) = delete;

  T* data() { return copy_; }

  void writeBack() const {
    if constexpr (!std::is_const_v<T>) copyBytes(tail_, copy_);
  }

 private:
  void copyBytes(void* to, const void* from) const { std::memcpy(to, from, bytes_); }

  T* tail_;
  size_t bytes_;
  std::remove_const_t<T> copy_[kGroup] = {};
};

// Calls kernel(rows + x...) for x = 0, kGroup, 2 kGroup, ... along rows of `count` elements each. The kernel always
// handles a whole group: the last, partial one reaches it as stack copies, so nothing beyond a row is touched and the
// kernel may work in place. An element is whatever a row's pointer points to: a sample, a pixel or a pair of pixels.
// A kernel so short that the loop around it would count can ask for kUnroll groups in each turn.
template <int kGroup, int kUnroll = 1, class Kernel, class... T>
[[gnu::always_inline]] inline void forEachGroup(ptrdiff_t count, Kernel kernel, T*... rows) {
  ptrdiff_t x = 0;
  if constexpr (kUnroll > 1) {
    for (; x + kUnroll * kGroup <= count; x += kUnroll * kGroup) {
      for (int group = 0; group < kUnroll; ++group) kernel((rows + x + group * kGroup)...);
    }
  }
  for (; x + kGroup <= count; x += kGroup) kernel((rows + x)...);
  if (x >= count) return;
  // Written back in the order of the rows, which decides what remains where they overlap.
  const auto finishRows = [kernel](PaddedTail<kGroup, T>&&... tails) {
    kernel(tails.data()...);
    (tails.writeBack(), ...);
  };
  finishRows({rows + x, size_t(count - x)}...);
}

}  // namespace hox
