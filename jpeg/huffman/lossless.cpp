// Coding the differences of lossless JPEG, one at a time or by the row. The symbol of a difference is its category.
#include "jpeg/huffman/hasty_reader.h"
#include "jpeg/huffman/sinks.h"

namespace hox {

using namespace huffman;

namespace {

// This is also the widest case that walk() falls back to; a larger limit would need a branch of
// its own there for four components.
constexpr int kMaxComponents = 4;

// One row of each component, with its table. Components past the fourth are ignored; callers depend on that.
template <class Sample, class Spec>
struct Rows {
  Sample* const* samples;
  const Spec* const* specs;
  int32_t length, components;

  // Looks at the entries that walk() will use and no others, so a null in fifth place goes
  // unnoticed, just as its row is ignored.
  HoxStatus checkEach() const {
    for (int c = 0; c < std::min(components, kMaxComponents); ++c) {
      if (!load<Sample*>(samples + c) || !load<const Spec*>(specs + c)) return hoxStatusNullPointer;
    }
    return hoxStatusOk;
  }

  // Calls code(sample, spec) in the order of the stream, and pause() after about kPeriod calls. Stops at a failure.
  template <int kPeriod, class Code, class Pause>
  HoxStatus walk(Code code, Pause pause) const {
    // Each count gets its own instantiation, so the number of steps per pixel is fixed at compile
    // time. Whatever is left, five components for example, is walked as four.
    if (components == 1) return walkComponents<1, kPeriod>(code, pause);
    if (components == 2) return walkComponents<2, kPeriod>(code, pause);
    if (components == 3) return walkComponents<3, kPeriod>(code, pause);
    return walkComponents<kMaxComponents, kPeriod>(code, pause);
  }

  // Sample i of each component is coded before sample i + 1 of the first. The pointers are copied
  // before the loop, so samples stored by code() cannot change them. A length of 0 succeeds
  // without coding anything. A negative one would turn huge in the cast to size_t, so callers run
  // checkLengths() first.
  template <int kCount, int kPeriod, class Code, class Pause>
  HoxStatus walkComponents(Code code, Pause pause) const {
    const auto rows = load<std::array<Sample*, kCount>>(samples);
    const auto tables = load<std::array<const Spec*, kCount>>(specs);
    HoxStatus status = hoxStatusOk;
    for (size_t i = 0; i < size_t(length); ++i) {
      int c = 0;
      // c starts at 0 again for each pixel. status lives outside the loop, so the failure that
      // ends a step is also what the function returns.
      const auto codeNextComponent = [&] {
        status = code(rows[c] + i, *tables[c]);
        ++c;
        return status == hoxStatusOk;
      };
      if (!repeat<kCount>(codeNextComponent)) break;
      // With a period of 4, one component pauses after samples 0, 4 and 8, two components after
      // every second pixel, and three or four after every pixel, so at most four calls lie between
      // pauses. max() keeps the divisor from being 0 where the period is smaller than the count.
      if (i % std::max(kPeriod / kCount, 1) == 0) pause();
    }
    return status;
  }
};

using RowsToEncode = Rows<const int16_t, HoxEncodeHuffmanSpec>;
using RowsToDecode = Rows<int16_t, HoxDecodeHuffmanSpec>;

// Leaves the commit to encodeRows(), which treats a failure differently in its two cases.
template <Pace kPace>
HoxStatus putRows(BitWriter& writer, const RowsToEncode& rows) {
  const auto put = [&](const int16_t* sample, const HoxEncodeHuffmanSpec& spec) {
    return putDifference(CodeSink<kPace>{writer, spec}, load<int16_t>(sample));
  };
  return rows.walk<1>(put, [] {});
}

// A failure commits nothing, unless there are components to ignore. Callers depend on both.
[[gnu::flatten]] HoxStatus encodeRows(RowsToEncode rows, Destination to) {
  if (rows.components > kMaxComponents)
    return encodeTo(to, [&](BitWriter& writer) { return putRows<Pace::kCareful>(writer, rows); });
  BitWriter writer(to);
  if (const HoxStatus status = putRows<Pace::kLazy>(writer, rows)) return status;
  // Whole bytes may still be held here. They go out before the commit, so that fewer than 8 bits
  // pass into the state. If they find no room, position and state stay as they were, though bytes
  // past that position may have been overwritten.
  if (const HoxStatus status = writer.emit()) return status;
  writer.commit(to);
  return hoxStatusOk;
}

// Every symbol from 16 up stands for -32768.
constexpr size_t extraBitsOf(size_t symbol) { return symbol < 16 ? symbol : 0; }

// Stores the difference only after a successful read. Fifteen extra bits reach no further than
// 32767 either way, which is why -32768 has to come from the symbol alone.
template <class Reader>
HoxStatus decodeDifference(Reader& reader, const HoxDecodeHuffmanSpec& spec, int16_t* difference) {
  Token token;
  // If extraBitsOf and categoryOf disagree about a symbol, the hasty reader gives up and leaves it
  // to the careful one.
  if (const HoxStatus status = reader.template read<extraBitsOf>(spec, token)) return status;
  store(difference, int16_t(token.symbol < 16 ? token.value() : INT16_MIN));
  return hoxStatusOk;
}

// Serves both kinds of reader, each refilled at its own period.
template <class Reader>
HoxStatus readRows(Reader& reader, const RowsToDecode& rows) {
  const auto read = [&](int16_t* sample, const HoxDecodeHuffmanSpec& spec) {
    return decodeDifference(reader, spec, sample);
  };
  return rows.walk<Reader::kPeriod>(read, [&] { reader.readAhead(); });
}

// Where the hasty reader is tried shows in the position, so callers may depend on the bound of two bytes a pixel.
[[gnu::flatten]] HoxStatus decodeRows(Source from, RowsToDecode rows) {
  // The bound counts pixels, not samples: a row of 100 needs 200 bytes left, with one component as
  // with four.
  if (rows.components <= kMaxComponents && from.bytesLeft() >= 2 * ptrdiff_t{rows.length} &&
      HastyReader::canRead(from)) {
    HastyReader reader(from);
    // The hasty reader works on its own copy of the position and bits, and commit() comes last. If
    // either step fails, the stream is unchanged and the careful reader decodes the row again from
    // its start, over the samples already stored.
    if (readRows(reader, rows) == hoxStatusOk && reader.commit(from)) return hoxStatusOk;
  }
  return decodeCarefully(from, [&](auto& reader) { return readRows(reader, rows); });
}

}  // namespace

[[gnu::flatten]] HoxStatus hoxiEncodeHuffmanOne_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int32_t dstLen,
                                                              int32_t* pDstPos, const HoxEncodeHuffmanSpec* pSpec,
                                                              HoxEncodeHuffmanState* pState, int32_t bFlushState) {
  const Destination to = {pDst, dstLen, pDstPos, pState};
  if (const HoxStatus status = checkDestination(to)) return status;
  // A flush codes no sample, so pSrc and pSpec are neither checked nor read.
  if (bFlushState) return flush(to);
  if (const HoxStatus status = firstError(checkPointers(pSrc, pSpec), checkNotNegative(pDstPos))) return status;
  // Unlike a row of up to four components, this commits position and state even if the sample
  // fails.
  return encodeTo(to, [&](BitWriter& writer) {
    return putDifference(CodeSink<Pace::kCareful>{writer, *pSpec}, load<int16_t>(pSrc));
  });
}

