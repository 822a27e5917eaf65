// The BC6H decoders. As in BC7 there is no branch on the mode: a layout, derived at compile time, steers every block
// through the same steps. These sort the header's bits, cut the endpoints out of them, widen those to 16 bits,
// interpolate, and scale the results to the bits of half floats.
#include "texture/bc6h_modes.h"
#include "texture/bptc_weights.h"
#include "texture/region.h"

namespace hox {

using namespace texture;

namespace {

constexpr int kChannels = 3;
constexpr SpanShape kBc6Span = {.tiles = 1, .pixelBytes = 2 * kChannels, .blockBytes = 16};
constexpr int kPartitionBits = 5;
constexpr int kPartitionStart = 77;

// A vector of endpoints holds one end of both regions: R, G, B of region 0 from lane 0, and of region 1 from lane 4.
constexpr int kRegionLanes = 4;

// A tile's 48 samples, in the order of memory, fill six vectors.
constexpr int kTileVectors = 6;

// Partitions

struct PartitionLayout {
  std::array<U8x16, kTileVectors> endpointLanes;  // For each sample, the lane of its endpoints.
  Anchors anchors;
};

constexpr PartitionLayout layOut(const Partition& partition) {
  PartitionLayout layout = {{}, laterAnchors(partition)};
  for (int vector = 0; vector < kTileVectors; ++vector) {
    layout.endpointLanes[vector] = laneIndices<uint16_t>([&](int lane) {
      const int sample = 8 * vector + lane;
      return kRegionLanes * partition.subsetOf[sample / kChannels] + sample % kChannels;
    });
  }
  return layout;
}

// The single region, then the partitions into two.
constexpr auto kPartitionLayouts = [] {
  std::array<PartitionLayout, 1 + (1 << kPartitionBits)> layouts = {layOut(kSingleSubset)};
  for (int number = 0; number < 1 << kPartitionBits; ++number) layouts[1 + number] = layOut(partitionOf(2, number));
  return layouts;
}();

// Modes

// The sorted header has 32 bits for each channel, in which that channel's components follow each other.
constexpr BitField sortedField(const Bc6Header& header, int channel, int endpoint) {
  int start = 32 * channel;
  for (int earlier = 0; earlier < endpoint; ++earlier) start += header.components[channel][earlier].width;
  return {start, header.components[channel][endpoint].width};
}

// Gathers a channel's sorted bits from `firstBit` on.
constexpr BitGather sortSixteen(const Bc6Header& header, int channel, int firstBit) {
  return BitGather([&](int bit) {
    bit += firstBit;
    for (const ScatteredValue& component : header.components[channel]) {
      if (bit < component.width) return int(component.positionOf[bit]);
      bit -= component.width;
    }
    return 0;
  });
}

// A component is its base, if it has one, plus its own field. Endpoint 0 is the base alone.
struct EndLayout {
  U8x16 baseLanes = 0x80;
  FieldGather fields;
  I16x8 fieldScale = 0;  // 2 ^ width: brings a field down from the top of its lane, with its sign.
};

constexpr EndLayout layOutEnd(const HoxModeInfo_BC6& info, const Bc6Header& header, int end) {
  const auto endpointIn = [=](int lane) { return 2 * (lane / kRegionLanes) + end; };
  const auto fieldIn = [&](int lane) {
    const int channel = lane % kRegionLanes;
    return channel < kChannels && endpointIn(lane) > 0 ? sortedField(header, channel, endpointIn(lane)) : BitField{};
  };
  const auto baseOf = [&](int lane) {
    return info.transformed || endpointIn(lane) == 0 ? lane % kRegionLanes * 2 : -1;
  };
  return {laneIndices<uint16_t>(baseOf), FieldGather(fieldIn),
          I16x8::generate([&](int lane) { return 1 << fieldIn(lane).width; })};
}

// The default is a reserved mode, in which every endpoint is 0.
struct ModeLayout {
  std::array<BitGather, 2 * kChannels> sorter{};
  std::array<EndLayout, 2> ends{};
  U16x8 step = 1;      // 2 ^ (16 - the width of a component)
  U16x8 halfStep = 0;  // 0 for components of 16 bits.
  IndexField indices = {0, 4};
  int firstPartition = 0, partitionMask = 0;
};

constexpr ModeLayout layOut(const HoxModeInfo_BC6& info) {
  const Bc6Header header = parseHeader(info.header);
  const int step = 1 << (16 - header.components[0][0].width);
  const bool partitioned = info.regions == 2;
  ModeLayout layout = {
      .ends = {layOutEnd(info, header, 0), layOutEnd(info, header, 1)},
      .step = uint16_t(step),
      .halfStep = uint16_t(step / 2),
      .indices = partitioned ? IndexField(header.length + kPartitionBits, 3) : IndexField(header.length, 4),
      .firstPartition = partitioned ? 1 : 0,
      .partitionMask = partitioned ? (1 << kPartitionBits) - 1 : 0};
  for (int word = 0; word < 2 * kChannels; ++word) layout.sorter[word] = sortSixteen(header, word / 2, word % 2 * 16);
  return layout;
}

// The last is for the reserved modes.
constexpr auto kModeLayouts = [] {
  std::array<ModeLayout, kBc6Modes.size() + 1> layouts{};
  for (size_t mode = 0; mode < kBc6Modes.size(); ++mode) layouts[mode] = layOut(kBc6Modes[mode]);
  return layouts;
}();

// By the low five bits of the byte.
constexpr auto ownModeFromByte0Table_BC6 = [] {
  std::array<uint8_t, 32> modes{};
  modes.fill(kBc6Modes.size());
  for (size_t mode = 0; mode < kBc6Modes.size(); ++mode) {
    const int period = 1 << parseHeader(kBc6Modes[mode].header).mode.width;
    for (size_t bits = kBc6Modes[mode].code; bits < modes.size(); bits += period) modes[bits] = uint8_t(mode);
  }
  return modes;
}();

// Decoding

U8x16 sortHeader(U8x16 block, const ModeLayout& mode) {
  const auto channel = [&](int c) { return mode.sorter[2 * c](block) | mode.sorter[2 * c + 1](block) << 16; };
  return as<U8x16>(U32x4(channel(0), channel(1), channel(2), 0));
}

// Each component at the top of its lane, with zeros below. Shifting it there wraps the sum, and leaves its sign where
// the signed variant wants it.
U16x8 components(U8x16 sorted, const ModeLayout& mode, int end) {
  const EndLayout& layout = mode.ends[end];
  const I16x8 fields = mulHigh(as<I16x8>(layout.fields.atTop(sorted)), layout.fieldScale);
  return as<U16x8>(as<I16x8>(lookupBytes(sorted, layout.baseLanes)) + fields) * mode.step;
}

// Both variants widen a component to the middle of its step, except that 0 stays 0 and the last step reaches the end
// of the range. Components of 16 bits are left as they are.

U16x8 ownUnquantizeUnsigned_BC6(U16x8 value, const ModeLayout& mode) {
  return value | (mode.halfStep & (value != 0)) | (value + mode.step == 0);
}

U16x8 ownUnquantizeSigned_BC6(U16x8 value, const ModeLayout& mode) {
  const U16x8 magnitude = as<U16x8>(abs(as<I16x8>(value)));
  const U16x8 atEnd = as<U16x8>(as<I16x8>(magnitude + mode.step) < 0) & (mode.halfStep != 0);
  return as<U16x8>(applySign(as<I16x8>(select(atEnd, 0x7FFF, magnitude | mode.halfStep)), as<I16x8>(value)));
}

struct Unsigned {
  static constexpr auto unquantise = ownUnquantizeUnsigned_BC6;

