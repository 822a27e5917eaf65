// The careful reader. It takes bytes only when it is short of bits, and deals with stuffing, fill bytes, markers and
// the end of the data. When it takes them decides the position and the status that the caller sees.
#pragma once

#include <bit>

#include "jpeg/huffman/streams.h"

namespace hox::huffman {

// A symbol and the extra bits that follow its code.
struct Token {
  size_t symbol;
  uint32_t extra;

  int32_t value() const { return extend(categoryOf(symbol), extra); }
};

// How many extra bits a symbol has, or kForbidden for one that coded data must not hold.
using ExtraBitsOf = size_t(size_t symbol);

inline constexpr size_t kForbidden = SIZE_MAX;

// Bits that have been read but not decoded.
struct HeldBits {
  uint64_t bits;  // The next is the highest.
  uint32_t count;

  static HeldBits of(const Source& from) { return {from.state->bitBuffer, from.state->bitCount}; }

  // `next` is the byte that follows them.
  void commit(const Source& from, const uint8_t* next) const {
    store(from.position, int32_t(next - from.bytes));
    from.state->bitBuffer = bits;
    from.state->bitCount = count;
  }

  uint64_t peek(uint32_t n) const { return bits >> 1 >> (63 - n); }

  void skip(uint32_t n) {
    bits <<= n;
    count -= n;
  }

  uint64_t take(uint32_t n) {
    const uint64_t taken = peek(n);
    skip(n);
    return taken;
  }

  void append(uint8_t byte) {
    bits |= uint64_t{byte} << (56 - count);
    count += 8;
  }

  void keepOnly(uint32_t n) {
    bits &= ~(~uint64_t{0} >> n);
    count = n;
  }

  size_t lookaheadIndex() const { return bits >> (64 - HoxDecodeHuffmanSpec::kLookaheadBits); }

  // `span` covers the code and the extra bits, so that one shift leads to the next token.
  Token takeToken(size_t symbol, uint32_t span) {
    const Token token = {symbol, uint32_t(std::rotl(bits, int(span))) & kLowBits[categoryOf(symbol)]};
    skip(span);
    return token;
  }

  // Whether a span from the lookahead is that of a code, and is held.
  bool covers(uint32_t span) const { return span - 1 < count; }
};

inline constexpr uint32_t kMaxNarrowBits = 32;

enum class Refill {
  kNarrow,     // To kMaxNarrowBits at most.
  kWide,       // To 63 bits at most, where eight plain bytes lie ahead.
  kUnbounded,  // Narrow, from data that has no length and must not be read past its marker.
};

// What an unbounded reader returns when a marker cuts a code short. Callers never see it.
inline constexpr HoxStatus kCodeCutShort = 1;

template <Refill kRefill>
class BitReader {
 public:
  BitReader(const uint8_t* next, const uint8_t* end, int32_t* marker, HeldBits held)
      : held_(held), next_(next), end_(end), marker_(marker) {}

  explicit BitReader(const Source& from)
      : BitReader(from.next(), from.bytes + from.length, from.marker, HeldBits::of(from)) {}

  const uint8_t* next() const { return next_; }
  HeldBits& held() { return held_; }

  // Makes sure that n bits, at most 16, are held.
  HoxStatus need(uint32_t n) { return held_.count >= n ? hoxStatusOk : refill(n); }

  template <ExtraBitsOf extraBitsOf = categoryOf>
  HoxStatus read(const HoxDecodeHuffmanSpec& spec, Token& token) {
    if (held_.count < kShortCode) {
      if (const HoxStatus status = refill(0)) return status;
    }
    const size_t index = held_.lookaheadIndex();
    const uint32_t span = spec.spans[index];
    token.symbol = spec.symbols[index];
    if (held_.covers(span) && extraBitsOf(token.symbol) == categoryOf(token.symbol)) [[likely]] {
      token = held_.takeToken(token.symbol, span);
      return hoxStatusOk;
    }
    if (const HoxStatus status = ownDecodeHuffSymbol_JPEG(spec, token.symbol)) return status;
    const size_t extraBits = extraBitsOf(token.symbol);
    if (extraBits == kForbidden) return hoxStatusHuffmanDataError;
    if (const HoxStatus status = need(uint32_t(extraBits))) return status;
    token.extra = uint32_t(held_.take(uint32_t(extraBits)));
    return hoxStatusOk;
  }

  // Only a HastyReader has a use for these.
  static constexpr int kPeriod = 1;
  void readAhead() {}

