// Tables and states in memory of exactly their size, for the tests, fuzzers and benchmarks.
#pragma once

#include <algorithm>

#include "tests/support/jpeg_file.h"

namespace hox::test::jpeg_huffman {

// The values serve as byte offsets: kOdd moves the object one byte into its buffer.
enum Address { kAligned, kOdd };

// Owns the bytes of an opaque library object and lends pointers into them, which must not outlive
// it.
template <class T, HoxStatus (*kGetSize)(int32_t*)>
class HuffmanObject {
 public:
  explicit HuffmanObject(Address address) : offset_(address) {
    int32_t size = 0;
    kGetSize(&size);
    // The fill is not zero, so an initializer that counts on cleared memory shows up.
    bytes_.assign(offset_ + size, 0xA5);
  }

  operator T*() { return reinterpret_cast<T*>(bytes_.data() + offset_); }
  operator const T*() const { return reinterpret_cast<const T*>(bytes_.data() + offset_); }

  // Compares all bytes and the offset, so equal objects at different addresses count as different.
  bool operator==(const HuffmanObject&) const = default;

 private:
  int offset_;
  Bytes bytes_;
};

template <class T, auto kGetSize, auto kInit>
struct HuffmanSpec : HuffmanObject<T, kGetSize> {
  explicit HuffmanSpec(const HuffmanLists& lists, Address address = kAligned) : HuffmanObject<T, kGetSize>(address) {
    // The initializer refuses null, and an empty list may have a null data(). The bits then stand
    // in as a pointer; with all counts zero there are no values to read.
    status = kInit(lists.bits.data(), lists.values.empty() ? lists.bits.data() : lists.values.data(), *this);
  }

  // Kept instead of thrown, so that tests can build bad tables on purpose.
  HoxStatus status;
};

template <class T, auto kGetSize, auto kInit>
struct HuffmanState : HuffmanObject<T, kGetSize> {
  explicit HuffmanState(Address address = kAligned) : HuffmanObject<T, kGetSize>(address) { kInit(*this); }
};

using EncodeSpec =
    HuffmanSpec<HoxEncodeHuffmanSpec, hoxiEncodeHuffmanSpecGetBufSize_JPEG_8u, hoxiEncodeHuffmanSpecInit_JPEG_8u>;
using DecodeSpec =
    HuffmanSpec<HoxDecodeHuffmanSpec, hoxiDecodeHuffmanSpecGetBufSize_JPEG_8u, hoxiDecodeHuffmanSpecInit_JPEG_8u>;
using EncodeState =
    HuffmanState<HoxEncodeHuffmanState, hoxiEncodeHuffmanStateGetBufSize_JPEG_8u, hoxiEncodeHuffmanStateInit_JPEG_8u>;
using DecodeState =
    HuffmanState<HoxDecodeHuffmanState, hoxiDecodeHuffmanStateGetBufSize_JPEG_8u, hoxiDecodeHuffmanStateInit_JPEG_8u>;

using Counts = std::array<int32_t, 256>;

// Returns empty lists if all counts are zero, which marks an unused table. Otherwise each nonzero
// count gets one value: with a single nonzero count, 256 - 255 = 1.
inline HuffmanLists fitLists(const Counts& counts) {
  HuffmanLists lists = {.values = Bytes(256 - std::count(counts.begin(), counts.end(), 0))};
  if (!lists.values.empty())
    hoxiEncodeHuffmanRawTableInit_JPEG_8u(counts.data(), lists.bits.data(), lists.values.data());
  return lists;
}

}  // namespace hox::test::jpeg_huffman
