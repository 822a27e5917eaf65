/* JPEG Huffman coding: baseline, progressive and lossless. Include <hoxj.h> rather than this file.
 *
 * A block is 64 quantised coefficients in natural (row-major) order; the coders apply the zigzag order themselves.
 * Coded data is an entropy-coded segment, with a 0 stuffed after each 0xFF. Markers are the caller's to write.
 *
 * Encoding. pDst has dstLen bytes; a call writes from *pDstPos and advances it. Bits that are not yet written wait in
 * the state. To end a scan or a restart interval, call once more with bFlushState nonzero: that writes what waits, pads
 * the last byte with 1-bits and empties the state, even if it fails. It ignores the samples and, except in AC scans,
 * the tables. Bytes between the position and dstLen may be overwritten. Besides argument errors, encoders return
 *   hoxStatusBufferExhausted   when the room runs out;
 *   hoxStatusBadHuffmanTable   when a symbol has no code;
 *   hoxStatusHuffmanDataError  when a value is too large.
 * The block is then partly coded, the position covers the bytes written, and *pLastDC is already updated. Such a
 * block cannot be resumed: start the scan or the restart interval again.
 *
 * Decoding. pSrc has srcLen bytes; a call reads from *pSrcPos and advances it, a little ahead of the bits it has used.
 * The others wait in the state. A decoder that meets a marker stores its second byte in *pMarker, leaves the position
 * after it, and reads nothing more until the caller sets that cell to 0 again. Besides argument errors, decoders return
 *   hoxStatusBufferExhausted   when the data ends too soon or on an 0xFF, or the read that meets a marker falls short;
 *   hoxStatusHuffmanDataError  when the bits match no code or a DC symbol above 15, or fall short after a marker
 *                              that was met before.
 * What was decoded until then stays. Whatever the data and the tables, and however often the caller carries on after
 * an error, a call touches only its own buffers.
 *
 * At the end of a restart interval, either *pMarker is set, or it is 0 and the position is at the marker's 0xFF:
 *
 *   for (each interval) {
 *     hoxiDecodeHuffmanStateInit_JPEG_8u(state);
 *     marker = 0, and each component's lastDC = 0;
 *     for (each block of the interval) decode it;
 *     if (marker == 0) {
 *       while (pos < len && src[pos] == 0xFF) ++pos;
 *       if (pos < len) marker = src[pos++];
 *     }
 *     check that marker is the expected RSTn, or the one that ends the scan;
 *   }
 *
 * After the errors listed for each coder, a negative *pSrcPos or *pDstPos is hoxStatusBadArgument, in a flush too.
 * A position beyond the length acts as an exhausted buffer.
 */
#ifndef HOXJ_JPEG_HUFFMAN_H
#define HOXJ_JPEG_HUFFMAN_H

#include "base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Tables and states ---- */

/* The lists of a DHT segment. BITS holds the number of codes of each length from 1 to 16. HUFFVAL holds their symbols
 * in the order of the codes; only as many are read as there are codes.
 */
typedef uint8_t HoxHuffmanBits[16];
typedef uint8_t HoxHuffmanValues[256];

/* How often each symbol occurs. */
typedef int32_t HoxHuffmanStatistics[256];

/* A spec is a table made ready for coding; any number of calls may share one. A state carries one scan from call to
 * call, and must be emptied before it serves another. None of them holds a pointer or needs any alignment.
 */
typedef struct HoxDecodeHuffmanSpec HoxDecodeHuffmanSpec;
typedef struct HoxEncodeHuffmanSpec HoxEncodeHuffmanSpec;
typedef struct HoxDecodeHuffmanState HoxDecodeHuffmanState;
typedef struct HoxEncodeHuffmanState HoxEncodeHuffmanState;

/* Write the size of an object in bytes: 1644, 1024, 24 and 1048.
 *
 * Errors: hoxStatusNullPointer for pSize.
 */
