// The published tables of BC7, for its decoder and its encoder. BC6H shares the partitions, anchors and weights.
#pragma once

#include <array>
#include <cstdint>

namespace hox::texture {

// Modes

// A block holds, from bit 0 upwards: `mode` zeros and a one, the partition, the rotation, the index selection, the
// endpoints (by channel, then subset, then end), the p-bits, the primary indices and the secondary indices.
struct HoxModeInfo_BC7 {
  int subsets;
  int partitionBits;
  int pBits;  // In the whole block: none, one for each subset, or one for each endpoint.
  int rotationBits;
  int indexSelectionBits;
  int primaryIndexBits;
  int secondaryIndexBits;            // 0 where one index serves all four channels.
  std::array<uint8_t, 4> colorBits;  // Stored for R, G, B and A. A channel of 0 bits decodes to 255.

  // The width of a component once its p-bit is appended.
  constexpr int precision(int channel) const { return colorBits[channel] + (pBits > 0 && colorBits[channel] > 0); }

  // Which p-bit serves endpoint 2 s + e, that is end e of subset s.
  constexpr int pBitOf(int endpoint) const { return endpoint * pBits / (2 * subsets); }
};

inline constexpr std::array<HoxModeInfo_BC7, 8> ownModeTable_BC7 = {{
    {3, 4, 6, 0, 0, 3, 0, {4, 4, 4, 0}},
    {2, 6, 2, 0, 0, 3, 0, {6, 6, 6, 0}},
    {3, 6, 0, 0, 0, 2, 0, {5, 5, 5, 0}},
    {2, 6, 4, 0, 0, 2, 0, {7, 7, 7, 0}},
    {1, 0, 0, 2, 1, 2, 3, {5, 5, 5, 6}},
    {1, 0, 0, 2, 0, 2, 2, {7, 7, 7, 8}},
    {1, 0, 2, 0, 0, 4, 0, {7, 7, 7, 7}},
    {2, 6, 4, 0, 0, 2, 0, {5, 5, 5, 5}},
}};

// Weights

// The share of the second endpoint in 64ths, by index width (2 to 4) and index: even steps, rounded to nearest.
//   value = ((64 - w) e0 + w e1 + 32) >> 6
inline constexpr auto ownWeightTable_BC7 = [] {
  std::array<std::array<uint8_t, 16>, 5> weights{};
  for (int bits = 2; bits <= 4; ++bits) {
    const int last = (1 << bits) - 1;
    for (int index = 0; index <= last; ++index) weights[bits][index] = uint8_t((64 * index + last / 2) / last);
  }
  return weights;
}();

// Partitions

// How a block's pixels are dealt out to its subsets. The default is the single subset.
struct Partition {
  std::array<uint8_t, 16> subsetOf{};  // By pixel.
  std::array<uint8_t, 3> anchorOf{};   // By subset: the pixel whose index is stored without its top bit, which is 0.

  constexpr Partition() = default;
  constexpr Partition(const char (&digits)[17], std::array<uint8_t, 3> anchors) : anchorOf(anchors) {
    for (int pixel = 0; pixel < 16; ++pixel) subsetOf[pixel] = uint8_t(digits[pixel] - '0');
  }

