// The coefficient bit stream: big-endian 16-bit units, and a position that the caller keeps between calls.
#pragma once

#include "core/scalar.h"
#include "jpegxr/checks.h"

namespace hox::jpegxr {

// The caller's three variables.
template <class Byte>
struct StreamPosition {
  Byte** next;
  uint32_t* buffer;
  uint32_t* count;
};

using ReadPosition = StreamPosition<const uint8_t>;
using WritePosition = StreamPosition<uint8_t>;

// Ends with a range, so it stands after a function's other pointers.
template <class Byte>
HoxStatus checkStream(StreamPosition<Byte> position) {
  if (const HoxStatus status = checkPointers(position.next, position.buffer, position.count)) return status;
  return firstError(checkPointers(*position.next), checkAtMost(*position.count, 32));
}

// At most 16 bits may be consumed between two refills, and a refill must follow the last of them.
class HoxBitReader_JPEGXR {
 public:
  explicit HoxBitReader_JPEGXR(ReadPosition position)
      : next_(*position.next), buffer_(uint64_t{*position.buffer} << 32), count_(*position.count) {
    if (count_ < 16) refill();
  }

  void close(ReadPosition position) const {
    *position.next = next_;
    *position.buffer = uint32_t((buffer_ & ~(UINT64_MAX >> count_)) >> 32);
    *position.count = count_;
  }

  uint32_t peek(uint32_t length) const { return uint32_t(buffer_ >> (64 - length)); }

  void skip(uint32_t length) {
    buffer_ <<= length;
    count_ -= length;
  }

  // Loads a unit if fewer than 16 bits are left. To save a branch it is always read and put in its place, where it does
  // no harm if it is not counted yet. The count must be below 32.
  void refill() {
    buffer_ |= uint64_t{reverseBytes(load<uint16_t>(next_))} << (48 - count_);
    next_ += (~count_ & 16) / 8;
    count_ |= 16;
  }

  // Consumes 1 to 16 bits and refills.
  uint32_t take(uint32_t length) {
    const uint32_t bits = peek(length);
    skip(length);
    refill();
    return bits;
  }

 private:
  const uint8_t* next_;
  uint64_t buffer_;  // From the top bit down.
  uint32_t count_;
};

// A string of up to 32 bits.
struct Bits {
  uint32_t value = 0;
  uint32_t length = 0;

  // One after the other.
  friend constexpr Bits operator+(Bits a, Bits b) { return {a.value << b.length | b.value, a.length + b.length}; }
};

constexpr Bits lowBits(uint32_t value, uint32_t length) { return {value & ((1u << length) - 1), length}; }

// A unit is written only once a bit follows it, so the caller is left with 1 to 16 bits of a stream that has any.
class HoxBitWriter_JPEGXR {
 public:
  explicit HoxBitWriter_JPEGXR(WritePosition position)
      : next_(*position.next), buffer_(uint64_t{*position.buffer} >> (32 - *position.count)), count_(*position.count) {}

  friend void ownPutBits_JPEGXR(HoxBitWriter_JPEGXR& writer, Bits bits) {
    if (writer.count_ + bits.length > kCapacity) [[unlikely]]
      writer.writeUnits();
    writer.buffer_ = writer.buffer_ << bits.length | bits.value;
    writer.count_ += bits.length;
  }

  void close(WritePosition position) {
    writeUnits();
    *position.next = next_;
    *position.buffer = uint32_t(buffer_ << (32 - count_));
    *position.count = count_;
  }

 private:
  static constexpr uint32_t kCapacity = 63;

  // How many of the three possible units are due cannot be predicted, so the others are written too, to a spare.
  void writeUnits() {
    const uint32_t units = (count_ - (count_ != 0)) / 16;
    const uint64_t bytes = reverseBytes(buffer_ << (kCapacity - count_) << 1);
    uint8_t spare[6];
    uint8_t* const targets[] = {spare, spare, spare, next_, next_, next_};
    for (uint32_t unit = 0; unit < 3; ++unit) {
      uint8_t* const target = targets[units + 2 - unit];  // unit < units ? next_ : spare, but faster.
      store(target + 2 * unit, uint16_t(bytes >> 16 * unit));
    }
    next_ += 2 * units;
    count_ -= 16 * units;
  }

  uint8_t* next_;
  uint64_t buffer_;  // The lowest count_ bits.
  uint32_t count_;
};

}  // namespace hox::jpegxr
