// Every form of YCbCr to RGB adds to Y a term that depends on chroma alone:
//   R = Y + 1.402 (Cr - 128)    G = Y - 0.34414 (Cb - 128) - 0.71414 (Cr - 128)    B = Y + 1.772 (Cb - 128)
// The forms round differently, and none may stand in for another. Each is a function from eight Cb and eight Cr to the
// terms. Those for planes are here; those for blocks and for packed pairs stand beside their converters.
#pragma once

#include "jpeg/inverse_color/pack.h"

namespace hox::color {

using Terms = Channels<I16x8>;
using Form = Terms (*)(I16x8 cb, I16x8 cr);

// (kOfCb Cb + kOfCr Cr + kBias) >> kShift, saturated.
template <int kOfCb, int kOfCr, int32_t kBias, int kShift>
I16x8 weighChroma(I16x8 cb, I16x8 cr) {
  constexpr I16x8 kWeights = pairsOf<I16x8>(kOfCb, kOfCr);
  const auto [low, high] = interleave(cb, cr);
  return narrow((dotPairs(low, kWeights) + kBias) >> kShift, (dotPairs(high, kWeights) + kBias) >> kShift);
}

// (kWeight sample + kBias) >> 14 for 8-bit samples, as the high half of (4 sample + offset) kWeight. The offset is the
// one whose product has the same low half as 4 kBias, so that only the high halves are left to correct. Bits of the
// bias below the weight's lowest cannot change the result, and are dropped so that such an offset exists.
template <int kWeight, int32_t kBias>
I16x8 weighSample(I16x8 samples) {
  constexpr int32_t kRoundedBias = 4 * (kBias & -(kWeight & -kWeight));
  constexpr int32_t kOffset = [] {
    int32_t offset = 0;
    while (uint16_t(offset * kWeight - kRoundedBias) != 0) ++offset;
    return offset;
  }();
  return as<I16x8>(mulHigh(as<U16x8>((samples << 2) + kOffset), kWeight)) - ((kOffset * kWeight - kRoundedBias) >> 16);
}

// Q14, with the centre and a half in the biases.
inline Terms pairForm(I16x8 cb, I16x8 cr) {
  return {weighSample<22970, -2932015>(cr), weighChroma<-5638, -11700, 2227566, 14>(cb, cr),
          weighSample<29032, -3707961>(cb)};
}

// The same, except that the ties of green round down and blue's bias is 600 lower.
inline Terms planeForm(I16x8 cb, I16x8 cr) {
  return {weighSample<22970, -2932015>(cr), weighChroma<-5638, -11700, 2227565, 14>(cb, cr),
          weighSample<29032, -3708561>(cb)};
}

// Q16 of centred chroma, with sums that wrap at 32 bits. Whole multiples of 65536 are taken out of the weights.
//   R: (91881 Cr + bias) >> 16    G: (-22554 Cb - 46802 Cr + bias) >> 16    B: (116130 Cb + bias) >> 16
template <int32_t kBias>
Terms q16Terms(I16x8 cb, I16x8 cr) {
  return {weighChroma<0, 91881 - 65536, kBias, 16>(cb, cr) + cr,
          weighChroma<-22554, 65536 - 46802, kBias, 16>(cb, cr) - cr,
          weighChroma<116130 - 2 * 65536, 0, kBias, 16>(cb, cr) + cb + cb};
}

// Q16, rounded half up. It takes the columns that the other forms leave over.
inline Terms tableForm(I16x8 cb, I16x8 cr) { return q16Terms<32768>(cb - 128, cr - 128); }

// Each product is truncated to sixteenths; then the centre comes off, and the sum is rounded.
inline Terms sixteenBitForm(I16x8 cb, I16x8 cr) {
  const I16x8 cb128 = cb << 7, cr128 = cr << 7;
  return {roundedShift<4>(mulHigh(cr128, 11485) - 2871),
          roundedShift<4>(2167 - mulHigh(cb128, 2819) - mulHigh(cr128, 5850)),
          roundedShift<4>(mulHigh(cb128, 14516) - 3629)};
}

// Each term for both pixels of its pair.
inline SixteenPixels spreadOverPairs(Terms terms) {
  const auto red = interleave(terms.red, terms.red), green = interleave(terms.green, terms.green),
             blue = interleave(terms.blue, terms.blue);
  return {{red.low, green.low, blue.low}, {red.high, green.high, blue.high}};
}

// The sums wrap.
inline Channels<I16x8> addLuma(I16x8 y, Terms terms) { return {y + terms.red, y + terms.green, y + terms.blue}; }

inline SixteenPixels addLuma(Halves<I16x8> y, const SixteenPixels& terms) {
  return {addLuma(y.low, terms.left), addLuma(y.high, terms.right)};
}

inline Halves<I16x8> loadSamples(const void* sixteen) { return widen(load<U8x16>(sixteen)); }

template <Form kForm>
[[gnu::always_inline]] inline SixteenPixels convertSixteen(const uint8_t* y, const uint8_t* cb, const uint8_t* cr) {
  const Halves<I16x8> blues = loadSamples(cb), reds = loadSamples(cr);
  return addLuma(loadSamples(y), {kForm(blues.low, reds.low), kForm(blues.high, reds.high)});
}

}  // namespace hox::color
