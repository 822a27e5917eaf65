// How chroma is sub-sampled, in planes and in the blocks of an MCU.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hox::color {

// The pixels that share one Cb and one Cr sample: one or two in each direction.
struct Sampling {
  int columns, rows;

  constexpr int log2Pixels() const { return (columns - 1) + (rows - 1); }
  constexpr bool operator==(const Sampling&) const = default;
};

inline constexpr Sampling k444 = {1, 1};
inline constexpr Sampling k422 = {2, 1};
inline constexpr Sampling k411 = {2, 2};

// An MCU has a block of Cb, a block of Cr, and `columns` x `rows` blocks of Y (and of K) in reading order.

inline constexpr int kChromaRows = 8;
inline constexpr int kLevelShift = 128;

constexpr ptrdiff_t chromaOffset(ptrdiff_t row) { return 8 * row; }

// Where eight pixels lie in the run of Y blocks: the left (side 0) or the right ones, in the first (line 0) or the
// second of the rows that a chroma row serves.
constexpr ptrdiff_t lumaOffset(Sampling sampling, ptrdiff_t chromaRow, int line, int side) {
  const ptrdiff_t firstRow = chromaRow * sampling.rows;
  const ptrdiff_t skippedRows = firstRow & 8;  // The top right block lies between rows 7 and 8.
  return 8 * (firstRow + skippedRows + line) + 64 * side;
}

// Several MCU converters round differently when a block is not aligned; callers depend on it.
template <class... T>
bool areAligned(const T*... blocks) {
  return (... | reinterpret_cast<uintptr_t>(blocks)) % 16 == 0;
}

}  // namespace hox::color