HoxStatus hoxiDecodeHuffmanSpecGetBufSize_JPEG_8u(int32_t* pSize);
HoxStatus hoxiEncodeHuffmanSpecGetBufSize_JPEG_8u(int32_t* pSize);
HoxStatus hoxiDecodeHuffmanStateGetBufSize_JPEG_8u(int32_t* pSize);
HoxStatus hoxiEncodeHuffmanStateGetBufSize_JPEG_8u(int32_t* pSize);

/* Build a spec in the caller's memory. A symbol that is listed twice is encoded with its later code.
 *
 * Errors: hoxStatusNullPointer for pListBits, pListVals or pSpec.
 * Return hoxStatusBadHuffmanTable for more than 256 codes, or for more codes of some length than there is room for.
 * The encoder also refuses a code of 1-bits only. The decoder is lenient: it minds only an excess among codes of up to
 * 8 bits. A spec that was refused is useless, but safe to pass.
 */
HoxStatus hoxiDecodeHuffmanSpecInit_JPEG_8u(const HoxHuffmanBits pListBits, const uint8_t* pListVals,
                                            HoxDecodeHuffmanSpec* pSpec);
HoxStatus hoxiEncodeHuffmanSpecInit_JPEG_8u(const HoxHuffmanBits pListBits, const uint8_t* pListVals,
                                            HoxEncodeHuffmanSpec* pSpec);

/* Empty a state in the caller's memory. Decoders never do this themselves.
 *
 * Errors: hoxStatusNullPointer for pState.
 */
HoxStatus hoxiDecodeHuffmanStateInit_JPEG_8u(HoxDecodeHuffmanState* pState);
HoxStatus hoxiEncodeHuffmanStateInit_JPEG_8u(HoxEncodeHuffmanState* pState);

/* Allocate an object, prepare it as above and store its address. A spec must be freed even after
 * hoxStatusBadHuffmanTable. When there is no memory, *ppSpec or *ppState is left as it was.
 *
 * Errors: hoxStatusNullPointer for pListBits, pListVals or ppSpec, or for ppState; hoxStatusNullPointer also when
 * there is no memory.
 */
HoxStatus hoxiDecodeHuffmanSpecInitAlloc_JPEG_8u(const HoxHuffmanBits pListBits, const uint8_t* pListVals,
                                                 HoxDecodeHuffmanSpec** ppSpec);
HoxStatus hoxiEncodeHuffmanSpecInitAlloc_JPEG_8u(const HoxHuffmanBits pListBits, const uint8_t* pListVals,
                                                 HoxEncodeHuffmanSpec** ppSpec);
HoxStatus hoxiDecodeHuffmanStateInitAlloc_JPEG_8u(HoxDecodeHuffmanState** ppState);
HoxStatus hoxiEncodeHuffmanStateInitAlloc_JPEG_8u(HoxEncodeHuffmanState** ppState);

/* Release an object made by InitAlloc.
 *
 * Errors: hoxStatusNullPointer for pSpec or pState.
 */
HoxStatus hoxiDecodeHuffmanSpecFree_JPEG_8u(HoxDecodeHuffmanSpec* pSpec);
HoxStatus hoxiEncodeHuffmanSpecFree_JPEG_8u(HoxEncodeHuffmanSpec* pSpec);
HoxStatus hoxiDecodeHuffmanStateFree_JPEG_8u(HoxDecodeHuffmanState* pState);
HoxStatus hoxiEncodeHuffmanStateFree_JPEG_8u(HoxEncodeHuffmanState* pState);

/* ---- Baseline ---- */

/* Encodes one block. *pLastDC is the DC value of the component's previous block, or 0, and receives this block's.
 * A DC difference beyond +-32767 and an AC coefficient of -32768 are too large. 512 bytes of room are always enough.
 *
 * Errors: hoxStatusNullPointer for pDst; hoxStatusBadSize if dstLen is below 1; hoxStatusNullPointer for pDstPos or
 * pState; then, unless flushing, hoxStatusNullPointer for pSrc, pLastDC, pDcTable or pAcTable.
 */
