// What the tests, the fuzzer and the benchmarks need to call the JPEG XR functions.
#pragma once

#include <string>

#include "tests/support/image.h"

namespace hox::test::jpegxr {

// The functions for one type of sample.
template <class T>
struct JpegXr;

template <>
struct JpegXr<int16_t> {
  static constexpr auto forward = hoxiPCTFwd_JPEGXR_16s_C1IR;
  static constexpr auto encode = hoxiVLCEncode4x4_JPEGXR_16s1u_C1R;
  static constexpr auto encodeAndSplit = hoxiVLCEncode4x4Flex_JPEGXR_16s1u_C1R;
  static constexpr auto encodeFlexbits = hoxiFLCEncode4x4_JPEGXR_16s1u_C1R;
  static constexpr auto decode = hoxiVLCDecode4x4_JPEGXR_1u16s_C1R;
  static constexpr auto decodeFlexbits = hoxiFLCDecode4x4_JPEGXR_1u16s_C1IR;
};

template <>
struct JpegXr<int32_t> {
  static constexpr auto forward = hoxiPCTFwd_JPEGXR_32s_C1IR;
  static constexpr auto encode = hoxiVLCEncode4x4_JPEGXR_32s1u_C1R;
  static constexpr auto encodeAndSplit = hoxiVLCEncode4x4Flex_JPEGXR_32s1u_C1R;
  static constexpr auto encodeFlexbits = hoxiFLCEncode4x4_JPEGXR_32s1u_C1R;
  static constexpr auto decode = hoxiVLCDecode4x4_JPEGXR_1u32s_C1R;
  static constexpr auto decodeFlexbits = hoxiFLCDecode4x4_JPEGXR_1u32s_C1IR;
};

// The three variables of a stream.
template <class Byte>
struct StreamPosition {
  Byte* next;
  uint32_t buffer = 0;
  uint32_t count = 0;
};

using ReadPosition = StreamPosition<const uint8_t>;
using WritePosition = StreamPosition<uint8_t>;

// Returns the end of the stream.
inline uint8_t* finishStream(WritePosition position) {
  if (position.count > 0) {
    *position.next++ = uint8_t(position.buffer >> 24);
    *position.next++ = uint8_t(position.buffer >> 16);
  }
  return position.next;
}

// Bits as a string of '0' and '1': the top ones of a bit buffer, or those of some bytes.
inline std::string bitsOf(uint32_t buffer, uint32_t count) {
  std::string bits(count, '0');
  for (uint32_t i = 0; i < count; ++i) bits[i] += buffer >> (31 - i) & 1;
  return bits;
}

inline std::string bitsOf(const uint8_t* start, const uint8_t* end) {
  std::string bits;
  for (; start < end; ++start) bits += bitsOf(uint32_t{*start} << 24, 8);
  return bits;
}

// What has been coded since `start`, whether it is written or pending.
inline std::string bitsBetween(const uint8_t* start, const WritePosition& end) {
  return bitsOf(start, end.next) + bitsOf(end.buffer, end.count);
}

using Pairs = std::vector<HoxRunLevel_JPEGXR>;

inline Pairs pairsOf(const std::vector<int32_t>& levels) {
  Pairs pairs;
  uint32_t run = 0;
  for (const int32_t level : levels) {
    if (level != 0) pairs.push_back({run, level});
    run = level != 0 ? 0 : run + 1;
  }
  return pairs;
}

// A state that is ready for coding. It lies at an odd address, and ends where its allocation does.
class CodingState {
 public:
  CodingState() {
    int32_t size = 0;
    hoxiVLCGetStateSize_JPEGXR(&size);
    memory_.resize(1 + size);
    restart();
  }

  operator HoxVLCState_JPEGXR*() { return reinterpret_cast<HoxVLCState_JPEGXR*>(memory_.data() + 1); }
  bool operator==(const CodingState&) const = default;

  void restart() {
    hoxiVLCInit_JPEGXR(*this);
    for (const auto scan : {hoxVLCScanHighpass0, hoxVLCScanHighpass1, hoxVLCScanLowpass})
      hoxiVLCScanReset_JPEGXR(*this, scan);
  }

 private:
  Bytes memory_;
};

}  // namespace hox::test::jpegxr
