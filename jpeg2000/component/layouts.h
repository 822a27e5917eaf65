// The three layouts of the component transforms. A kernel maps a vector of each component to a vector of each result.
#pragma once

#include "core/checks.h"
#include "core/rows.h"
#include "core/simd.h"

namespace hox::component {

// All the checks are evaluated before firstError chooses among them, so none can rely on another
// having passed. Callers test the result as a condition, so success has to be zero.
template <class T>
HoxStatus checkInPlace(T* const planes[3], int32_t step, HoxRoiSize size) {
  return firstError(checkPointerArray<3>(planes), checkSteps(step), checkSize(size));
}

// The untyped pixels let one check serve both directions: forward transforms pass their source
// here, inverse ones their destination. T is deduced from the planes alone and may be const.
template <class T>
HoxStatus checkPacked(const void* pixels, int32_t pixelStep, T* const planes[3], int32_t planeStep, HoxRoiSize size) {
  return firstError(checkPointers(pixels), checkPointerArray<3>(planes), checkSteps(pixelStep, planeStep),
                    checkSize(size));
}

template <class T>
Triple<Vec<T>> loadPlanes(const T* first, const T* second, const T* third) {
  return {load<Vec<T>>(first), load<Vec<T>>(second), load<Vec<T>>(third)};
}

template <class T>
void storePlanes(T* first, T* second, T* third, const Triple<Vec<T>>& components) {
  store(first, components[0]);
  store(second, components[1]);
  store(third, components[2]);
}

// Calls kernel(first, second, third, pixels...) for each vector of pixels, with or without a packed plane.
template <class T, class Kernel, class... Pixel>
[[gnu::flatten]] void forEachVector(T* const planes[3], ptrdiff_t step, HoxRoiSize size, Kernel kernel,
                                    Plane<Pixel>... packed) {
  const Plane<T> first = {planes[0], step}, second = {planes[1], step}, third = {planes[2], step};
  // 8 lanes for 16-bit samples, 4 for 32-bit integers and floats.
  constexpr int kLanes = 16 / sizeof(T), kUnroll = 2;
  for (int32_t y = 0; y < size.height; ++y) {
    // The pack is empty for work in place, where the kernel takes three pointers; otherwise it
    // adds a fourth, to the pixels.
    forEachGroup<kLanes, kUnroll>(size.width, kernel, first.row(y), second.row(y), third.row(y), packed.row(y)...);
  }
}

// One packed pixel, so a pointer to it moves three samples where a plane pointer moves one.
template <class T>
using Pixel = std::array<T, 3>;

// Each result can depend on all three components, so the kernel loads all of them before it stores
// any. Otherwise the first store would destroy an input of the other results.
template <auto kTransform, class T>
void transformInPlace(T* const planes[3], int32_t step, HoxRoiSize size) {
  forEachVector(planes, step, size, [](T* first, T* second, T* third) {
    storePlanes(first, second, third, kTransform(loadPlanes(first, second, third)));
  });
}

template <auto kTransform, class T>
void transformToPlanes(Plane<const T> pixels, T* const planes[3], int32_t step, HoxRoiSize size) {
  const auto kernel = [](T* first, T* second, T* third, const Pixel<T>* from) {
    storePlanes(first, second, third, kTransform(loadChannels<Vec<T>>(from)));
  };
  forEachVector(planes, step, size, kernel, planeOf<const Pixel<T>>(pixels.origin, pixels.step));
}

// The planes are only read here, so forEachVector deduces a const sample type for them.
template <auto kTransform, class T>
void transformToPixels(const T* const planes[3], int32_t step, Plane<T> pixels, HoxRoiSize size) {
  const auto kernel = [](const T* first, const T* second, const T* third, Pixel<T>* to) {
    storeChannels(to, kTransform(loadPlanes(first, second, third)));
  };
  forEachVector(planes, step, size, kernel, planeOf<Pixel<T>>(pixels.origin, pixels.step));
}

}  // namespace hox::component
