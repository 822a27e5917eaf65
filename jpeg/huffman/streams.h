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

// In coded data this byte starts a marker, unless a stuffed 0 follows it.
inline constexpr uint8_t kEscape = 0xFF;

// Bit i is set if byte i of the word is kEscape.
inline uint32_t escapesIn(uint64_t word) { return byteMask(loadLow<U8x16>(&word) == kEscape); }

// Runs a rare step out of line, on a copy of the reader or writer, so that the original can live in registers.
template <class Coder, class Step>
[[gnu::always_inline]] inline auto onCopy(Coder& coder, Step step) {
  Coder copy = coder;
  const auto result = step(copy);
  coder = copy;
  return result;
}

// What a step returns to have the next one run. Callers never see it.
inline constexpr HoxStatus kGoOn = 2;

constexpr HoxStatus goOnAfter(HoxStatus status) { return status ? status : kGoOn; }

// Runs step() until it ends the walk, with a pause() after every kPeriod steps. They are spelt out, because GCC 12
// miscompiles an unrolled inner loop when the pause is empty.
template <int kPeriod, class Step, class Pause>
HoxStatus repeat(Step step, Pause pause) {
  const auto period = [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    HoxStatus status;
    (void)(... && (void(kIndex), (status = step()) == kGoOn));
    return status;
  };
  for (;;) {
    if (const HoxStatus status = period(std::make_index_sequence<kPeriod>{}); status != kGoOn) return status;
    if (const HoxStatus status = pause()) return status;
  }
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
