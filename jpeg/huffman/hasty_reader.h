// The hasty reader. It reads well ahead, at regular intervals and without branching, and gives up at anything unusual:
// a marker, a fill byte, the end of the data, bits that match no code. The careful reader then starts afresh.
#pragma once

#include "jpeg/huffman/bit_reader.h"

namespace hox::huffman {

class HastyReader {
 public:
  // Walks call readAhead() after this many tokens. Should the bits not last that long, read() notices.
  static constexpr int kPeriod = 4;

  static bool canRead(const Source& from) {
    return load<int32_t>(from.marker) == 0 && from.state->bitCount <= kMaxNarrowBits && from.bytesLeft() >= kMargin;
  }

  explicit HastyReader(const Source& from)
      : held_(HeldBits::of(from)), next_(from.next()), lastWord_(from.bytes + from.length - kMargin) {}

  // Leaves the stream as a full narrow refill would. That proves that the careful reader would not have met a marker
  // or the end either; where it cannot be done, this returns false and changes nothing.
  bool commit(const Source& from) {
    if (hardlyEver(held_.count < kFullNarrow)) {
      readAhead();
      if (held_.count < kFullNarrow) return false;
    }
    // The surplus bytes go back, and with each kEscape among them its stuffed 0.
    const uint32_t surplus = (held_.count - kFullNarrow) / 8;
    next_ -= surplus;
    if (hardlyEver(metEscape_)) next_ -= countSetBits(escapesIn(held_.peek(held_.count)) & kLowBits[surplus]);
    held_.keepOnly(held_.count - 8 * surplus);
    held_.commit(from, next_);
    return true;
  }

  // Tops up to 56 bits or more, if nothing unusual is in the way. The bits after those counted are the start of the
  // next byte, which the next top-up puts in the same place again.
  void readAhead() {
    if (hardlyEver(next_ > lastWord_)) return;
    const uint64_t word = load<uint64_t>(next_);
    const uint32_t bytes = (63 - held_.count) / 8;
    if (hardlyEver(escapesIn(word) & kLowBits[bytes])) return readStuffedBytes();
    held_.bits |= reverseBytes(word) >> held_.count;
    held_.count |= 56;
    next_ += bytes;
  }

  // Any status but hoxStatusOk means that it gives up.
  template <ExtraBitsOf extraBitsOf = categoryOf>
  HoxStatus read(const HoxDecodeHuffmanSpec& spec, Token& token) {
    const size_t index = held_.lookaheadIndex();
    uint32_t span = spec.spans[index];
    size_t symbol = spec.symbols[index];
    if (hardlyEver(!held_.covers(span))) {
      readAhead();
      const uint32_t length = codeLength(spec, held_, span ? 1 : spec.kLookaheadBits);
      if (length > kMaxCodeLength) return hoxStatusHuffmanDataError;
      symbol = spec.symbolOf(uint32_t(held_.peek(length)), length);
      span = length + categoryOf(symbol);
      if (span > held_.count) return hoxStatusBufferExhausted;
    }
    if (extraBitsOf(symbol) != categoryOf(symbol)) return hoxStatusHuffmanDataError;
    token = held_.takeToken(symbol, span);
    return hoxStatusOk;
  }

 private:
  static constexpr uint32_t kFullNarrow = kMaxNarrowBits - 7;
  // A word, and the bytes beyond it on which the careful reader might already have failed, were the last a kEscape.
  // Only stuffing or fill bytes among them can let this reader store samples past that failure.
  static constexpr int kMargin = 8 + kMaxNarrowBits / 8;

  // Of the code that comes next, which is known to be no shorter than `length`.
  static uint32_t codeLength(const HoxDecodeHuffmanSpec& spec, HeldBits held, uint32_t length) {
#pragma GCC unroll 1
    for (; length <= kMaxCodeLength; ++length) {
      if (spec.isCode(uint32_t(held.peek(length)), length)) break;
    }
    return length;
  }

  void readStuffedBytes() {
    metEscape_ = true;
    while (held_.count < 56 && next_ <= lastWord_ && (next_[0] != kEscape || next_[1] == 0)) {
      held_.append(*next_);
      next_ += *next_ == kEscape ? 2 : 1;
    }
  }

  HeldBits held_;
  const uint8_t* next_;
  const uint8_t* lastWord_;
  bool metEscape_ = false;
};

}  // namespace hox::huffman