 private:
  static constexpr bool kBounded = kRefill != Refill::kUnbounded;
  static constexpr uint32_t kShortCode = 8;
  static constexpr uint32_t kRoomForByte = kMaxNarrowBits - 8;

  // Runs a rare step, which is out of line, on a copy, so that this reader can live in registers.
  template <class Step>
  int32_t onCopy(Step step) {
    BitReader copy = *this;
    const int32_t result = step(copy);
    held_ = copy.held_;
    next_ = copy.next_;
    return result;
  }

  // Takes a code without its extra bits. Fewer than kShortCode bits are held only if there are no more.
  HoxStatus ownDecodeHuffSymbol_JPEG(const HoxDecodeHuffmanSpec& spec, size_t& symbol) {
    const size_t index = held_.lookaheadIndex();
    symbol = spec.symbols[index];
    if (const uint32_t length = spec.spans[index] - categoryOf(symbol); held_.covers(length)) {
      held_.skip(length);
      return hoxStatusOk;
    }
    const int32_t found = onCopy([&](BitReader& copy) { return copy.search(spec); });
    if (found < 0) return kBounded || found != hoxStatusBufferExhausted ? found : kCodeCutShort;
    symbol = uint32_t(found);
    return hoxStatusOk;
  }

  // Returns the symbol, or an error. Bits that match no code cost one more than the longest code, if there is one more.
  [[gnu::noinline]] int32_t search(const HoxDecodeHuffmanSpec& spec) {
    uint32_t length = held_.count < kShortCode ? 1 : kShortCode + 1;
    if (const HoxStatus status = need(length)) return status;
    for (uint32_t code = uint32_t(held_.take(length)); length <= kMaxCodeLength; ++length) {
      if (spec.isCode(code, length)) return int32_t(spec.symbolOf(code, length));
      if (const HoxStatus status = need(1)) {
        if (!kBounded && length == kMaxCodeLength) break;
        return status;
      }
      code = 2 * code + uint32_t(held_.take(1));
    }
    return hoxStatusHuffmanDataError;
  }

  HoxStatus refill(uint32_t needed) {
    if (load<int32_t>(marker_) == 0 && takePlainBytes()) [[likely]]
      return hoxStatusOk;
    return onCopy([=](BitReader& copy) { return copy.ownFillBitBuffer_JPEG(needed); });
  }

  // The common refill, which meets neither kEscape nor the end. Returns whether it is complete.
  bool takePlainBytes() {
    if constexpr (!kBounded) {
      while (held_.count <= kRoomForByte && *next_ != kEscape) held_.append(*next_++);
      return held_.count > kRoomForByte;
    } else {
      using Word = std::conditional_t<kRefill == Refill::kWide, uint64_t, uint32_t>;
      if (end_ - next_ < ptrdiff_t{sizeof(Word)} || escapesIn(load<Word>(next_))) return false;
      const uint32_t bytes = ((kRefill == Refill::kWide ? 63 : kMaxNarrowBits) - held_.count) / 8;
      held_.bits |= reverseBytes(uint64_t{load<Word>(next_)}) >> held_.count;
      held_.keepOnly(held_.count + 8 * bytes);
      next_ += bytes;
      return true;
    }
  }

  [[gnu::noinline]] HoxStatus ownFillBitBuffer_JPEG(uint32_t needed) {
    const auto atEnd = [&] { return kBounded && next_ >= end_; };
    if (const int32_t marker = load<int32_t>(marker_); kBounded ? marker != 0 : marker > 0)
      return require(needed <= held_.count, kBounded ? hoxStatusHuffmanDataError : hoxStatusBufferExhausted);
    while (held_.count <= kRoomForByte && !atEnd()) {
      const uint8_t byte = *next_++;
      if (byte == kEscape) {
        while (!atEnd() && *next_ == kEscape) ++next_;
        if (atEnd()) return hoxStatusBufferExhausted;
        if (const int32_t marker = *next_++) {
          store(marker_, marker);
          break;
        }
      }
      held_.append(byte);
    }
    return require(needed <= held_.count, hoxStatusBufferExhausted);
  }

  HeldBits held_;
  const uint8_t* next_;
  const uint8_t* end_;
  int32_t* marker_;
};

// Runs decode(reader) on the caller's stream, which keeps what was consumed whatever the result.
template <Refill kRefill = Refill::kNarrow, class Decode>
HoxStatus decodeCarefully(const Source& from, Decode decode) {
  BitReader<kRefill> reader(from);
  const HoxStatus status = decode(reader);
  reader.held().commit(from, reader.next());
  return status;
}

}  // namespace hox::huffman
