/* JPEG XR coefficient coding: adaptive run/level codes and flexbits. Include <hoxj.h> rather than this file.
 *
 * Coefficients
 *   A magnitude is split at modelBits. The part above is the level, and a coefficient with a level other than 0 is
 *   significant. The VLC functions code the significant coefficients of a block, a "set", as runs and levels. The FLC
 *   functions code the parts below, the flexbits, as fields of fixed length.
 *
 *   A block is 4 rows of 4 values, as the transform leaves them; its step is unsigned and not checked. An array of 16
 *   values is indexed by coefficient index, which numbers a block like this:
 *
 *        0  1  5  4
 *        2  3  7  6
 *       10 11 15 14
 *        8  9 13 12
 *
 *   Number 0 is the DC coefficient, which is the caller's to code: no function here reads or writes it.
 *
 * Streams
 *   A stream is a series of 16-bit units at any address, high byte and high bit first. The caller holds its position
 *   as three variables, and any mix of encoders, or of decoders, continues from there:
 *
 *     *ppSrc, *ppDst   the next unit to be loaded or written;
 *     *pBitBuffer      bits loaded but not consumed, or coded but not written, from bit 31 down; the others are 0;
 *     *pNumBits        their number, 0..32.
 *
 *   Start with the first byte, 0 and 0. A decoder leaves at least 16 bits in the buffer, and an encoder at most 16.
 *   To end a stream, write those:
 *
 *     if (numBits > 0) { *dst++ = (uint8_t)(bitBuffer >> 24); *dst++ = (uint8_t)(bitBuffer >> 16); }
 *
 *   No function takes the length of a stream. Before each call, make sure of the room that an encoder names, or of
 *   HOX_JPEGXR_MAX_READ readable bytes at *ppSrc; a decoder keeps within them whatever they hold. Of those it touches
 *   at most two units after the one that holds the last bit it consumes.
 *
 * States
 *   The code tables and scan orders adapt to the data, so a decoder must repeat its encoder's calls of Init, Adapt,
 *   ScanSet and ScanReset at the same points of the stream.
 *
 * Errors
 *   Every function returns hoxStatusNullPointer if any pointer is null, *ppSrc and *ppDst included, and after that
 *   hoxStatusOutOfRange if *pNumBits is above 32, modelBits or trim is above 15, chroma is neither 0 (luma) nor 1, or
 *   a band or scan is unknown.
 */
#ifndef HOXJ_JPEGXR_CODING_H
#define HOXJ_JPEGXR_CODING_H

#include "base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The most bytes that one call reads at *ppSrc, and that one call of any encoder writes at *ppDst. */
#define HOX_JPEGXR_MAX_READ 98
#define HOX_JPEGXR_MAX_WRITTEN 96

/* The largest magnitude of a level that can be coded: 2^30 + 1. */
#define HOX_JPEGXR_MAX_LEVEL 0x40000001

/* The code tables and scan orders of one encoder or decoder. */
typedef struct HoxVLCState_JPEGXR HoxVLCState_JPEGXR;

typedef int32_t HoxVLCBand_JPEGXR;
enum { hoxVLCBandLowpass = 0, hoxVLCBandHighpass = 1 };

/* A scan orders the coefficients 1..15; one that is often significant moves towards the front. These start as shown. */
typedef int32_t HoxVLCScanTable_JPEGXR;
enum {
  hoxVLCScanHighpass0 = 0, /* 10 2 12 5 9 4 8 1 13 6 15 14 3 11 7: for samples that vary along the rows. */
  hoxVLCScanHighpass1 = 1, /* 5 10 12 1 2 8 4 6 9 3 14 13 7 11 15: for samples that vary down the columns. */
  hoxVLCScanLowpass = 2    /* 1 4 5 2 8 6 9 3 12 10 7 13 11 14 15 */
};

typedef struct HoxRunLevel_JPEGXR {
  uint32_t run;  /* How many coefficients were skipped before this one. */
  int32_t level; /* With its sign; never 0. */
} HoxRunLevel_JPEGXR;

/* ---- States ---- */

/* Writes the size in bytes of a state. The caller provides that memory, at any address. */
HoxStatus hoxiVLCGetStateSize_JPEGXR(int32_t* pSize);

/* Gives the code tables and the three scans their starting forms, and makes the lowpass scan current.
 * It leaves the scans' counts alone: the state is ready only after a ScanReset of each of the three.
 */
HoxStatus hoxiVLCInit_JPEGXR(HoxVLCState_JPEGXR* pState);

/* Lets each code table of a band change to a neighbouring one, if that would have coded the recent symbols better.
 * Tables change nowhere else. JPEG XR does this between macroblocks.
 */
HoxStatus hoxiVLCAdapt_JPEGXR(HoxVLCState_JPEGXR* pState, HoxVLCBand_JPEGXR band);

/* Makes a scan current: the one that the 4x4 (highpass) coders use and update.
 * Call it on both sides after lowpass coding, since Scan4x4DC makes the lowpass scan current and DecodeDC444 does not.
 */
