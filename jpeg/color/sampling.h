// How chroma is sub-sampled, in planes and in the blocks of an MCU.
#pragma once

#include "core/checks.h"
#include "core/rows.h"

namespace hox {

// The pixels that share one Cb and one Cr sample.
struct Sampling {
  int columns, rows;

  constexpr bool operator==(const Sampling&) const = default;
};

inline constexpr Sampling k444 = {1, 1};
inline constexpr Sampling k422 = {2, 1};
inline constexpr Sampling k411 = {2, 2};

// What one sample of a halved row stands for.
template <class T>
struct Pair {
  T left, right;
};

// Planes

template <class T>
Plane<T> evenRows(Plane<T> plane) {
  return {plane.row(0), 2 * plane.step};
}

template <class T>
Plane<T> oddRows(Plane<T> plane) {
  return {plane.row(1), 2 * plane.step};
}

// The steps may have any value.
template <class T>
HoxStatus checkSampledRegion(const uint8_t* pixels, T* const planes[3], const int32_t planeSteps[3], HoxRoiSize size,
                             Sampling sampling) {
  return firstError(checkPointers(pixels, planeSteps), checkPointerArray<3>(planes),
                    checkLengths(size.width / sampling.columns, size.height / sampling.rows));
}

constexpr HoxStatus warnOfOddSize(HoxRoiSize size, Sampling sampling) {
  return require(size.width % sampling.columns == 0 && size.height % sampling.rows == 0, hoxStatusOddSize);
}

// Of the filters that resize a region.
constexpr HoxStatus checkRegions(const void* src, int32_t srcStep, HoxRoiSize srcSize, const void* dst, int32_t dstStep,
                                 HoxRoiSize dstSize) {
  return firstError(checkPlane(src, srcStep), checkSize(srcSize), checkPlane(dst, dstStep), checkSize(dstSize));
}

// MCUs. One has a block of Cb, a block of Cr, and `columns` x `rows` blocks of Y (and of K) in reading order.

inline constexpr int kChromaRows = 8;
inline constexpr int kLevelShift = 128;

constexpr int chromaOffset(int row) { return 8 * row; }

// Where the left (side 0) or the right eight pixels of a row lie in the run of Y blocks.
constexpr int lumaOffset(unsigned row, int side) { return int(row / 8 * 128 + row % 8 * 8) + side * 64; }

// Several MCU converters round differently when a block is not aligned; callers depend on it.
template <class... T>
bool areAligned(const T*... blocks) {
  return (... | reinterpret_cast<uintptr_t>(blocks)) % 16 == 0;
}

}  // namespace hox
