// Encoding one block's share of a progressive scan.
#include "jpeg/huffman/band_walk.h"

namespace hox {

using namespace huffman;

namespace {
using AcSink = CodeSink<Pace::kLazy>;

// Each entry point either codes one block's part of a scan or, if bFlushState is set, flushes what
// the state still holds. The DC passes write at once what a block needs. The AC passes may leave
// blocks with nothing new waiting in the state as a run, together with their correction bits, so
// the same state has to go from block to block, and a flush has to end the scan. The walks over
// the band are templates on a sink, which here writes codes.
HoxStatus encodeDcFirst(const int16_t* block, const Destination& to, int16_t* lastDc, int Al,
                        const HoxEncodeHuffmanSpec& spec) {
  const int32_t difference = advanceDc(load<int16_t>(block) >> Al, lastDc);
  return encodeTo(to, [&](BitWriter& writer) {
    // The symbol is the category alone, as the run is 0. A difference of -3 has category 2 and the
    // extra bits 00, the low bits of -4.
    return putValue(CodeSink<Pace::kCareful>{writer, spec}, 0, difference, kMaxProgressiveCategory);
  });
}

HoxStatus encodeDcRefinement(const int16_t* block, const Destination& to, int Al) {
  // One plain bit with no code, taken from the two's complement as the decoder expects: -3 sends 0
  // for Al 1, then 1 for Al 0.
  return encodeTo(to, [&](BitWriter& writer) { return writer.ownPutBits_JPEG(load<int16_t>(block) >> Al & 1, 1); });
}

HoxStatus ownEncodeHuffman8x8ACFirst_JPEG(const int16_t* block, const Destination& to, Band band,
                                          const HoxEncodeHuffmanSpec& spec) {
  // The state goes to the walk as well as to the writer, because a block that ends in zeros may
  // only lengthen the waiting run.
  return encodeTo(to, [&](BitWriter& writer) { return putFirstPass(AcSink{writer, spec}, block, band, *to.state); });
}

HoxStatus ownEncodeHuffman8x8ACRefine_JPEG(const int16_t* block, const Destination& to, Band band,
                                           const HoxEncodeHuffmanSpec& spec) {
  return encodeTo(to, [&](BitWriter& writer) { return putRefinement(AcSink{writer, spec}, block, band, *to.state); });
}

// Waiting blocks are announced by a symbol of the AC table, so this flush needs the table, and the
// announcement has to precede the writer's last bits. Marked noinline, it stays out of the two
// flattened callers.
[[gnu::noinline]] HoxStatus ownEncodeHuffmanACFlush_JPEG(Destination to, const HoxEncodeHuffmanSpec& spec) {
  return flush(to, [&](BitWriter& writer) { return putWaitingBlocks(AcSink{writer, spec}, *to.state); });
}

}  // namespace

[[gnu::flatten]] HoxStatus hoxiEncodeHuffman8x8_DCFirst_JPEG_16s1u_C1(
    const int16_t* pSrc, uint8_t* pDst, int32_t dstLen, int32_t* pDstPos, int16_t* pLastDC, int32_t Al,
    const HoxEncodeHuffmanSpec* pDcTable, HoxEncodeHuffmanState* pState, int32_t bFlushState) {
  const Destination to = {pDst, dstLen, pDstPos, pState};
  if (const HoxStatus status = checkDestination(to)) return status;
  // A flush comes before the other checks, so it needs no block, prediction or table, and Al is
  // ignored.
  if (bFlushState) return flush(to);
  if (const HoxStatus status = firstError(checkPointers(pSrc, pLastDC), checkPointTransform(Al),
                                          checkPointers(pDcTable), checkNotNegative(pDstPos)))
    return status;
  return encodeDcFirst(pSrc, to, pLastDC, Al, *pDcTable);
}

[[gnu::flatten]] HoxStatus hoxiEncodeHuffman8x8_DCRefine_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst,
                                                                       int32_t dstLen, int32_t* pDstPos, int32_t Al,
                                                                       HoxEncodeHuffmanState* pState,
                                                                       int32_t bFlushState) {
  const Destination to = {pDst, dstLen, pDstPos, pState};
  if (const HoxStatus status = checkDestination(to)) return status;
  if (bFlushState) return flush(to);
  if (const HoxStatus status = firstError(checkPointers(pSrc), checkPointTransform(Al), checkNotNegative(pDstPos)))
    return status;
  return encodeDcRefinement(pSrc, to, Al);
}

[[gnu::flatten]] HoxStatus hoxiEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(
    const int16_t* pSrc, uint8_t* pDst, int32_t dstLen, int32_t* pDstPos, int32_t Ss, int32_t Se, int32_t Al,
    const HoxEncodeHuffmanSpec* pAcTable, HoxEncodeHuffmanState* pState, int32_t bFlushState) {
  const Destination to = {pDst, dstLen, pDstPos, pState};
  // Unlike in the DC passes, the table is checked before the flush, which may have to write a
  // run's symbol. The block and the band are checked only when there is a block to code.
  if (const HoxStatus status = firstError(checkDestination(to), checkPointers(pAcTable))) return status;
  if (bFlushState) return ownEncodeHuffmanACFlush_JPEG(to, *pAcTable);
  if (const HoxStatus status = firstError(checkPointers(pSrc), checkBand({Ss, Se, Al}), checkNotNegative(pDstPos)))
    return status;
  return ownEncodeHuffman8x8ACFirst_JPEG(pSrc, to, {Ss, Se, Al}, *pAcTable);
}

[[gnu::flatten]] HoxStatus hoxiEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1(
    const int16_t* pSrc, uint8_t* pDst, int32_t dstLen, int32_t* pDstPos, int32_t Ss, int32_t Se, int32_t Al,
    const HoxEncodeHuffmanSpec* pAcTable, HoxEncodeHuffmanState* pState, int32_t bFlushState) {
  const Destination to = {pDst, dstLen, pDstPos, pState};
  if (const HoxStatus status = firstError(checkDestination(to), checkPointers(pAcTable))) return status;
  if (bFlushState) return ownEncodeHuffmanACFlush_JPEG(to, *pAcTable);
  if (const HoxStatus status = firstError(checkPointers(pSrc), checkBand({Ss, Se, Al}), checkNotNegative(pDstPos)))
    return status;
  return ownEncodeHuffman8x8ACRefine_JPEG(pSrc, to, {Ss, Se, Al}, *pAcTable);
}

}  // namespace hox
