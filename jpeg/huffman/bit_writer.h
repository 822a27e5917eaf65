// Bits on their way to the caller's bytes, with a 0 stuffed after each kEscape.
#pragma once

#include "jpeg/huffman/streams.h"

namespace hox::huffman {

class BitWriter {
 public:
  BitWriter(uint8_t* next, uint8_t* end, uint64_t bits, uint32_t count)
      : bits_(bits), space_(kCapacity - int(count)), next_(next), end_(end) {}

  explicit BitWriter(const Destination& to)
      : BitWriter(to.bytes + load<int32_t>(to.position), to.bytes + to.length, to.state->bitBuffer,
                  to.state->bitCount) {}

  void commit(const Destination& to) const {
    store(to.position, int32_t(next_ - to.bytes));
    to.state->bitBuffer = bits_;
    to.state->bitCount = count();
  }

  uint8_t* next() const { return next_; }
  uint32_t count() const { return uint32_t(kCapacity - space_); }

  // Once whole bytes have been emitted: the rest, followed by zeros.
  uint8_t unfinishedByte() const { return uint8_t(bits_ << (8 - count())); }

  // Holds n more bits, at most 32. Bytes are emitted only if there is no space for them.
  HoxStatus put(uint32_t bits, uint32_t n) {
    if (space_ - int(n) < 0) [[unlikely]] {
      if (const HoxStatus status = emitHastily()) return status;
    }
    hold(bits, n);
    return hoxStatusOk;
  }

  // The same, unless there is no space.
  bool tryPut(uint32_t bits, uint32_t n) {
    if (hardlyEver(space_ - int(n) < 0)) return false;
    hold(bits, n);
    return true;
  }

  // The same as putting the n highest bits of `bits` one by one. There are at most 63.
  HoxStatus putEach(uint64_t bits, uint32_t n) {
    while (int(n) > space_) [[unlikely]] {
        const auto fitting = uint32_t(space_);
        hold(bits >> 1 >> (63 - fitting), fitting);
        bits <<= fitting;
        n -= fitting;
        if (const HoxStatus status = emitHastily()) return status;
      }
    hold(bits >> 1 >> (63 - n), n);
    return hoxStatusOk;
  }

  // Puts, and emits at once. If the room runs out, the bytes written stay but the bits held are those of before.
  HoxStatus ownPutBits_JPEG(uint32_t bits, uint32_t n) {
    const BitWriter before = *this;
    if (put(bits, n) == hoxStatusOk && emit() == hoxStatusOk) return hoxStatusOk;
    bits_ = before.bits_;
    space_ = before.space_;
    return hoxStatusBufferExhausted;
  }

  // Emits the whole bytes held. A kEscape that has been written is held no longer, even if its 0 finds no room.
  HoxStatus emit() {
    while (count() >= 8) {
      const auto byte = uint8_t(bits_ >> (count() - 8));
      if (!write(byte)) return hoxStatusBufferExhausted;
      space_ += 8;
      if (byte == kEscape && !write(0)) return hoxStatusBufferExhausted;
    }
    return hoxStatusOk;
  }

  // The same, but it may change the rest of the next eight bytes too.
  HoxStatus emitHastily() {
    const uint64_t word = bits_ << (space_ & 63);
    if (hardlyEver(end_ - next_ < 8) || hardlyEver(escapesIn(word))) return emit();
    store(next_, reverseBytes(word));
    next_ += count() / 8;
    space_ = kCapacity - count() % 8;
    return hoxStatusOk;
  }

  // Fills the last byte with 1-bits, and emits everything.
  HoxStatus finish() {
    const auto padding = uint32_t(space_ % 8);
    hold(kLowBits[padding], padding);
    return emit();
  }

 private:
  static constexpr int kCapacity = 64;

  void hold(uint64_t bits, uint32_t n) {
    bits_ = bits_ << n | bits;
    space_ -= int(n);
  }

  bool write(uint8_t byte) {
    if (next_ >= end_) return false;
    *next_++ = byte;
    return true;
  }

  uint64_t bits_;  // As in the state.
  int space_;
  uint8_t* next_;
  uint8_t* end_;
};

// Runs encode(writer) on the caller's stream, which keeps what was written whatever the result.
template <class Encode>
HoxStatus encodeTo(const Destination& to, Encode encode) {
  BitWriter writer(to);
  const HoxStatus status = encode(writer);
  writer.commit(to);
  return status;
}

// Ends a scan: writeRest(writer), then the padding. The state is reset even if they fail.
template <class WriteRest>
HoxStatus flush(const Destination& to, WriteRest writeRest) {
  if (const HoxStatus status = checkNotNegative(to.position)) return status;
  const HoxStatus result = encodeTo(to, [&](BitWriter& writer) {
    const HoxStatus status = writeRest(writer);
    return status ? status : writer.finish();
  });
  ownEncodeHuffmanStateReset_JPEG(to.state);
  return result;
}

[[gnu::noinline]] inline HoxStatus flush(Destination to) {
  return flush(to, [](BitWriter&) { return hoxStatusOk; });
}

}  // namespace hox::huffman