HoxStatus hoxiVLCScanSet_JPEGXR(HoxVLCState_JPEGXR* pState, HoxVLCScanTable_JPEGXR scan);

/* Restarts the counts by which a scan reorders itself. Its order stays as it is. */
HoxStatus hoxiVLCScanReset_JPEGXR(HoxVLCState_JPEGXR* pState, HoxVLCScanTable_JPEGXR scan);

/* ---- Highpass sets ---- */

/* Code the highpass coefficients of a block as one set, in the order of the current scan.
 *
 *   pNumPairs  receives the number of significant coefficients. If that is 0 no bits are coded, and the decoder must
 *              learn by other means to skip the block.
 *   trim       how many of the lowest flexbits to drop.
 *   pFlex      16 values; 1..15 receive the flexbits for FLCEncode4x4. With t = (magnitude mod 2^modelBits) >> trim,
 *              that is 2 t if the coefficient is significant or t is 0, and else 4 t + 1, plus 2 if it is negative.
 *
 * Room: 58 bytes for a 16-bit block, 96 for a 32-bit block.
 * Further errors: hoxStatusOutOfRange if a level is beyond HOX_JPEGXR_MAX_LEVEL.
 */
HoxStatus hoxiVLCEncode4x4_JPEGXR_16s1u_C1R(const int16_t* pSrc, uint32_t srcStep, int32_t chroma, uint32_t modelBits,
                                            uint8_t** ppDst, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                            uint32_t* pNumPairs, HoxVLCState_JPEGXR* pState);
HoxStatus hoxiVLCEncode4x4_JPEGXR_32s1u_C1R(const int32_t* pSrc, uint32_t srcStep, int32_t chroma, uint32_t modelBits,
                                            uint8_t** ppDst, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                            uint32_t* pNumPairs, HoxVLCState_JPEGXR* pState);
HoxStatus hoxiVLCEncode4x4Flex_JPEGXR_16s1u_C1R(const int16_t* pSrc, uint32_t srcStep, int32_t chroma,
                                                uint32_t modelBits, uint32_t trim, uint32_t* pFlex, uint8_t** ppDst,
                                                uint32_t* pBitBuffer, uint32_t* pNumBits, uint32_t* pNumPairs,
                                                HoxVLCState_JPEGXR* pState);
HoxStatus hoxiVLCEncode4x4Flex_JPEGXR_32s1u_C1R(const int32_t* pSrc, uint32_t srcStep, int32_t chroma,
                                                uint32_t modelBits, uint32_t trim, uint32_t* pFlex, uint8_t** ppDst,
                                                uint32_t* pBitBuffer, uint32_t* pNumBits, uint32_t* pNumPairs,
                                                HoxVLCState_JPEGXR* pState);

/* Decode one set into a block, in the order of the current scan. Each highpass coefficient becomes level x scale,
 * wrapped to its type, or 0. To undo the encoder's split, scale is 2^modelBits, times any quantiser step.
 *
 *   pNumPairs  receives the number of levels, 1..15, or 16 if the set is corrupt: it leads beyond the block.
 *
 * A corrupt set still returns hoxStatusOk. The coefficients before the fault stay in the block, the position in the
 * stream means nothing, and the state needs Init and the three ScanReset calls again.
 */
HoxStatus hoxiVLCDecode4x4_JPEGXR_1u16s_C1R(const uint8_t** ppSrc, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                            int32_t scale, int16_t* pDst, uint32_t dstStep, int32_t chroma,
                                            uint32_t* pNumPairs, HoxVLCState_JPEGXR* pState);
HoxStatus hoxiVLCDecode4x4_JPEGXR_1u32s_C1R(const uint8_t** ppSrc, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                            int32_t scale, int32_t* pDst, uint32_t dstStep, int32_t chroma,
                                            uint32_t* pNumPairs, HoxVLCState_JPEGXR* pState);

/* ---- Lowpass sets ---- */

/* Turns the lowpass coefficients of a macroblock into pairs for EncodeDC444, in the order of the lowpass scan, which
 * it updates and makes current.
 *
 *   pSrc       16 coefficients.
 *   pFlex      16 values; 1..15 receive the flexbits, as from Encode4x4Flex with trim 0. Untouched if modelBits is 0.
 *   pPairs     room for 15 pairs.
 *   pNumPairs  receives their number, 0..15.
 */
HoxStatus hoxiVLCScan4x4DC_JPEGXR_32s(const int32_t* pSrc, uint32_t modelBits, uint32_t* pFlex,
                                      HoxRunLevel_JPEGXR* pPairs, uint32_t* pNumPairs, HoxVLCState_JPEGXR* pState);

/* Code the lowpass pairs of a macroblock as one set. They run over the 6 (4:2:0) or 14 (4:2:2) values of both chroma
 * channels together, or over the 15 of one channel as Scan4x4DC gives them (4:4:4). No scan is used or changed.
 *
 * Room: 40 bytes for 4:2:0, 90 for 4:2:2, 96 for 4:4:4.
 * Further errors: hoxStatusOutOfRange if there are no pairs, they lead beyond the last value, or a level is 0 or
 * beyond HOX_JPEGXR_MAX_LEVEL.
 */
