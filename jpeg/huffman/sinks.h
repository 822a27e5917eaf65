// Where a walk over coefficients sends its symbols: to a writer, or into counts. Sharing the walks is what makes the
// statistics match the encoders. A sink has
//   put(symbol, extra)          a symbol whose low four bits count its extra bits
//   tryPut(symbol, extra)       the same for at most eight of them, but it may refuse, with nothing changed
//   putEndOfBand(order, extra)  the symbol 16 order, which has `order` extra bits
//   putCorrections(bits, n)     the n highest bits, with no symbol
//   pause()                     called after every kPeriod symbols
#pragma once

#include "jpeg/huffman/bit_writer.h"

namespace hox::huffman {

// When bytes leave the writer. It shows in the position, and in what is left after a failure.
enum class Pace {
  kCareful,  // After each code, and after its extra bits.
  kLazy,     // When the writer is full.
  kHasty,    // At each pause too, so that it is hardly ever full: that branch cannot be predicted.
};

template <Pace kPace>
struct CodeSink {
  static constexpr bool kWrites = true;
  static constexpr int kPeriod = kPace == Pace::kHasty ? 4 : 1;
  static constexpr uint32_t kRoom = HoxEncodeHuffmanSpec::kRoom;

  BitWriter& writer;
  const HoxEncodeHuffmanSpec& spec;

  HoxStatus put(size_t symbol, uint32_t extra) const {
    const uint32_t entry = spec.entries[symbol], category = uint32_t(categoryOf(symbol));
    if (entry == 0) return hoxStatusBadHuffmanTable;
    const uint32_t code = entry >> 8 << (std::max(category, kRoom) - kRoom), span = uint8_t(entry);
    if constexpr (kPace != Pace::kCareful) return writer.put(code | extra, span);
    if (const HoxStatus status = writer.ownPutBits_JPEG(code >> category, span - category)) return status;
    return writer.ownPutBits_JPEG(extra, category);
  }

  bool tryPut(size_t symbol, uint32_t extra) const {
    const uint32_t entry = spec.entries[symbol];
    if (kPace == Pace::kCareful || hardlyEver(entry == 0)) return false;
    return writer.tryPut(entry >> 8 | extra, uint8_t(entry));
  }

  HoxStatus putEndOfBand(uint32_t order, uint32_t extra) const {
    const uint32_t entry = spec.entries[16 * order];
    if (entry == 0) return hoxStatusBadHuffmanTable;
    return writer.put(entry >> 8 << order | extra, uint8_t(entry) + order);
  }

  HoxStatus putCorrections(uint64_t bits, uint32_t n) const { return writer.putEach(bits, n); }

  HoxStatus pause() const { return kPace == Pace::kHasty ? writer.emitHastily() : hoxStatusOk; }
};

struct CountSink {
  static constexpr bool kWrites = false;
  static constexpr int kPeriod = 1;

  int32_t* counts;

  HoxStatus put(size_t symbol, uint32_t) const {
    store(counts + symbol, load<uint32_t>(counts + symbol) + 1);
    return hoxStatusOk;
  }

  bool tryPut(size_t symbol, uint32_t) const { return put(symbol, 0) == hoxStatusOk; }
  HoxStatus putEndOfBand(uint32_t order, uint32_t) const { return put(16 * order, 0); }
  HoxStatus putCorrections(uint64_t, uint32_t) const { return hoxStatusOk; }
  HoxStatus pause() const { return hoxStatusOk; }
};

// A difference of lossless coding. The category of -32768 is 16, which has no extra bits.
template <class Sink>
HoxStatus putDifference(Sink sink, int16_t difference) {
  const SplitValue parts = split(difference);
  return sink.put(parts.category, parts.extra & kLowBits[categoryOf(parts.category)]);
}

}  // namespace hox::huffman
