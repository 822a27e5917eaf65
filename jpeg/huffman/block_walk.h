// The symbols of coefficients that are coded for the first time, for encoders and statistics alike.
#pragma once

#include "jpeg/huffman/sinks.h"
#include "jpeg/huffman/zigzag_bytes.h"

namespace hox::huffman {

// Larger categories are refused. AC statistics stop one short of their encoders; callers depend on that.
inline constexpr uint32_t kMaxBaselineCategory = 15;
inline constexpr uint32_t kMaxProgressiveCategory = 11;

template <class Sink>
constexpr uint32_t maxAcCategory(uint32_t ofEncoder) {
  return Sink::kWrites ? ofEncoder : ofEncoder - 1;
}

// An AC scan shifts magnitudes, so it rounds towards zero.
inline int32_t pointTransform(int32_t value, int Al) { return (value + (value >> 31 & ((1 << Al) - 1))) >> Al; }

// Stores `dc` in *lastDc and returns the difference.
inline int32_t advanceDc(int32_t dc, int16_t* lastDc) {
  const int32_t difference = dc - load<int16_t>(lastDc);
  store(lastDc, int16_t(dc));
  return difference;
}

template <class Sink>
HoxStatus putValue(Sink sink, uint32_t run, int32_t value, uint32_t maxCategory) {
  const SplitValue parts = split(value);
  if (parts.category > maxCategory) return hoxStatusHuffmanDataError;
  return sink.put(16 * run + parts.category, parts.extra);
}

// split() of each signed byte. The two that may have saturated get a category that leaves no valid symbol.
struct SplitBytes {
  uint32_t categories[256], extras[256];
};

inline constexpr SplitBytes kSplitBytes = [] {
  SplitBytes table{};
  for (int value = INT8_MIN; value <= INT8_MAX; ++value) {
    table.categories[uint8_t(value)] = value == INT8_MIN || value == INT8_MAX ? kSymbolCount : split(value).category;
    table.extras[uint8_t(value)] = split(value).extra;
  }
  return table;
}();

// Puts the coefficients at `positions`, but nothing for the zeros after them. `bytes` has had the point transform.
template <class Sink>
HoxStatus putCoefficients(Sink sink, const int16_t* block, Band band, const BlockBytes& bytes, uint64_t positions,
                          uint32_t maxCategory) {
  uint32_t previous = band.Ss - 1;
  // The usual coefficient fits a byte, ends a run below 16, and meets no obstacle in the sink.
  const auto putUsual = [&] {
    if (positions == 0) [[unlikely]]
      return false;
    const auto position = uint32_t(lowestSetBit(positions));
    const uint8_t byte = bytes[position];
    const uint32_t symbol = 16 * (position - previous) + kSplitBytes.categories[byte] - 16;
    if (hardlyEver(symbol >= kSymbolCount) || !sink.tryPut(symbol, kSplitBytes.extras[byte])) return false;
    previous = position;
    positions &= positions - 1;
    return true;
  };
  for (;;) {
    while (repeat<Sink::kPeriod>(putUsual)) {
      if (const HoxStatus status = sink.pause()) return status;
    }
    if (positions == 0) [[likely]]
      return hoxStatusOk;
    const uint32_t position = takeLowest(positions);
    uint32_t run = position - std::exchange(previous, position) - 1;
    for (; run > kMaxRun; run -= 16) {
      if (const HoxStatus status = sink.put(kSixteenZeros, 0)) return status;
    }
    const int32_t value = pointTransform(load<int16_t>(atPosition(block, position)), band.Al);
    if (const HoxStatus status = putValue(sink, run, value, maxAcCategory<Sink>(maxCategory))) return status;
  }
}

// All of a baseline block.
template <class Sink>
HoxStatus putBlock(Sink dcSink, Sink acSink, const int16_t* block, int32_t dcDifference) {
  const BlockBytes bytes = zigzagBytes(block);
  const uint64_t positions = bytes.nonzero() & kBaselineBand.positions();
  if (const HoxStatus status = putValue(dcSink, 0, dcDifference, kMaxBaselineCategory)) return status;
  if (const HoxStatus status = putCoefficients(acSink, block, kBaselineBand, bytes, positions, kMaxBaselineCategory))
    return status;
  return positions >> kLastPosition ? hoxStatusOk : acSink.put(kEndOfBlock, 0);
}

}  // namespace hox::huffman
