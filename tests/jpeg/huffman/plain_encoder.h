// The encoders and the statistics as their rules state them, bit by bit. A failure is thrown as its status.
#pragma once

#include <bit>
#include <deque>
#include <utility>

#include "core/zigzag.h"
#include "tests/jpeg/huffman/objects.h"

namespace hox::test::jpeg_huffman {

// A table's codes; also the counts of the symbols sent to it.
struct PlainEncodeTable {
  // Numbers the codes as PlainDecodeTable does, but files them by symbol. Length 0 marks a symbol
  // without a code.
  explicit PlainEncodeTable(const HuffmanLists& lists) {
    for (int length = 1, code = 0, index = 0; length <= 16; ++length, code *= 2) {
      for (int i = 0; i < lists.bits[length - 1]; ++i, ++index) {
        lengths[lists.values[index]] = length;
        codes[lists.values[index]] = code++;
      }
    }
  }

  int lengths[256] = {}, codes[256] = {};
  Counts counts = {};
};

struct PlainEncoder {
  using Table = PlainEncodeTable&;
  using Block = const std::vector<int16_t>&;

  size_t room = SIZE_MAX;
  // lazy holds back up to 64 bits before bytes are written; counting collects statistics and
  // writes nothing.
  bool lazy = false, counting = false;
  Bytes written = {};
  std::deque<int> bits = {};
  int eobRun = 0;
  // Correction bits of the blocks in eobRun. They must follow the symbol of the run, so they wait
  // with it.
  std::vector<int> corrections = {};

  void emit() {
    const auto write = [&](int byte) {
      if (written.size() >= room) throw HoxStatus{hoxStatusBufferExhausted};
      written.push_back(uint8_t(byte));
    };
    while (bits.size() >= 8) {
      int byte = 0;
      for (int i = 0; i < 8; ++i) byte = 2 * byte + bits[i];
      write(byte);
      bits.erase(bits.begin(), bits.begin() + 8);
      // A zero follows each 0xFF, so that a decoder does not take it for a marker.
      if (byte == 0xFF) write(0);
    }
  }

  void put(uint32_t value, int count) {
    if (counting) return;
    if (bits.size() + count > 64) emit();
    // If the room runs out, the held bits return to their state before this call; bytes already
    // written stay.
    const std::deque<int> before = lazy ? std::deque<int>() : bits;
    while (count-- > 0) bits.push_back(value >> count & 1);
    try {
      if (!lazy) emit();
    } catch (HoxStatus) {
      bits = before;
      throw;
    }
  }

  void symbol(Table table, int symbol, int extra = 0, int extraBits = 0) {
    ++table.counts[symbol];
    if (!counting && table.lengths[symbol] == 0) throw HoxStatus{hoxStatusBadHuffmanTable};
    // The cut turns the value - 1 passed for negative numbers into their extra bits: -5 becomes
    // -6, whose low three bits are 010.
    extra &= (1 << extraBits) - 1;
    // Code and extra bits go in together, so the decision to write bytes first is made once for
    // both.
    if (lazy) return put(table.codes[symbol] << extraBits | extra, table.lengths[symbol] + extraBits);
    put(table.codes[symbol], table.lengths[symbol]);
    put(extra, extraBits);
  }

  void value(Table table, int run, int value, int maxCategory) {
    // A symbol holds runs up to 15. A run of 35 becomes two symbols 0xF0 and a run of 3.
    for (; run > 15; run -= 16) symbol(table, 0xF0);
    const int category = int(std::bit_width(unsigned(std::abs(value))));
    if (category > maxCategory) throw HoxStatus{hoxStatusHuffmanDataError};
    // Category 16 sends no extra bits, hence the remainder.
    symbol(table, 16 * run + category, value < 0 ? value - 1 : value, category % 16);
  }

  void dc(Table table, int value, int16_t& lastDc, int maxCategory) {
    this->value(table, 0, value - std::exchange(lastDc, int16_t(value)), maxCategory);
  }

