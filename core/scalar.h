// Scalar access at any address, arithmetic that wraps or saturates on purpose, and bit scans.
#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace hox {

// The caller's samples may lie at any address, so they are read and written through these and never by `*p`.
template <class T>
T load(const void* from) {
  T value;
  std::memcpy(&value, from, sizeof value);
  return value;
}

template <class T>
void store(void* to, T value) {
  std::memcpy(to, &value, sizeof value);
}

template <std::unsigned_integral T>
constexpr T reverseBytes(T value) {
  if constexpr (sizeof(T) == 2) return __builtin_bswap16(value);
  if constexpr (sizeof(T) == 4) return __builtin_bswap32(value);
  if constexpr (sizeof(T) == 8) return __builtin_bswap64(value);
}

template <class T>
T* advanceBytes(T* pointer, ptrdiff_t bytes) {
  using Byte = std::conditional_t<std::is_const_v<T>, const char, char>;
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(pointer) + bytes);
}

// How many bytes lie between an address and the next multiple of kAlignment.
template <size_t kAlignment>
size_t bytesToAlignment(const void* address) {
  return -reinterpret_cast<uintptr_t>(address) % kAlignment;
}

template <std::integral T>
constexpr T saturate(int64_t value) {
  return T(std::clamp<int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

constexpr int32_t wrappingAdd(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
constexpr int32_t wrappingSub(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }
constexpr int32_t wrappingMul(int32_t a, int32_t b) { return int32_t(uint32_t(a) * uint32_t(b)); }

// Both for values of 0 or more.
template <std::integral T>
constexpr T divideUp(T value, std::type_identity_t<T> divisor) {
  return (value + (divisor - 1)) / divisor;
}

template <std::integral T>
constexpr T roundUp(T value, std::type_identity_t<T> unit) {
  return divideUp(value, unit) * unit;
}

// The nearest multiple of 2^-fractionBits, in that unit.
constexpr int32_t fixedPoint(double value, int fractionBits) {
  return int32_t(value * (1 << fractionBits) + (value < 0 ? -0.5 : 0.5));
}

// a < b ? ifBelow : otherwise, for choices that no processor can predict. Compilers would branch on them.
template <std::unsigned_integral Key, std::unsigned_integral T>
T selectBelow(Key a, std::type_identity_t<Key> b, T ifBelow, T otherwise) {
  asm("cmp %2, %1; cmovb %3, %0" : "+r"(otherwise) : "r"(a), "re"(b), "r"(ifBelow) : "cc");
  return otherwise;
}

// The index of the highest set bit of a nonzero value.
constexpr uint32_t highestSetBit(uint32_t bits) { return 31 ^ std::countl_zero(bits); }

// The index of the lowest set bit of a nonzero value. For std::countr_zero compilers emit the encoding of TZCNT,
// which lies beyond our instruction set.
template <std::unsigned_integral T>
int lowestSetBit(T bits) {
  static_assert(sizeof(T) >= 4);
  asm("bsf %0, %0" : "+r"(bits) : : "cc");
  return int(bits);
}

// std::popcount would be a call, as the instruction lies beyond our set too.
constexpr int countSetBits(uint64_t bits) {
  bits -= bits >> 1 & 0x5555555555555555;
  bits = (bits & 0x3333333333333333) + (bits >> 2 & 0x3333333333333333);
  return int(((bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F) * 0x0101010101010101 >> 56);
}

}  // namespace hox
