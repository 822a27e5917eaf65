/* JPEG 2000 code-blocks: the block coder of ISO/IEC 15444-1, Annexes C and D. Include <hoxj.h> rather than this file.
 *
 * Coefficients are 32-bit words in sign-magnitude form, not two's complement: bit 31 is the sign, and bit p of the
 * rest lies in bit-plane p. A code-block with nBitPlanes planes is coded from plane nBitPlanes - 1 down. That plane
 * has a cleanup pass; each later one has a significance propagation, a magnitude refinement and a cleanup pass.
 *
 * The passes are grouped into codeword segments, whose lengths a codestream records:
 *   under hoxJ2kTermEachPass               one pass each;
 *   else under hoxJ2kSelectiveBypass       10, 2, 1, 2, 1, ... passes;
 *   else                                   one segment holds them all.
 *
 * To encode:             EncodeInitAlloc; then for each code-block EncodeLoadCodeBlock, EncodeStoreBits until it has
 *                        finished, and EncodeGetTermPassLen, EncodeGetRate and EncodeGetDist as needed; EncodeFree.
 * To decode at once:     DecodeGetBufSize; then DecodeCodeBlock for each code-block.
 * To decode in steps:    DecodeCBProgrInitAlloc, or DecodeCBProgrGetStateSize and DecodeCBProgrInit; then for each
 *                        code-block DecodeCBProgrAttach, DecodeCBProgrSetPassCounter, and DecodeCBProgrStep for each
 *                        segment; DecodeCBProgrFree if the library allocated.
 *
 * Among the errors, "the state" stands for hoxStatusNullPointer if pState is null, and then hoxStatusStateMismatch if
 * it is not a prepared state of that type. Where no condition is given, hoxStatusBadSize means a side below 1 and
 * hoxStatusBadStep a step below 1.
 */
#ifndef HOXJ_JPEG2000_CODEBLOCK_H
#define HOXJ_JPEG2000_CODEBLOCK_H

#include "base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Selects the contexts. Any other value acts as hoxJ2kLL. A codestream has HL before LH. */
typedef int32_t HoxJ2kSubband;
enum {
  hoxJ2kLL = 0,
  hoxJ2kLH = 1, /* Vertically high-pass. */
  hoxJ2kHL = 2, /* Horizontally high-pass. */
  hoxJ2kHH = 3
};

/* A set of flags; unknown bits are ignored. They are not numbered as in a codestream's code-block style byte, whose
 * bits are given in brackets. Its 0x10, predictable termination, is hoxJ2kTermPredictable when encoding and
 * hoxJ2kDecCheckTermination when decoding.
 */
typedef uint32_t HoxJ2kCodeBlockStyle;
enum {
  hoxJ2kVertCausal = 1,          /* [0x08] No context looks into the stripe below. */
  hoxJ2kSelectiveBypass = 2,     /* [0x01] From the fifth plane on, only cleanup passes are MQ-coded. */
  hoxJ2kTermEachPass = 4,        /* [0x04] Every pass is a segment. */
  hoxJ2kResetContexts = 8,       /* [0x02] Every pass starts from the initial probabilities. */
  hoxJ2kSegmentationSymbol = 16, /* [0x20] Every cleanup pass ends with a symbol that reveals damage. */

  /* For the encoder. */
  hoxJ2kExactLastPlane = 32, /* The distortions suppose that no error remains after the lowest coded plane. */

  /* For the decoders. */
  hoxJ2kDecMidpointOnError = 0x10000, /* See hoxiDecodeCodeBlock_JPEG2K_1u32s_C1R. */
  hoxJ2kDecKeepDst = 0x20000,         /* The destination is not zeroed first. */
  hoxJ2kDecKeepLowBits = 0x40000,     /* See hoxiDecodeCodeBlock_JPEG2K_1u32s_C1R. */
  hoxJ2kDecKeepFlags = 0x80000,       /* What was significant in the state's last code-block, of this size, stays so. */
  hoxJ2kDecCheckTermination = 0x100000 /* An MQ segment that was not terminated predictably is a data error. */
};

