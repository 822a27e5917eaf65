// The component transforms in all their layouts, against their formulas.
#include <array>

#include "tests/support/argument_checks.h"
#include "tests/support/arithmetic.h"
#include "tests/support/guarded.h"
#include "tests/support/matchers.h"
#include "tests/support/random.h"

namespace hox::test::jpeg2000_component {
namespace {

// Checks the colour transforms of JPEG 2000 against formulas for a single pixel, written in plain
// arithmetic. The run overloads hide the memory layout: they spread an interleaved image over
// planes where needed, call the function and gather the result again. So expectPlainResults can
// compare one expected image with the results of all layouts, over many widths and placements.
// Further tests pin hand-computed pixels, where rounding, wrapping and saturation show, and the
// refusal of bad arguments.
template <class T>
using Pixel = std::array<T, 3>;

// Narrowing to 32 bits wraps a large sum. Ties then round up: 1.5 gives 2 and -1.5 gives -1.
int32_t wrappedQ14(int64_t sum) { return int32_t(sum + 8192) >> 14; }

// The luma weights add up to 16384, so grey keeps its value. The differences are rounded, wrapped
// to 16 bits and then scaled, which rounds twice: a blue of 104 alone gives dr = -12 and then -9,
// where forwardIct32s gives -8.
Pixel<int16_t> forwardIct16s(int64_t r, int64_t g, int64_t b) {
  const int64_t sum = 4899 * r + 9617 * g + 1868 * b;
  const int16_t db = int16_t(wrappedQ14(16384 * b - sum)), dr = int16_t(wrappedQ14(16384 * r - sum));
  return {sat16(wrappedQ14(sum)), sat16(wrappedQ14(9246 * db)), sat16(wrappedQ14(11686 * dr))};
}

// Green subtracts a term that is already rounded, so a tie goes down: a cr of 2048 gives 1462.5,
// hence -1463. inverseIct32s rounds the negative sum instead and gets -1462.
Pixel<int16_t> inverseIct16s(int64_t y, int64_t cb, int64_t cr) {
  return {sat16(y + wrappedQ14(22970 * cr)), sat16(y - wrappedQ14(5638 * cb + 11700 * cr)),
          sat16(y + wrappedQ14(29032 * cb))};
}

// The chroma weights add up to 0, so grey gives exactly 0. Nothing saturates here.
Pixel<int32_t> forwardIct32s(int64_t r, int64_t g, int64_t b) {
  return {wrappedQ14(4899 * r + 9617 * g + 1868 * b), wrappedQ14(-2765 * r - 5427 * g + 8192 * b),
          wrappedQ14(8192 * r - 6860 * g - 1332 * b)};
}

Pixel<int32_t> inverseIct32s(int64_t y, int64_t cb, int64_t cr) {
  return {int32_t(y + wrappedQ14(22970 * cr)), int32_t(y + wrappedQ14(-5638 * cb - 11700 * cr)),
          int32_t(y + wrappedQ14(29032 * cb))};
}

// The brackets fix the order of the additions, on which the last bits of a float depend.
Pixel<float> forwardIct32f(float r, float g, float b) {
  return {(r * 0.299f + g * 0.587f) + b * 0.114f, (r * -0.16875f + g * -0.33126f) + b * 0.5f,
          (r * 0.5f + g * -0.41869f) + b * -0.08131f};
}

Pixel<float> inverseIct32f(float y, float cb, float cr) {
  return {cr * 1.402f + y, (cb * -0.34413f + cr * -0.71414f) + y, cb * 1.772f + y};
}

// The shift rounds down, below zero too: a sum of -1 gives -1. Differences too wide for T wrap.
template <class T>
Pixel<T> forwardRct(int64_t r, int64_t g, int64_t b) {
  return {T(int32_t(r + 2 * g + b) >> 2), T(b - g), T(r - g)};
}

// u + v is r + 2g + b less 4g, so its rounded-down quarter is y - g. That brings the pixel back
// exactly as long as nothing has wrapped.
template <class T>
Pixel<T> inverseRct(int64_t y, int64_t u, int64_t v) {
  const int64_t g = y - (int32_t(u + v) >> 2);
  return {T(v + g), T(g), T(u + g)};
}

// The type of a function tells its layout and so picks the overload of run.
template <class T>
using InPlace = HoxStatus (*)(T* const*, int32_t, HoxRoiSize);
template <class T>
using ToPlanes = HoxStatus (*)(const T*, int32_t, T* const*, int32_t, HoxRoiSize);
template <class T>
using ToPixels = HoxStatus (*)(const T* const*, int32_t, T*, int32_t, HoxRoiSize);

template <class T>
struct Planes {
  GuardedImage<T> first, second, third;
  // Must stay below the images: members are initialised in the order of declaration, and these
  // need the images' memory.
  T* const pointers[3] = {first.data(), second.data(), third.data()};

