// Decoding one block's share of a progressive scan.
#include "jpeg/huffman/first_pass.h"
#include "jpeg/huffman/zigzag_bytes.h"

namespace hox {

using namespace huffman;

namespace {
using WideReader = BitReader<Refill::kWide>;

// Each of the four entry points checks its arguments and decodes one block's part of one scan, DC
// or AC, first pass or refinement. The state passed in links the calls: a run of blocks with
// nothing new in the band is kept in eobRun from one block to the next. First passes store values
// scaled by 2^Al, and refinements change what earlier scans left in the block, so its contents
// must be kept between scans. The AC refinement gathers correction bits while it places new
// coefficients, and applies them last.
HoxStatus decodeDcFirst(const Source& from, int16_t* block, int16_t* lastDc, int Al, const HoxDecodeHuffmanSpec& spec) {
  return decodeCarefully(from, [&](auto& reader) -> HoxStatus {
    auto dc = load<int16_t>(lastDc);
    if (const HoxStatus status = decodeDc(reader, spec, dc)) return status;
    // The prediction stays in units of 2^Al, and only the block gets the scaled value: 5 with Al 1
    // is stored as 10. A failed read changes neither.
    store(lastDc, dc);
    store(block, int16_t(dc << Al));
    return hoxStatusOk;
  });
}

HoxStatus decodeDcRefinement(const Source& from, int16_t* block, int Al) {
  return decodeCarefully(from, [&](auto& reader) -> HoxStatus {
    if (const HoxStatus status = reader.need(1)) return status;
    // The bit is one of the two's complement, so OR suits negative values too: with Al 0, -4 and a
    // 1 give -3.
    store(block, uint16_t(load<uint16_t>(block) | reader.held().take(1) << Al));
    return hoxStatusOk;
  });
}

// A run of 2^order blocks or more, which includes the current one, has nothing more that is new.
HoxStatus readEndOfBandRun(WideReader& reader, uint32_t order, HoxDecodeHuffmanState& state) {
  // Order 3 with the extra bits 101 gives 8 + 5 = 13 blocks. The current block is still among
  // them, so the callers subtract it.
  state.eobRun = 1 << order;
  if (const HoxStatus status = reader.need(order)) return status;
  state.eobRun += int32_t(reader.held().take(order));
  return hoxStatusOk;
}

HoxStatus decodeAcFirst(const Source& from, int16_t* block, Band band, const HoxDecodeHuffmanSpec& spec) {
  HoxDecodeHuffmanState& state = *from.state;
  // Inside a run a block has no bits of its own, so nothing is read.
  if (state.eobRun > 0) {
    --state.eobRun;
    return hoxStatusOk;
  }
  const HoxStatus result = decodeCarefully<Refill::kWide>(from, [&](WideReader& reader) {
    return decodeAc(reader, spec, block, band, [&](uint32_t order) -> HoxStatus {
      if (const HoxStatus status = readEndOfBandRun(reader, order, state)) return status;
      --state.eobRun;
      return hoxStatusOk;
    });
  });
  return result == hoxStatusBadCoefficientIndex ? hoxStatusHuffmanDataError : result;
}

// Refinement. A symbol's run counts only zeros, and each old (already nonzero) coefficient that it passes has one
// correction bit. With the zeros listed, a symbol's target and the number of its correction bits follow without a
// walk. The bits are gathered, and applied in one sweep at the end.

// The positions of the set bits of a mask, in order.
class PositionList {
 public:
  // One more position, `end`, follows the others.
  PositionList(uint64_t positions, int end) {
#pragma GCC unroll 8
    for (uint64_t group = 0; group < 8; ++group) {
      const auto bits = uint8_t(positions >> 8 * group);
      // This writes eight bytes but advances only by the number of set bits, and the next group
      // overwrites the rest. As size_ is at most 8 * group here, the store stays within the list.
      // In group 1, the bits 00100100 give 2 and 5, and adding 8 to each byte makes 10 and 13.
      store(list_ + size_, kGroups.lists[bits] + 0x0808080808080808 * group);
      size_ += kGroups.sizes[bits];
    }
    // There is room for this because a band starts at 1 or later, which leaves at most 63
    // positions.
    list_[size_] = uint8_t(end);
  }

  uint32_t size() const { return size_; }
  uint32_t operator[](uint32_t index) const { return list_[index]; }