HoxStatus hoxiEncodeHuffman8x8_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int32_t dstLen, int32_t* pDstPos,
                                             int16_t* pLastDC, const HoxEncodeHuffmanSpec* pDcTable,
                                             const HoxEncodeHuffmanSpec* pAcTable, HoxEncodeHuffmanState* pState,
                                             int32_t bFlushState);

/* The same without a state, and with no test for room.
 *
 *   pDstBitsLen   the position in bits, stuffed bytes included.
 *
 * The call keeps the earlier bits of the byte at that position, and always writes the byte at the new position, with
 * 0-bits after the last. To end a scan, set those to 1 and stuff a 0 if that makes 0xFF. A block that would take the
 * position past INT32_MAX returns hoxStatusBufferExhausted, so no byte from index 2^28 on is written. A failure
 * changes nothing.
 *
 * Errors: hoxStatusNullPointer for pSrc, pDst, pDstBitsLen, pLastDC, pDcTable or pAcTable; hoxStatusBadArgument if
 * *pDstBitsLen is negative.
 */
HoxStatus hoxiEncodeHuffman8x8_Direct_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int32_t* pDstBitsLen,
                                                    int16_t* pLastDC, const HoxEncodeHuffmanSpec* pDcTable,
                                                    const HoxEncodeHuffmanSpec* pAcTable);

/* Decodes one block, writing all 64 coefficients. The DC difference is added to *pLastDC, wrapping at 16 bits.
 *
 * Errors: hoxStatusNullPointer for pSrc; hoxStatusBadArgument (not BadSize) if srcLen is negative;
 * hoxStatusNullPointer for pSrcPos, pDst, pLastDC, pMarker, pDcTable, pAcTable or pState.
 * A corrupt run that leads to zigzag position 64..71 lands on the last coefficient and ends the block; one that leads
 * further returns hoxStatusBadCoefficientIndex.
 */
HoxStatus hoxiDecodeHuffman8x8_JPEG_1u16s_C1(const uint8_t* pSrc, int32_t srcLen, int32_t* pSrcPos, int16_t* pDst,
                                             int16_t* pLastDC, int32_t* pMarker, const HoxDecodeHuffmanSpec* pDcTable,
                                             const HoxDecodeHuffmanSpec* pAcTable, HoxDecodeHuffmanState* pState);

/* The same without a state, from data that has no length. The data must end in a marker, past which nothing is read,
 * or go on for four more data bytes after the block.
 *
 *   pSrcBitsLen               8 times the index of the next byte to read. The low three bits are ignored.
 *   pPrefetchedBits           the bits that wait, in its *pNumValidPrefetchedBits lowest bits. Start with none.
 *   pMarker                   stops the reading only while it is positive.
 *
 * When a marker cuts a code short, the block ends there and the call returns hoxStatusOk: check *pMarker. If that is
 * the DC code, the block is all zeros and only *pMarker changes; the position has not passed the marker then.
 * Extra bits that a marker cuts short are always hoxStatusBufferExhausted, and 16 bits that match no code always
 * hoxStatusHuffmanDataError.
 * The position must fit an int32_t. So a call that reads byte 2^28 - 1 or a later one, counting those read ahead,
 * returns hoxStatusBufferExhausted and changes nothing, the block included, unless a marker cuts the DC code short.
 *
 * Errors: hoxStatusNullPointer for pSrc or pSrcBitsLen; hoxStatusBadArgument if *pSrcBitsLen is negative;
 * hoxStatusNullPointer for pDst, pLastDC, pMarker, pPrefetchedBits or pNumValidPrefetchedBits; hoxStatusBadArgument
 * if *pNumValidPrefetchedBits is outside 0..32; hoxStatusNullPointer for pDcTable or pAcTable.
 */
