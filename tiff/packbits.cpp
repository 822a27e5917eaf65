// PackBits. A packet is a signed header byte n and its data:
//      0..127   a literal: n + 1 bytes follow
//   -127..-1    a repeat: one byte follows, which stands for 1 - n of its kind
//        -128   nothing
#include "core/checks.h"
#include "core/memory.h"
#include "core/simd.h"

namespace hox {
namespace {

constexpr int kMaxPacket = 128;
constexpr int kNoOperation = -128;

// In both measures, `limit` is the most that the packet may cover: kMaxPacket, or what is left of the row.

// How many bytes equal the first.
int repeatLength(const uint8_t* bytes, int limit) {
  int length = 0;
  for (; length + 16 <= limit; length += 16) {
    if (const uint32_t others = byteMask(load<U8x16>(bytes + length) != bytes[0])) return length + lowestSetBit(others);
  }
  while (length < limit && bytes[length] == bytes[0]) ++length;
  return length;
}

// A literal ends before three equal bytes, and before two that would be its last. Other pairs stay inside it.
int literalLength(const uint8_t* bytes, int limit) {
  int length = 0;
  for (; length + 16 + 2 <= limit; length += 16) {
    const uint8_t* at = bytes + length;
    const U8x16 middle = load<U8x16>(at + 1);
    if (const uint32_t triples = byteMask((load<U8x16>(at) == middle) & (load<U8x16>(at + 2) == middle)))
      return length + lowestSetBit(triples);
  }
  for (; length + 2 <= limit; ++length) {
    const uint8_t* at = bytes + length;
    if (at[0] == at[1] && (length + 2 == limit || at[1] == at[2])) return length;
  }
  return limit;
}

HoxStatus ownPackBitsRow_TIFF_8u(const uint8_t* pSrc, int32_t srcLen, uint8_t* pDst, int32_t* pDstPos, int32_t dstLen) {
  const uint8_t* const srcEnd = pSrc + srcLen;
  uint8_t* dst = pDst + load<uint32_t>(pDstPos);
  uint8_t* const dstEnd = dst + dstLen;
  while (pSrc < srcEnd) {
    const int limit = int(std::min<ptrdiff_t>(srcEnd - pSrc, kMaxPacket));
    if (limit >= 2 && pSrc[0] == pSrc[1]) {
      if (dstEnd - dst < 2) break;
      const int length = repeatLength(pSrc, limit);
      *dst++ = uint8_t(1 - length);
      *dst++ = pSrc[0];
      pSrc += length;
    } else {
      const int length = literalLength(pSrc, limit);
      if (dstEnd - dst < 1 + length) break;
      *dst++ = uint8_t(length - 1);
      ownCopy_8u(pSrc, dst, uint32_t(length));
      dst += length;
      pSrc += length;
    }
  }
  store(pDstPos, uint32_t(dst - pDst));
  return require(pSrc == srcEnd, hoxStatusTiffBufferExhausted);
}

HoxStatus unpackRow(const uint8_t* src, int32_t* pSrcPos, int32_t srcLen, uint8_t* dst, int32_t dstLen) {
  ptrdiff_t position = load<int32_t>(pSrcPos);
  uint8_t* const dstEnd = dst + dstLen;
  while (dst < dstEnd && position < srcLen) {
    const int header = int8_t(src[position++]);
    if (header >= 0) {
      const int length = header + 1;
      if (length > srcLen - position || length > dstEnd - dst) break;
      hoxsCopy_8u(src + position, dst, length);
      position += length;
      dst += length;
    } else if (header != kNoOperation) {
      const int length = 1 - header;
      if (position == srcLen || length > dstEnd - dst) break;
      hoxsSet_8u(src[position++], dst, length);
      dst += length;
    }
  }
  store(pSrcPos, int32_t(position));
  return require(dst == dstEnd, hoxStatusTiffBufferExhausted);
}

}  // namespace

HoxStatus hoxiPackBitsRow_TIFF_8u_C1(const uint8_t* pSrc, int32_t srcLen, uint8_t* pDst, int32_t* pDstPos,
                                     int32_t dstLen) {
  if (const HoxStatus status = firstError(checkPointers(pSrc, pDstPos, pDst), checkLengths(srcLen, dstLen)))
    return status;
  return ownPackBitsRow_TIFF_8u(pSrc, srcLen, pDst, pDstPos, dstLen);
}

HoxStatus hoxiUnpackBitsRow_TIFF_8u_C1(const uint8_t* pSrc, int32_t* pSrcPos, int32_t srcLen, uint8_t* pDst,
                                       int32_t dstLen) {
  if (const HoxStatus status = firstError(checkPointers(pSrc, pSrcPos, pDst), checkLengths(srcLen, dstLen)))
    return status;
  if (load<int32_t>(pSrcPos) < 0) return hoxStatusBadSize;
  return unpackRow(pSrc, pSrcPos, srcLen, pDst, dstLen);
}

}  // namespace hox
