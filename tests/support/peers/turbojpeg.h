// TurboJPEG, between RGB pixels and 4:2:0 files, with its accurate DCT and replicated chroma. Buffers are kept from
// call to call, so that timing one measures only the codec.
#pragma once

#include <span>

#include "tests/support/image.h"

namespace hox::test {

class TurboJpeg {
 public:
  enum Instructions { kSse2, kBest };

  explicit TurboJpeg(Instructions instructions);
  TurboJpeg(const TurboJpeg&) = delete;
  ~TurboJpeg();

  // The file lasts until the next call.
  std::span<const uint8_t> compress(const Image<uint8_t>& pixels, int quality);

  // `pixels` must have the size of the file.
  void decompress(std::span<const uint8_t> file, Image<uint8_t>& pixels);

 private:
  void* library_;
  void* compressor_;
  void* decompressor_;
  Bytes file_;
};

}  // namespace hox::test
