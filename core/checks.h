// Argument checks. A body lists them in the order of its contract:
//   if (const HoxStatus status = firstError(checkPointers(pSrc, pDst), checkSize(roiSize))) return status;
#pragma once

#include "hoxj.h"

namespace hox {

// Every check is evaluated, so none may read through a pointer that an earlier one tests.
template <class... Statuses>
constexpr HoxStatus firstError(HoxStatus first, Statuses... rest) {
  if constexpr (sizeof...(rest) > 0) {
    if (first == hoxStatusOk) return firstError(rest...);
  }
  return first;
}

constexpr HoxStatus require(bool condition, HoxStatus otherwise) { return condition ? hoxStatusOk : otherwise; }

template <class... T>
constexpr HoxStatus checkPointers(const T*... pointers) {
  return require((... && pointers), hoxStatusNullPointer);
}

// The array itself, then each of its pointers.
template <int kCount, class T>
constexpr HoxStatus checkPointerArray(T* const* pointers) {
  if (!pointers) return hoxStatusNullPointer;
  for (int i = 0; i < kCount; ++i) {
    if (!pointers[i]) return hoxStatusNullPointer;
  }
  return hoxStatusOk;
}

template <class... Steps>
constexpr HoxStatus checkSteps(Steps... steps) {
  return require((... && (steps >= 1)), hoxStatusBadStep);
}

template <class... Lengths>
constexpr HoxStatus checkLengths(Lengths... lengths) {
  return require((... && (lengths >= 1)), hoxStatusBadSize);
}

constexpr HoxStatus checkSize(HoxRoiSize size) { return checkLengths(size.width, size.height); }

// The pointer, then its step.
constexpr HoxStatus checkPlane(const void* origin, int32_t step) {
  return firstError(checkPointers(origin), checkSteps(step));
}

}  // namespace hox