/* How the encoder ends an MQ segment. Any decoder reads all three. Any other value acts as hoxJ2kTermFlush. */
typedef int32_t HoxJ2kTermMode;
enum {
  hoxJ2kTermFlush = 0,      /* The FLUSH procedure of the standard. */
  hoxJ2kTermShortest = 1,   /* As few bytes as possible, perhaps none. */
  hoxJ2kTermPredictable = 2 /* So that a decoder can detect damage. */
};

typedef struct HoxJ2kCodeBlockEncoder HoxJ2kCodeBlockEncoder;
typedef struct HoxJ2kCodeBlockDecoder HoxJ2kCodeBlockDecoder;

/* ---- Encoding ---- */

/* Allocates an encoder for code-blocks up to this width and height.
 *
 * Errors: hoxStatusNullPointer for ppState; hoxStatusBadSize.
 * Returns hoxStatusNoMemory, with *ppState null, if an allocation fails or width * ((height + 3) / 4) * 1090 exceeds
 * 2^31 - 1.
 */
HoxStatus hoxiEncodeInitAlloc_JPEG2K(HoxJ2kCodeBlockEncoder** ppState, HoxRoiSize maxCodeBlockSize);

/* Releases an encoder.
 *
 * Errors: hoxStatusNullPointer for pState.
 */
HoxStatus hoxiEncodeFree_JPEG2K(HoxJ2kCodeBlockEncoder* pState);

/* Reads a code-block and runs its passes. It replaces the previous one, whether or not that was stored to the end.
 * pSrc is not needed afterwards.
 *
 *   magnitudeBits  how many planes to code, counted from the top of the word: the lowest is plane 31 - magnitudeBits.
 *                  Pass 31 to code plain integers in full.
 *   reserved       is ignored.
 *   pNBitPlanes    receives the length in bits of the largest magnitude, uncoded planes included.
 *   pNPasses       receives the number of passes: 0 if no magnitude reaches the lowest coded plane.
 *   pNSegments     receives the number of segments. With no pass that is 1, or 0 under hoxJ2kTermEachPass.
 *
 * Errors: the state; hoxStatusNullPointer for pNBitPlanes, pNPasses or pNSegments; hoxStatusBadSize;
 * hoxStatusNullPointer for pSrc; hoxStatusBadStep; hoxStatusBadSize if the code-block is wider or taller than the
 * encoder's maximum; hoxStatusBadArgument if magnitudeBits is outside 0..31.
 */
HoxStatus hoxiEncodeLoadCodeBlock_JPEG2K_32s_C1R(const int32_t* pSrc, int32_t srcStep, HoxRoiSize codeBlockSize,
                                                 HoxJ2kCodeBlockEncoder* pState, HoxJ2kSubband subband,
                                                 int32_t magnitudeBits, HoxJ2kTermMode termMode, int32_t reserved,
                                                 HoxJ2kCodeBlockStyle cbStyle, int32_t* pNBitPlanes, int32_t* pNPasses,
                                                 int32_t* pNSegments);

/* Writes the next piece of the loaded code-block's segments, which follow each other without a gap.
 *
 *   pDstLen         the room at pDst; receives the number of bytes written.
 *   pIsNotFinished  receives 1 if the room ran out: call again. That call may find nothing left to write.
 *                   Else it receives 0, and further calls write nothing; nor do calls before the first load.
 *
 * The bytes and the segment lengths are the same however the output is cut into pieces. The rates may not be.
 * No segment ends in 0xFF. A code-block of W x H coefficients has at most (P + 2) W H + 10 P bytes, where P is the
 * number of planes coded, (nPasses + 2) / 3; a room of that size takes them in one call.
 *
 * Errors: the state; hoxStatusNullPointer for pDst, pDstLen or pIsNotFinished; hoxStatusBadSize if *pDstLen is below 1.
 */
HoxStatus hoxiEncodeStoreBits_JPEG2K_1u(uint8_t* pDst, int32_t* pDstLen, HoxJ2kCodeBlockEncoder* pState,
                                        int32_t* pIsNotFinished);