 private:
  // The same for every mask of eight bits.
  struct Groups {
    uint64_t lists[256];
    uint8_t sizes[256];
  };
  static constexpr Groups kGroups = [] {
    Groups groups{};
    for (int bits = 0; bits < 256; ++bits) {
      for (uint64_t bit = 0; bit < 8; ++bit) {
        if (bits >> bit & 1) groups.lists[bits] |= bit << 8 * groups.sizes[bits]++;
      }
    }
    return groups;
  }();

  uint8_t list_[kBlockArea];
  uint32_t size_ = 0;
};

// The correction bits of one block, newest lowest. The first one read belongs to the lowest old
// position.
class Corrections {
 public:
  // Reads on until `total` have been gathered. If that fails, those that could be read count.
  HoxStatus gather(WideReader& reader, uint32_t total) {
    // The total includes what earlier calls gathered and must not be below count_, since the
    // difference is unsigned. Held bits are taken before more are asked for, so a failure does not
    // lose them.
    while (total - count_ > reader.held().count) [[unlikely]] {
        take(reader, reader.held().count);
        if (const HoxStatus status = reader.need(1)) return status;
      }
    take(reader, total - count_);
    return hoxStatusOk;
  }

  // A set bit moves its coefficient 2^Al away from zero, unless the coefficient has that bit already.
  void apply(int16_t* block, uint64_t oldPositions, int Al) const {
    const int32_t step = 1 << Al;
    // Moves the oldest bit to the top: with three bits, 101 lands in bits 63 to 61. A single shift
    // by 64 - count_ would be undefined when nothing was gathered.
    uint64_t bits = bits_ << 1 << (63 - count_);
    for (; bits; bits <<= 1) {
      int16_t* const at = atPosition(block, takeLowest(oldPositions));
      const int32_t value = load<int16_t>(at), sign = value >> 31;
      // A multiple of 2^(Al + 1) has bit Al clear whatever its sign, so one test serves both. With
      // Al 1, 4 becomes 6 and -4 becomes -6.
      const int32_t change = step & ~value & int32_t(int64_t(bits) >> 63);
      store(at, int16_t(value + ((change ^ sign) - sign)));
    }
  }

 private:
  void take(WideReader& reader, uint32_t n) {
    bits_ = bits_ << n | reader.held().take(n);
    count_ += n;
  }

