// The BC7 decoder. A branch on the mode would be mispredicted, so there is none: every block runs through the same
// steps, steered by a layout that is derived from the mode table at compile time.
#include "texture/bc7_decoder.h"

#include <bit>
#include <utility>

#include "texture/bptc_weights.h"
#include "texture/region.h"

namespace hox {

using namespace texture;

namespace {

constexpr SpanShape kBc7Span = {.tiles = 1, .pixelBytes = 4, .blockBytes = 16};

// Partitions

// A channel's endpoints are held in one vector: lane 2 s + e is end e of subset s.
struct PartitionLayout {
  Halves<U8x16> endpointBytes;  // For each pixel, where in that vector its two endpoints lie.
  Anchors anchors;
};

constexpr PartitionLayout layOut(const Partition& partition) {
  const auto eightFrom = [&](int pixel) {
    return U8x16::generate([&](int byte) { return 4 * partition.subsetOf[pixel + byte / 2] + 2 * (byte % 2); });
  };
  return {{eightFrom(0), eightFrom(8)}, laterAnchors(partition)};
}

// The single subset, then the partitions into two, then those into three.
constexpr int firstPartition(int subsets) { return subsets == 1 ? 0 : 1 + (subsets - 2) * kPartitions; }

constexpr auto kPartitionLayouts = [] {
  std::array<PartitionLayout, 1 + 2 * kPartitions> layouts{};
  for (int subsets = 1; subsets <= 3; ++subsets) {
    for (int number = 0; number < (subsets == 1 ? 1 : kPartitions); ++number) {
      layouts[firstPartition(subsets) + number] = layOut(partitionOf(subsets, number));
    }
  }
  return layouts;
}();

// Modes

// Where the fields of a mode begin.
struct FieldStarts {
  int partition, rotation, indexSelection, channel[4], pBits, primary, secondary;
};

constexpr FieldStarts fieldStarts(int mode) {
  const HoxModeInfo_BC7& info = ownModeTable_BC7[mode];
  int position = mode + 1;
  const auto take = [&](int bits) { return std::exchange(position, position + bits); };
  const auto endpoints = [&](int channel) { return take(2 * info.subsets * info.colorBits[channel]); };
  return {take(info.partitionBits),
          take(info.rotationBits),
          take(info.indexSelectionBits),
          {endpoints(0), endpoints(1), endpoints(2), endpoints(3)},
          take(info.pBits),
          take(16 * info.primaryIndexBits - info.subsets),
          position};
}

constexpr uint16_t topBits(int count) { return uint16_t(0xFFFF0000 >> count); }

struct ChannelLayout {
  FieldGather fields;
  U16x8 mask = 0;
  U16x8 expansion = 0;  // Takes n bits at the top of a lane to 8 at its bottom: x >> 8 | x >> (8 + n).
};

constexpr ChannelLayout layOutChannel(int mode, int channel) {
  const HoxModeInfo_BC7& info = ownModeTable_BC7[mode];
  const int start = fieldStarts(mode).channel[channel], width = info.colorBits[channel];
  const FieldGather fields([=](int lane) { return BitField{start + lane * width, width}; });
  return {fields, topBits(width), uint16_t(256 + (width > 0 ? 256 >> info.precision(channel) : 0))};
}

// The default is the reserved mode, in which every endpoint is 0.
struct ModeLayout {
  std::array<ChannelLayout, 4> channels{};
  FieldGather pBits;
  U16x8 pBitPlace = 0;   // Just below the stored bits.
  U16x8 fixedAlpha = 0;  // 255 for both ends, where the mode stores no alpha.
  IndexField colorIndices = {0, 2}, alphaIndices = {0, 2};
  int firstPartition = 0, partitionStart = 0, partitionMask = 0, rotationMask = 0;
};

constexpr ModeLayout layOutMode(int mode, bool indexSelection = false) {
  const HoxModeInfo_BC7& info = ownModeTable_BC7[mode];
  const FieldStarts starts = fieldStarts(mode);
  const IndexField primary(starts.primary, info.primaryIndexBits);
  const IndexField secondary =
      info.secondaryIndexBits ? IndexField(starts.secondary, info.secondaryIndexBits) : primary;
  const auto pBitIn = [&](int lane) { return BitField{starts.pBits + info.pBitOf(lane), 1}; };
  return {.channels = {layOutChannel(mode, 0), layOutChannel(mode, 1), layOutChannel(mode, 2), layOutChannel(mode, 3)},
          .pBits = FieldGather(pBitIn),
          .pBitPlace = uint16_t(info.pBits ? 0x8000 >> info.colorBits[0] : 0),
          .fixedAlpha = topBits(info.colorBits[kAlpha] ? 0 : 8),
          .colorIndices = indexSelection ? secondary : primary,
          .alphaIndices = indexSelection ? primary : secondary,
          .firstPartition = firstPartition(info.subsets),
          .partitionStart = starts.partition,
          .partitionMask = (1 << info.partitionBits) - 1,
          .rotationMask = (1 << info.rotationBits) - 1};
}

// The eight modes, then the reserved one, then mode 4 with its index selection set.
constexpr ModeLayout kModeLayouts[] = {layOutMode(0), layOutMode(1), layOutMode(2), layOutMode(3), layOutMode(4),
                                       layOutMode(5), layOutMode(6), layOutMode(7), ModeLayout{},  layOutMode(4, true)};

// The place in kModeLayouts.
constexpr auto ownModeFromByte0Table_BC7 = [] {
  std::array<uint8_t, 256> layouts{};
  for (int byte = 0; byte < 256; ++byte) {
    const int mode = std::countr_zero(uint8_t(byte));
    layouts[byte] = uint8_t(mode == 4 && byte >> fieldStarts(4).indexSelection ? std::size(kModeLayouts) - 1 : mode);
  }
  return layouts;
}();

// Rotations 1 to 3 exchange alpha with red, green and blue.
constexpr U8x16 rotationOrder(int rotation) {
  const int partner = (rotation + 3) % 4;
  return U8x16::generate([=](int byte) {
    const int channel = byte % 4;
    return byte - channel + (channel == partner ? kAlpha : channel == kAlpha ? partner : channel);
  });
}

constexpr std::array kRotations = {rotationOrder(0), rotationOrder(1), rotationOrder(2), rotationOrder(3)};

// Decoding

// ((64 - w) e0 + w e1 + 32) >> 6 for one channel of all pixels.
U8x16 interpolate(U16x8 endpoints, const PartitionLayout& partition, Halves<U8x16> weights) {
  const auto eight = [&](U8x16 endpointBytes, U8x16 weightPairs) {
    return roundedShift<6>(dotPairs(lookupBytes(as<U8x16>(endpoints), endpointBytes), as<I8x16>(weightPairs)));
  };
  return narrowUnsigned(eight(partition.endpointBytes.low, weights.low),
                        eight(partition.endpointBytes.high, weights.high));
}

}  // namespace

[[gnu::flatten]] void texture::ownDecodeTile_BC7_8u_C4(const uint8_t* block, Plane<uint8_t> tile) {
  const ModeLayout& mode = kModeLayouts[ownModeFromByte0Table_BC7[block[0]]];
  // No mode has both a partition and a rotation, so they begin at the same bit.
  const int selector = load<uint16_t>(block) >> mode.partitionStart;
  const PartitionLayout& partition = kPartitionLayouts[mode.firstPartition + (selector & mode.partitionMask)];
  const U8x16 rotation = kRotations[selector & mode.rotationMask];

  const U8x16 bits = load<U8x16>(block);
  const U16x8 pBits = as<U16x8>(as<I16x8>(mode.pBits.atTop(bits)) >> 15) & mode.pBitPlace;
  const auto endpoints = [&](int channel, U16x8 extraBits) {
    const ChannelLayout& layout = mode.channels[channel];
    return mulHigh((layout.fields.atTop(bits) & layout.mask) | extraBits, layout.expansion);
  };

  const Halves<U8x16> colorWeights = mode.colorIndices.weights(block, partition.anchors);
  const Halves<U8x16> alphaWeights = mode.alphaIndices.weights(block, partition.anchors);
  const auto redGreen = interleave(interpolate(endpoints(0, pBits), partition, colorWeights),
                                   interpolate(endpoints(1, pBits), partition, colorWeights));
  const auto blueAlpha = interleave(interpolate(endpoints(2, pBits), partition, colorWeights),
                                    interpolate(endpoints(kAlpha, pBits | mode.fixedAlpha), partition, alphaWeights));

  const auto top = interleave<2>(redGreen.low, blueAlpha.low), bottom = interleave<2>(redGreen.high, blueAlpha.high);
  const U8x16 rows[] = {top.low, top.high, bottom.low, bottom.high};
  for (int y = 0; y < kTileSide; ++y) store(tile.row(y), lookupBytes(rows[y], rotation));
}

HoxStatus hoxiTextureDecodeBlockToRGBA_BC7_8u_C1C4R(const uint8_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                    HoxRoiSize roiSize) {
  if (const HoxStatus status = checkRegion(pSrc, pDst, dstStep, roiSize)) return status;
  decodeRegion<kBc7Span, ownDecodeTile_BC7_8u_C4>(pSrc, pDst, dstStep, roiSize);
  return hoxStatusOk;
}

}  // namespace hox
