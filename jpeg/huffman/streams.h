// The arguments that describe coded data, and the checks that the coders share.
#pragma once

#include "core/checks.h"
#include "core/simd.h"
#include "jpeg/huffman/objects.h"

namespace hox::huffman {

struct Source {
  const uint8_t* bytes;
  int32_t length;
  int32_t* position;
  int32_t* marker;
  HoxDecodeHuffmanState* state;

  const uint8_t* next() const { return bytes + load<int32_t>(position); }
  ptrdiff_t bytesLeft() const { return ptrdiff_t{length} - load<int32_t>(position); }
};

struct Destination {
  uint8_t* bytes;
  int32_t length;
  int32_t* position;
  HoxEncodeHuffmanState* state;

  ptrdiff_t bytesLeft() const { return ptrdiff_t{length} - load<int32_t>(position); }
};

// With fewer bytes left, a baseline coder goes straight to its careful path.
inline constexpr int kMinBytesForHaste = 24;

// The Direct forms keep the position in bits, in an int32_t. A block that would carry it further is refused.
inline constexpr int64_t kMaxBitPosition = INT32_MAX;

// In coded data this byte starts a marker, unless a stuffed 0 follows it.
inline constexpr uint8_t kEscape = 0xFF;

// Bit i is set if byte i of the word is kEscape.
inline uint32_t escapesIn(uint64_t word) { return byteMask(loadLow<U8x16>(&word) == kEscape); }

// [[unlikely]] stands for one time in ten, which is too often to keep such a path from claiming registers.
[[gnu::always_inline]] inline bool hardlyEver(bool condition) {
  return __builtin_expect_with_probability(condition, true, 0.001);
}

// Runs step() kCount times, unless it returns false. The steps are spelt out because GCC 12 miscompiles an unrolled
// loop that is the whole body of another.
template <int kCount, class Step>
bool repeat(Step step) {
  if constexpr (kCount > 1) return step() && repeat<kCount - 1>(step);
  return step();
}

// Leaves a null pointer to its own check.
inline HoxStatus checkNotNegative(const int32_t* cell) {
  return require(!cell || load<int32_t>(cell) >= 0, hoxStatusBadArgument);
}

inline HoxStatus checkBuffer(const uint8_t* bytes, int32_t length, const int32_t* position) {
  return firstError(checkPointers(bytes), checkLengths(length), checkPointers(position));
}

inline HoxStatus checkDestination(const Destination& to) {
  return firstError(checkBuffer(to.bytes, to.length, to.position), checkPointers(to.state));
}

constexpr HoxStatus checkPointTransform(int32_t Al) { return require(Al >= 0 && Al <= 13, hoxStatusBadArgument); }

constexpr HoxStatus checkBand(Band band) {
  return firstError(require(1 <= band.Ss && band.Ss <= band.Se && band.Se <= kLastPosition, hoxStatusBadArgument),
                    checkPointTransform(band.Al));
}

}  // namespace hox::huffman
