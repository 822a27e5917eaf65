// Decoding whole blocks of a sequential scan.
#include "jpeg/huffman/first_pass.h"

namespace hox {

using namespace huffman;

namespace {

// Decodes one 8x8 block per call, the DC part before the AC part, for two entry points. The
// bounded form tries a HastyReader first; if that declines or fails, the careful reader starts the
// same block again and settles status and position. The Direct form knows no source length, so it
// works on a stack block and copies out at the end. BlockDecoding carries the caller's pointers
// through these paths. Each path stores *lastDc itself, because the right moment differs.
struct BlockDecoding {
  int16_t* block;
  int16_t* lastDc;
  const HoxDecodeHuffmanSpec& dcSpec;
  const HoxDecodeHuffmanSpec& acSpec;

  void clearBlock() const {
#pragma GCC unroll 8
    for (int row = 0; row < 8; ++row) store(block + 8 * row, I16x8{});
  }

  // Clears the block first, and leaves *lastDc to the caller.
  template <class Reader>
  HoxStatus decodeDcPart(Reader& reader, int16_t& dc) const {
    clearBlock();
    // The previous block's DC goes in and this block's comes out, so what is stored is the full
    // value and not the difference. The store must follow clearBlock, which would wipe it.
    dc = load<int16_t>(lastDc);
    if (const HoxStatus status = decodeDc(reader, dcSpec, dc)) return status;
    store(block, dc);
    return hoxStatusOk;
  }

