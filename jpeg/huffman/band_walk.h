// The symbols of one block in a progressive AC scan, for encoders and statistics alike. Blocks that end with nothing
// new are counted in the state, and announced together by one end-of-band symbol; their correction bits follow it.
#pragma once

#include <cstdlib>
#include <utility>

#include "jpeg/huffman/block_walk.h"

namespace hox::huffman {

inline constexpr uint32_t kMaxEndOfBandRun = 32767;
inline constexpr uint32_t kMaxWaitingCorrections = 937;  // One more block adds at most 63, and 1024 fit.

template <class Sink>
HoxStatus putEndOfBandRun(Sink sink, HoxEncodeHuffmanState& state) {
  const uint32_t run = state.eobRun;
  if (run == 0) return hoxStatusOk;
  const uint32_t order = highestSetBit(run);
  if (const HoxStatus status = sink.putEndOfBand(order, run & kLowBits[order])) return status;
  state.eobRun = 0;
  return hoxStatusOk;
}

// The run, then the correction bits of its blocks.
template <class Sink>
HoxStatus putWaitingBlocks(Sink sink, HoxEncodeHuffmanState& state) {
  if (const HoxStatus status = putEndOfBandRun(sink, state)) return status;
  const uint32_t count = state.corrCount;
  for (uint32_t done = 0; Sink::kWrites && done < count; done += 32) {
    const uint64_t bits = state.corrBits[done / 64] << done % 64;
    if (const HoxStatus status = sink.putCorrections(bits, std::min(count - done, 32u))) return status;
  }
  state.corrCount = 0;
  return hoxStatusOk;
}

// Called after a block has joined the run, and again before the next in case that call failed.
template <class Sink>
HoxStatus putWaitingBlocksIfFull(Sink sink, HoxEncodeHuffmanState& state) {
  const bool full = state.eobRun >= kMaxEndOfBandRun || state.corrCount > kMaxWaitingCorrections;
  return full ? putWaitingBlocks(sink, state) : hoxStatusOk;
}

inline BlockBytes pointTransformedBytes(const int16_t* block, int Al) {
  return zigzagBytes(block, [=](I16x8 row) { return applySign(as<I16x8>(as<U16x8>(abs(row)) >> Al), row); });
}

template <class Sink>
HoxStatus putFirstPass(Sink sink, const int16_t* block, Band band, HoxEncodeHuffmanState& state) {
  if (const HoxStatus status = putWaitingBlocksIfFull(sink, state)) return status;
  const BlockBytes bytes = pointTransformedBytes(block, band.Al);
  const uint64_t positions = bytes.nonzero() & band.positions();
  if (positions) {
    if (const HoxStatus status = putEndOfBandRun(sink, state)) return status;
    if (const HoxStatus status = putCoefficients(sink, block, band, bytes, positions, kMaxProgressiveCategory))
      return status;
  }
  state.eobRun += positions >> band.Se == 0;
  return putWaitingBlocksIfFull(sink, state);
}

// Refinement. After the point transform a coefficient is zero, new (of magnitude 1) or old (larger). A new one has a
// symbol and a sign bit, which the correction bits of the old ones before it follow; its run counts only zeros.
template <class Sink>
class Refinement {
 public:
  Refinement(Sink sink, const int16_t* block, Band band, HoxEncodeHuffmanState& state)
      : sink_(sink), block_(block), band_(band), state_(state), runStart_(band.Ss) {}

  HoxStatus putBand() {
    const BlockBytes bytes = pointTransformedBytes(block_, band_.Al);
    uint64_t fresh = bytes.where([](I8x16 quarter) { return (quarter == 1) | (quarter == -1); }) & band_.positions();
    old_ = bytes.nonzero() & band_.positions() & ~fresh;
    if constexpr (Sink::kWrites) gatherCorrections();
    if (fresh) {
      if (const HoxStatus status = putWaitingBlocks(sink_, state_)) return status;
    }
    while (fresh) {
      const uint32_t position = takeLowest(fresh);
      if (const HoxStatus status = putNew(position, bytes[position] == 1)) return status;
    }
    return runStart_ > uint32_t(band_.Se) ? hoxStatusOk : joinRun();
  }

 private:
  void gatherCorrections() {
    uint32_t count = 0;
    for (uint64_t old = old_; old; ++count) {
      const int32_t value = load<int16_t>(atPosition(block_, takeLowest(old)));
      corrections_ = 2 * corrections_ + (std::abs(value) >> band_.Al & 1);
    }
    corrections_ = corrections_ << 1 << (63 - count);
  }

  uint32_t oldBefore(uint32_t position) const { return countSetBits(old_ & ((uint64_t{1} << position) - 1)); }

  // Those of the first `total` old coefficients that have not been put yet.
  HoxStatus putCorrections(uint32_t total) {
    const uint32_t first = std::exchange(corrected_, total);
    return sink_.putCorrections(corrections_ << first, total - first);
  }

  HoxStatus putNew(uint32_t position, bool positive) {
    const uint32_t old = oldBefore(position);
    uint32_t run = position - runStart_ - (old - corrected_);
    if (run > kMaxRun) [[unlikely]] {
      if (const HoxStatus status = putLongRun(position)) return status;
      run %= 16;
    }
    runStart_ = position + 1;
    if (const HoxStatus status = sink_.put(16 * run + 1, positive)) return status;
    return putCorrections(old);
  }

  // Each sixteenth zero has a symbol, followed by the correction bits of the old coefficients before it.
  HoxStatus putLongRun(uint32_t end) {
    for (uint32_t position = runStart_, zeros = 0; position < end; ++position) {
      if (old_ >> position & 1 || ++zeros % 16 != 0) continue;
      if (const HoxStatus status = sink_.put(kSixteenZeros, 0)) return status;
      if (const HoxStatus status = putCorrections(oldBefore(position))) return status;
    }
    return hoxStatusOk;
  }

  HoxStatus joinRun() {
    if constexpr (Sink::kWrites) {
      const uint64_t bits = corrections_ << corrected_;
      const uint32_t word = state_.corrCount / 64, used = state_.corrCount % 64;
      state_.corrBits[word] = (state_.corrBits[word] & ~(~uint64_t{0} >> used)) | bits >> used;
      state_.corrBits[word + 1] = bits << 1 << (63 - used);
    }
    state_.corrCount += countSetBits(old_) - corrected_;
    ++state_.eobRun;
    return putWaitingBlocksIfFull(sink_, state_);
  }

  Sink sink_;
  const int16_t* block_;
  Band band_;
  HoxEncodeHuffmanState& state_;
  uint32_t runStart_;
  uint64_t old_ = 0;
  uint64_t corrections_ = 0;  // The lowest magnitude bit of each old coefficient; the first is the highest.
  uint32_t corrected_ = 0;    // How many of them have been put.
};

template <class Sink>
HoxStatus putRefinement(Sink sink, const int16_t* block, Band band, HoxEncodeHuffmanState& state) {
  if (const HoxStatus status = putWaitingBlocksIfFull(sink, state)) return status;
  return Refinement<Sink>(sink, block, band, state).putBand();
}

}  // namespace hox::huffman
