// libtiff on files in memory. Each holds one 8-bit grey image as a single PackBits strip.
#pragma once

#include "tests/support/image.h"

struct tiff;

namespace hox::test {

class MemoryTiff {
 public:
  explicit MemoryTiff(HoxRoiSize size);
  MemoryTiff(const MemoryTiff&) = delete;
  ~MemoryTiff();

  // First write the strip, by either of these.
  void writePixels(const Image<uint8_t>& image);
  void writeStrip(const Bytes& packed);

  // Then read it, as often as wanted.
  void readPixels(Image<uint8_t>& image);
  Bytes readStrip();

  struct File {
    Bytes bytes;
    size_t position = 0;
  };

 private:
  void open(const char* mode);
  void startReading();

  File file_;
  ::tiff* handle_ = nullptr;
};

}  // namespace hox::test
