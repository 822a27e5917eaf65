// The decoders as their rules state them, bit by bit. A failure is thrown as its status.
#pragma once

#include <deque>
#include <numeric>

#include "core/zigzag.h"
#include "tests/support/jpeg_file.h"

namespace hox::test::jpeg_huffman {

using Samples = std::vector<int16_t>;

struct PlainDecodeTable {
  explicit PlainDecodeTable(const HuffmanLists& lists) : values(256) {
    // Leaves the status bad and the tables at zero.
    if (std::accumulate(lists.bits.begin(), lists.bits.end(), 0) > 256) return;
    std::copy(lists.values.begin(), lists.values.end(), values.begin());
    status = hoxStatusOk;
    // Codes of one length are consecutive, and the next length goes on from twice the following
    // code. With counts 0, 1, 5 the code 00 is followed by 010 to 110.
    for (int length = 1, code = 0, index = 0; length <= 16; ++length, code *= 2) {
      const int count = lists.bits[length - 1];
      mincode[length] = uint16_t(code);
      // 0xFFFF marks a length without codes; symbol() skips it.
      maxcode[length] = count ? uint16_t(code + count - 1) : 0xFFFF;
      valptr[length] = index;
      for (int i = 0; i < count; ++i, ++code, ++index) {
        // A short code fills all entries that begin with it: 010 takes the 32 entries from 64 to
        // 95. Longer codes leave theirs at 0, which no code can produce because the length in the
        // upper half is at least 1. Too many codes are noticed only here, so an excess among
        // longer ones keeps the status ok.
        for (int entry = 0; length <= 8 && entry < 256 >> length; ++entry) {
          const int at = (code << (8 - length)) + entry;
          if (at < 256) lookahead[at] = length << 16 | values[index];
          if (at >= 256) status = hoxStatusBadHuffmanTable;
        }
      }
    }
  }

  HoxStatus status = hoxStatusBadHuffmanTable;
  Bytes values;
  int lookahead[256] = {}, mincode[17] = {}, maxcode[17] = {}, valptr[17] = {};
};

struct PlainDecoder {
  using Table = const PlainDecodeTable&;
  // Thrown in direct mode if the bits end inside a code; baseline() turns it into a block that
  // ends early.
  struct CodeCutShort {};

  Bytes data;
  bool wide = false, direct = false;
  // marker is 0 until one is met, and position then stands behind it. eobRun counts the blocks,
  // including the current one, that have no further symbols in the band.
  int position = 0, marker = 0, eobRun = 0;
  std::deque<int> bits = {};

  void append(int byte) {
    for (int bit = 7; bit >= 0; --bit) bits.push_back(byte >> bit & 1);
  }

  // `needed` is what the caller cannot do without; 0 merely asks to read ahead. After a marker no
  // more bytes are taken, and only the bits at hand can be used.
  void refill(size_t needed) {
    const int size = int(data.size());
    if (marker != 0) {
      if (needed > bits.size()) throw HoxStatus{direct ? hoxStatusBufferExhausted : hoxStatusHuffmanDataError};
      return;
    }
    // Eight bytes without 0xFF hold neither a stuffed byte nor a marker, so they can be taken
    // unchecked until at least 56 bits are held.
    if (wide && position + 8 <= size && std::count(&data[position], &data[position] + 8, 0xFF) == 0) {
      while (bits.size() + 8 < 64) append(data[position++]);
    }
    while (bits.size() < 25 && position < size && marker == 0) {
      const int byte = data[position++];
      // 0xFF 0x00 stands for the data byte 0xFF. Further 0xFF bytes are skipped as fill, and any
      // other value is a marker, which ends the data without being appended.
      for (int next = byte; next == 0xFF; marker = next == 0xFF ? 0 : next) {
        if (position == size) throw HoxStatus{hoxStatusBufferExhausted};
        next = data[position++];
      }
      if (marker == 0) append(byte);
    }
    if (needed > bits.size()) throw HoxStatus{hoxStatusBufferExhausted};
  }

  // The first bit is the highest. At least `count` bits must be present.
  int peek(size_t count) const {
    return int(
        std::accumulate(bits.begin(), bits.begin() + count, 0u, [](unsigned sum, int bit) { return 2 * sum + bit; }));
  }

  int receive(size_t count) {
    if (bits.size() < count) refill(count);
    const int value = peek(count);
    bits.erase(bits.begin(), bits.begin() + count);
    return value;
  }

  // A leading 0-bit means a negative number: in category 3, 101 is 5, while 010 is 2 + 1 - 8 = -5.
  int receiveExtended(int category) {
    const int value = receive(category);
    return category > 0 && value >> (category - 1) == 0 ? value + 1 - (1 << category) : value;
  }