HoxStatus hoxiDecodeHuffman8x8_Direct_JPEG_1u16s_C1(const uint8_t* pSrc, int32_t* pSrcBitsLen, int16_t* pDst,
                                                    int16_t* pLastDC, int32_t* pMarker, uint32_t* pPrefetchedBits,
                                                    int32_t* pNumValidPrefetchedBits,
                                                    const HoxDecodeHuffmanSpec* pDcTable,
                                                    const HoxDecodeHuffmanSpec* pAcTable);

/* ---- Progressive ----
 *
 * Each call codes one block's share of a scan. Ss..Se is the scan's band of zigzag positions, and Al the number of low
 * bits that it leaves to later scans. Encoders take the block at full precision. Decoders add to a block that the
 * caller clears before the first scan and keeps, and touch only the coefficients that the scan codes.
 */

/* Encode pSrc[0] >> Al as a difference from *pLastDC, which receives it; or only its lowest bit.
 * A difference beyond +-2047 is too large.
 *
 * Errors: hoxStatusNullPointer for pDst; hoxStatusBadSize if dstLen is below 1; hoxStatusNullPointer for pDstPos or
 * pState; then, unless flushing, hoxStatusNullPointer for pSrc or pLastDC, hoxStatusBadArgument if Al is outside
 * 0..13, and hoxStatusNullPointer for pDcTable.
 */
HoxStatus hoxiEncodeHuffman8x8_DCFirst_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int32_t dstLen,
                                                     int32_t* pDstPos, int16_t* pLastDC, int32_t Al,
                                                     const HoxEncodeHuffmanSpec* pDcTable,
                                                     HoxEncodeHuffmanState* pState, int32_t bFlushState);
HoxStatus hoxiEncodeHuffman8x8_DCRefine_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int32_t dstLen,
                                                      int32_t* pDstPos, int32_t Al, HoxEncodeHuffmanState* pState,
                                                      int32_t bFlushState);

/* Encode the band's magnitudes, shifted right by Al, with their signs; or refine them by the lowest bit of that.
 * In a first pass a shifted magnitude above 2047 is too large.
 * A run of blocks with nothing new waits in the state, as do up to 64 bits, so the position lags until the flush.
 *
 * Errors: hoxStatusNullPointer for pDst; hoxStatusBadSize if dstLen is below 1; hoxStatusNullPointer for pDstPos,
 * pAcTable or pState; then, unless flushing, hoxStatusNullPointer for pSrc and hoxStatusBadArgument unless
 * 1 <= Ss <= Se <= 63 and Al is in 0..13.
 */
HoxStatus hoxiEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int32_t dstLen,
                                                     int32_t* pDstPos, int32_t Ss, int32_t Se, int32_t Al,
                                                     const HoxEncodeHuffmanSpec* pAcTable,
                                                     HoxEncodeHuffmanState* pState, int32_t bFlushState);
HoxStatus hoxiEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int32_t dstLen,
                                                      int32_t* pDstPos, int32_t Ss, int32_t Se, int32_t Al,
                                                      const HoxEncodeHuffmanSpec* pAcTable,
                                                      HoxEncodeHuffmanState* pState, int32_t bFlushState);

/* Add a difference to *pLastDC and store that << Al in pDst[0]; or read bit Al of pDst[0], setting it if it is 1.
 *
 * Errors: hoxStatusNullPointer for pSrc; hoxStatusBadSize if srcLen is below 1; hoxStatusNullPointer for pSrcPos,
 * pDst, pLastDC or pMarker; hoxStatusBadArgument if Al is outside 0..13; hoxStatusNullPointer for pDcTable or pState.
 */
HoxStatus hoxiDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1(const uint8_t* pSrc, int32_t srcLen, int32_t* pSrcPos,
                                                     int16_t* pDst, int16_t* pLastDC, int32_t* pMarker, int32_t Al,
                                                     const HoxDecodeHuffmanSpec* pDcTable,
                                                     HoxDecodeHuffmanState* pState);
