// The walk of the converters that work on regions. Most choose their formula by a pixel's column.
#pragma once

#include <array>

#include "core/checks.h"
#include "core/rows.h"

namespace hox {

// One plane is passed as its pointer, and several as an array of pointers.
template <int kPlanes, class T>
HoxStatus checkPlanePointers(T* planes) {
  if constexpr (kPlanes == 1) {
    return checkPointers(planes);
  } else {
    return checkPointerArray<kPlanes>(planes);
  }
}

template <int kSrcPlanes, int kDstPlanes, class Src, class Dst>
HoxStatus checkConversion(Src* pSrc, int32_t srcStep, Dst* pDst, int32_t dstStep, HoxRoiSize size) {
  return firstError(checkPlanePointers<kSrcPlanes>(pSrc), checkPlanePointers<kDstPlanes>(pDst),
                    checkSteps(srcStep, dstStep), checkSize(size));
}

template <int kCount, class T>
std::array<Plane<T>, kCount> planesOf(T* const origins[], int32_t step) {
  std::array<Plane<T>, kCount> planes;
  for (int i = 0; i < kCount; ++i) planes[i] = {origins[i], step};
  return planes;
}

// Kernels convert this many pixels of a row at once.
inline constexpr int kGroupPixels = 16;

// A row's first columns, up to a multiple of kMultiple pixels, go through one kernel and the few others through a
// second. The two round differently; callers depend on it. An element of a row holds kElementPixels pixels.
template <int kMultiple, auto kLeading, auto kTrailing, int kElementPixels = 1>
struct SplitColumns {
  template <class... T>
  [[gnu::flatten]] static void convertRow(uint32_t width, T*... rows) {
    constexpr int kGroup = kGroupPixels / kElementPixels;
    const uint32_t leading = (width - width % kMultiple) / kElementPixels;
    forEachGroup<kGroup>(
        leading, [](T*... group) { kLeading(group...); }, rows...);
    forEachGroup<kGroup>(
        width % kMultiple / kElementPixels, [](T*... group) { kTrailing(group...); }, (rows + leading)...);
  }
};

template <auto kKernel>
struct AllColumns {
  template <class... T>
  [[gnu::flatten]] static void convertRow(uint32_t width, T*... rows) {
    forEachGroup<kGroupPixels>(
        width, [](T*... group) { kKernel(group...); }, rows...);
  }
};

template <class Columns, class... T>
HoxStatus convertRows(HoxRoiSize size, Plane<T>... planes) {
  for (int32_t y = 0; y < size.height; ++y) Columns::convertRow(size.width, planes.row(y)...);
  return hoxStatusOk;
}

template <class Columns, class... T>
HoxStatus convertRowsInParallel(HoxRoiSize size, Plane<T>... planes) {
  forEachRowInParallel(size, [=](int32_t y) { Columns::convertRow(size.width, planes.row(y)...); });
  return hoxStatusOk;
}

}  // namespace hox