  int symbol(Table table) {
    if (bits.size() < 8) refill(0);
    if (const int entry = bits.size() >= 8 ? table.lookahead[peek(8)] : 0) {
      receive(entry >> 16);
      return entry & 0xFF;
    }
    // If eight bits were there but matched nothing, the code has at least 9. With fewer bits,
    // close to the end, the search starts at one bit.
    int length = bits.size() >= 8 ? 9 : 1;
    try {
      for (int code = receive(length); length <= 16; ++length, code = 2 * code + receive(1)) {
        if (table.maxcode[length] != 0xFFFF && code <= table.maxcode[length])
          return table.values.at(table.valptr[length] + code - table.mincode[length]);
      }
    } catch (HoxStatus) {
      if (!direct) throw;
      // A length of 17 means that all sixteen lengths had failed before the bits ran out, which is
      // bad data and not a code cut short.
      if (length <= 16) throw CodeCutShort{};
    }
    throw HoxStatus{hoxStatusHuffmanDataError};
  }

  // Positions from 64 to 71, which a run can reach, land on the last coefficient; the callers
  // throw from 72 on.
  static int16_t& at(Samples& block, int position) { return block[ownZigzagOrder_JPEG[std::min(position, 63)]]; }

  void dcFirst(Samples& block, int16_t& lastDc, int Al, Table table) {
    const int category = symbol(table);
    if (category > 15) throw HoxStatus{hoxStatusHuffmanDataError};
    lastDc = int16_t(lastDc + receiveExtended(category));
    block[0] = int16_t(lastDc << Al);
  }

  void baseline(Samples& block, int16_t& lastDc, Table dc, Table ac) {
    block.assign(64, 0);
    // If the code of the DC is cut short, bits and position return to this copy, so the block
    // takes no input. After the DC, the coefficients read so far stay and the remaining bits are
    // dropped.
    const PlainDecoder before = *this;
    bool hasDc = false;
    try {
      dcFirst(block, lastDc, 0, dc);
      hasDc = true;
      for (int p = 1; p < 64; ++p) {
        const int both = symbol(ac), run = both >> 4, category = both & 15;
        // Any run below 15 without a value ends the block. Run 15 skips 16 zeros: 15 here and one
        // by ++p.
        if (category == 0 && run < 15) return;
        p += run;
        const int value = receiveExtended(category);
        if (category > 0 && p >= 72) throw HoxStatus{hoxStatusBadCoefficientIndex};
        if (category > 0) at(block, p) = int16_t(value);
      }
    } catch (CodeCutShort) {
      bits = hasDc ? std::deque<int>() : before.bits;
      if (!hasDc) position = before.position;
    }
  }

  // Order 3 with the bits 101 gives 8 + 5 = 13 blocks, the current one among them.
  void readEndOfBandRun(int order) {
    eobRun = 1 << order;
    eobRun += receive(order);
  }

  void acFirst(Samples& block, int Ss, int Se, int Al, Table table) {
    // A run left from earlier blocks skips the loop, so the block takes no bits and is only
    // counted off below.
    for (int p = Ss; p <= Se && eobRun == 0; ++p) {
      const int both = symbol(table), run = both >> 4, category = both & 15;
      if (category == 0 && run < 15) readEndOfBandRun(run);
      p += run;
      const int value = receiveExtended(category);
      if (category > 0 && p >= 72) throw HoxStatus{hoxStatusHuffmanDataError};
      if (category > 0) at(block, p) = int16_t(value << Al);
    }
    if (eobRun > 0) --eobRun;
  }

  void acRefine(Samples& block, int Ss, int Se, int Al, Table table) {
    const int step = 1 << Al;
    int p = Ss;
    // Reads a correction bit for each nonzero coefficient, passes `zeros` zeros and stops at the
    // next one, the place for a new value. A set bit adds `step` to the magnitude unless that bit
    // is already there.
    const auto walk = [&](int zeros) {
      for (; p <= Se && (at(block, p) != 0 || zeros-- > 0); ++p) {
        int16_t& value = at(block, p);
        if (value != 0 && receive(1) && !(value & step)) value = int16_t(value + (value > 0 ? step : -step));
      }
    };
    for (; p <= Se && eobRun == 0; ++p) {
      const int both = symbol(table), run = both >> 4;
      // The sign comes before the correction bits that walk() reads, so it must be received first.
      const int value = both & 15 ? (receive(1) ? step : -step) : 0;
      if (value == 0 && run < 15) {
        readEndOfBandRun(run);
        break;
      }
      walk(run);
      if (value != 0) at(block, p) = int16_t(value);
    }
    if (eobRun == 0) return;
    // 64 zeros are more than a band holds, so the walk goes to Se and reads just the corrections.
    walk(64);
    --eobRun;
  }

  // Category 16 has no further bits and stands for 32768, which becomes -32768 in 16 bits.
  int16_t difference(Table table) {
    const int category = symbol(table);
    return int16_t(category < 16 ? receiveExtended(category) : 32768);
  }
};

}  // namespace hox::test::jpeg_huffman
