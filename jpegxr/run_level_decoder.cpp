// The run/level decoders. One kernel reads a set, and each decoder places the levels in its own way.
#include "jpegxr/block.h"
#include "jpegxr/state.h"

namespace hox {

using namespace jpegxr;

namespace {

// The count that marks a corrupt set.
constexpr uint32_t kCorrupt = 16;

// Looks at as many bits as the longest code has, but consumes only the length of the one that
// matched. It does not refill, so the caller has to keep count of the 16 bits allowed between
// refills.
template <class Book>
uint32_t readSymbol(HoxBitReader_JPEGXR& reader, const Book& book) {
  const auto& match = book.matches[reader.peek(Book::kPeekLength)];
  reader.skip(match.length);
  return match.symbol;
}

// The book is passed apart from the table because an index symbol may be read with another book
// than `table.book`. The training is that of the book actually used, and it is all zeros in one
// that did not go through makeAlternatives.
template <class Book>
uint32_t readAndTrain(HoxBitReader_JPEGXR& reader, HoxVLCTableState_JPEGXR<Book>& table, const Book& book) {
  const uint32_t symbol = readSymbol(reader, book);
  table.train(book.training[symbol]);
  return symbol;
}

// Needs a refilled reader. A first field of 1 gives a length of 5, so three high bits and two low
// ones follow; 101 and 10 make 22, and the magnitude is 2 + 32 + 22 = 56.
uint32_t readEscapedMagnitude(HoxBitReader_JPEGXR& reader) {
  uint32_t length = kLeastEscapeLength;
  for (const uint32_t fieldLength : kEscapeFieldLengths) {
    const uint32_t field = reader.take(fieldLength);
    length += field;
    // Only a field of all ones is followed by the next. The length can thus reach 4 + 15 + 3 + 7 =
    // 29, and the magnitude still fits an int32_t.
    if (field < (1u << fieldLength) - 1) break;
  }
  // Up to 29 bits are more than one take() may consume, hence the two halves of at most 15.
  const uint32_t lowLength = length / 2;
  const uint32_t high = reader.take(length - lowLength), low = reader.take(lowLength);
  return kEscapeBias + (1u << length) + (high << lowLength | low);
}

// Reads a coefficient's sign, and its level if the index symbol announces one. The sign's refill also serves the run
// and the symbol before it: they are at most 13 bits together.
int32_t readLevel(HoxBitReader_JPEGXR& reader, HoxVLCTableState_JPEGXR<LevelBook>& table, uint32_t indexSymbol) {
  const bool negative = reader.take(1);
  uint32_t magnitude = 1;
  if (indexSymbol % 2 != 0) {
    magnitude = readAndTrain(reader, table, *table.book);
    // A level code has up to 8 bits, and this refill makes room for the escape's first field or
    // for the next run.
    reader.refill();
    if (magnitude == kEscape) [[unlikely]]
      magnitude = readEscapedMagnitude(reader);
  }
  return negative ? -int32_t(magnitude) : int32_t(magnitude);
}

// Reads a set whose positions begin at `start`, calling place(position, level) for each coefficient in turn.
// Returns the size of the set, or kCorrupt.
template <class Place>
uint32_t readSet(HoxBitReader_JPEGXR& reader, BandTables& band, int32_t chroma, uint32_t start, Place place) {
  ChannelTables& channel = band.channels[chroma];
  // A first symbol of 7 is odd, so there is no run; 7 / 2 = 3 is the index symbol, with a
  // magnitude above 1, and 7 / 4 = 1 means that a neighbour follows. The context is then 1.
  const uint32_t firstSymbol = readAndTrain(reader, channel.first, *channel.first.book);
  const bool isAtStart = firstSymbol % 2;
  uint32_t sequel = firstSymbol / 4, context = isAtStart & (sequel == kNeighbour), position = start;
  const int32_t firstLevel = readLevel(reader, band.level[context], firstSymbol / 2);
  if (!isAtStart) {
    position += readSymbol(reader, kRunBooks[start]);
    // Needed because the next refill comes only with the next sign. A run of 7 bits here, then one
    // of 4, an index symbol of 5 and the sign would add up to 17.
    reader.refill();
  }
  // A run code can go too far: from position 10, a run of 6 would lead to 16.
  if (position > kLastPosition) return kCorrupt;
  // Coefficients are placed as they are read, so a set found corrupt later has already stored its
  // earlier ones.
  place(position, firstLevel);

  uint32_t count = 1;
  for (; sequel != kEnd; ++count) {
    // A sequel's value is the least distance it needs. At position 14 a run would need 2 and end
    // at 16, so this also keeps the index into kRunBooks in range.
    if (position + sequel > kLastPosition) return kCorrupt;
    ++position;
    // The run starts after the previous coefficient. From position 3, a run of 2 skips 4 and 5 and
    // lands on 6.
    if (sequel == kRun) position += readSymbol(reader, kRunBooks[position]);
    if (position > kLastPosition) return kCorrupt;
    auto& table = channel.index[context];
    // This symbol is read with the context from before it, while its level below uses the updated
    // one. The order of these steps is part of the syntax.
    const uint32_t indexSymbol = readAndTrain(reader, table, indexBookAt(position, table));
    sequel = indexSymbol / 2;
    context &= sequel == kNeighbour;
    place(position, readLevel(reader, band.level[context], indexSymbol));
  }
  // Positions rise strictly from at least 1 to 15, so a valid count is at most 15 and cannot be
  // mistaken for kCorrupt.
  return count;
}

// The stream position is written back for a corrupt set too, and the tables keep the training of
// the symbols read up to then.
template <class Place>
[[gnu::flatten]] uint32_t decodeSet(const ReadPosition& stream, BandTables& band, int32_t chroma, uint32_t start,
                                    Place place) {
  HoxBitReader_JPEGXR reader(stream);
  const uint32_t count = readSet(reader, band, chroma, start, place);
  reader.close(stream);
  return count;
}

// Must run before the tables are touched, as `chroma` indexes the channels. A negative value turns
// into a large unsigned one and is refused as well.
HoxStatus checkDecoder(const ReadPosition& stream, const void* dst, int32_t chroma, const uint32_t* numPairs,
                       const HoxVLCState_JPEGXR* state) {
  return firstError(checkPointers(state, dst, numPairs), checkStream(stream), checkChroma(chroma));
}

// Highpass. A corrupt set shows only in the count here; callers depend on it.
template <class T>
[[gnu::flatten]] HoxStatus ownVLCDecodeBlock_JPEGXR(const ReadPosition& stream, int32_t scale, Plane<T> block,
                                                    int32_t chroma, uint32_t* pNumPairs, HoxVLCState_JPEGXR* state) {
  if (const HoxStatus status = checkDecoder(stream, block.origin, chroma, pNumPairs, state)) return status;
  // Only coded coefficients are placed, so the others have to be 0 beforehand. The DC coefficient
  // keeps its value.
  storeRows(block, Sixteen<T>{});
  Scan& scan = state->scans[state->currentScan];
  const auto place = [&](uint32_t slot, int32_t level) {
    // The scan turns a slot into a coefficient index, and coefficientAt turns that into a row and
    // column. The product wraps and is then cut to the sample type: 300 * 300 = 90000 is stored as
    // 24464 in 16 bits.
    store(coefficientAt(block, scan.visit(slot)), T(wrappingMul(level, scale)));
  };
  *pNumPairs = decodeSet(stream, state->bands[hoxVLCBandHighpass], chroma, kFirstPosition, place);
  return hoxStatusOk;
}

// 4:2:0 and 4:2:2.
HoxStatus ownVLCDecodeLowpass_JPEGXR(const ReadPosition& stream, uint32_t start, int32_t* values, uint32_t* pNumPairs,
                                     HoxVLCState_JPEGXR* state) {
  if (const HoxStatus status = checkDecoder(stream, values, kChroma, pNumPairs, state)) return status;
  // Values are stored relative to `start`, without a scan, so the first possible position lands in
  // values[0].
  for (uint32_t position = start; position <= kLastPosition; ++position) store(values + (position - start), int32_t{0});
  *pNumPairs = decodeSet(stream, state->bands[hoxVLCBandLowpass], kChroma, start,
                         [&](uint32_t position, int32_t level) { store(values + (position - start), level); });
  // The count is stored first, so the caller finds kCorrupt there along with the error.
  return require(*pNumPairs != kCorrupt, hoxStatusOutOfRange);
}

// Neither clears the values nor makes the lowpass scan current; callers depend on both.
HoxStatus ownVLCDecodeLowpass444_JPEGXR(const ReadPosition& stream, int32_t* values, int32_t chroma,
                                        uint32_t* pNumPairs, HoxVLCState_JPEGXR* state) {
  if (const HoxStatus status = checkDecoder(stream, values, chroma, pNumPairs, state)) return status;
  Scan& scan = state->scans[hoxVLCScanLowpass];
  *pNumPairs = decodeSet(stream, state->bands[hoxVLCBandLowpass], chroma, kFirstPosition,
                         [&](uint32_t slot, int32_t level) { store(values + scan.visit(slot), level); });
  return require(*pNumPairs != kCorrupt, hoxStatusOutOfRange);
}

}  // namespace

HoxStatus hoxiVLCDecode4x4_JPEGXR_1u16s_C1R(const uint8_t** ppSrc, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                            int32_t scale, int16_t* pDst, uint32_t dstStep, int32_t chroma,
                                            uint32_t* pNumPairs, HoxVLCState_JPEGXR* pState) {
  return ownVLCDecodeBlock_JPEGXR({ppSrc, pBitBuffer, pNumBits}, scale, Plane{pDst, dstStep}, chroma, pNumPairs,
                                  pState);
}

HoxStatus hoxiVLCDecode4x4_JPEGXR_1u32s_C1R(const uint8_t** ppSrc, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                            int32_t scale, int32_t* pDst, uint32_t dstStep, int32_t chroma,
                                            uint32_t* pNumPairs, HoxVLCState_JPEGXR* pState) {
  return ownVLCDecodeBlock_JPEGXR({ppSrc, pBitBuffer, pNumBits}, scale, Plane{pDst, dstStep}, chroma, pNumPairs,
                                  pState);
}

// Positions 10 to 15 are possible, so `pDst` must hold six values.
HoxStatus hoxiVLCDecodeDC420_JPEGXR_1u32s(const uint8_t** ppSrc, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                          int32_t* pDst, uint32_t* pNumPairs, HoxVLCState_JPEGXR* pState) {
  return ownVLCDecodeLowpass_JPEGXR({ppSrc, pBitBuffer, pNumBits}, kFirstPosition420, pDst, pNumPairs, pState);
}

// Positions 2 to 15 are possible, so `pDst` must hold fourteen values.
HoxStatus hoxiVLCDecodeDC422_JPEGXR_1u32s(const uint8_t** ppSrc, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                          int32_t* pDst, uint32_t* pNumPairs, HoxVLCState_JPEGXR* pState) {
  return ownVLCDecodeLowpass_JPEGXR({ppSrc, pBitBuffer, pNumBits}, kFirstPosition422, pDst, pNumPairs, pState);
}

HoxStatus hoxiVLCDecodeDC444_JPEGXR_1u32s(const uint8_t** ppSrc, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                          int32_t* pDst, int32_t chroma, uint32_t* pNumPairs,
                                          HoxVLCState_JPEGXR* pState) {
  return ownVLCDecodeLowpass444_JPEGXR({ppSrc, pBitBuffer, pNumBits}, pDst, chroma, pNumPairs, pState);
}

}  // namespace hox