  // Division rounds towards zero, where a shift would round down: -3 / 2 is -1, but -3 >> 1 is -2.
  static int at(Block block, int position, int Al = 0) { return block[ownZigzagOrder_JPEG[position]] / (1 << Al); }

  void baseline(Block block, int16_t& lastDc, Table dcTable, Table acTable) {
    dc(dcTable, block[0], lastDc, 15);
    int run = 0;
    for (int p = 1; p < 64; ++p) {
      if (at(block, p) != 0) value(acTable, run, at(block, p), counting ? 14 : 15);
      run = at(block, p) != 0 ? 0 : run + 1;
    }
    // If the last coefficient is not zero, the block is full and needs no end symbol.
    if (run > 0) symbol(acTable, 0);
  }

  void putAll(std::vector<int>& list) {
    for (const int bit : list) put(bit, 1);
    list.clear();
  }

  void waitingBlocks(Table table) {
    // 13 waiting blocks have order 3: symbol 0x30, then the low bits 101. The decoder adds the
    // leading 8 itself.
    const int order = int(std::bit_width(unsigned(eobRun))) - 1;
    if (eobRun > 0) symbol(table, 16 * order, eobRun, order);
    eobRun = 0;
    putAll(corrections);
  }

  void waitingBlocksIfFull(Table table) {
    // 32767 is the longest run that order 14 can express, as order 15 would collide with 0xF0. A
    // block adds at most 63 corrections, so the list stays within 937 + 63 = 1000.
    if (eobRun >= 32767 || corrections.size() > 937) waitingBlocks(table);
  }

  void acFirst(Block block, int Ss, int Se, int Al, Table table) {
    waitingBlocksIfFull(table);
    int run = 0;
    for (int p = Ss; p <= Se; ++p, ++run) {
      if (at(block, p, Al) == 0) continue;
      waitingBlocks(table);
      // The loop's ++run turns -1 into 0 for the next position.
      value(table, std::exchange(run, -1), at(block, p, Al), counting ? 10 : 11);
    }
    if (run > 0) ++eobRun;
    waitingBlocksIfFull(table);
  }

  void acRefine(Block block, int Ss, int Se, int Al, Table table) {
    waitingBlocksIfFull(table);
    // Behind the last new coefficient no 0xF0 is needed, since the end-of-band run covers those
    // zeros.
    int lastNew = Se, run = 0;
    while (lastNew >= Ss && std::abs(at(block, lastNew, Al)) != 1) --lastNew;
    // Corrections of this block since its last symbol. They go out behind the next symbol, or join
    // the waiting ones if none follows.
    std::vector<int> own;
    for (int p = Ss; p <= Se; ++p) {
      const int magnitude = std::abs(at(block, p, Al));
      // Long runs are written only when a nonzero coefficient turns up, before its own correction
      // bit is added, because the decoder reads corrections in step with the zeros it passes.
      for (; magnitude > 0 && run > 15 && p <= lastNew; run -= 16) {
        waitingBlocks(table);
        symbol(table, 0xF0);
        putAll(own);
      }
      if (magnitude == 0) ++run;
      if (magnitude > 1) own.push_back(magnitude & 1);
      if (magnitude != 1) continue;
      waitingBlocks(table);
      symbol(table, 16 * std::exchange(run, 0) + 1, at(block, p) > 0, 1);
      putAll(own);
    }
    if (run > 0 || !own.empty()) ++eobRun;
    corrections.insert(corrections.end(), own.begin(), own.end());
    waitingBlocksIfFull(table);
  }

  // Waiting blocks go first, then 1-bits fill the last byte.
  void flush(Table table) {
    waitingBlocks(table);
    while (bits.size() % 8 != 0) bits.push_back(1);
    emit();
  }
};

}  // namespace hox::test::jpeg_huffman
