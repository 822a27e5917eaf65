// The vector type, its operators, and its way to and from memory.
#pragma once

#include <tmmintrin.h>

#include <utility>

#include "core/scalar.h"

namespace hox {

template <class T>
struct NativeVector {
  typedef T Type __attribute__((vector_size(16)));
};

// Integer +, - and * wrap; >> is arithmetic for signed lanes; a comparison gives all ones in the lanes where it holds.
// A scalar stands for itself in every lane, so `(a + b + 1) >> 1` means what it says.
template <class T>
struct Vec {
  using Lane = T;
  using Native = typename NativeVector<T>::Type;
  static constexpr int kLanes = 16 / sizeof(T);

  Native lanes;

  Vec() = default;
  constexpr Vec(T value) : Vec(value, std::make_index_sequence<kLanes>{}) {}
  template <class... Values, class = std::enable_if_t<sizeof...(Values) == kLanes>>
  constexpr Vec(Values... values) : lanes{T(values)...} {}

  // Lane i is laneAt(i).
  template <class LaneAt>
  static constexpr Vec generate(LaneAt laneAt) {
    return [&]<int... kIndex>(std::integer_sequence<int, kIndex...>) { return Vec(laneAt(kIndex)...); }
    (std::make_integer_sequence<int, kLanes>{});
  }

  // To and from the operand types of the intrinsics; the bits stay as they are.
  __m128i bits() const { return __m128i(lanes); }
  template <class Bits>
  static Vec fromBits(Bits bits) {
    Vec vector;
    vector.lanes = Native(bits);
    return vector;
  }

  T operator[](int lane) const { return lanes[lane]; }

  friend Vec operator+(Vec a, Vec b) { return fromBits(a.wrapping() + b.wrapping()); }
  friend Vec operator-(Vec a, Vec b) { return fromBits(a.wrapping() - b.wrapping()); }
  friend Vec operator*(Vec a, Vec b) { return fromBits(a.wrapping() * b.wrapping()); }
  friend Vec operator/(Vec a, Vec b) { return fromBits(a.lanes / b.lanes); }
  friend Vec operator-(Vec a) { return fromBits(-a.wrapping()); }

  friend Vec operator&(Vec a, Vec b) { return fromBits(a.bits() & b.bits()); }
  friend Vec operator|(Vec a, Vec b) { return fromBits(a.bits() | b.bits()); }
  friend Vec operator^(Vec a, Vec b) { return fromBits(a.bits() ^ b.bits()); }
  friend Vec operator~(Vec a) { return fromBits(~a.bits()); }

  // The count must be below the width of a lane.
  friend Vec operator<<(Vec a, int count) { return fromBits(a.wrapping() << count); }
  friend Vec operator>>(Vec a, int count) { return fromBits(a.lanes >> count); }

  friend Vec operator==(Vec a, Vec b) { return fromBits(a.lanes == b.lanes); }
  friend Vec operator!=(Vec a, Vec b) { return fromBits(a.lanes != b.lanes); }
  friend Vec operator>(Vec a, Vec b) { return fromBits(a.lanes > b.lanes); }
  friend Vec operator<(Vec a, Vec b) { return fromBits(a.lanes < b.lanes); }
  friend Vec operator>=(Vec a, Vec b) { return fromBits(a.lanes >= b.lanes); }
  friend Vec operator<=(Vec a, Vec b) { return fromBits(a.lanes <= b.lanes); }

  Vec& operator+=(Vec other) { return *this = *this + other; }
  Vec& operator-=(Vec other) { return *this = *this - other; }
  Vec& operator&=(Vec other) { return *this = *this & other; }
  Vec& operator|=(Vec other) { return *this = *this | other; }
  Vec& operator^=(Vec other) { return *this = *this ^ other; }

 private:
  template <size_t... kIndex>
  constexpr Vec(T value, std::index_sequence<kIndex...>) : lanes{(void(kIndex), value)...} {}

  auto wrapping() const {
    if constexpr (std::is_integral_v<T>) {
      return typename NativeVector<std::make_unsigned_t<T>>::Type(lanes);
    } else {
      return lanes;
    }
  }
};

using I8x16 = Vec<int8_t>;
using U8x16 = Vec<uint8_t>;
using I16x8 = Vec<int16_t>;
using U16x8 = Vec<uint16_t>;
using I32x4 = Vec<int32_t>;
using U32x4 = Vec<uint32_t>;
using U64x2 = Vec<uint64_t>;
using F32x4 = Vec<float>;

template <class V>
concept Vector = std::same_as<V, Vec<typename V::Lane>>;

// The same bits, cut into other lanes.
template <Vector To, class T>
To as(Vec<T> vector) {
  return To::fromBits(vector.lanes);
}

// Loads and stores take any address.
template <Vector V>
V load(const void* from) {
  return V::fromBits(_mm_loadu_si128(static_cast<const __m128i_u*>(from)));
}

template <class T>
void store(void* to, Vec<T> vector) {
  _mm_storeu_si128(static_cast<__m128i_u*>(to), vector.bits());
}

// The first 4 or 8 bytes of a vector; a load clears the others.
template <Vector V, int kBytes = 8>
V loadLow(const void* from) {
  static_assert(kBytes == 4 || kBytes == 8);
  if constexpr (kBytes == 4) return V::fromBits(_mm_cvtsi32_si128(load<int32_t>(from)));
  return V::fromBits(_mm_cvtsi64_si128(load<int64_t>(from)));
}

template <int kBytes = 8, class T>
void storeLow(void* to, Vec<T> vector) {
  static_assert(kBytes == 4 || kBytes == 8);
  if constexpr (kBytes == 4) return store(to, as<U32x4>(vector)[0]);
  store(to, as<U64x2>(vector)[0]);
}

// The last 8 bytes.
template <class T>
void storeHigh(void* to, Vec<T> vector) {
  store(to, as<U64x2>(vector)[1]);
}

// Bypasses the cache. `to` must be 16-byte aligned, and finishStreaming() must follow the last such store.
template <class T>
void storeStreaming(void* to, Vec<T> vector) {
  _mm_stream_si128(static_cast<__m128i*>(to), vector.bits());
}

inline void finishStreaming() { _mm_sfence(); }

}  // namespace hox
