// Allocation, and zeroing, filling and copying runs. The hoxs forms check their arguments, but for hoxsSet_32s; the
// own forms do not (the region copies of regions.h, which keep their own names, do).
// Lengths count elements, any address will do, and a copy's source and destination must not overlap.
#pragma once

#include "core/checks.h"
#include "core/scalar.h"
#include "core/simd.h"
#include "hoxcore/hoxcore.h"

namespace hox {

inline void* ownMalloc(int32_t len) { return len >= 1 ? hoxMalloc(len) : nullptr; }
inline void ownFree(void* p) { hoxFree(p); }

// Short runs are the common case and are handled inline; longer ones may bypass the cache.
inline constexpr uint32_t kMaxShortRun = 32;
void fillLongRun(uint8_t value, uint8_t* dst, size_t bytes);
void copyLongRun(const uint8_t* src, uint8_t* dst, size_t bytes);

// Covers 1 to kMaxShortRun bytes with overlapping pieces, calling write(offset, Piece{}) for each.
template <class Write>
void coverShortRun(size_t bytes, Write write) {
  const auto bothEnds = [&](auto piece) {
    write(0, piece);
    write(bytes - sizeof piece, piece);
  };
  if (bytes >= 16) return bothEnds(U8x16{});
  if (bytes >= 8) return bothEnds(uint64_t{});
  if (bytes >= 4) return bothEnds(uint32_t{});
  bothEnds(uint8_t{});
  write(bytes / 2, uint8_t{});
}

inline void ownSet_8u(const uint8_t* pValue, uint8_t* pDst, int32_t len) {
  if (uint32_t(len) > kMaxShortRun) return fillLongRun(*pValue, pDst, size_t(len));
  const U8x16 pattern = *pValue;
  coverShortRun(size_t(len), [&]<class Piece>(size_t offset, Piece) { store(pDst + offset, load<Piece>(&pattern)); });
}

inline void ownZero_8u(uint8_t* pDst, int32_t len) {
  constexpr uint8_t kZero = 0;
  ownSet_8u(&kZero, pDst, len);
}

inline void ownCopy_8u(const uint8_t* pSrc, uint8_t* pDst, uint32_t len) {
  if (len > kMaxShortRun) return copyLongRun(pSrc, pDst, len);
  coverShortRun(len, [&]<class Piece>(size_t offset, Piece) { store(pDst + offset, load<Piece>(pSrc + offset)); });
}

void ownSet_32s(const int32_t* pValue, int32_t* pDst, uint32_t len);

inline HoxStatus hoxsZero_8u(uint8_t* pDst, int32_t len) {
  if (const HoxStatus status = firstError(checkPointers(pDst), checkLengths(len))) return status;
  ownZero_8u(pDst, len);
  return hoxStatusOk;
}

// The wider forms hold their byte count in 32 bits too, so a length must stay below 2^30 or 2^29 values: a larger one
// wraps, and is refused if that makes the count negative.
inline HoxStatus hoxsZero_16s(int16_t* pDst, int32_t len) {
  return hoxsZero_8u(reinterpret_cast<uint8_t*>(pDst), wrappingMul(2, std::max(len, 0)));
}

inline HoxStatus hoxsZero_32s(int32_t* pDst, int32_t len) {
  return hoxsZero_8u(reinterpret_cast<uint8_t*>(pDst), wrappingMul(4, std::max(len, 0)));
}

inline HoxStatus hoxsSet_8u(uint8_t value, uint8_t* pDst, int32_t len) {
  if (const HoxStatus status = firstError(checkPointers(pDst), checkLengths(len))) return status;
  ownSet_8u(&value, pDst, len);
  return hoxStatusOk;
}

// Checks nothing.
inline void hoxsSet_32s(int32_t value, int32_t* pDst, int32_t len) { ownSet_32s(&value, pDst, uint32_t(len)); }

inline HoxStatus hoxsCopy_8u(const uint8_t* pSrc, uint8_t* pDst, int32_t len) {
  if (const HoxStatus status = firstError(checkPointers(pSrc, pDst), checkLengths(len))) return status;
  ownCopy_8u(pSrc, pDst, uint32_t(len));
  return hoxStatusOk;
}

}  // namespace hox
