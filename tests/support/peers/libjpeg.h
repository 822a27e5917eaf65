// libjpeg-turbo on whole files in memory, always with its accurate integer DCT. Its errors and warnings are thrown.
#pragma once

#include <memory>

#include "tests/support/jpeg_file.h"

namespace hox::test {

struct JpegCoding {
  bool progressive = false;   // With its default scans; their tables are always fitted.
  bool fittedTables = false;  // Otherwise the typical ones of the standard.
  int restartInterval = 0;    // In MCUs.
};

// The pixels are grey or RGB; colour is stored as YCbCr.
Bytes encodeWithLibjpeg(const Image<uint8_t>& pixels, int quality = 85, HoxRoiSize lumaSampling = {2, 2},
                        JpegCoding coding = {});

// Grey or RGB pixels, at 1 / `shrink` of the size, which may be 1, 2, 4 or 8.
Image<uint8_t> decodeWithLibjpeg(const Bytes& file, int shrink = 1, bool smoothChroma = true);

// One image for each component, padded to whole MCUs. A pixel is a block: its 64 channels are the quantised
// coefficients in natural order.
using Coefficients = std::vector<Image<int16_t>>;

// The coefficients as libjpeg holds them. Reading and writing do no other work, so that they can be timed.
class LibjpegCoefficients {
 public:
  explicit LibjpegCoefficients(const Bytes& file);
  ~LibjpegCoefficients();

  Coefficients values() const;
  void assign(const Coefficients& values);  // Of the same shape.

  // With the size, sampling and quantisation tables of the file that was read.
  Bytes write(JpegCoding coding = {}) const;

 private:
  struct Held;
  std::unique_ptr<Held> held_;
};

}  // namespace hox::test
