// The published modes of BC6H. Each scatters the bits of its endpoints over the header in an order of its own.
#pragma once

#include <array>
#include <cstdint>

namespace hox::texture {

struct HoxModeInfo_BC6 {
  int code;  // The value of the mode field.
  int regions;
  bool transformed;  // Endpoints 1 to 3 are stored as signed differences from endpoint 0.

  // The runs of bits from bit 0 upwards. `m` is the mode field, and `g2` is green of endpoint 2; endpoints 0 and 1
  // belong to the first region. `:4` is bit 4 of that value and `:0-9` its bits 0 to 9, while `:15-10` runs backwards.
  // With two regions, five bits of partition number follow. The indices fill the rest of the block.
  const char* header;
};

// clang-format off
inline constexpr std::array<HoxModeInfo_BC6, 14> kBc6Modes = {{
    {0, 2, true,
     "m:0-1 g2:4 b2:4 b3:4 r0:0-9 g0:0-9 b0:0-9 r1:0-4 g3:4 g2:0-3 g1:0-4 b3:0 g3:0-3 b1:0-4 b3:1 "
     "b2:0-3 r2:0-4 b3:2 r3:0-4 b3:3"},
    {1, 2, true,
     "m:0-1 g2:5 g3:4-5 r0:0-6 b3:0-1 b2:4 g0:0-6 b2:5 b3:2 g2:4 b0:0-6 b3:3 b3:5 b3:4 r1:0-5 g2:0-3 "
     "g1:0-5 g3:0-3 b1:0-5 b2:0-3 r2:0-5 r3:0-5"},
    {2, 2, true,
     "m:0-4 r0:0-9 g0:0-9 b0:0-9 r1:0-4 r0:10 g2:0-3 g1:0-3 g0:10 b3:0 g3:0-3 b1:0-3 b0:10 b3:1 b2:0-3 "
     "r2:0-4 b3:2 r3:0-4 b3:3"},
    {6, 2, true,
     "m:0-4 r0:0-9 g0:0-9 b0:0-9 r1:0-3 r0:10 g3:4 g2:0-3 g1:0-4 g0:10 g3:0-3 b1:0-3 b0:10 b3:1 b2:0-3 "
     "r2:0-3 b3:0 b3:2 r3:0-3 g2:4 b3:3"},
    {10, 2, true,
     "m:0-4 r0:0-9 g0:0-9 b0:0-9 r1:0-3 r0:10 b2:4 g2:0-3 g1:0-3 g0:10 b3:0 g3:0-3 b1:0-4 b0:10 b2:0-3 "
     "r2:0-3 b3:1-2 r3:0-3 b3:4 b3:3"},
    {14, 2, true,
     "m:0-4 r0:0-8 b2:4 g0:0-8 g2:4 b0:0-8 b3:4 r1:0-4 g3:4 g2:0-3 g1:0-4 b3:0 g3:0-3 b1:0-4 b3:1 "
     "b2:0-3 r2:0-4 b3:2 r3:0-4 b3:3"},
    {18, 2, true,
     "m:0-4 r0:0-7 g3:4 b2:4 g0:0-7 b3:2 g2:4 b0:0-7 b3:3-4 r1:0-5 g2:0-3 g1:0-4 b3:0 g3:0-3 b1:0-4 "
     "b3:1 b2:0-3 r2:0-5 r3:0-5"},
    {22, 2, true,
     "m:0-4 r0:0-7 b3:0 b2:4 g0:0-7 g2:5 g2:4 b0:0-7 g3:5 b3:4 r1:0-4 g3:4 g2:0-3 g1:0-5 g3:0-3 b1:0-4 "
     "b3:1 b2:0-3 r2:0-4 b3:2 r3:0-4 b3:3"},
    {26, 2, true,
     "m:0-4 r0:0-7 b3:1 b2:4 g0:0-7 b2:5 g2:4 b0:0-7 b3:5 b3:4 r1:0-4 g3:4 g2:0-3 g1:0-4 b3:0 g3:0-3 "
     "b1:0-5 b2:0-3 r2:0-4 b3:2 r3:0-4 b3:3"},
    {30, 2, false,
     "m:0-4 r0:0-5 g3:4 b3:0-1 b2:4 g0:0-5 g2:5 b2:5 b3:2 g2:4 b0:0-5 g3:5 b3:3 b3:5 b3:4 r1:0-5 "
     "g2:0-3 g1:0-5 g3:0-3 b1:0-5 b2:0-3 r2:0-5 r3:0-5"},
    {3, 1, false,
     "m:0-4 r0:0-9 g0:0-9 b0:0-9 r1:0-9 g1:0-9 b1:0-9"},
    {7, 1, true,
     "m:0-4 r0:0-9 g0:0-9 b0:0-9 r1:0-8 r0:10 g1:0-8 g0:10 b1:0-8 b0:10"},
    {11, 1, true,
     "m:0-4 r0:0-9 g0:0-9 b0:0-9 r1:0-7 r0:11-10 g1:0-7 g0:11-10 b1:0-7 b0:11-10"},
    {15, 1, true,
     "m:0-4 r0:0-9 g0:0-9 b0:0-9 r1:0-3 r0:15-10 g1:0-3 g0:15-10 b1:0-3 b0:15-10"},
}};
// clang-format on

// Which bit of the block holds each bit of a value.
struct ScatteredValue {
  int width = 0;
  std::array<uint8_t, 16> positionOf{};
};

struct Bc6Header {
  ScatteredValue mode;
  ScatteredValue components[3][4];  // By channel and endpoint.
  int length = 0;
};

constexpr Bc6Header parseHeader(const char* text) {
  const auto takeNumber = [&] {
    int number = 0;
    while (*text >= '0' && *text <= '9') number = 10 * number + (*text++ - '0');
    return number;
  };
  const auto skip = [&](char mark) { return *text == mark && *++text; };

  Bc6Header header;
  do {
    const char name = *text++;
    const int channel = name == 'r' ? 0 : name == 'g' ? 1 : 2;
    ScatteredValue& value = name == 'm' ? header.mode : header.components[channel][takeNumber()];
    skip(':');
    const int first = takeNumber(), last = skip('-') ? takeNumber() : first;
    const int direction = first <= last ? 1 : -1;
    for (int bit = first; bit != last + direction; bit += direction) {
      value.positionOf[bit] = uint8_t(header.length++);
      ++value.width;
    }
  } while (skip(' '));
  return header;
}

}  // namespace hox::texture