HoxStatus hoxiDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1(const uint8_t* pSrc, int32_t srcLen, int32_t* pSrcPos,
                                                      int16_t* pDst, int32_t* pMarker, int32_t Al,
                                                      HoxDecodeHuffmanState* pState);

/* Store the band's nonzero coefficients << Al; or refine the band by bit Al of each magnitude.
 * A corrupt run can store one value past the band, though inside the block. In a first pass, one that leads to zigzag
 * position 72 or beyond stores nothing and returns hoxStatusHuffmanDataError.
 *
 * Errors: hoxStatusNullPointer for pSrc; hoxStatusBadSize if srcLen is below 1; hoxStatusNullPointer for pSrcPos,
 * pDst or pMarker; hoxStatusBadArgument unless 1 <= Ss <= Se <= 63 and Al is in 0..13; hoxStatusNullPointer for
 * pAcTable or pState.
 */
HoxStatus hoxiDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1(const uint8_t* pSrc, int32_t srcLen, int32_t* pSrcPos,
                                                     int16_t* pDst, int32_t* pMarker, int32_t Ss, int32_t Se,
                                                     int32_t Al, const HoxDecodeHuffmanSpec* pAcTable,
                                                     HoxDecodeHuffmanState* pState);
HoxStatus hoxiDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1(const uint8_t* pSrc, int32_t srcLen, int32_t* pSrcPos,
                                                      int16_t* pDst, int32_t* pMarker, int32_t Ss, int32_t Se,
                                                      int32_t Al, const HoxDecodeHuffmanSpec* pAcTable,
                                                      HoxDecodeHuffmanState* pState);

/* ---- Lossless ----
 *
 * These code the differences that the lossless predictors make. -32768 is the symbol 16 without extra bits, and every
 * higher symbol is decoded as that too.
 */

/* Encode or decode one difference.
 *
 * Errors in encoding: hoxStatusNullPointer for pDst; hoxStatusBadSize if dstLen is below 1; hoxStatusNullPointer for
 * pDstPos or pState; then, unless flushing, hoxStatusNullPointer for pSrc or pSpec.
 * Errors in decoding: hoxStatusNullPointer for pSrc; hoxStatusBadSize if srcLen is below 1; hoxStatusNullPointer for
 * pSrcPos, pDst, pMarker, pSpec or pState.
 */
HoxStatus hoxiEncodeHuffmanOne_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int32_t dstLen, int32_t* pDstPos,
                                             const HoxEncodeHuffmanSpec* pSpec, HoxEncodeHuffmanState* pState,
                                             int32_t bFlushState);
HoxStatus hoxiDecodeHuffmanOne_JPEG_1u16s_C1(const uint8_t* pSrc, int32_t srcLen, int32_t* pSrcPos, int16_t* pDst,
                                             int32_t* pMarker, const HoxDecodeHuffmanSpec* pSpec,
                                             HoxDecodeHuffmanState* pState);

/* Encode or decode a row of rowLen differences for each of nComp components, interleaved sample by sample.
 * The arrays hold a row and a table for each component. Components past the fourth are ignored.
 * If the encoder fails, the position and the state are as before the call, unless nComp is above 4.
 * If the decoder fails on data whose last byte is 0xFF, it may have stored a few samples past the failure.
 *
 * Errors in encoding: hoxStatusNullPointer for pDst; hoxStatusBadSize if dstLen is below 1; hoxStatusNullPointer for
 * pDstPos or pState; then, unless flushing, hoxStatusNullPointer for pSrc, hoxStatusBadSize if rowLen or nComp is
 * below 1, and hoxStatusNullPointer for pEncHuffTable, or for pSrc[c] or pEncHuffTable[c] with c below nComp and 4.
 * Errors in decoding: hoxStatusNullPointer for pSrc; hoxStatusBadSize if srcLen is below 1; hoxStatusNullPointer for
 * pSrcPos or pDst; hoxStatusBadSize if rowLen or nComp is below 1; hoxStatusNullPointer for pMarker, pDecHuffTable or
 * pState, or for pDst[c] or pDecHuffTable[c] with c below nComp and 4.
 */
