// The run/level encoders. Each finds the positions of its set as a bit mask, and one kernel codes them.
#include "jpegxr/split.h"
#include "jpegxr/state.h"

namespace hox {

using namespace jpegxr;

namespace {

// Turns the coefficients of 4x4 blocks into variable-length codes, each nonzero one as a run of
// zeros, a symbol for what follows it, a sign and a level. The highpass forms split a block and
// code it in one call. The lowpass goes in two: hoxiVLCScan4x4DC_JPEGXR gathers run/level pairs,
// then one of the DC encoders checks and codes them. Both ways end in ownVLCEncodeRunLevel_JPEGXR.
// Coding trains the tables in the state and visiting slots reorders its scans, so the order of
// calls affects the bits of later blocks.
constexpr uint32_t magnitudeOf(int32_t level) { return level < 0 ? -uint32_t(level) : uint32_t(level); }

// The book is passed apart from the table because late positions use a fixed book, whose training
// still goes to the table. Training changes the discriminants but not the choice of book; that
// waits for hoxiVLCAdapt_JPEGXR.
template <class Book>
Bits codeAndTrain(HoxVLCTableState_JPEGXR<Book>& table, const Book& book, uint32_t symbol) {
  table.train(book.training[symbol]);
  return book.codes[symbol];
}

// Needs a magnitude of at least kEscape. The excess of the length over kLeastEscapeLength goes
// first, spread over fields, and then the bits of the value itself.
void ownVLCPutLevelEscape_JPEGXR(HoxBitWriter_JPEGXR& writer, uint32_t magnitude) {
  const uint32_t value = magnitude - kEscapeBias, length = highestSetBit(value);
  uint32_t rest = length - kLeastEscapeLength;
  for (const uint32_t fieldLength : kEscapeFieldLengths) {
    const uint32_t full = (1u << fieldLength) - 1;
    ownPutBits_JPEGXR(writer, {std::min(rest, full), fieldLength});
    // A full field says that the next one continues it. With a 2-bit field, full is 3: a rest of 5
    // puts 3 and carries 2 on, and a rest of 3 puts 3 and then 0.
    if (rest < full) break;
    rest -= full;
  }
  // The length already implies the top bit, so it is left out: 22 is 10110 in binary, its length
  // is 4, and 0110 is put.
  ownPutBits_JPEGXR(writer, lowBits(value, length));
}

// Puts a coefficient's sign and level after the codes that lead up to them. A magnitude of 1 has the empty code.
void putLevel(HoxBitWriter_JPEGXR& writer, Bits lead, HoxVLCTableState_JPEGXR<LevelBook>& table, int32_t level) {
  const uint32_t magnitude = magnitudeOf(level);
  // All magnitudes from kEscape up share one symbol, and the escape that follows tells them apart.
  ownPutBits_JPEGXR(writer, lead + Bits{level < 0, 1} + codeAndTrain(table, *table.book, std::min(magnitude, kEscape)));
  if (magnitude >= kEscape) [[unlikely]]
    ownVLCPutLevelEscape_JPEGXR(writer, magnitude);
}

// `later` has a bit for each of the positions that follow; the lowest is set if the sequel is a neighbour.
uint32_t indexSymbolOf(int32_t level, uint32_t later) {
  // The sequel is 0 if nothing follows, kRun - 1 for a neighbour and kRun after a gap. A `later`
  // of 101 in binary gives kRun - 1, and 100 gives kRun.
  const uint32_t sequel = kRun * (later != 0) - (later & 1);
  return 2 * sequel + (magnitudeOf(level) > 1);
}

// Codes the set whose positions are the bits of `positions`, calling levelAt(position) once for each in turn.
// A run of 0 has the empty code. Returns the size of the set.
template <class LevelAt>
uint32_t ownVLCEncodeRunLevel_JPEGXR(HoxBitWriter_JPEGXR& writer, BandTables& band, int32_t chroma, uint32_t start,
                                     uint32_t positions, LevelAt levelAt) {
  ChannelTables& channel = band.channels[chroma];
  // The set must not be empty, as the first position is taken untested. With positions 1, 2 and 4
  // the mask is 10110 in binary: position is 1, and later becomes 101, whose lowest bit stands for
  // position 2.
  uint32_t position = lowestSetBit(positions), later = positions >> position >> 1, count = 1;
  int32_t level = levelAt(position);
  // The context is 1 as long as there has been no gap since `start` and a neighbour follows.
  uint32_t context = (position == start) & (later & 1);
  const uint32_t firstSymbol = 2 * indexSymbolOf(level, later) + (position == start);
  putLevel(writer, codeAndTrain(channel.first, *channel.first.book, firstSymbol), band.level[context], level);
  // The first run comes after its level, unlike the later runs, which lead theirs. The first
  // symbol has already told whether this run is 0.
  ownPutBits_JPEGXR(writer, kRunBooks[start].codes[position - start]);

  for (; later != 0; ++count) {
    const uint32_t run = lowestSetBit(later);
    // The run's book depends on where the run begins, so it is looked up before position moves on.
    const Bits runCode = kRunBooks[position + 1].codes[run];
    position += 1 + run;
    later >>= 1 + run;
    level = levelAt(position);
    // The index table goes by the context the previous coefficient left, the level table by the
    // updated one, so this must precede the update. For positions 1, 2 and 4 with start 1, the
    // second coefficient uses index[1] but level[0], and the third index[0] and level[0].
    auto& table = channel.index[context];
    const Bits indexCode = codeAndTrain(table, indexBookAt(position, table), indexSymbolOf(level, later));
    context &= later & 1;
    putLevel(writer, runCode + indexCode, band.level[context], level);
  }
  return count;
}

// pFlex is null in the forms without flexbits.
template <class T>
[[gnu::flatten]] HoxStatus encodeHighpass(Plane<const T> source, int32_t chroma, uint32_t modelBits, uint32_t trim,
                                          uint32_t* pFlex, const WritePosition& stream, uint32_t* pNumPairs,
                                          HoxVLCState_JPEGXR* state) {
  if (const HoxStatus status = firstError(checkPointers(state, source.origin, pNumPairs), checkStream(stream),
                                          checkShift(trim), checkShift(modelBits), checkChroma(chroma)))
    return status;
  const SplitBlock block(loadByIndex(source), modelBits);
  // This comes before flexbits, scan and stream are touched, so a refused block changes none of
  // them.
  if (sizeof(T) > 2 && !block.canBeCoded()) return hoxStatusOutOfRange;
  // With 3 model bits and no trim, 13 has level 1 and stores 10, its low bits 5 doubled. But -5
  // has level 0, so its sign joins the field: 2 * 11 + 1 = 23.
  if (pFlex) block.storeFlexbits(pFlex, trim);

  // hoxiVLCScan4x4DC_JPEGXR leaves the lowpass scan selected, so hoxiVLCScanSet_JPEGXR must choose
  // again before a highpass block that needs another.
  Scan& scan = state->scans[state->currentScan];
  // The mask is taken once, before any visit. It stays valid because a visit swaps its slot only
  // with the one before, which has already been dealt with.
  const uint32_t slots = block.significantSlots(scan.order);
  const auto levels = block.levels();
  const auto levelAt = [&](uint32_t slot) { return levels[scan.visit(slot)]; };
  // A block without levels skips the kernel, which needs at least one position, and reports 0
  // pairs.
  HoxBitWriter_JPEGXR writer(stream);
  *pNumPairs = slots == 0 ? 0
                          : ownVLCEncodeRunLevel_JPEGXR(writer, state->bands[hoxVLCBandHighpass], chroma,
                                                        kFirstPosition, slots, levelAt);
  writer.close(stream);
  return hoxStatusOk;
}

// A run counts the empty slots since the last pair: slots 1, 2 and 5, counted from 1, give runs 0,
// 0 and 2. `pairs` needs room for one entry per significant slot.
uint32_t formPairs(const SplitBlock& block, Scan& scan, HoxRunLevel_JPEGXR* pairs) {
  const auto levels = block.levels();
  uint32_t count = 0, start = kFirstPosition;
  for (uint32_t slots = block.significantSlots(scan.order); slots != 0; slots &= slots - 1) {
    const uint32_t slot = lowestSetBit(slots);
    store(pairs + count++, HoxRunLevel_JPEGXR{slot - start, levels[scan.visit(slot)]});
    start = slot + 1;
  }
  return count;
}

// Every pair is checked before the writer is opened, so a bad one leaves stream and tables as they
// were.
[[gnu::flatten]] HoxStatus ownVLCEncodeLowpass_JPEGXR(const HoxRunLevel_JPEGXR* pairs, uint32_t count, uint32_t start,
                                                      int32_t chroma, const WritePosition& stream,
                                                      HoxVLCState_JPEGXR* state) {
  // A count of 0 wraps round to the largest value and is refused too.
  if (const HoxStatus status = firstError(checkPointers(state, pairs), checkStream(stream),
                                          checkAtMost(count - 1, kLastPosition - start), checkChroma(chroma)))
    return status;
  // Left uninitialised: only entries with a bit in `positions` are read.
  int32_t levels[kLastPosition + 1];
  uint32_t positions = 0;
  // The position has 64 bits so that a huge run cannot wrap round to a valid one: 1 + 0xFFFFFFFF
  // would be 0 in 32 bits.
  for (uint64_t i = 0, position = start; i < count; ++i, ++position) {
    const auto pair = load<HoxRunLevel_JPEGXR>(pairs + i);
    position += pair.run;
    if (position > kLastPosition || pair.level == 0 || magnitudeOf(pair.level) > HOX_JPEGXR_MAX_LEVEL)
      return hoxStatusOutOfRange;
    levels[position] = pair.level;
    positions |= 1u << position;
  }

  HoxBitWriter_JPEGXR writer(stream);
  // A plain lookup, since formPairs has already counted these coefficients in the scan.
  ownVLCEncodeRunLevel_JPEGXR(writer, state->bands[hoxVLCBandLowpass], chroma, start, positions,
                              [&](uint32_t position) { return levels[position]; });
  writer.close(stream);
  return hoxStatusOk;
}

}  // namespace

HoxStatus hoxiVLCEncode4x4_JPEGXR_16s1u_C1R(const int16_t* pSrc, uint32_t srcStep, int32_t chroma, uint32_t modelBits,
                                            uint8_t** ppDst, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                            uint32_t* pNumPairs, HoxVLCState_JPEGXR* pState) {
  return encodeHighpass(Plane{pSrc, srcStep}, chroma, modelBits, 0, nullptr, {ppDst, pBitBuffer, pNumBits}, pNumPairs,
                        pState);
}

HoxStatus hoxiVLCEncode4x4_JPEGXR_32s1u_C1R(const int32_t* pSrc, uint32_t srcStep, int32_t chroma, uint32_t modelBits,
                                            uint8_t** ppDst, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                            uint32_t* pNumPairs, HoxVLCState_JPEGXR* pState) {
  return encodeHighpass(Plane{pSrc, srcStep}, chroma, modelBits, 0, nullptr, {ppDst, pBitBuffer, pNumBits}, pNumPairs,
                        pState);
}

HoxStatus hoxiVLCEncode4x4Flex_JPEGXR_16s1u_C1R(const int16_t* pSrc, uint32_t srcStep, int32_t chroma,
                                                uint32_t modelBits, uint32_t trim, uint32_t* pFlex, uint8_t** ppDst,
                                                uint32_t* pBitBuffer, uint32_t* pNumBits, uint32_t* pNumPairs,
                                                HoxVLCState_JPEGXR* pState) {
  // Checked here because encodeHighpass takes null to mean that no flexbits are wanted.
  if (const HoxStatus status = checkPointers(pFlex)) return status;
  return encodeHighpass(Plane{pSrc, srcStep}, chroma, modelBits, trim, pFlex, {ppDst, pBitBuffer, pNumBits}, pNumPairs,
                        pState);
}

HoxStatus hoxiVLCEncode4x4Flex_JPEGXR_32s1u_C1R(const int32_t* pSrc, uint32_t srcStep, int32_t chroma,
                                                uint32_t modelBits, uint32_t trim, uint32_t* pFlex, uint8_t** ppDst,
                                                uint32_t* pBitBuffer, uint32_t* pNumBits, uint32_t* pNumPairs,
                                                HoxVLCState_JPEGXR* pState) {
  if (const HoxStatus status = checkPointers(pFlex)) return status;
  return encodeHighpass(Plane{pSrc, srcStep}, chroma, modelBits, trim, pFlex, {ppDst, pBitBuffer, pNumBits}, pNumPairs,
                        pState);
}

HoxStatus hoxiVLCScan4x4DC_JPEGXR_32s(const int32_t* pSrc, uint32_t modelBits, uint32_t* pFlex,
                                      HoxRunLevel_JPEGXR* pPairs, uint32_t* pNumPairs, HoxVLCState_JPEGXR* pState) {
  if (const HoxStatus status = firstError(checkPointers(pState, pSrc, pFlex, pPairs, pNumPairs), checkShift(modelBits)))
    return status;
  const SplitBlock block(loadRows(asRows(pSrc)), modelBits);
  // Without model bits there is nothing to store and pFlex stays unwritten, though it must not be
  // null.
  if (modelBits > 0) block.storeFlexbits(pFlex, 0);
  pState->currentScan = hoxVLCScanLowpass;
  *pNumPairs = formPairs(block, pState->scans[hoxVLCScanLowpass], pPairs);
  return hoxStatusOk;
}

// The later the start, the fewer pairs are accepted. No pairs at all is an error, so a caller
// whose scan gave none must skip this call.
HoxStatus hoxiVLCEncodeDC420_JPEGXR_32s1u(const HoxRunLevel_JPEGXR* pPairs, uint32_t nPairs, uint8_t** ppDst,
                                          uint32_t* pBitBuffer, uint32_t* pNumBits, HoxVLCState_JPEGXR* pState) {
  return ownVLCEncodeLowpass_JPEGXR(pPairs, nPairs, kFirstPosition420, kChroma, {ppDst, pBitBuffer, pNumBits}, pState);
}

HoxStatus hoxiVLCEncodeDC422_JPEGXR_32s1u(const HoxRunLevel_JPEGXR* pPairs, uint32_t nPairs, uint8_t** ppDst,
                                          uint32_t* pBitBuffer, uint32_t* pNumBits, HoxVLCState_JPEGXR* pState) {
  return ownVLCEncodeLowpass_JPEGXR(pPairs, nPairs, kFirstPosition422, kChroma, {ppDst, pBitBuffer, pNumBits}, pState);
}

// Only here does the caller choose the channel; the 4:2:0 and 4:2:2 forms are bound to kChroma.
HoxStatus hoxiVLCEncodeDC444_JPEGXR_32s1u(const HoxRunLevel_JPEGXR* pPairs, uint32_t nPairs, int32_t chroma,
                                          uint8_t** ppDst, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                          HoxVLCState_JPEGXR* pState) {
  return ownVLCEncodeLowpass_JPEGXR(pPairs, nPairs, kFirstPosition, chroma, {ppDst, pBitBuffer, pNumBits}, pState);
}

}  // namespace hox
