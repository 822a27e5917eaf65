// Decoding coefficients of which nothing is known yet: all of a baseline block, or the first scan of a band.
#pragma once

#include "jpeg/huffman/hasty_reader.h"

namespace hox::huffman {

// A DC symbol is the category of the difference, and has as many extra bits: at most 15. A larger one is corrupt.
constexpr size_t dcExtraBitsOf(size_t symbol) { return symbol <= 15 ? symbol : kForbidden; }

// Adds the difference to `dc`, unless it fails.
template <class Reader>
HoxStatus decodeDc(Reader& reader, const HoxDecodeHuffmanSpec& spec, int16_t& dc) {
  Token token;
  if (const HoxStatus status = reader.template read<dcExtraBitsOf>(spec, token)) return status;
  dc = int16_t(dc + token.value());
  return hoxStatusOk;
}

// Stores the coded coefficients of the band. A symbol that ends it early is left to endBand(its run).
// Corrupt data can run past the band, and even past the block: up to eight positions further count as its last.
template <class Reader, class EndBand>
HoxStatus decodeAc(Reader& reader, const HoxDecodeHuffmanSpec& spec, int16_t* block, Band band, EndBand endBand) {
  const size_t last = band.Se;
  size_t next = band.Ss;
  HoxStatus status = hoxStatusOk;
  const auto step = [&] {
    Token token;
    if ((status = reader.read(spec, token))) return false;
    const size_t position = next + runOf(token.symbol);
    next = position + 1;
    if (categoryOf(token.symbol) == 0) [[unlikely]] {
      if (hardlyEver(token.symbol == kSixteenZeros)) return position < last;
      status = endBand(runOf(token.symbol));
      return false;
    }
    const auto value = int16_t(token.value() << band.Al);
    if (hardlyEver(position >= last)) {
      status = require(position < kBlockArea + 8, hoxStatusBadCoefficientIndex);
      if (status == hoxStatusOk) store(atPosition(block, std::min<size_t>(position, kLastPosition)), value);
      return false;
    }
    store(atPosition(block, position), value);
    return true;
  };
  while (repeat<Reader::kPeriod>(step)) reader.readAhead();
  return status;
}

}  // namespace hox::huffman
