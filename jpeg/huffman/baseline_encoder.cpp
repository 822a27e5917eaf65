// Encoding whole blocks of a sequential scan.
#include "core/memory.h"
#include "jpeg/huffman/block_walk.h"

namespace hox {

using namespace huffman;

namespace {

// Encodes one 8x8 block per call, its DC as the difference from the last block's. The bounded form
// tries a hasty pass if enough room is left, and repeats the block carefully if that pass is
// refused or fails. The Direct form, which is not told the room, codes into a stack buffer and
// copies the result. All of them run BlockEncoding::encode and update *lastDc only afterwards,
// since the difference needs the old value.
struct BlockEncoding {
  const int16_t* block;
  int16_t* lastDc;
  const HoxEncodeHuffmanSpec& dcSpec;
  const HoxEncodeHuffmanSpec& acSpec;

  // Leaves fewer than eight bits held, and *lastDc to the caller.
  template <Pace kPace>
  HoxStatus encode(BitWriter& writer) const {
    const CodeSink<kPace> dcSink = {writer, dcSpec}, acSink = {writer, acSpec};
    // The subtraction is done in int, so it cannot wrap: 47 after 50 gives -3, and the extremes
    // give 65535 either way.
    if (const HoxStatus status = putBlock(dcSink, acSink, block, load<int16_t>(block) - load<int16_t>(lastDc)))
      return status;
    return acSink.pause();
  }

  void updateLastDc() const { store(lastDc, load<int16_t>(block)); }
};

// Unlike the other two paths, this one moves *lastDc on even when encoding fails.
[[gnu::noinline]] HoxStatus encodeBlockCarefully(Destination to, BlockEncoding job) {
  const HoxStatus status = encodeTo(to, [&](BitWriter& writer) { return job.encode<Pace::kCareful>(writer); });
  job.updateLastDc();
  return status;
}

// If it fails, only bytes past the position have changed.
bool encodeBlockHastily(const Destination& to, const BlockEncoding& job) {
  if (to.bytesLeft() < kMinBytesForHaste) return false;
  BitWriter writer(to);
  if (job.encode<Pace::kHasty>(writer)) return false;
  writer.commit(to);
  job.updateLastDc();
  return true;
}

// The caller's room is unknown, so the block is coded on the stack, and only its own bytes are copied once it is
// known where it ends.
HoxStatus encodeBlockDirectly(uint8_t* bytes, int32_t* bitPosition, const BlockEncoding& job) {
  uint8_t coded[2 * 4 * kBlockArea];  // A coefficient takes under four bytes, and stuffing may double them.
  const auto start = load<uint32_t>(bitPosition);
  uint8_t* const first = bytes + start / 8;
  // Seeds the writer with the bits already used in the first byte, so that the copy puts them
  // back. For start 19, that byte is bytes[2] and the shift by 5 keeps its top 3 bits. When start
  // is a multiple of 8, the shift by 8 leaves nothing, yet the byte is still read.
  BitWriter writer(coded, std::end(coded), *first >> (8 - start % 8), start % 8);
  if (const HoxStatus status = job.encode<Pace::kHasty>(writer)) return status;
  const auto wholeBytes = uint32_t(writer.next() - coded);
  // For start 19 with 4 whole bytes and 5 bits left over, the end is 8 * (2 + 4) + 5 = 53.
  const int64_t end = 8 * int64_t{start / 8 + wholeBytes} + writer.count();
  if (hardlyEver(end > kMaxBitPosition)) return hoxStatusBufferExhausted;
  *writer.next() = writer.unfinishedByte();
  // The extra byte is the unfinished one. It is copied even if it holds no bits, so the caller
  // needs room for it.
  ownCopy_8u(coded, first, wholeBytes + 1);
  store(bitPosition, int32_t(end));
  job.updateLastDc();
  return hoxStatusOk;
}

}  // namespace

[[gnu::flatten]] HoxStatus hoxiEncodeHuffman8x8_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int32_t dstLen,
                                                              int32_t* pDstPos, int16_t* pLastDC,
                                                              const HoxEncodeHuffmanSpec* pDcTable,
                                                              const HoxEncodeHuffmanSpec* pAcTable,
                                                              HoxEncodeHuffmanState* pState, int32_t bFlushState) {
  const Destination to = {pDst, dstLen, pDstPos, pState};
  if (const HoxStatus status = checkDestination(to)) return status;
  // Flushing comes before the remaining checks, so such a call needs no block, predictor or
  // tables.
  if (bFlushState) return flush(to);
  if (const HoxStatus status = firstError(checkPointers(pSrc, pLastDC, pDcTable, pAcTable), checkNotNegative(pDstPos)))
    return status;
  const BlockEncoding job = {pSrc, pLastDC, *pDcTable, *pAcTable};
  return encodeBlockHastily(to, job) ? hoxStatusOk : encodeBlockCarefully(to, job);
}

[[gnu::flatten]] HoxStatus hoxiEncodeHuffman8x8_Direct_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst,
                                                                     int32_t* pDstBitsLen, int16_t* pLastDC,
                                                                     const HoxEncodeHuffmanSpec* pDcTable,
                                                                     const HoxEncodeHuffmanSpec* pAcTable) {
  if (const HoxStatus status = firstError(checkPointers(pSrc, pDst, pDstBitsLen, pLastDC, pDcTable, pAcTable),
                                          checkNotNegative(pDstBitsLen)))
    return status;
  return encodeBlockDirectly(pDst, pDstBitsLen, {pSrc, pLastDC, *pDcTable, *pAcTable});
}

}  // namespace hox