  static I16x8 weigh(U8x16 highBytes, U8x16 weights) { return dotPairs(highBytes, as<I8x16>(weights)); }

  // (31 v) >> 6
  static U16x8 toHalfFloat(I16x8 value) { return mulHigh(as<U16x8>(value), 31 << 10); }
};

struct Signed {
  static constexpr auto unquantise = ownUnquantizeSigned_BC6;

  static I16x8 weigh(U8x16 highBytes, U8x16 weights) { return dotPairs(weights, as<I8x16>(highBytes)); }

  // The sign, and (31 |v|) >> 5. So -1 gives a negative zero.
  static U16x8 toHalfFloat(I16x8 value) {
    return (as<U16x8>(value) & 0x8000) | mulHigh(as<U16x8>(abs(value)), 31 << 11);
  }
};

// Spreads the weights of eight pixels over their samples: the first, second or last third of those.
constexpr U8x16 pixelLanes(int third) {
  return laneIndices<uint16_t>([=](int lane) { return (8 * third + lane) / kChannels; });
}

template <class Variant>
void decodeBc6(const uint8_t* block, Plane<uint8_t> tile) {
  const ModeLayout& mode = kModeLayouts[ownModeFromByte0Table_BC6[block[0] % 32]];
  const int number = load<uint16_t>(block + kPartitionStart / 8) >> kPartitionStart % 8 & mode.partitionMask;
  const PartitionLayout& partition = kPartitionLayouts[mode.firstPartition + number];

  const U8x16 sorted = sortHeader(load<U8x16>(block), mode);
  const U16x8 first = Variant::unquantise(components(sorted, mode, 0), mode);
  const U16x8 second = Variant::unquantise(components(sorted, mode, 1), mode);

  // The endpoints' high and low bytes are weighted apart, so that 16-bit lanes are enough:
  //   ((64 - w) u0 + w u1 + 32) >> 6  =  4 ((64 - w) h0 + w h1) + (((64 - w) l0 + w l1 + 32) >> 6)
  const U8x16 highBytes = as<U8x16>(first >> 8 | (second & 0xFF00)), lowBytes = as<U8x16>((first & 0xFF) | second << 8);
  const auto decodeTwoRows = [&](int y, U8x16 pixelWeights) {
    const auto eightSamples = [&](int third, U8x16 pixels) {
      const U8x16 weights = lookupBytes(pixelWeights, pixels), lanes = partition.endpointLanes[3 * y / 2 + third];
      const I16x8 high = Variant::weigh(lookupBytes(highBytes, lanes), weights);
      const I16x8 low = dotPairs(lookupBytes(lowBytes, lanes), as<I8x16>(weights));
      return Variant::toHalfFloat((high << 2) + roundedShift<6>(low));
    };
    constexpr std::array kPixels = {pixelLanes(0), pixelLanes(1), pixelLanes(2)};
    const U16x8 middle = eightSamples(1, kPixels[1]);
    store(tile.row(y), eightSamples(0, kPixels[0]));
    storeLow(tile.row(y) + 16, middle);
    storeHigh(tile.row(y + 1), middle);
    store(tile.row(y + 1) + 8, eightSamples(2, kPixels[2]));
  };
  const Halves<U8x16> weights = mode.indices.weights(block, partition.anchors);
  decodeTwoRows(0, weights.low);
  decodeTwoRows(2, weights.high);
}

void ownDecodeTile_BC6(const uint8_t* block, Plane<uint8_t> tile) { decodeBc6<Signed>(block, tile); }
void ownDecodeTile_BC6U(const uint8_t* block, Plane<uint8_t> tile) { decodeBc6<Unsigned>(block, tile); }

}  // namespace

HoxStatus hoxiTextureDecodeBlockToRGB_BC6_16s_C1C3R(const uint8_t* pSrc, int16_t* pDst, int32_t dstStep,
                                                    HoxRoiSize roiSize) {
  if (const HoxStatus status = checkRegion(pSrc, pDst, dstStep, roiSize)) return status;
  decodeRegion<kBc6Span, ownDecodeTile_BC6>(pSrc, pDst, dstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiTextureDecodeBlockToRGB_BC6_16u_C1C3R(const uint8_t* pSrc, uint16_t* pDst, int32_t dstStep,
                                                    HoxRoiSize roiSize) {
  if (const HoxStatus status = checkRegion(pSrc, pDst, dstStep, roiSize)) return status;
  decodeRegion<kBc6Span, ownDecodeTile_BC6U>(pSrc, pDst, dstStep, roiSize);
  return hoxStatusOk;
}

}  // namespace hox
