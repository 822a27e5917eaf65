// YCoCg in DXT5 blocks. Y goes into the alpha block. Co and Cg, magnified about 128 where a tile's colours are faint,
// go into the red and green of the colour block, and its blue holds the magnification less one.
#include "texture/dxt_encoding.h"

namespace hox {

using namespace texture;

namespace {

constexpr SpanShape kYCoCgSpan = {.tiles = kDxtTiles, .pixelBytes = 3, .blockBytes = 16};

// 4 if no chroma of the tile lies more than 31 from 128, 2 if none lies more than 63 from it, and otherwise 1.
Pairs chromaScale(Pairs coExtremes, Pairs cgExtremes) {
  const I16x8 reaches = max(abs(as<I16x8>(coExtremes) - 128), abs(as<I16x8>(cgExtremes) - 128));
  const I16x8 reach = max(reaches, as<I16x8>(swapped(as<Pairs>(reaches))));
  return as<Pairs>(1 + ((reach < 64) & 1) + ((reach < 32) & 2));
}

struct Chroma {
  Samples samples;
  Pairs fields;  // The upper endpoint and the lower one.
  Pairs ends;    // What those decode to.
};

// Samples and extremes become (v - 128) scale + 128. Then, with inset = maximum - minimum - 7,
//   upper = (16 maximum - inset) >> 4
//   lower = (16 minimum + inset) >> 4, but at least 0
template <int kBits>
Chroma scaleChroma(const Samples& samples, Pairs extremes, Pairs scale) {
  // Every result fits in its byte, so what two neighbours carry into each other cancels out.
  const auto magnify = [&](U16x8 values, uint16_t grey) { return (values - grey) * scale + grey; };
  const Pairs bounds = magnify(extremes, 128);
  const I16x8 sixteenths = as<I16x8>((bounds << 4) + (distance(bounds) - 7) * pairsOf<Pairs>(-1, 1));
  const Pairs fields = as<Pairs>(max(sixteenths, 0)) >> (4 + 8 - kBits);
  return {eachRow([&](int y) { return as<U8x16>(magnify(as<U16x8>(samples[y]), 0x8080)); }), fields,
          expand(fields, kBits)};
}

// A mask of the tiles in which Cg falls as Co rises: more than eight pixels lie at or above the middle of the endpoints
// in one channel but not in the other.
Pairs runsCrosswise(const Chroma& co, const Chroma& cg) {
  const auto isHigh = [](const Chroma& chroma, int y) {
    return chroma.samples[y] >= spreadFirst(average(chroma.ends, swapped(chroma.ends)));
  };
  U8x16 votes = 0;
  for (int y = 0; y < kTileSide; ++y) votes -= isHigh(co, y) ^ isHigh(cg, y);
  return as<Pairs>(dotPairs(dotPairs(votes, I8x16(1)), I16x8(1)) > 8);
}

void ownEncodeTile_YCoCgDXT5(Plane<const uint8_t> pixels, uint8_t* blocks) {
  Samples luma, coSamples, cgSamples;
  for (int y = 0; y < kTileSide; ++y) {
    const Triple<U8x16> row = loadChannels<U8x16>(pixels.row(y));
    luma[y] = row[0];
    coSamples[y] = row[1];
    cgSamples[y] = row[2];
  }
  const Pairs coExtremes = extremes(coSamples), cgExtremes = extremes(cgSamples);
  const Pairs scale = chromaScale(coExtremes, cgExtremes);
  const Chroma co = scaleChroma<kRedBits>(coSamples, coExtremes, scale);
  const Chroma cg = scaleChroma<kGreenBits>(cgSamples, cgExtremes, scale);

  // A crosswise tile exchanges its Cg endpoints. Its palette would then rise, so for the indices the whole channel
  // is mirrored, which keeps every distance.
  const Pairs crosswise = runsCrosswise(co, cg), mirror = crosswise & 255;
  const auto exchange = [&](Pairs pairs) { return select(crosswise, swapped(pairs), pairs); };
  const Pairs cgEnds = exchange(cg.ends);
  const ColorChannel fallingCg = {eachRow([&](int y) { return cg.samples[y] ^ as<U8x16>(crosswise); }), cgEnds ^ mirror,
                                  thirds(cgEnds) ^ mirror};

  const SubBlocks color = {packColorEnds(co.fields, exchange(cg.fields), scale - 1),
                           colorIndices(ColorChannel{co.samples, co.ends, thirds(co.ends)}, fallingCg)};
  storeBlocks(blocks, encodeAlphaBlocks(luma, extremes(luma)), color);
}

}  // namespace

HoxStatus hoxiTextureEncodeBlockFromYCoCg_DXT5_8u_C3C1R(const uint8_t* pSrc, int32_t srcStep, HoxRoiSize roiSize,
                                                        uint8_t* pDst) {
  if (const HoxStatus status = checkRegion(pSrc, pDst, srcStep, roiSize)) return status;
  encodeRegion<kYCoCgSpan, ownEncodeTile_YCoCgDXT5>(pSrc, srcStep, roiSize, pDst);
  return hoxStatusOk;
}

}  // namespace hox
