// The walk of the converters that work on regions. Most choose their formula by a pixel's column.
#pragma once

#include "core/rows.h"

namespace hox::color {

// Kernels convert this many pixels of a row at once.
inline constexpr int kGroupPixels = 16;

// A kernel as an object, whose calls are direct.
template <auto kKernel>
inline constexpr auto kCall = [](auto*... group) { kKernel(group...); };

// A row's first columns, up to a multiple of kMultiple pixels, go through one kernel and the few others through a
// second. The two round differently; callers depend on it. An element of a row holds kElementPixels pixels.
template <int kMultiple, auto kLeading, auto kTrailing, int kElementPixels = 1>
struct SplitColumns {
  template <class... T>
  [[gnu::flatten]] static void convertRow(uint32_t width, T*... rows) {
    constexpr int kGroup = kGroupPixels / kElementPixels;
    const uint32_t leading = (width - width % kMultiple) / kElementPixels;
    forEachGroup<kGroup>(leading, kCall<kLeading>, rows...);
    forEachGroup<kGroup>(width % kMultiple / kElementPixels, kCall<kTrailing>, (rows + leading)...);
  }
};

template <auto kKernel>
struct AllColumns {
  template <class... T>
  [[gnu::flatten]] static void convertRow(uint32_t width, T*... rows) {
    forEachGroup<kGroupPixels>(width, kCall<kKernel>, rows...);
  }
};

template <class Columns, class... T>
void convertRows(HoxRoiSize size, Plane<T>... planes) {
  for (int32_t y = 0; y < size.height; ++y) Columns::convertRow(size.width, planes.row(y)...);
}

template <class Columns, class... T>
void convertRowsInParallel(HoxRoiSize size, Plane<T>... planes) {
  forEachRowInParallel(size, [=](int32_t y) { Columns::convertRow(size.width, planes.row(y)...); });
}

}  // namespace hox::color
