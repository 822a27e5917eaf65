// Whole code-blocks through the library, for the tests, the fuzzers and the benchmarks.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "tests/support/image.h"

namespace hox::test::jpeg2000_codeblock {

using Coefficients = Image<int32_t>;

inline Coefficients toSignMagnitude(Coefficients block) {
  // The top bit holds the sign and the rest the magnitude, so -5 becomes 0x80000005. INT32_MIN
  // must not occur, as its negation overflows.
  for (int32_t& value : block.samples) value = value < 0 ? INT32_MIN | -value : value;
  return block;
}

// Serves both directions, though decodeBlock reads just the sub-band and the style.
struct CodingOptions {
  HoxJ2kSubband subband = hoxJ2kLL;
  HoxJ2kCodeBlockStyle style = 0;
  HoxJ2kTermMode termMode = hoxJ2kTermFlush;
  int32_t magnitudeBits = 31;
};

// All that a codestream says about a code-block.
struct CodedBlock {
  int32_t planes = 0;
  int32_t passes = 0;
  // One length for each segment. The segments lie end to end in `bytes`, so the lengths add up to
  // its size once encoding is complete.
  std::vector<int32_t> lengths = {};
  Bytes bytes = {};

  bool operator==(const CodedBlock&) const = default;
};

// Owns the library's encoder state, which is why it can't be copied: two owners would free it
// twice. Call load first, then store until it returns false; encode does both.
class BlockEncoder {
 public:
  explicit BlockEncoder(HoxRoiSize maxSize) { hoxiEncodeInitAlloc_JPEG2K(&state_, maxSize); }
  BlockEncoder(const BlockEncoder&) = delete;
  ~BlockEncoder() { hoxiEncodeFree_JPEG2K(state_); }

  HoxJ2kCodeBlockEncoder* state() const { return state_; }

  // The result has no bytes yet, and lengths of 0.
  CodedBlock load(const int32_t* src, int32_t step, HoxRoiSize size, const CodingOptions& options) {
    CodedBlock coded;
    int32_t segments = 0;
    hoxiEncodeLoadCodeBlock_JPEG2K_32s_C1R(src, step, size, state_, options.subband, options.magnitudeBits,
                                           options.termMode, -1, options.style, &coded.planes, &coded.passes,
                                           &segments);
    // The number of segments is known after loading, and store relies on this size to know how
    // many lengths to ask for.
    coded.lengths.resize(segments);
    return coded;
  }

  // Adds one piece, and after the last one the lengths. Returns whether more is to come.
  bool store(CodedBlock& coded, int32_t room) {
    piece_.resize(room);
    int32_t notFinished = 0;
    // `room` goes in as the space available and comes back as the number of bytes written.
    hoxiEncodeStoreBits_JPEG2K_1u(piece_.data(), &room, state_, &notFinished);
    coded.bytes.insert(coded.bytes.end(), piece_.begin(), piece_.begin() + room);
    if (notFinished) return true;
    for (int i = 0; i < std::ssize(coded.lengths); ++i) hoxiEncodeGetTermPassLen_JPEG2K(state_, i, &coded.lengths[i]);
    return false;
  }

  // `room` limits a single piece, not the total. A small one makes the library hand out the same
  // block in many steps.
  CodedBlock encode(const int32_t* src, int32_t step, HoxRoiSize size, const CodingOptions& options,
                    int32_t room = 1 << 15) {
    CodedBlock coded = load(src, step, size, options);
    while (store(coded, room)) continue;
    return coded;
  }

  CodedBlock encode(const Coefficients& block, const CodingOptions& options, int32_t room = 1 << 15) {
    return encode(block.row(0), block.step(), block.size(), options, room);
  }

  std::vector<int32_t> rates() const { return allPasses(hoxiEncodeGetRate_JPEG2K); }
  std::vector<double> distortions() const { return allPasses(hoxiEncodeGetDist_JPEG2K); }

 private:
  template <class T>
  std::vector<T> allPasses(HoxStatus (*query)(const HoxJ2kCodeBlockEncoder*, int32_t, T*)) const {
    std::vector<T> figures;
    // Asks for pass 0, 1, 2 and so on until the library refuses an index, so the number of passes
    // need not be stored. A failed query adds nothing.
    for (T figure; query(state_, int32_t(figures.size()), &figure) == hoxStatusOk;) figures.push_back(figure);
    return figures;
  }

  HoxJ2kCodeBlockEncoder* state_ = nullptr;
  Bytes piece_;
};

inline int32_t decoderBytes(HoxRoiSize size) {
  int32_t bytes = 0;
  hoxiDecodeGetBufSize_JPEG2K(size, &bytes);
  return bytes;
}

// The decoders refuse a null pointer even where they will not read from it.
template <class T>
const T* dataOf(const std::vector<T>& values) {
  // Static, so the pointer remains valid after the return.
  static constexpr T kNothing = {};
  return values.empty() ? &kNothing : values.data();
}

// Works in the caller's buffer, which needs decoderBytes(size) bytes. The overload further down
// allocates one for each call.
inline HoxStatus decodeBlock(const CodedBlock& coded, const CodingOptions& options, int32_t* dst, int32_t step,
                             HoxRoiSize size, uint8_t* work, int32_t* failingPlane = nullptr) {
  return hoxiDecodeCodeBlock_JPEG2K_1u32s_C1R(dataOf(coded.bytes), dst, step, size, options.subband, coded.planes,
                                              coded.passes, dataOf(coded.lengths), int32_t(coded.lengths.size()),
                                              options.style, failingPlane, work);
}

// Keeps the status beside the samples, so comparing two results covers failed decodes as well.
struct Decoded {
  HoxStatus status;
  Coefficients block;

  bool operator==(const Decoded&) const = default;
};

inline Decoded decodeBlock(const CodedBlock& coded, const CodingOptions& options, HoxRoiSize size) {
  Coefficients block(size);
  Bytes work(decoderBytes(size));
  return {decodeBlock(coded, options, block.row(0), block.step(), size, work.data()), block};
}

// The first `passes` passes, in no more than `rate` bytes.
inline CodedBlock truncated(CodedBlock coded, int32_t passes, int32_t rate) {
  // Cuts the segments from the front: with a rate of 100, lengths of 60, 50 and 30 become 60, 40
  // and 0. The number of lengths stays the same, even if the later ones are empty. The rate must
  // not be negative, since it is converted to an unsigned size.
  coded.passes = passes;
  coded.bytes.resize(std::min<size_t>(rate, coded.bytes.size()));
  for (int32_t& length : coded.lengths) {
    length = std::min(length, rate);
    rate -= length;
  }
  return coded;
}

}  // namespace hox::test::jpeg2000_codeblock