HoxStatus hoxiEncodeHuffmanRow_JPEG_16s1u_P4C1(const int16_t* const pSrc[], int32_t rowLen, int32_t nComp,
                                               uint8_t* pDst, int32_t dstLen, int32_t* pDstPos,
                                               const HoxEncodeHuffmanSpec* const pEncHuffTable[],
                                               HoxEncodeHuffmanState* pState, int32_t bFlushState);
HoxStatus hoxiDecodeHuffmanRow_JPEG_1u16s_C1P4(const uint8_t* pSrc, int32_t srcLen, int32_t* pSrcPos,
                                               int16_t* const pDst[], int32_t rowLen, int32_t nComp, int32_t* pMarker,
                                               const HoxDecodeHuffmanSpec* const pDecHuffTable[],
                                               HoxDecodeHuffmanState* pState);

/* ---- Fitting tables to an image ----
 *
 * Pass the samples to these in the order of the scan, as to the encoder of the same name. Each adds 1 to the count of
 * every symbol that the encoder would write; the caller clears the counts first. A value that is too large returns
 * hoxStatusHuffmanDataError, with the earlier symbols counted and *pLastDC updated.
 *
 * Errors: hoxStatusNullPointer for pSrc, the counts, pLastDC or pState, of which a flush tests only pAcStatistics and
 * pState; hoxStatusBadArgument for Ss, Se or Al, as in the encoders.
 */

/* An AC magnitude above 16383 is too large here, although the encoder takes it. */
HoxStatus hoxiGetHuffmanStatistics8x8_JPEG_16s_C1(const int16_t* pSrc, HoxHuffmanStatistics pDcStatistics,
                                                  HoxHuffmanStatistics pAcStatistics, int16_t* pLastDC);

HoxStatus hoxiGetHuffmanStatistics8x8_DCFirst_JPEG_16s_C1(const int16_t* pSrc, HoxHuffmanStatistics pDcStatistics,
                                                          int16_t* pLastDC, int32_t Al);

/* Flush wherever the encoder will, at each restart too: that counts the run that waits and empties the state.
 * In a first pass a shifted magnitude above 1023 is too large here, although the encoder takes it.
 */
HoxStatus hoxiGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1(const int16_t* pSrc, HoxHuffmanStatistics pAcStatistics,
                                                          int32_t Ss, int32_t Se, int32_t Al,
                                                          HoxEncodeHuffmanState* pState, int32_t bFlushState);
HoxStatus hoxiGetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1(const int16_t* pSrc, HoxHuffmanStatistics pAcStatistics,
                                                           int32_t Ss, int32_t Se, int32_t Al,
                                                           HoxEncodeHuffmanState* pState, int32_t bFlushState);

HoxStatus hoxiGetHuffmanStatisticsOne_JPEG_16s_C1(const int16_t* pSrc, HoxHuffmanStatistics pStatistics);

/* Makes the lists of an optimal table for the counts, which are read as unsigned, by ISO/IEC 10918-1, Annex K.2.
 * One value is written for each count that is not 0.
 *
 * Errors: hoxStatusNullPointer for pStatistics, pListBits or pListVals; hoxStatusBadHuffmanTable if a code would have
 * more than 32 bits before the lengths are limited to 16.
 */
HoxStatus hoxiEncodeHuffmanRawTableInit_JPEG_8u(const HoxHuffmanStatistics pStatistics, HoxHuffmanBits pListBits,
                                                HoxHuffmanValues pListVals);

#ifdef __cplusplus
}
#endif

#endif
