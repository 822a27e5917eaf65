// The fixed-point forms of RGB to YCbCr that write 8-bit planes. They round differently, and none may stand in for
// another. Each has convert(), which takes sixteen pixels as a pointer to them or as their channels.
#pragma once

#include "jpeg/forward_color/weights.h"

namespace hox::color {

// 128.5 in `shift` fraction bits: chroma's centre, and the half that rounds.
constexpr int32_t centreAndHalf(int shift) { return 257 << (shift - 1); }

inline constexpr Formula kQ14 = q14(8192, centreAndHalf(14));
inline constexpr Formula kQ16 = q16(32768, centreAndHalf(16) - 1);

// The luma weights add up to 32769, and two of the biases are off the half; callers depend on it.
inline constexpr Formula kQ15 = {{9798, 19235, 3736, 16266, 15},
                                 {-5529, -10855, 16384, centreAndHalf(15), 15},
                                 {16384, -13720, -2664, centreAndHalf(15) + 16, 15}};

// kQ14 with the Cb weights of TruncatedProducts, for the columns that it leaves over.
constexpr Formula afterTruncatedProducts(int32_t chromaBias) {
  Formula formula = q14(8192, chromaBias);
  formula.cb.red = -2765;
  formula.cb.green = -5427;
  return formula;
}

template <class V>
struct YCbCr {
  V y, cb, cr;
};

// Applies a formula to the left and the right eight pixels. Chroma may reach 256, which saturates.
template <class Eight, class ConvertEight>
[[gnu::always_inline]] inline YCbCr<U8x16> convertHalves(const LeftRight<Eight>& halves, ConvertEight convertEight) {
  const YCbCr<I16x8> left = convertEight(halves.left), right = convertEight(halves.right);
  return {narrowUnsigned(left.y, right.y), narrowUnsigned(left.cb, right.cb), narrowUnsigned(left.cr, right.cr)};
}

inline void storePlanes(YCbCr<U8x16> samples, uint8_t* y, uint8_t* cb, uint8_t* cr) {
  store(y, samples.y);
  store(cb, samples.cb);
  store(cr, samples.cr);
}

template <Formula kFormula>
struct WeightedSums {
  static YCbCr<U8x16> convert(const LeftRight<Quads>& halves) {
    return convertHalves(halves, [](Quads pixels) {
      const Differences differences = differencesOf(pixels);
      return YCbCr<I16x8>{weighLuma<kFormula.y>(pixels), weigh<kFormula.cb>(differences),
                          weigh<kFormula.cr>(differences)};
    });
  }

  static YCbCr<U8x16> convert(Channels<U8x16> pixels) { return convert(toQuads(pixels)); }

  template <class Pixel>
  static YCbCr<U8x16> convert(const Pixel* pixels) {
    return convert(LeftRight<Quads>{loadQuads(pixels), loadQuads(pixels + 8)});
  }
};

// Y as in kQ16, and chroma from that rounded Y:
//   Cb = 128 + ((18491 (B - Y) + 16384) >> 15)
//   Cr = 128 + ((23373 (R - Y) + 16384) >> 15)
struct ChromaFromLuma {
  static YCbCr<U8x16> convert(Channels<U8x16> sixteen) {
    return convertHalves(widen(sixteen), [](Channels<I16x8> pixels) {
      const I16x8 y = weighLuma<kQ16.y>(pixels);
      return YCbCr<I16x8>{y, mulQ15(pixels.blue - y, 18491) + 128, mulQ15(pixels.red - y, 23373) + 128};
    });
  }
};

// Q14 weights, with each product truncated before the sum:
//   Y  = ((4899 R >> 8) + (9617 G >> 8) + (1868 B >> 8) + 32) >> 6
//   Cb = 128 + ((16 B - (2765 R >> 9) - (5427 G >> 9) + 16) >> 5)
//   Cr = 128 + ((16 R - (6860 G >> 9) - (1332 B >> 9) + 16) >> 5)
struct TruncatedProducts {
  // Of channels times 256.
  static I16x8 luma(Channels<U16x8> pixels) {
    return roundedShift<6>(
        as<I16x8>(mulHigh(pixels.red, 4899) + mulHigh(pixels.green, 9617) + mulHigh(pixels.blue, 1868)));
  }

  // Of channels, or their means, times 128.
  static I16x8 cb(Channels<U16x8> pixels) {
    return chroma(pixels.blue, mulHigh(pixels.red, 2765) + mulHigh(pixels.green, 5427));
  }
  static I16x8 cr(Channels<U16x8> pixels) {
    return chroma(pixels.red, mulHigh(pixels.green, 6860) + mulHigh(pixels.blue, 1332));
  }
  static I16x8 chroma(U16x8 own, U16x8 others) { return roundedShift<5>(as<I16x8>((own >> 3) - others)) + 128; }

  static LeftRight<Channels<U16x8>> times256(Channels<U8x16> pixels) {
    const auto red = interleave({}, pixels.red), green = interleave({}, pixels.green),
               blue = interleave({}, pixels.blue);
    return {{as<U16x8>(red.low), as<U16x8>(green.low), as<U16x8>(blue.low)},
            {as<U16x8>(red.high), as<U16x8>(green.high), as<U16x8>(blue.high)}};
  }

  template <class Pixel>
  static YCbCr<U8x16> convert(const Pixel* sixteen) {
    return convertHalves(times256(separateChannels(sixteen)), [](Channels<U16x8> pixels) {
      const Channels<U16x8> halved = {pixels.red >> 1, pixels.green >> 1, pixels.blue >> 1};
      return YCbCr<I16x8>{luma(pixels), cb(halved), cr(halved)};
    });
  }
};

}  // namespace hox::color
