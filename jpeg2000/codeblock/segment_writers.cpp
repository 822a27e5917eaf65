#include "jpeg2000/codeblock/segment_writers.h"

namespace hox::codeblock {
namespace {

// When CT reaches 0, C holds a carry for B in this bit, then the next byte, three spacer bits and 16 bits like A's.
constexpr int kCarryBit = 27;

// Writes B, and makes `byte` the new one.
void hold(MqRegisters& mq, uint32_t byte) {
  if (mq.heldIndex >= 0) mq.segment[mq.heldIndex] = uint8_t(mq.held);
  ++mq.heldIndex;
  mq.held = byte & 0xFF;
}

// BYTEOUT, for a CT of 0 or less: C may have been shifted further since the byte fell due.
[[gnu::always_inline]] inline void byteOut(MqRegisters& mq) {
  const int carryBit = kCarryBit - mq.bitsToByte;
  if (mq.held != 0xFF) {
    mq.held += mq.code >> carryBit != 0;
    mq.code &= ~(~uint64_t{0} << carryBit);
  }
  const int byteBits = mq.held == 0xFF ? 7 : 8, lowestBit = carryBit - byteBits;
  hold(mq, uint32_t(mq.code >> lowestBit));
  mq.code &= ~(~uint64_t{0} << lowestBit);
  mq.bitsToByte += byteBits;
}

// Only the three registers that every decision changes are held in locals; more would not fit the processor's.
void ownMqEncodeSymbols_JPEG2K(MqRegisters& mq, MqContexts& contexts, const Decision* first, const Decision* last) {
  uint32_t interval = mq.interval;
  uint64_t code = mq.code;
  int bitsToByte = mq.bitsToByte;
  for (; first != last; ++first) {
    const size_t decision = *first;
    MqState& context = contexts[decision / 2];
    const MqState state = context;
    const uint32_t qe = qeOf(state), rest = interval - qe, isLps = (decision ^ state) & 1;

    // The part of size Qe is the lower one. An MPS takes it if rest < Qe, and an LPS if not: if ~rest < -Qe.
    const uint32_t flip = -isLps, key = rest ^ flip, bound = (qe ^ flip) - flip;
    interval = selectBelow(key, bound, qe, rest);
    code += selectBelow(key, bound, 0u, qe);
    context = adapt(state, isLps, rest, kHalfInterval);

    const int doublings = std::countl_zero(interval << 16);
    interval <<= doublings;
    code <<= doublings;
    if ((bitsToByte -= doublings) > 0) [[likely]]
      continue;
    mq.code = code;
    for (mq.bitsToByte = bitsToByte; mq.bitsToByte <= 0;) byteOut(mq);
    code = mq.code;
    bitsToByte = mq.bitsToByte;
  }
  mq.interval = interval;
  mq.code = code;
  mq.bitsToByte = bitsToByte;
}

void shiftOutByte(MqRegisters& mq) {
  mq.code <<= mq.bitsToByte;
  mq.bitsToByte = 0;
  byteOut(mq);
}

// In every termination the byte left in B is dropped, which is how a final 0xFF disappears.

// FLUSH, with ones in every bit that is free.
void terminateWithOnes(MqRegisters& mq) {
  const uint64_t top = mq.code + mq.interval;
  mq.code |= 0xFFFF;
  if (mq.code >= top) mq.code -= 0x8000;
  shiftOutByte(mq);
  mq.code |= 0x7FFF;
  shiftOutByte(mq);
  mq.code |= 0x7FFF;
  if (mq.held != 0xFF) shiftOutByte(mq);
}

void terminatePredictably(MqRegisters& mq) {
  for (int bitsLeft = 12 - mq.bitsToByte; bitsLeft > 0; bitsLeft -= mq.bitsToByte) shiftOutByte(mq);
  if (mq.held != 0xFF) shiftOutByte(mq);
}

// Writes the bytes of the interval's bottom, from B on, until they lie below its top even with the 1 bits that a
// decoder supplies after them. `bottom` is the bottom's next byte. `top` is how far the top exceeds the bytes written,
// in that byte's units; once that is more than the byte can hold, no further byte is needed.
void terminateShortest(MqRegisters& mq) {
  uint64_t bottomBits = mq.code << mq.bitsToByte, topBits = (mq.code + mq.interval) << mq.bitsToByte;
  uint32_t bottom = mq.held + (bottomBits >> kCarryBit & 1), top = mq.held + (topBits >> kCarryBit & 1);
  const auto write = [&](uint32_t byte) {
    mq.held = byte;
    hold(mq, 0);
  };
  const auto advance = [&](int byteBits) {
    const auto takeByte = [&](uint64_t& bits) {
      bits <<= byteBits;
      return uint32_t(bits >> kCarryBit) & ((1u << byteBits) - 1);
    };
    top = (top - bottom) << byteBits | takeByte(topBits);
    bottom = takeByte(bottomBits);
  };

  // The carry cannot enter a B of 0xFF, and goes into the top bit of the byte after it.
  if (bottom > 0xFF) {
    advance(7);
    write(0xFF);
    write(0x80 + bottom);
    advance(8);
  }
  while (top <= 0xFF) {
    if (bottom == 0xFF) {
      advance(7);
      if (top > 0x7F) return;
      write(0xFF);
    }
    write(bottom);
    advance(8);
  }
}

void ownMqEncodeFlush_JPEG2K(MqRegisters& mq, HoxJ2kTermMode termMode) {
  if (termMode == hoxJ2kTermShortest) return terminateShortest(mq);
  if (termMode == hoxJ2kTermPredictable) return terminatePredictably(mq);
  terminateWithOnes(mq);
}

}  // namespace

void MqEncoder::startSegment(uint8_t* segment) {
  registers_ = {.segment = segment};
  hasDecisions_ = false;
}

void MqEncoder::write(const Decision* first, const Decision* last) {
  hasDecisions_ |= first != last;
  ownMqEncodeSymbols_JPEG2K(registers_, contexts_, first, last);
}

// A segment without decisions stays empty.
void MqEncoder::terminate() {
  if (hasDecisions_) ownMqEncodeFlush_JPEG2K(registers_, termMode_);
}

// B and the bits of C, with room for a stuffed bit if B is 0xFF or a carry can make it so. The first B is no byte.
int MqEncoder::bytesOutstanding() const {
  const int bitsInCode = kCarryBit - registers_.bitsToByte;
  return (bitsInCode > (registers_.held >= 0xFE ? 22 : 23) ? 5 : 4) - (registers_.heldIndex < 0);
}

inline void RawPacker::append(uint32_t bits, int count) {
  bits_ = bits_ << count | bits;
  for (count_ += count; count_ >= byteBits_;) {
    count_ -= byteBits_;
    const uint32_t byte = bits_ >> count_ & ((1u << byteBits_) - 1);
    *out_++ = uint8_t(byte);
    byteBits_ = byte == 0xFF ? 7 : 8;
  }
}

void RawPacker::write(const Decision* first, const Decision* last) {
  // The product gathers the lowest bits of eight bytes in its top byte, the first one highest.
  for (; last - first >= 8; first += 8)
    append(uint32_t((load<uint64_t>(first) & 0x0101'0101'0101'0101) * 0x8040'2010'0804'0201 >> 56), 8);
  for (; first != last; ++first) append(*first & 1, 1);
}

void RawPacker::terminate() {
  if (count_ == 0 && byteBits_ == 8) return;
  const int free = byteBits_ - count_;
  append(0x55 >> (8 - free), free);
}

}  // namespace hox::codeblock