[[gnu::flatten]] HoxStatus hoxiDecodeHuffmanOne_JPEG_1u16s_C1(const uint8_t* pSrc, int32_t srcLen, int32_t* pSrcPos,
                                                              int16_t* pDst, int32_t* pMarker,
                                                              const HoxDecodeHuffmanSpec* pSpec,
                                                              HoxDecodeHuffmanState* pState) {
  if (const HoxStatus status = firstError(checkBuffer(pSrc, srcLen, pSrcPos),
                                          checkPointers(pDst, pMarker, pSpec, pState), checkNotNegative(pSrcPos)))
    return status;
  // A single token goes straight to the careful reader; the hasty one is not tried.
  return decodeCarefully({pSrc, srcLen, pSrcPos, pMarker, pState},
                         [&](auto& reader) { return decodeDifference(reader, *pSpec, pDst); });
}

HoxStatus hoxiEncodeHuffmanRow_JPEG_16s1u_P4C1(const int16_t* const pSrc[], int32_t rowLen, int32_t nComp,
                                               uint8_t* pDst, int32_t dstLen, int32_t* pDstPos,
                                               const HoxEncodeHuffmanSpec* const pEncHuffTable[],
                                               HoxEncodeHuffmanState* pState, int32_t bFlushState) {
  const Destination to = {pDst, dstLen, pDstPos, pState};
  if (const HoxStatus status = checkDestination(to)) return status;
  // As for a single sample, the row arguments are not looked at when flushing.
  if (bFlushState) return flush(to);
  if (const HoxStatus status =
          firstError(checkPointers(pSrc), checkLengths(rowLen, nComp), checkPointers(pEncHuffTable)))
    return status;
  const RowsToEncode rows = {pSrc, pEncHuffTable, rowLen, nComp};
  // checkEach() reads both arrays as far as nComp says, so it has to follow the checks of the
  // pointers and lengths above.
  if (const HoxStatus status = firstError(rows.checkEach(), checkNotNegative(pDstPos))) return status;
  return encodeRows(rows, to);
}

HoxStatus hoxiDecodeHuffmanRow_JPEG_1u16s_C1P4(const uint8_t* pSrc, int32_t srcLen, int32_t* pSrcPos,
                                               int16_t* const pDst[], int32_t rowLen, int32_t nComp, int32_t* pMarker,
                                               const HoxDecodeHuffmanSpec* const pDecHuffTable[],
                                               HoxDecodeHuffmanState* pState) {
  if (const HoxStatus status = firstError(checkBuffer(pSrc, srcLen, pSrcPos), checkPointers(pDst),
                                          checkLengths(rowLen, nComp), checkPointers(pMarker, pDecHuffTable, pState)))
    return status;
  const RowsToDecode rows = {pDst, pDecHuffTable, rowLen, nComp};
  // Here too, the entries can be read only after the arrays and nComp have been checked.
  if (const HoxStatus status = firstError(rows.checkEach(), checkNotNegative(pSrcPos))) return status;
  return decodeRows({pSrc, srcLen, pSrcPos, pMarker, pState}, rows);
}

}  // namespace hox
