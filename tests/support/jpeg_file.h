// The markers of a JPEG file, which the library leaves to its callers. Only well-formed files are read.
#pragma once

#include <array>

#include "tests/support/image.h"

namespace hox::test {

inline constexpr int kFirstRestartMarker = 0xD0;
inline constexpr int kEndOfImageMarker = 0xD9;

// The lists BITS and HUFFVAL. A table without values is absent.
struct HuffmanLists {
  std::array<uint8_t, 16> bits = {};
  Bytes values = {};

  bool operator==(const HuffmanLists&) const = default;
};

struct JpegComponent {
  HoxRoiSize sampling = {1, 1};        // Its blocks in an interleaved MCU, across and down.
  std::array<uint8_t, 64> steps = {};  // The quantisation table, in zigzag order.
};

struct JpegScan {
  struct Member {
    int component = 0;
    int dcSlot = 0, acSlot = 0;
  };

  std::vector<Member> members = {};
  int Ss = 0, Se = 63, Ah = 0, Al = 0;                       // A lossless scan has its predictor in Ss.
  std::array<HuffmanLists, 4> dcTables = {}, acTables = {};  // Those in force, by slot.
  Bytes data = {};                                           // With its restart markers, but not the one that ends it.
};

struct JpegFile {
  enum Process { kBaseline = 0xC0, kExtended = 0xC1, kProgressive = 0xC2, kLossless = 0xC3 };

  Process process = kBaseline;
  int precision = 8;
  HoxRoiSize size = {};
  std::vector<JpegComponent> components = {};
  int restartInterval = 0;  // In MCUs, or 0.
  std::vector<JpegScan> scans = {};
};

JpegFile readMarkers(const Bytes& bytes);

// A lossless file is marked as having no colour transform; three components are YCbCr in any other.
Bytes writeMarkers(const JpegFile& file);

}  // namespace hox::test