  template <class Reader>
  HoxStatus decodeAcPart(Reader& reader) const {
    return decodeAc(reader, acSpec, block, kBaselineBand, [](uint32_t) { return hoxStatusOk; });
  }
};

// decodeCarefully commits the stream whatever the result, so after an error the caller sees how
// far decoding got. An error in the AC part also leaves the new DC in *lastDc, while one in the DC
// part leaves the old.
[[gnu::noinline, gnu::flatten]] HoxStatus decodeBlockCarefully(Source from, BlockDecoding job) {
  return decodeCarefully(from, [&](auto& reader) {
    int16_t dc;
    if (const HoxStatus status = job.decodeDcPart(reader, dc)) return status;
    store(job.lastDc, dc);
    return job.decodeAcPart(reader);
  });
}

// Returning false drops the status, since the careful pass will find it again. The block may be
// half written by then, but that pass clears it, and *lastDc still holds the old predictor because
// it is stored last.
bool decodeBlockHastily(const Source& from, const BlockDecoding& job) {
  if (from.bytesLeft() < kMinBytesForHaste || !HastyReader::canRead(from)) return false;
  HastyReader reader(from);
  int16_t dc;
  if (job.decodeDcPart(reader, dc)) return false;
  reader.readAhead();  // Only now: the bits from the last block mostly cover the DC part.
  if (job.decodeAcPart(reader) || !reader.commit(from)) return false;
  store(job.lastDc, dc);
  return true;
}

// The cells in which a caller of the Direct form keeps the stream.
struct DirectSource {
  const uint8_t* bytes;
  int32_t* bitPosition;
  int32_t* marker;
  // The unread bits, right-aligned: the next one is bit *bitCount - 1. Their bytes lie before the
  // bit position, which counts them as taken.
  uint32_t* bits;
  int32_t* bitCount;
};

// A code that a marker cuts short ends the block without an error. Callers depend on that, and on what is stored then.
// The reader may take any number of fill bytes, so only the end shows whether the position fits. Until then, nothing
// of the caller's is written: the block is decoded on the stack.
HoxStatus decodeBlockDirectly(const DirectSource& from, const BlockDecoding& caller) {
  alignas(16) int16_t block[64];
  const BlockDecoding job = {block, caller.lastDc, caller.dcSpec, caller.acSpec};
  const auto count = load<uint32_t>(from.bitCount);
  int32_t marker = load<int32_t>(from.marker);
  // Moves the held bits to the top of 64. With count 5 the shifts are 32 and 27, so bit 4 lands in
  // bit 63 and anything above it drops out. With count 0 a single shift by 64 would be undefined;
  // two by 32 give 0. The end may be null because an unbounded reader never looks at it.
  BitReader<Refill::kUnbounded> reader(from.bytes + load<int32_t>(from.bitPosition) / 8, nullptr, &marker,
                                       {uint64_t{load<uint32_t>(from.bits)} << 32 << (32 - count), count});
  int16_t dc;
  HoxStatus status = job.decodeDcPart(reader, dc);
  // Here the position, the held bits and *lastDc keep their old values.
  if (status == kCodeCutShort) {
    caller.clearBlock();
    store(from.marker, marker);
    return hoxStatusOk;
  }
  // After any other DC error the rest still runs: a zero block and the new position are stored,
  // but not *lastDc.
  const bool hasDc = status == hoxStatusOk;
  if (hasDc) status = job.decodeAcPart(reader);
  const int64_t end = 8 * int64_t{reader.next() - from.bytes};
  // Must stay ahead of the stores below, so that this error leaves the caller's data as it was.
  if (hardlyEver(end > kMaxBitPosition)) return hoxStatusBufferExhausted;
#pragma GCC unroll 8
  for (int at = 0; at < 64; at += 8) store(caller.block + at, load<I16x8>(block + at));
  if (hasDc) store(job.lastDc, dc);
  store(from.marker, marker);
  // A cut in the AC part discards the held bits, and peek(0) then yields 0. Otherwise at most
  // kMaxNarrowBits are held, which fit the caller's 32-bit cell.
  const uint32_t left = status == kCodeCutShort ? 0 : reader.held().count;
  store(from.bitPosition, int32_t(end));
  store(from.bits, uint32_t(reader.held().peek(left)));
  store(from.bitCount, left);
  return status == kCodeCutShort ? hoxStatusOk : status;
}

// Null passes here because checkPointers reports it, and this call is evaluated even so. Loading
// as unsigned also rejects negative counts; a count above 32 would make the shift by 32 - count
// negative.
HoxStatus checkPrefetchedCount(const int32_t* count) {
  return require(!count || load<uint32_t>(count) <= kMaxNarrowBits, hoxStatusBadArgument);
}

}  // namespace

[[gnu::flatten]] HoxStatus hoxiDecodeHuffman8x8_JPEG_1u16s_C1(const uint8_t* pSrc, int32_t srcLen, int32_t* pSrcPos,
                                                              int16_t* pDst, int16_t* pLastDC, int32_t* pMarker,
                                                              const HoxDecodeHuffmanSpec* pDcTable,
                                                              const HoxDecodeHuffmanSpec* pAcTable,
                                                              HoxDecodeHuffmanState* pState) {
  if (const HoxStatus status = firstError(checkPointers(pSrc), require(srcLen >= 0, hoxStatusBadArgument),
                                          checkPointers(pSrcPos, pDst, pLastDC, pMarker, pDcTable, pAcTable, pState),
                                          checkNotNegative(pSrcPos)))
    return status;
  const Source from = {pSrc, srcLen, pSrcPos, pMarker, pState};
  const BlockDecoding job = {pDst, pLastDC, *pDcTable, *pAcTable};
  return decodeBlockHastily(from, job) ? hoxStatusOk : decodeBlockCarefully(from, job);
}

[[gnu::flatten]] HoxStatus hoxiDecodeHuffman8x8_Direct_JPEG_1u16s_C1(const uint8_t* pSrc, int32_t* pSrcBitsLen,
                                                                     int16_t* pDst, int16_t* pLastDC, int32_t* pMarker,
                                                                     uint32_t* pPrefetchedBits,
                                                                     int32_t* pNumValidPrefetchedBits,
                                                                     const HoxDecodeHuffmanSpec* pDcTable,
                                                                     const HoxDecodeHuffmanSpec* pAcTable) {
  if (const HoxStatus status =
          firstError(checkPointers(pSrc, pSrcBitsLen), checkNotNegative(pSrcBitsLen),
                     checkPointers(pDst, pLastDC, pMarker, pPrefetchedBits, pNumValidPrefetchedBits),
                     checkPrefetchedCount(pNumValidPrefetchedBits), checkPointers(pDcTable, pAcTable)))
    return status;
  // Despite its name, pSrcBitsLen is the bit position, read at the start and advanced at the end.
  return decodeBlockDirectly({pSrc, pSrcBitsLen, pMarker, pPrefetchedBits, pNumValidPrefetchedBits},
                             {pDst, pLastDC, *pDcTable, *pAcTable});
}

}  // namespace hox