  Planes(const Image<T>& pixels, Placement placement)
      : first(channelOf(pixels, 0), placement),
        second(channelOf(pixels, 1), placement),
        third(channelOf(pixels, 2), placement) {}

  Image<T> pixels() const {
    const Image<T> planes[] = {first.image(), second.image(), third.image()};
    return makeImage<T>(planes[0].size(), 3, [&](int x, int y, int channel) { return planes[channel].at(x, y); });
  }
};

// Every layout, from pixels to pixels.

template <class T>
Image<T> run(InPlace<T> function, const Image<T>& input, Placement placement) {
  const Planes<T> planes(input, placement);
  EXPECT_EQ(function(planes.pointers, planes.first.step(), input.size()), hoxStatusOk);
  return planes.pixels();
}

template <class T>
Image<T> run(ToPlanes<T> function, const Image<T>& input, Placement placement) {
  const GuardedImage<T> pixels(input, placement);
  // These planes are for output and take nothing but their size from the input.
  const Planes<T> planes(Image<T>(input.size(), 3), placement);
  EXPECT_EQ(function(pixels.data(), pixels.step(), planes.pointers, planes.first.step(), input.size()), hoxStatusOk);
  return planes.pixels();
}

template <class T>
Image<T> run(ToPixels<T> function, const Image<T>& input, Placement placement) {
  const Planes<T> planes(input, placement);
  const GuardedImage<T> pixels(input.size(), 3, placement);
  EXPECT_EQ(function(planes.pointers, planes.first.step(), pixels.data(), pixels.step(), input.size()), hoxStatusOk);
  return pixels.image();
}

template <class T, class Wide>
void expectPlainResults(Pixel<T> (*plain)(Wide, Wide, Wide), auto... functions) {
  Random random;
  // Integers cover the full range of T, so that wrapping and saturation occur; floats lie between
  // -4097 and 4096.
  const T highest = std::is_integral_v<T> ? std::numeric_limits<T>::max() : 4096;
  for (int width = 1; width <= 35; ++width) {
    // The widest has enough pixels to meet the ties in every rounding.
    const Image<T> input = random.image<T>({width, width == 35 ? 2000 : 3}, 3, -highest - 1, highest);
    const Image<T> expected = makeImage<T>(input.size(), 3, [&](int x, int y, int channel) {
      return plain(input.at(x, y, 0), input.at(x, y, 1), input.at(x, y, 2))[channel];
    });
    for (const Placement& placement : kPlacements) {
      // All functions run before the first comparison. A mismatch ends this helper, not the test
      // that called it.
      for (const Image<T>& actual : {run(functions, input, placement)...}) {
        ASSERT_TRUE(identical(actual, expected)) << placement;
      }
    }
  }
}

TEST(Ict, EqualsItsFormulas) {
  expectPlainResults(forwardIct16s, hoxiICTFwd_JPEG2K_16s_P3IR);
  expectPlainResults(forwardIct32s, hoxiICTFwd_JPEG2K_32s_P3IR);
  expectPlainResults(forwardIct32f, hoxiICTFwd_JPEG2K_32f_P3IR, hoxiICTFwd_JPEG2K_32f_C3P3R);
  expectPlainResults(inverseIct16s, hoxiICTInv_JPEG2K_16s_P3IR);
  expectPlainResults(inverseIct32s, hoxiICTInv_JPEG2K_32s_P3IR);
  expectPlainResults(inverseIct32f, hoxiICTInv_JPEG2K_32f_P3IR, hoxiICTInv_JPEG2K_32f_P3C3R);
}

TEST(Rct, EqualsItsFormulas) {
  expectPlainResults(forwardRct<int16_t>, hoxiRCTFwd_JPEG2K_16s_P3IR, hoxiRCTFwd_JPEG2K_16s_C3P3R);
  expectPlainResults(forwardRct<int32_t>, hoxiRCTFwd_JPEG2K_32s_P3IR, hoxiRCTFwd_JPEG2K_32s_C3P3R);
  expectPlainResults(inverseRct<int16_t>, hoxiRCTInv_JPEG2K_16s_P3IR, hoxiRCTInv_JPEG2K_16s_P3C3R);
  expectPlainResults(inverseRct<int32_t>, hoxiRCTInv_JPEG2K_32s_P3IR, hoxiRCTInv_JPEG2K_32s_P3C3R);
}

// Treats the pixel as three planes of one sample. It is a copy, so function can work in place.
template <class T>
void expectPixel(InPlace<T> function, Pixel<T> pixel, Pixel<T> expected) {
  T* const planes[] = {&pixel[0], &pixel[1], &pixel[2]};
  function(planes, sizeof(T), {1, 1});
  EXPECT_EQ(pixel, expected);
}

TEST(ComponentTransforms, GiveKnownValues) {
  expectPixel(hoxiICTFwd_JPEG2K_16s_P3IR, {1000, 1000, 1000}, {1000, 0, 0});
  expectPixel(hoxiICTFwd_JPEG2K_16s_P3IR, {0, 0, 104}, {12, 52, -9});
  expectPixel(hoxiICTFwd_JPEG2K_32s_P3IR, {0, 0, 104}, {12, 52, -8});
  expectPixel(hoxiICTInv_JPEG2K_16s_P3IR, {0, 0, 2048}, {2871, -1463, 0});
  expectPixel(hoxiICTInv_JPEG2K_32s_P3IR, {0, 0, 2048}, {2871, -1462, 0});
  // 22970 * 32767 / 16384 is about 45938, which saturates.
  expectPixel(hoxiICTInv_JPEG2K_16s_P3IR, {0, 0, 32767}, {32767, -23399, 0});
  expectPixel(hoxiRCTFwd_JPEG2K_32s_P3IR, {10, 20, 30}, {20, 10, -10});
  expectPixel(hoxiRCTInv_JPEG2K_32s_P3IR, {20, 10, -10}, {10, 20, 30});
  expectPixel(hoxiRCTFwd_JPEG2K_32s_P3IR, {0, 0, -1}, {-1, -1, 0});
  // The differences 65535 and 32768 wrap to -1 and -32768.
  expectPixel(hoxiRCTFwd_JPEG2K_16s_P3IR, {0, -32768, 32767}, {-8193, -1, -32768});
  // After that wrap the way back gives another pixel: g is -8193 - (-32769 >> 2) = 0, not -32768.
  expectPixel(hoxiRCTInv_JPEG2K_16s_P3IR, {-8193, -1, -32768}, {-32768, 0, -1});
}

TEST(ComponentTransforms, CheckTheirArguments) {
  int32_t* const planes[] = {kReadOnly, kReadOnly, kReadOnly};
  // A null inside the list must be refused like a null list; the first and the last place are
  // tried.
  int32_t* const noFirst[] = {nullptr, kReadOnly, kReadOnly};
  int32_t* const noThird[] = {kReadOnly, kReadOnly, nullptr};
  for (const auto inPlace : {hoxiICTFwd_JPEG2K_32s_P3IR, hoxiRCTInv_JPEG2K_32s_P3IR}) {
    ArgumentChecks(inPlace, planes, 64, {4, 4})
        .refuses<0>(hoxStatusNullPointer, {nullptr, noFirst, noThird})
        .refusesBadStep<1>()
        .refusesEmptyRegion<2>();
  }
  // Four pixels of three 32-bit samples take 48 bytes, so a step of 64 is itself valid.
  ArgumentChecks(hoxiRCTFwd_JPEG2K_32s_C3P3R, kReadOnly, 64, planes, 64, {4, 4})
      .refusesNull<0>()
      .refuses<2>(hoxStatusNullPointer, {nullptr, noFirst, noThird})
      .refusesBadStep<1, 3>()
      .refusesEmptyRegion<4>();
  ArgumentChecks(hoxiRCTInv_JPEG2K_32s_P3C3R, planes, 64, kReadOnly, 64, {4, 4})
      .refusesNull<2>()
      .refuses<0>(hoxStatusNullPointer, {nullptr, noFirst, noThird})
      .refusesBadStep<1, 3>()
      .refusesEmptyRegion<4>();
}

}  // namespace
}  // namespace hox::test::jpeg2000_component
