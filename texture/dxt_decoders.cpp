// The decoders of DXT1, DXT3, DXT5, BC4 and BC5. A tile's palette fits in one vector, so a byte shuffle looks up a
// row of colours, or all sixteen alphas.
#include "texture/bit_fields.h"
#include "texture/dxt.h"

namespace hox {

using namespace texture;

namespace {

// Alpha blocks

// Entries 0 and 1 are a0 and a1, and blends lead from one to the other in `steps` steps, rounded to nearest.
// Five steps leave room for 0 and 255.
struct AlphaForm {
  I8x16 weights;
  I16x8 reciprocal, fixed;

  constexpr explicit AlphaForm(int steps)
      : weights(I8x16::generate([=](int byte) {
          const int entry = byte / 2, ofSecond = entry == 0 ? 0 : entry == 1 ? steps : entry - 1;
          return entry > steps ? 0 : byte % 2 ? ofSecond : steps - ofSecond;
        })),
        reciprocal(int16_t((32768 + steps / 2) / steps)),
        fixed(I16x8::generate([=](int entry) { return entry == 7 && steps == 5 ? 255 : 0; })) {}
};

// A tile's sixteen values.
U8x16 decodeAlphaBlock(const uint8_t* block) {
  static constexpr AlphaForm kForms[] = {AlphaForm(5), AlphaForm(7)};
  constexpr IndexGather kIndices(16, 3);
  const AlphaForm& form = kForms[block[0] > block[1]];
  const U8x16 bits = loadLow<U8x16>(block);
  const U8x16 ends = lookupBytes(bits, pairsOf<U8x16>(0, 1));
  const I16x8 palette = mulQ15(dotPairs(ends, form.weights), form.reciprocal) | form.fixed;
  return lookupBytes(narrowUnsigned(palette, palette), kIndices(bits));
}

// Times 17, so that 15 is opaque.
U8x16 decodeExplicitAlphaBlock(const uint8_t* block) {
  constexpr IndexGather kNibbles(0, 4);
  return as<U8x16>(as<U16x8>(kNibbles(loadLow<U8x16>(block))) * 17);
}

// The alpha blocks of the four tiles, `stride` bytes apart.
Samples decodeChannel(const uint8_t* blocks, int stride) {
  const auto tile = [&](int t) { return as<U32x4>(decodeAlphaBlock(blocks + t * stride)); };
  const auto rows = transpose(std::array{tile(0), tile(1), tile(2), tile(3)});
  return {as<U8x16>(rows[0]), as<U8x16>(rows[1]), as<U8x16>(rows[2]), as<U8x16>(rows[3])};
}

// Colour blocks

// c0 and c1 of the four colour blocks, `stride` bytes apart.
Pairs loadColorEnds(const uint8_t* blocks, int stride) {
  const auto tile = [&](int t) { return loadLow<Pairs, 4>(blocks + t * stride); };
  return interleaveLow<4>(interleaveLow<2>(tile(0), tile(1)), interleaveLow<2>(tile(2), tile(3)));
}

// Each tile's four RGBA pixels. `blend` gives entries 2 and 3 of a channel from entries 0 and 1.
template <class Blend>
std::array<U8x16, kDxtTiles> colorPalettes(Pairs ends, uint16_t alpha, Blend blend) {
  const Pairs red = expand(ends >> kRedShift, kRedBits);
  const Pairs green = expand(ends >> kGreenShift & ((1 << kGreenBits) - 1), kGreenBits);
  const Pairs blue = expand(ends & ((1 << kBlueBits) - 1), kBlueBits);
  const auto pixels = [&](Pairs r, Pairs g, Pairs b) { return interleave(r | g << 8, b | uint16_t(alpha << 8)); };
  const auto outer = pixels(red, green, blue), inner = pixels(blend(red), blend(green), blend(blue));
  const auto left = interleave<4>(outer.low, inner.low), right = interleave<4>(outer.high, inner.high);
  return {as<U8x16>(left.low), as<U8x16>(left.high), as<U8x16>(right.low), as<U8x16>(right.high)};
}

// The shuffle that each byte of indices stands for.
constexpr auto kRowShuffles = [] {
  std::array<U8x16, 256> shuffles{};
  for (int byte = 0; byte < 256; ++byte) {
    shuffles[byte] = laneIndices<uint32_t>([=](int x) { return byte >> 2 * x & 3; });
  }
  return shuffles;
}();

U8x16 colorRow(U8x16 palette, const uint8_t* block, int y) { return lookupBytes(palette, kRowShuffles[block[4 + y]]); }

// Row y of a tile's alphas, each in its place in an RGBA pixel.
constexpr U8x16 alphaPlaces(int y) {
  return laneIndices<uint8_t>([=](int byte) { return byte % 4 == kAlpha ? 4 * y + byte / 4 : -1; });
}

// The formats

// Where c0 <= c1, entry 2 is (p0 + p1) >> 1 and entry 3 is black. That black is opaque; callers depend on it.
void ownDecodeTile_DXT1(const uint8_t* blocks, Plane<uint8_t> pixels) {
  const Pairs ends = loadColorEnds(blocks, 8);
  const Pairs threeColors = shuffle<0, 0, 2, 2, 4, 4, 6, 6>(ends <= swapped(ends));
  const auto palettes = colorPalettes(ends, 255, [&](Pairs channel) {
    return select(threeColors, as<Pairs>(as<U32x4>(channel + swapped(channel)) >> 17), thirds(channel));
  });
  for (int y = 0; y < kTileSide; ++y) {
    for (int t = 0; t < kDxtTiles; ++t) store(pixels.row(y) + 16 * t, colorRow(palettes[t], blocks + 8 * t, y));
  }
}

// DXT3 and DXT5. The colour block comes second, and has four colours whatever the order of its endpoints.
template <U8x16 kDecodeAlphas(const uint8_t*)>
void decodeWithAlpha(const uint8_t* blocks, Plane<uint8_t> pixels) {
  constexpr std::array kAlphaPlaces = {alphaPlaces(0), alphaPlaces(1), alphaPlaces(2), alphaPlaces(3)};
  const auto palettes = colorPalettes(loadColorEnds(blocks + 8, 16), 0, thirds);
  U8x16 alphas[kDxtTiles];
  for (int t = 0; t < kDxtTiles; ++t) alphas[t] = kDecodeAlphas(blocks + 16 * t);
  for (int y = 0; y < kTileSide; ++y) {
    for (int t = 0; t < kDxtTiles; ++t) {
      const U8x16 colors = colorRow(palettes[t], blocks + 16 * t + 8, y);
      store(pixels.row(y) + 16 * t, colors | lookupBytes(alphas[t], kAlphaPlaces[y]));
    }
  }
}

void ownDecodeTile_DXT3(const uint8_t* blocks, Plane<uint8_t> pixels) {
  decodeWithAlpha<decodeExplicitAlphaBlock>(blocks, pixels);
}

void ownDecodeTile_DXT5(const uint8_t* blocks, Plane<uint8_t> pixels) {
  decodeWithAlpha<decodeAlphaBlock>(blocks, pixels);
}

void ownDecodeTile_BC4(const uint8_t* blocks, Plane<uint8_t> pixels) {
  const Samples values = decodeChannel(blocks, 8);
  for (int y = 0; y < kTileSide; ++y) store(pixels.row(y), values[y]);
}

void ownDecodeTile_BC5(const uint8_t* blocks, Plane<uint8_t> pixels) {
  const Samples red = decodeChannel(blocks, 16), green = decodeChannel(blocks + 8, 16);
  for (int y = 0; y < kTileSide; ++y) storeHalves(pixels.row(y), interleave(red[y], green[y]));
}

}  // namespace

HoxStatus hoxiTextureDecodeBlockToRGBA_DXT1_8u_C1C4R(const uint8_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                     HoxRoiSize roiSize) {
  if (const HoxStatus status = checkRegion(pSrc, pDst, dstStep, roiSize)) return status;
  decodeRegion<kDxt1Span, ownDecodeTile_DXT1>(pSrc, pDst, dstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiTextureDecodeBlockToRGBA_DXT3_8u_C1C4R(const uint8_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                     HoxRoiSize roiSize) {
  if (const HoxStatus status = checkRegion(pSrc, pDst, dstStep, roiSize)) return status;
  decodeRegion<kDxt3Span, ownDecodeTile_DXT3>(pSrc, pDst, dstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiTextureDecodeBlockToRGBA_DXT5_8u_C1C4R(const uint8_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                     HoxRoiSize roiSize) {
  if (const HoxStatus status = checkRegion(pSrc, pDst, dstStep, roiSize)) return status;
  decodeRegion<kDxt5Span, ownDecodeTile_DXT5>(pSrc, pDst, dstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiTextureDecodeBlock_BC4_8u_C1R(const uint8_t* pSrc, uint8_t* pDst, int32_t dstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = checkRegion(pSrc, pDst, dstStep, roiSize)) return status;
  decodeRegion<kBc4Span, ownDecodeTile_BC4>(pSrc, pDst, dstStep, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiTextureDecodeBlockToRG_BC5_8u_C1C2R(const uint8_t* pSrc, uint8_t* pDst, int32_t dstStep,
                                                  HoxRoiSize roiSize) {
  if (const HoxStatus status = checkRegion(pSrc, pDst, dstStep, roiSize)) return status;
  decodeRegion<kBc5Span, ownDecodeTile_BC5>(pSrc, pDst, dstStep, roiSize);
  return hoxStatusOk;
}

}  // namespace hox
