// The encoders of DXT1, DXT3, DXT5, BC4 and BC5.
#include "texture/dxt_encoding.h"

namespace hox {

using namespace texture;

namespace {

// The palette is the one that the decoder derives from the fields.
template <int kBits>
ColorChannel withPalette(const Samples& samples, Pairs fields) {
  // Expanded from the truncated fields, not the extremes, because a decoder sees only the fields.
  // For ends of 255 and 0, the two blends are 510 / 3 = 170 and 255 / 3 = 85.
  const Pairs ends = expand(fields, kBits);
  return {samples, ends, thirds(ends)};
}

// The endpoints are the inset extremes of each channel, truncated to their fields. So c0 >= c1, and where they are
// equal all indices are 0: a DXT1 decoder never meets the black of its three-colour form.
SubBlocks encodeColorBlocks(const Samples& red, const Samples& green, const Samples& blue) {
  // A shift keeps the order within a channel, and so the larger value stays in c0. Extremes that
  // differ can still meet: 103 and 100 both become 12 in five bits.
  const Pairs redFields = insetExtremes(red) >> (8 - kRedBits);
  const Pairs greenFields = insetExtremes(green) >> (8 - kGreenBits);
  const Pairs blueFields = insetExtremes(blue) >> (8 - kBlueBits);
  // The same fields must go into the endpoints and the palettes, or the indices would select
  // colours other than those they were matched to.
  return {packColorEnds(redFields, greenFields, blueFields),
          colorIndices(withPalette<kRedBits>(red, redFields), withPalette<kGreenBits>(green, greenFields),
                       withPalette<kBlueBits>(blue, blueFields))};
}

// Endpoints here are whole bytes, so nothing is shifted away. Their order matters to a decoder,
// which blends in seven steps where a0 > a1 and otherwise in five, with 0 and 255 added.
SubBlocks encodeChannel(const Samples& values) { return encodeAlphaBlocks(values, insetExtremes(values)); }

SubBlocks encodeExplicitAlphaBlocks(const Samples& alphas) {
  // Truncation to the top four bits: 159 is stored as 9 and decodes to 9 * 17 = 153, while 0 and
  // 255 come back exactly.
  return packValues<4>(eachRow([&](int y) { return alphas[y] >> 4; }));
}

void ownEncodeTile_DXT1(Plane<const uint8_t> pixels, uint8_t* blocks) {
  const auto [red, green, blue, alpha] = loadRgba(pixels);
  // Alpha is dropped, and the decoder writes 255 in its place.
  storeBlocks(blocks, encodeColorBlocks(red, green, blue));
}

void ownEncodeTile_DXT3(Plane<const uint8_t> pixels, uint8_t* blocks) {
  const auto [red, green, blue, alpha] = loadRgba(pixels);
  // The alpha block goes first, since the decoder reads the colours from byte 8 of each block.
  storeBlocks(blocks, encodeExplicitAlphaBlocks(alpha), encodeColorBlocks(red, green, blue));
}

void ownEncodeTile_DXT5(Plane<const uint8_t> pixels, uint8_t* blocks) {
  const auto [red, green, blue, alpha] = loadRgba(pixels);
  storeBlocks(blocks, encodeChannel(alpha), encodeColorBlocks(red, green, blue));
}

void ownEncodeTile_BC4(Plane<const uint8_t> pixels, uint8_t* blocks) {
  // With one byte to a pixel, a row of four tiles is one vector, already in the layout of Samples.
  storeBlocks(blocks, encodeChannel(eachRow([&](int y) { return load<U8x16>(pixels.row(y)); })));
}

void ownEncodeTile_BC5(Plane<const uint8_t> pixels, uint8_t* blocks) {
  const auto row = [&](int y) { return deinterleave(loadHalves<U8x16>(pixels.row(y))); };
  // Red must precede green, which the decoder takes from byte 8.
  storeBlocks(blocks, encodeChannel(eachRow([&](int y) { return row(y).even; })),
              encodeChannel(eachRow([&](int y) { return row(y).odd; })));
}

}  // namespace

HoxStatus hoxiTextureEncodeBlockFromRGBA_DXT1_8u_C4C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize roiSize,
                                                       uint8_t* pDst) {
  // The step is that of the pixels; the blocks have none.
  if (const HoxStatus status = checkRegion(pSrc, pDst, srcStep, roiSize)) return status;
  encodeRegion<kDxt1Span, ownEncodeTile_DXT1>(pSrc, srcStep, roiSize, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiTextureEncodeBlockFromRGBA_DXT3_8u_C4C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize roiSize,
                                                       uint8_t* pDst) {
  if (const HoxStatus status = checkRegion(pSrc, pDst, srcStep, roiSize)) return status;
  encodeRegion<kDxt3Span, ownEncodeTile_DXT3>(pSrc, srcStep, roiSize, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiTextureEncodeBlockFromRGBA_DXT5_8u_C4C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize roiSize,
                                                       uint8_t* pDst) {
  if (const HoxStatus status = checkRegion(pSrc, pDst, srcStep, roiSize)) return status;
  encodeRegion<kDxt5Span, ownEncodeTile_DXT5>(pSrc, srcStep, roiSize, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiTextureEncodeBlock_BC4_8u_C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize roiSize, uint8_t* pDst) {
  if (const HoxStatus status = checkRegion(pSrc, pDst, srcStep, roiSize)) return status;
  encodeRegion<kBc4Span, ownEncodeTile_BC4>(pSrc, srcStep, roiSize, pDst);
  return hoxStatusOk;
}

HoxStatus hoxiTextureEncodeBlockFromRG_BC5_8u_C2C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize roiSize,
                                                    uint8_t* pDst) {
  if (const HoxStatus status = checkRegion(pSrc, pDst, srcStep, roiSize)) return status;
  // The span must match the tile encoder, which receives bare pointers: here 32 bytes of each
  // pixel row become four 16-byte blocks.
  encodeRegion<kBc5Span, ownEncodeTile_BC5>(pSrc, srcStep, roiSize, pDst);
  return hoxStatusOk;
}

}  // namespace hox
