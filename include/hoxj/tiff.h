/* TIFF rows: PackBits, and 16-bit samples held as two byte planes. Include <hoxj.h> rather than this file. */
#ifndef HOXJ_TIFF_H
#define HOXJ_TIFF_H

#include "base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Packs one row into PackBits packets and advances *pDstPos past them.
 *
 *   pSrc     the row, srcLen bytes.
 *   pDst     the output, written from pDst + *pDstPos. The position is read as unsigned.
 *   dstLen   the room after that position, not the size of the whole buffer.
 *            srcLen + (srcLen + 127) / 128 bytes are always enough.
 *
 * Three or more equal bytes become a repeat packet; so do two, unless they lie inside a literal.
 *
 * Errors: hoxStatusNullPointer for any pointer; hoxStatusBadSize if srcLen or dstLen is below 1.
 * Returns hoxStatusTiffBufferExhausted when a packet does not fit, with *pDstPos after the last one that did.
 * The room beyond that position is left as it was.
 */
HoxStatus hoxiPackBitsRow_TIFF_8u_C1(const uint8_t* pSrc, int32_t srcLen, uint8_t* pDst, int32_t* pDstPos,
                                     int32_t dstLen);

/* Unpacks PackBits packets until one row is complete and advances *pSrcPos past them.
 *
 *   pSrc     the coded data, read from pSrc + *pSrcPos.
 *   srcLen   the size of the whole coded buffer, counted from pSrc.
 *   pDst     the row, dstLen bytes.
 *
 * The header 0x80 is skipped. To read a strip, call once for each row with the same position.
 *
 * Errors: hoxStatusNullPointer for any pointer; hoxStatusBadSize if srcLen or dstLen is below 1 or *pSrcPos is
 * negative. Returns hoxStatusTiffBufferExhausted when the data ends before the row does, or a packet would overrun the
 * row. Earlier packets stay in the row; the failing one writes nothing and leaves *pSrcPos just past its header.
 */
HoxStatus hoxiUnpackBitsRow_TIFF_8u_C1(const uint8_t* pSrc, int32_t* pSrcPos, int32_t srcLen, uint8_t* pDst,
                                       int32_t dstLen);

/* Join two planes of len bytes into len 16-bit samples, or split the samples into the planes.
 * Plane 0 holds the high bytes and plane 1 the low bytes.
 *
 * Errors: hoxStatusNullPointer for the array or the samples; hoxStatusBadStep (not BadSize) if len is below 1;
 * hoxStatusNullPointer for a plane.
 */
HoxStatus hoxiJoinRow_TIFF_8u16u_C1(const uint8_t* const pSrc[2], uint16_t* pDst, int32_t len);
HoxStatus hoxiSplitRow_TIFF_16u8u_C1(const uint16_t* pSrc, uint8_t* const pDst[2], int32_t len);

#ifdef __cplusplus
}
#endif

#endif
