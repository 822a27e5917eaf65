// How JPEG turns a value into a symbol and extra bits. The category of a value is the bit length of its magnitude, and
// that many extra bits follow the symbol's code: the low bits of the value, or of value - 1 if it is negative.
// An AC symbol is 16 run + category, where the run counts the zeros before the coefficient.
#pragma once

#include <array>

#include "core/scalar.h"
#include "core/zigzag.h"

namespace hox::huffman {

inline constexpr int kSymbolCount = 256;
inline constexpr int kMaxCodeLength = 16;
inline constexpr int kMaxRun = 15;
inline constexpr int kEndOfBlock = 0x00;
inline constexpr int kSixteenZeros = 0xF0;
inline constexpr int kLastPosition = kBlockArea - 1;

constexpr size_t runOf(size_t symbol) { return symbol / 16; }
constexpr size_t categoryOf(size_t symbol) { return symbol % 16; }

// 2^n - 1. A load is cheaper than a shift by a variable count.
inline constexpr std::array<uint32_t, 17> kLowBits = [] {
  std::array<uint32_t, 17> masks{};
  for (int n = 0; n <= 16; ++n) masks[n] = (1u << n) - 1;
  return masks;
}();

struct SplitValue {
  uint32_t category, extra;
};

// For magnitudes below 65536.
constexpr SplitValue split(int32_t value) {
  const int32_t sign = value >> 31;
  const uint32_t category = highestSetBit(2 * uint32_t((value ^ sign) - sign) + 1);
  return {category, uint32_t(value + sign) & kLowBits[category]};
}

// The inverse of split: extra bits that start with 0 stand for a negative value.
constexpr int32_t extend(size_t category, uint32_t extra) {
  const uint32_t mask = kLowBits[category];
  const int32_t negative = int32_t(2 * extra - mask) >> 31;  // Not `?:`, which GCC sometimes turns into a branch.
  return int32_t(extra - (mask & negative));
}

// The zigzag positions that a scan codes, and the number of low bits that it leaves to later scans.
struct Band {
  int32_t Ss, Se, Al;

  // Bit p stands for position p.
  constexpr uint64_t positions() const { return ~uint64_t{0} << Ss & ~uint64_t{0} >> (kLastPosition - Se); }
};

inline constexpr Band kBaselineBand = {1, kLastPosition, 0};

template <class T>
T* atPosition(T* block, size_t position) {
  return block + ownZigzagOrder_JPEG[position];
}

}  // namespace hox::huffman