  constexpr bool isAnchor(int pixel) const { return anchorOf[subsetOf[pixel]] == pixel; }
};

inline constexpr int kPartitions = 64;
inline constexpr Partition kSingleSubset;

// clang-format off
inline constexpr std::array<Partition, kPartitions> ownPartition2Table_BC7 = {{
    {"0011001100110011", {0, 15}}, {"0001000100010001", {0, 15}},
    {"0111011101110111", {0, 15}}, {"0001001100110111", {0, 15}},
    {"0000000100010011", {0, 15}}, {"0011011101111111", {0, 15}},
    {"0001001101111111", {0, 15}}, {"0000000100110111", {0, 15}},
    {"0000000000010011", {0, 15}}, {"0011011111111111", {0, 15}},
    {"0000000101111111", {0, 15}}, {"0000000000010111", {0, 15}},
    {"0001011111111111", {0, 15}}, {"0000000011111111", {0, 15}},
    {"0000111111111111", {0, 15}}, {"0000000000001111", {0, 15}},
    {"0000100011101111", {0, 15}}, {"0111000100000000", {0, 2}},
    {"0000000010001110", {0, 8}}, {"0111001100010000", {0, 2}},
    {"0011000100000000", {0, 2}}, {"0000100011001110", {0, 8}},
    {"0000000010001100", {0, 8}}, {"0111001100110001", {0, 15}},
    {"0011000100010000", {0, 2}}, {"0000100010001100", {0, 8}},
    {"0110011001100110", {0, 2}}, {"0011011001101100", {0, 2}},
    {"0001011111101000", {0, 8}}, {"0000111111110000", {0, 8}},
    {"0111000110001110", {0, 2}}, {"0011100110011100", {0, 2}},
    {"0101010101010101", {0, 15}}, {"0000111100001111", {0, 15}},
    {"0101101001011010", {0, 6}}, {"0011001111001100", {0, 8}},
    {"0011110000111100", {0, 2}}, {"0101010110101010", {0, 8}},
    {"0110100101101001", {0, 15}}, {"0101101010100101", {0, 15}},
    {"0111001111001110", {0, 2}}, {"0001001111001000", {0, 8}},
    {"0011001001001100", {0, 2}}, {"0011101111011100", {0, 2}},
    {"0110100110010110", {0, 2}}, {"0011110011000011", {0, 15}},
    {"0110011010011001", {0, 15}}, {"0000011001100000", {0, 6}},
    {"0100111001000000", {0, 6}}, {"0010011100100000", {0, 2}},
    {"0000001001110010", {0, 6}}, {"0000010011100100", {0, 8}},
    {"0110110010010011", {0, 15}}, {"0011011011001001", {0, 15}},
    {"0110001110011100", {0, 2}}, {"0011100111000110", {0, 2}},
    {"0110110011001001", {0, 15}}, {"0110001100111001", {0, 15}},
    {"0111111010000001", {0, 15}}, {"0001100011100111", {0, 15}},
    {"0000111100110011", {0, 15}}, {"0011001111110000", {0, 2}},
    {"0010001011101110", {0, 2}}, {"0100010001110111", {0, 15}},
}};

inline constexpr std::array<Partition, kPartitions> ownPartition3Table_BC7 = {{
    {"0011001102212222", {0, 3, 15}}, {"0001001122112221", {0, 3, 8}},
    {"0000200122112211", {0, 15, 8}}, {"0222002200110111", {0, 15, 3}},
    {"0000000011221122", {0, 8, 15}}, {"0011001100220022", {0, 3, 15}},
    {"0022002211111111", {0, 15, 3}}, {"0011001122112211", {0, 15, 8}},
    {"0000000011112222", {0, 8, 15}}, {"0000111111112222", {0, 8, 15}},
    {"0000111122222222", {0, 6, 15}}, {"0012001200120012", {0, 6, 15}},
    {"0112011201120112", {0, 6, 15}}, {"0122012201220122", {0, 5, 15}},
    {"0011011211221222", {0, 3, 15}}, {"0011200122002220", {0, 3, 8}},
    {"0001001101121122", {0, 3, 15}}, {"0111001120012200", {0, 3, 8}},
    {"0000112211221122", {0, 8, 15}}, {"0022002200221111", {0, 15, 3}},
    {"0111011102220222", {0, 3, 15}}, {"0001000122212221", {0, 3, 8}},
    {"0000001101220122", {0, 6, 15}}, {"0000110022102210", {0, 10, 8}},
    {"0122012200110000", {0, 5, 3}}, {"0012001211222222", {0, 8, 15}},
    {"0110122112210110", {0, 8, 6}}, {"0000011012211221", {0, 6, 10}},
    {"0022110211020022", {0, 8, 15}}, {"0110011020022222", {0, 5, 15}},
    {"0011012201220011", {0, 15, 10}}, {"0000200022112221", {0, 15, 8}},
    {"0000000211221222", {0, 8, 15}}, {"0222002200120011", {0, 15, 3}},
    {"0011001200220222", {0, 3, 15}}, {"0120012001200120", {0, 5, 10}},
    {"0000111122220000", {0, 6, 10}}, {"0120120120120120", {0, 10, 8}},
    {"0120201212010120", {0, 8, 9}}, {"0011220011220011", {0, 15, 10}},
    {"0011112222000011", {0, 15, 6}}, {"0101010122222222", {0, 3, 15}},
    {"0000000021212121", {0, 15, 8}}, {"0022112200221122", {0, 5, 15}},
    {"0022001100220011", {0, 15, 3}}, {"0220122102201221", {0, 15, 6}},
    {"0101222222220101", {0, 15, 6}}, {"0000212121212121", {0, 15, 8}},
    {"0101010101012222", {0, 3, 15}}, {"0222011102220111", {0, 15, 3}},
    {"0002111200021112", {0, 5, 15}}, {"0000211221122112", {0, 5, 15}},
    {"0222011101110222", {0, 5, 15}}, {"0002111211120002", {0, 8, 15}},
    {"0110011001102222", {0, 5, 15}}, {"0000000021122112", {0, 10, 15}},
    {"0110011022222222", {0, 5, 15}}, {"0022001100110022", {0, 10, 15}},
    {"0022112211220022", {0, 8, 15}}, {"0000000000002112", {0, 13, 15}},
    {"0002000100020001", {0, 15, 3}}, {"0222122202221222", {0, 12, 15}},
    {"0101222222222222", {0, 3, 15}}, {"0111201122012220", {0, 3, 8}},
}};
// clang-format on

constexpr const Partition& partitionOf(int subsets, int number) {
  return subsets == 1 ? kSingleSubset : subsets == 2 ? ownPartition2Table_BC7[number] : ownPartition3Table_BC7[number];
}

}  // namespace hox::texture