HoxStatus hoxiVLCEncodeDC420_JPEGXR_32s1u(const HoxRunLevel_JPEGXR* pPairs, uint32_t nPairs, uint8_t** ppDst,
                                          uint32_t* pBitBuffer, uint32_t* pNumBits, HoxVLCState_JPEGXR* pState);
HoxStatus hoxiVLCEncodeDC422_JPEGXR_32s1u(const HoxRunLevel_JPEGXR* pPairs, uint32_t nPairs, uint8_t** ppDst,
                                          uint32_t* pBitBuffer, uint32_t* pNumBits, HoxVLCState_JPEGXR* pState);
HoxStatus hoxiVLCEncodeDC444_JPEGXR_32s1u(const HoxRunLevel_JPEGXR* pPairs, uint32_t nPairs, int32_t chroma,
                                          uint8_t** ppDst, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                          HoxVLCState_JPEGXR* pState);

/* Decode one lowpass set into levels, unscaled. A set is never empty: skip the call if there were no pairs.
 *
 *   pDst       4:2:0 and 4:2:2: 6 or 14 values in the order of coding; those without a level become 0.
 *              4:4:4: 16 coefficients, placed by the lowpass scan, which is updated whether or not it is current.
 *              Those without a level keep their contents, so clear them first.
 *   pNumPairs  receives the number of levels, or 16 if the set is corrupt: it leads beyond the last value.
 *
 * A corrupt set returns hoxStatusOutOfRange, and otherwise has the same effects as in Decode4x4.
 */
HoxStatus hoxiVLCDecodeDC420_JPEGXR_1u32s(const uint8_t** ppSrc, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                          int32_t* pDst, uint32_t* pNumPairs, HoxVLCState_JPEGXR* pState);
HoxStatus hoxiVLCDecodeDC422_JPEGXR_1u32s(const uint8_t** ppSrc, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                          int32_t* pDst, uint32_t* pNumPairs, HoxVLCState_JPEGXR* pState);
HoxStatus hoxiVLCDecodeDC444_JPEGXR_1u32s(const uint8_t** ppSrc, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                          int32_t* pDst, int32_t chroma, uint32_t* pNumPairs,
                                          HoxVLCState_JPEGXR* pState);

/* ---- Flexbits ---- */

/* Code a field of modelBits bits, and sometimes a sign bit (1 for negative), for each of the coefficients
 * 5 1 6 10 12 8 14 2 4 3 7 9 13 11 15. Both pSrc and pFlex are required, and trim is checked, in either mode.
 *
 *   useFlex not 0  Each value f of pFlex is sent as f >> 1 in modelBits + (f & 1) bits, which it must fit. For values
 *                  from Encode4x4Flex, pass that call's modelBits - trim as modelBits.
 *   useFlex 0      With t = magnitude >> trim, each coefficient of pSrc is sent as the low bits of t, and its sign
 *                  unless t is 0. This can be decoded only if every t is below 2^modelBits.
 *
 * Room: 32 bytes.
 */
HoxStatus hoxiFLCEncode4x4_JPEGXR_16s1u_C1R(const int16_t* pSrc, uint32_t srcStep, const uint32_t* pFlex,
                                            uint8_t** ppDst, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                            uint32_t modelBits, uint32_t trim, int32_t useFlex);
HoxStatus hoxiFLCEncode4x4_JPEGXR_32s1u_C1R(const int32_t* pSrc, uint32_t srcStep, const uint32_t* pFlex,
                                            uint8_t** ppDst, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                            uint32_t modelBits, uint32_t trim, int32_t useFlex);

/* Decode those fields into a block. A field of 0 leaves its coefficient as it is, in either mode. Results wrap.
 *
 *   refine not 0   For fields from pFlex, after the levels have been decoded. A coefficient other than 0 moves away
 *                  from 0 by field x scale; one that is 0 becomes field x scale, with the sign that follows.
 *   refine 0       For fields from coefficients. Each becomes field x scale, with the sign that follows.
 *
 * modelBits is the one given to FLCEncode4x4. After an encoder's trim, scale is 2^trim, times any quantiser step.
 * Levels from DecodeDC444 must first be scaled, and moved from their indices to their places in a block.
 */
HoxStatus hoxiFLCDecode4x4_JPEGXR_1u16s_C1IR(const uint8_t** ppSrc, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                             int16_t* pSrcDst, uint32_t srcDstStep, uint32_t modelBits, int32_t scale,
                                             int32_t refine);
HoxStatus hoxiFLCDecode4x4_JPEGXR_1u32s_C1IR(const uint8_t** ppSrc, uint32_t* pBitBuffer, uint32_t* pNumBits,
                                             int32_t* pSrcDst, uint32_t srcDstStep, uint32_t modelBits, int32_t scale,
                                             int32_t refine);

#ifdef __cplusplus
}
#endif

#endif