  uint64_t bits_ = 0;
  uint32_t count_ = 0;
};

constexpr size_t signBitsOf(size_t symbol) { return categoryOf(symbol) != 0; }

// Stores the band's new coefficients, until the band is full or an end-of-band run starts.
HoxStatus decodeNewCoefficients(WideReader& reader, const HoxDecodeHuffmanSpec& spec, int16_t* block, Band band,
                                uint64_t oldPositions, Corrections& corrections, HoxDecodeHuffmanState& state) {
  const PositionList zeros(band.positions() & ~oldPositions, band.Se + 1);
  // The index counts zeros, not positions. In a band from 1 to 5 with old coefficients at 2 and 4,
  // the list is 1, 3, 5 and the end, 6. A first symbol with run 1 leads to index 1, position 3,
  // and passes 3 - 1 - 1 = 1 old coefficient.
  for (uint32_t index = 0;; ++index) {
    Token token;
    if (const HoxStatus status = reader.read<signBitsOf>(spec, token)) return status;
    const bool isNew = categoryOf(token.symbol) != 0;
    if (!isNew && token.symbol != kSixteenZeros) return readEndOfBandRun(reader, runOf(token.symbol), state);
    // A run beyond the last zero stops at the end, Se + 1, and so passes all the old coefficients
    // that remain.
    index = std::min<uint32_t>(index + runOf(token.symbol), zeros.size());
    const uint32_t position = zeros[index];
    if (const HoxStatus status = corrections.gather(reader, position - band.Ss - index)) return status;
    // Should this replace an old coefficient, past the end of a corrupt block, no correction can change it.
    const auto value = int16_t((2 * token.extra - 1) << band.Al);
    // Sixteen zeros store nothing: the run of 15 leads to the sixteenth, and the loop steps past
    // it. The minimum keeps the zigzag lookup in its table when the end is 64.
    if (isNew) store(atPosition(block, std::min<uint32_t>(position, kLastPosition)), value);
    if (position >= uint32_t(band.Se)) return hoxStatusOk;
  }
}

HoxStatus decodeAcRefinement(const Source& from, int16_t* block, Band band, const HoxDecodeHuffmanSpec& spec) {
  HoxDecodeHuffmanState& state = *from.state;
  // This must come before any store, or new coefficients would be taken for old ones. Saturated
  // bytes keep a value such as 256 nonzero.
  const uint64_t oldPositions = zigzagBytes(block).nonzero() & band.positions();
  Corrections corrections;
  const HoxStatus result = decodeCarefully<Refill::kWide>(from, [&](WideReader& reader) -> HoxStatus {
    if (state.eobRun == 0) {
      const HoxStatus status = decodeNewCoefficients(reader, spec, block, band, oldPositions, corrections, state);
      // If no run has started, the band was filled to its end, and every old coefficient has its
      // bit.
      if (status || state.eobRun == 0) return status;
    }
    if (const HoxStatus status = corrections.gather(reader, countSetBits(oldPositions))) return status;
    --state.eobRun;
    return hoxStatusOk;
  });
  // This also happens after a failure, with the bits gathered until then.
  corrections.apply(block, oldPositions, band.Al);
  return result;
}

HoxStatus checkAcArguments(const Source& from, const int16_t* block, Band band, const HoxDecodeHuffmanSpec* spec) {
  return firstError(checkBuffer(from.bytes, from.length, from.position), checkPointers(block, from.marker),
                    checkBand(band), checkPointers(spec, from.state), checkNotNegative(from.position));
}

}  // namespace

[[gnu::flatten]] HoxStatus hoxiDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1(const uint8_t* pSrc, int32_t srcLen,
                                                                      int32_t* pSrcPos, int16_t* pDst, int16_t* pLastDC,
                                                                      int32_t* pMarker, int32_t Al,
                                                                      const HoxDecodeHuffmanSpec* pDcTable,
                                                                      HoxDecodeHuffmanState* pState) {
  if (const HoxStatus status =
          firstError(checkBuffer(pSrc, srcLen, pSrcPos), checkPointers(pDst, pLastDC, pMarker), checkPointTransform(Al),
                     checkPointers(pDcTable, pState), checkNotNegative(pSrcPos)))
    return status;
  return decodeDcFirst({pSrc, srcLen, pSrcPos, pMarker, pState}, pDst, pLastDC, Al, *pDcTable);
}

[[gnu::flatten]] HoxStatus hoxiDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1(const uint8_t* pSrc, int32_t srcLen,
                                                                       int32_t* pSrcPos, int16_t* pDst,
                                                                       int32_t* pMarker, int32_t Al,
                                                                       HoxDecodeHuffmanState* pState) {
  if (const HoxStatus status = firstError(checkBuffer(pSrc, srcLen, pSrcPos), checkPointers(pDst, pMarker),
                                          checkPointTransform(Al), checkPointers(pState), checkNotNegative(pSrcPos)))
    return status;
  return decodeDcRefinement({pSrc, srcLen, pSrcPos, pMarker, pState}, pDst, Al);
}

[[gnu::flatten]] HoxStatus hoxiDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1(const uint8_t* pSrc, int32_t srcLen,
                                                                      int32_t* pSrcPos, int16_t* pDst, int32_t* pMarker,
                                                                      int32_t Ss, int32_t Se, int32_t Al,
                                                                      const HoxDecodeHuffmanSpec* pAcTable,
                                                                      HoxDecodeHuffmanState* pState) {
  const Source from = {pSrc, srcLen, pSrcPos, pMarker, pState};
  if (const HoxStatus status = checkAcArguments(from, pDst, {Ss, Se, Al}, pAcTable)) return status;
  return decodeAcFirst(from, pDst, {Ss, Se, Al}, *pAcTable);
}

[[gnu::flatten]] HoxStatus hoxiDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1(const uint8_t* pSrc, int32_t srcLen,
                                                                       int32_t* pSrcPos, int16_t* pDst,
                                                                       int32_t* pMarker, int32_t Ss, int32_t Se,
                                                                       int32_t Al, const HoxDecodeHuffmanSpec* pAcTable,
                                                                       HoxDecodeHuffmanState* pState) {
  const Source from = {pSrc, srcLen, pSrcPos, pMarker, pState};
  if (const HoxStatus status = checkAcArguments(from, pDst, {Ss, Se, Al}, pAcTable)) return status;
  return decodeAcRefinement(from, pDst, {Ss, Se, Al}, *pAcTable);
}

}  // namespace hox
