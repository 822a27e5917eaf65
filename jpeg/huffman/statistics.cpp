// Counting the symbols that the encoders would write.
#include "jpeg/huffman/band_walk.h"

namespace hox {

using namespace huffman;

namespace {

// These functions run the encoders' walks with a sink that adds 1 to a symbol's counter instead of
// writing its code. Counters are only ever added to, so the caller clears them before the first
// block. For AC scans a state carries the run of waiting blocks between calls, and a last call
// with bFlushState set counts that run.
void flushCounts(int32_t* counts, HoxEncodeHuffmanState* state) {
  // A waiting run of 13 blocks counts as symbol 0x30, since 13 lies between 8 and 15. The status
  // can be dropped because counting does not fail. The reset must come second, as it clears the
  // run.
  putEndOfBandRun(CountSink{counts}, *state);
  ownEncodeHuffmanStateReset_JPEG(state);
}

}  // namespace

[[gnu::flatten]] HoxStatus hoxiGetHuffmanStatistics8x8_JPEG_16s_C1(const int16_t* pSrc, int32_t* pDcStatistics,
                                                                   int32_t* pAcStatistics, int16_t* pLastDC) {
  if (const HoxStatus status = checkPointers(pSrc, pDcStatistics, pAcStatistics, pLastDC)) return status;
  return putBlock(CountSink{pDcStatistics}, CountSink{pAcStatistics}, pSrc, advanceDc(load<int16_t>(pSrc), pLastDC));
}

HoxStatus hoxiGetHuffmanStatistics8x8_DCFirst_JPEG_16s_C1(const int16_t* pSrc, int32_t* pDcStatistics, int16_t* pLastDC,
                                                          int32_t Al) {
  if (const HoxStatus status = firstError(checkPointers(pSrc, pDcStatistics, pLastDC), checkPointTransform(Al)))
    return status;
  // The shift and the category limit are the same as in encodeDcFirst, which keeps the counts in
  // step with the codes.
  return putValue(CountSink{pDcStatistics}, 0, advanceDc(load<int16_t>(pSrc) >> Al, pLastDC), kMaxProgressiveCategory);
}

[[gnu::flatten]] HoxStatus hoxiGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1(const int16_t* pSrc, int32_t* pAcStatistics,
                                                                           int32_t Ss, int32_t Se, int32_t Al,
                                                                           HoxEncodeHuffmanState* pState,
                                                                           int32_t bFlushState) {
  if (const HoxStatus status = checkPointers(pAcStatistics, pState)) return status;
  // Without this call the last run would not be counted, and a table built from the counts might
  // have no code for its symbol.
  if (bFlushState) {
    flushCounts(pAcStatistics, pState);
    return hoxStatusOk;
  }
  if (const HoxStatus status = firstError(checkPointers(pSrc), checkBand({Ss, Se, Al}))) return status;
  return putFirstPass(CountSink{pAcStatistics}, pSrc, {Ss, Se, Al}, *pState);
}

[[gnu::flatten]] HoxStatus hoxiGetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1(const int16_t* pSrc, int32_t* pAcStatistics,
                                                                            int32_t Ss, int32_t Se, int32_t Al,
                                                                            HoxEncodeHuffmanState* pState,
                                                                            int32_t bFlushState) {
  if (const HoxStatus status = checkPointers(pAcStatistics, pState)) return status;
  if (bFlushState) {
    flushCounts(pAcStatistics, pState);
    return hoxStatusOk;
  }
  if (const HoxStatus status = firstError(checkPointers(pSrc), checkBand({Ss, Se, Al}))) return status;
  // Correction bits have no symbol, so they leave the counters alone.
  return putRefinement(CountSink{pAcStatistics}, pSrc, {Ss, Se, Al}, *pState);
}

HoxStatus hoxiGetHuffmanStatisticsOne_JPEG_16s_C1(const int16_t* pSrc, int32_t* pStatistics) {
  if (const HoxStatus status = checkPointers(pSrc, pStatistics)) return status;
  // The input is already a difference, so no prediction is needed: 5 adds 1 to counter 3, and
  // -32768 to counter 16.
  return putDifference(CountSink{pStatistics}, load<int16_t>(pSrc));
}

}  // namespace hox
