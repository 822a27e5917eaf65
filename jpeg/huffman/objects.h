// The layouts behind the four opaque types. Their sizes are part of the interface, and they may lie at any address.
// All zeros is an empty state, and a table that is safe to use.
#pragma once

#include "hoxj.h"
#include "jpeg/huffman/symbols.h"

struct [[gnu::packed]] HoxDecodeHuffmanSpec {
  static constexpr int kLookaheadBits = 9;  // Ten would not fit.

  // By the next bits of the stream: the symbol whose code they start with, and the length of that code plus the
  // symbol's low four bits, which mostly count its extra bits. Both are 0 if no code is short enough.
  uint8_t spans[1 << kLookaheadBits];
  uint8_t symbols[1 << kLookaheadBits];

  // By code length: the last code, or -1, and what to add to a code for its index in `values`.
  int32_t maxcode[hox::huffman::kMaxCodeLength + 1];
  uint8_t offsets[hox::huffman::kMaxCodeLength + 1];
  uint8_t values[hox::huffman::kSymbolCount];

  uint8_t unused[279];

  // Whether these bits are a code, given that no fewer of them are.
  bool isCode(uint32_t code, uint32_t length) const { return int32_t(code) <= maxcode[length]; }
  uint32_t symbolOf(uint32_t code, uint32_t length) const { return values[uint8_t(code + offsets[length])]; }
};

struct [[gnu::packed]] HoxEncodeHuffmanSpec {
  // An entry is 0 for a symbol without a code. Otherwise its low byte is the length of the code and the extra bits
  // together. Above that lies the code, already shifted to make room for the extra bits, or for kRoom of them.
  static constexpr uint32_t kRoom = 8;
  uint32_t entries[hox::huffman::kSymbolCount];
};

struct [[gnu::packed]] HoxDecodeHuffmanState {
  uint64_t bitBuffer;  // The next bit is the highest; zeros follow the last.
  uint32_t bitCount;
  int32_t eobRun;  // How many more blocks have nothing new in their band.
  uint8_t unused[8];
};

struct [[gnu::packed]] HoxEncodeHuffmanState {
  uint64_t bitBuffer;  // The newest bit is the lowest; those above the oldest mean nothing.
  uint32_t bitCount;
  uint32_t eobRun;        // How many blocks with nothing new in their band are still to be announced.
  uint32_t corrCount;     // The correction bits that those blocks hold.
  uint64_t corrBits[16];  // The first is the highest of word 0.
  uint8_t unused[900];
};

static_assert(sizeof(HoxDecodeHuffmanSpec) == 1644 && sizeof(HoxEncodeHuffmanSpec) == 1024);
static_assert(sizeof(HoxDecodeHuffmanState) == 24 && sizeof(HoxEncodeHuffmanState) == 1048);

namespace hox::huffman {

inline void ownEncodeHuffmanStateReset_JPEG(HoxEncodeHuffmanState* pState) { *pState = {}; }

}  // namespace hox::huffman
