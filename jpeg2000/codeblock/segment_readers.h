// The two readers of a codeword segment: the MQ decoder, and the reader of raw bits.
//
// A byte after 0xFF carries seven bits, and a segment reads as if 0xFF bytes followed it for ever. Both readers take
// several bytes at once where none of that applies, and otherwise each byte only when its first bit is needed.
#pragma once

#include "jpeg2000/codeblock/mq_states.h"

namespace hox::codeblock {

class SegmentBytes {
 public:
  static constexpr int kGulpBits = 48;

  SegmentBytes(const uint8_t* data, int32_t length) : next_(data), left_(length) {}

  uint32_t last() const { return last_; }
  uint32_t peek() const { return left_ > 0 ? *next_ : 0xFF; }

  uint32_t take() {
    last_ = peek();
    if (left_ > 0) ++next_, --left_;
    return last_;
  }

  // Whether eight bytes are left, and neither they nor the last one are 0xFF.
  bool canGulp() const { return left_ >= 8 && last_ != 0xFF && !any(loadLow<U8x16>(next_) == 0xFF); }

  uint64_t gulp() {
    const uint64_t bits = reverseBytes(load<uint64_t>(next_)) >> (64 - kGulpBits);
    next_ += kGulpBits / 8;
    left_ -= kGulpBits / 8;
    last_ = bits & 0xFF;
    return bits;
  }

 private:
  const uint8_t* next_;
  int32_t left_;
  uint32_t last_ = 0;
};

// The decoder of Annex C with its code register complemented, which makes it the distance to the interval's top.
// A and the 16 bits of C that are compared with it stand at the top of 64-bit words, above the bits read ahead.
class HoxMqDecoder {
 public:
  HoxMqDecoder(const uint8_t* data, int32_t length) : bytes_(data, length) { refill(); }

  // Returns the next decision, and adapts its context.
  [[gnu::always_inline]] friend uint32_t ownMqDecode_JPEG2K(HoxMqDecoder& mq, MqState& context) {
    const MqState state = context;
    const uint64_t qe = uint64_t{qeOf(state)} << kScale, rest = mq.interval_ - qe;
    const uint32_t isLps = (mq.code_ < rest) == (rest < qe);  // The code lies in the smaller part.
    mq.interval_ = selectBelow(mq.code_, rest, rest, qe);
    mq.code_ = selectBelow(mq.code_, rest, mq.code_, mq.code_ - rest);

    const int doublings = std::countl_zero(mq.interval_);
    context = adapt(state, isLps, rest, kHalf);
    mq.interval_ <<= doublings;
    mq.code_ <<= doublings;
    if ((mq.bitsAhead_ -= doublings) < 0) [[unlikely]]
      mq.refill();
    return mpsOf(state) ^ isLps;
  }

  // Predictable termination leaves no byte unread, and a code value in the part of the interval that an LPS with
  // Qe = 0x8000 >> (CT - 1) would take, where CT is the number of bits left in the last byte.
  bool endsPredictably() const {
    const bool atMarker = bytes_.last() == 0xFF && bytes_.peek() > kLastNonMarker;
    if (bitsAhead_ == 0 ? !atMarker : !markerMet_) return false;
    if (bitsAhead_ == 1) return true;
    const int bitsLeft = bitsAhead_ == 0 ? 8 : bitsAhead_;
    return code_ >= interval_ - (kHalf >> (bitsLeft - 1));
  }

 private:
  static constexpr int kScale = 48;
  static constexpr uint64_t kHalf = uint64_t{kHalfInterval} << kScale;
  static constexpr uint32_t kLastNonMarker = 0x8F;

  // Supplies the -bitsAhead_ bits that C lacks, and more.
  [[gnu::always_inline]] void refill() {
    if (bytes_.canGulp()) return append(bytes_.gulp(), SegmentBytes::kGulpBits);
    while (bitsAhead_ < 0) {
      if (bytes_.last() != 0xFF) {
        append(bytes_.take(), 8);
      } else if (bytes_.peek() <= kLastNonMarker) {
        append(bytes_.take(), 7);  // An eighth bit is a carry, and borrows from C.
      } else {
        markerMet_ = true;
        append(0xFF, 8);
      }
    }
  }

  void append(uint64_t bits, int count) {
    bitsAhead_ += count;
    code_ += ((uint64_t{1} << count) - 1 - bits) << (kScale - bitsAhead_);
  }

  uint64_t interval_ = kHalf;
  uint64_t code_ = 0;
  int bitsAhead_ = -15;  // CT, but for whole bytes read ahead. At the start C lacks all but its top bit.
  bool markerMet_ = false;
  SegmentBytes bytes_;
};

class RawReader {
 public:
  RawReader(const uint8_t* data, int32_t length) : bytes_(data, length) {}

  [[gnu::always_inline]] uint32_t read() {
    if (count_ == 0) [[unlikely]] {
      const bool gulps = bytes_.canGulp();
      count_ = gulps ? SegmentBytes::kGulpBits : bytes_.last() == 0xFF ? 7 : 8;
      bits_ = gulps ? bytes_.gulp() : bytes_.take();
    }
    return bits_ >> --count_ & 1;
  }

  // Whether the rest of the current byte is 0, 1, 0, 1, ...
  bool endsWithFill() const {
    const int unread = count_ % 8;
    return (bits_ >> (count_ - unread) & ((1u << unread) - 1)) == 0x55u >> (8 - unread);
  }

 private:
  uint64_t bits_ = 0;
  int count_ = 0;  // The lowest so many are unread.
  SegmentBytes bytes_;
};

}  // namespace hox::codeblock