/* Write a figure of the loaded code-block. Passes and segments count from 0.
 *
 *   GetTermPassLen  the bytes of one segment.
 *   GetRate         how many bytes of the stream to keep so that passes 0 to `pass` decode: exact at the end of a
 *                   segment, an estimate elsewhere. It can differ slightly when the room of a storing call ends with
 *                   the pass; for rates that do not depend on your buffers, store in one call.
 *   GetDist         the squared error that passes 0 to `pass` remove, in units of the square of the lowest coded
 *                   plane's weight, if each coefficient is rebuilt in the middle of the range left to it, as the
 *                   progressive decoder does and the one-shot decoder under hoxJ2kDecKeepLowBits; by default that one
 *                   clears the middle below its last plane. Of each magnitude the figure sees the bit of the plane and
 *                   the six bits below. A refinement pass can lower it. Sums may wrap beyond 66572 coefficients.
 *
 * Under hoxJ2kExactLastPlane the passes of the lowest coded plane suppose instead that they leave no error. The
 * decoders put no middle below plane 0, so the distortions match theirs with that flag if magnitudeBits is 31, and
 * without it otherwise.
 *
 * Distortions are known after the load. Lengths and rates are final once storing has finished; until their passes
 * have been stored they are left over from earlier code-blocks.
 *
 * Errors: the state; hoxStatusNullPointer for pLength, pRate or pDist; hoxStatusBadPassIndex if there is no such pass
 * or segment.
 */
HoxStatus hoxiEncodeGetTermPassLen_JPEG2K(const HoxJ2kCodeBlockEncoder* pState, int32_t segment, int32_t* pLength);
HoxStatus hoxiEncodeGetRate_JPEG2K(const HoxJ2kCodeBlockEncoder* pState, int32_t pass, int32_t* pRate);
HoxStatus hoxiEncodeGetDist_JPEG2K(const HoxJ2kCodeBlockEncoder* pState, int32_t pass, double* pDist);

/* ---- Decoding ----
 *
 * A coefficient is written when it becomes significant and at each refinement, with the bit below its last decoded
 * plane set: the middle of the range that is left. A segment reads as if 0xFF bytes followed it, so short data is no
 * error by itself. hoxStatusCodeBlockDataError means a wrong segmentation symbol, a raw segment whose spare bits are
 * not 0, 1, 0, 1, ..., or a failed hoxJ2kDecCheckTermination. What was decoded until then stays in the destination.
 */

/* Write the size in bytes of a work buffer, or of a decoder state, for code-blocks up to this size. The two are the
 * same.
 *
 * Errors: hoxStatusBadSize; hoxStatusNullPointer for pSize; hoxStatusBadSize if the result would exceed 2^31 - 1.
 */
HoxStatus hoxiDecodeGetBufSize_JPEG2K(HoxRoiSize codeBlockSize, int32_t* pSize);
HoxStatus hoxiDecodeCBProgrGetStateSize_JPEG2K(HoxRoiSize codeBlockSize, int32_t* pSize);

/* Decodes the first nPasses passes of a code-block: an attachment, then one step for each segment.
 *
 *   pSrc          nSegments segments back to back, with their lengths in pSegLen. A negative length counts as 0.
 *                 Surplus segments are not read.
 *   pCurBitPlane  may be null. After a data error, and only then, it receives the plane of the failing pass.
 *   pStateBuf     a work buffer for roiSize, at any address. It need not be initialised, but hoxJ2kDecKeepFlags
 *                 takes up what the last call left in it.
 *
 * Let p be the current plane at the end (see hoxiDecodeCBProgrGetCurBitPlaneNum_JPEG2K). After a data error under
 * hoxJ2kDecMidpointOnError, a coefficient with any bit from plane p up gets bit p and loses those below it; all others
 * become 0. Then, unless hoxJ2kDecKeepLowBits is set, the bits below plane p are cleared. That takes the mid-point bit
 * from what was decoded in plane p, but not from what was last decoded in the plane above.
 *
 * Errors: hoxStatusNullPointer for pSrc or pStateBuf; hoxStatusBadSize; hoxStatusNullPointer for pSegLen or pDst;
 * hoxStatusBadStep; hoxStatusBadSize if no work buffer is large enough; hoxStatusBadArgument if nBitPlanes exceeds 31.
 * Returns hoxStatusCodeBlockDataError as described above.
 */
HoxStatus hoxiDecodeCodeBlock_JPEG2K_1u32s_C1R(const uint8_t* pSrc, int32_t* pDst, int32_t dstStep, HoxRoiSize roiSize,
                                               HoxJ2kSubband subband, int32_t nBitPlanes, int32_t nPasses,
                                               const int32_t* pSegLen, int32_t nSegments, HoxJ2kCodeBlockStyle cbStyle,
                                               int32_t* pCurBitPlane, uint8_t* pStateBuf);

/* Prepares a decoder in the caller's memory, which may lie at any address, need not be cleared and must not be moved
 * afterwards. Until it is attached, its pass counter and plane are 0. A state that the library allocated may be
 * prepared again, but then no longer knows its size.
 *
 * Errors: hoxStatusNullPointer for pState.
 */
HoxStatus hoxiDecodeCBProgrInit_JPEG2K(HoxJ2kCodeBlockDecoder* pState);

/* Allocates and prepares a decoder for code-blocks up to this size.
 *
 * Errors: hoxStatusNullPointer for ppState; hoxStatusBadSize, also if the state would exceed 2^31 - 1 bytes.
 * Returns hoxStatusNoMemory, with *ppState null, if the allocation fails.
 */
HoxStatus hoxiDecodeCBProgrInitAlloc_JPEG2K(HoxJ2kCodeBlockDecoder** ppState, HoxRoiSize codeBlockSize);

/* Releases a decoder that the library allocated.
 *
 * Errors: the state.
 */
HoxStatus hoxiDecodeCBProgrFree_JPEG2K(HoxJ2kCodeBlockDecoder* pState);

/* Starts a code-block: zeroes the destination, which the steps will write, and sets the pass counter to 0.
 * With nBitPlanes below 1 there is nothing to decode. hoxJ2kDecKeepFlags needs an earlier attachment of the same size.
 *
 * Errors: the state; hoxStatusNullPointer for pDst; hoxStatusBadStep; hoxStatusBadSize, also if roiSize needs a larger
 * state than the library allocated (in the caller's memory this cannot be tested); hoxStatusBadArgument if nBitPlanes
 * exceeds 31.
 */
HoxStatus hoxiDecodeCBProgrAttach_JPEG2K_32s_C1R(int32_t* pDst, int32_t dstStep, HoxRoiSize roiSize,
                                                 HoxJ2kCodeBlockDecoder* pState, HoxJ2kSubband subband,
                                                 int32_t nBitPlanes, HoxJ2kCodeBlockStyle cbStyle);

/* Sets how many more passes the steps may decode: once for the code-block, or again between any two segments.
 * A segment cannot be resumed: a count that runs out inside one should be the last.
 *
 * Errors: the state.
 */
HoxStatus hoxiDecodeCBProgrSetPassCounter_JPEG2K(int32_t nPasses, HoxJ2kCodeBlockDecoder* pState);

/* Decodes the next segment, or as many of its passes as the counter allows, and lowers the counter by them.
 * Decodes nothing if the counter is 0 or less or plane 0 is done. A negative srcLen counts as 0. Nothing tells one
 * segment from another: one given again is decoded once more, as the passes that come next, with no error of its own.
 *
 * Errors: hoxStatusNullPointer for pSrc; the state; hoxStatusNotAttached.
 * Returns hoxStatusCodeBlockDataError as described above, and from then on until the next attachment. The failing
 * pass is counted only under hoxJ2kTermEachPass.
 */
HoxStatus hoxiDecodeCBProgrStep_JPEG2K(const uint8_t* pSrc, int32_t srcLen, HoxJ2kCodeBlockDecoder* pState);

/* Writes the number of passes still to decode.
 *
 * Errors: hoxStatusNullPointer for pPassCounter; the state.
 */
HoxStatus hoxiDecodeCBProgrGetPassCounter_JPEG2K(const HoxJ2kCodeBlockDecoder* pState, int32_t* pPassCounter);

/* Writes the current plane, which starts at nBitPlanes - 1 and may reach -1. It drops after each sound cleanup pass;
 * but without hoxJ2kTermEachPass, not if the count ran out there. It then drops with the next step that has a count, if
 * the pass ended a segment. A whole code-block with its exact count thus ends at -1 with that flag, else at 0.
 *
 * Errors: the state; hoxStatusNullPointer for pCurBitPlane.
 */
HoxStatus hoxiDecodeCBProgrGetCurBitPlaneNum_JPEG2K(const HoxJ2kCodeBlockDecoder* pState, int32_t* pCurBitPlane);

#ifdef __cplusplus
}
#endif

#endif
