// The component transforms against memcpy.
// The time does not depend on the samples. They are zeros, which stay as they are however often they are transformed.
#include "bench/support/race.h"
#include "tests/support/image.h"

namespace hox::test::jpeg2000_component {
namespace {

// Makes 262144 pixels. The yardstick for a row therefore copies 3 * 262144 * 2 = 1572864 bytes for
// 16-bit samples, and twice that for 32-bit ones.
constexpr HoxRoiSize kSize = {512, 512};

template <class T>
struct Buffers {
  // The three planes have the same size and type, so the transforms below pass the step of the
  // first for all of them. They must stay declared before the pointers, because members are
  // initialised in the order of declaration and the pointers are taken from them.
  Image<T> pixels{kSize, 3}, first{kSize}, second{kSize}, third{kSize};
  T* const planes[3] = {first.row(0), second.row(0), third.row(0)};
};

// The overloads are told apart by the function's parameter list alone: this one takes planes that
// are both input and output, the next goes from pixels to planes, and the last from planes to
// pixels. An export with another signature needs an overload of its own.
template <class T>
void transform(HoxStatus (*inPlace)(T* const*, int32_t, HoxRoiSize), Buffers<T>& b) {
  inPlace(b.planes, b.first.step(), kSize);
}

template <class T>
void transform(HoxStatus (*toPlanes)(const T*, int32_t, T* const*, int32_t, HoxRoiSize), Buffers<T>& b) {
  toPlanes(b.pixels.row(0), b.pixels.step(), b.planes, b.first.step(), kSize);
}

template <class T>
void transform(HoxStatus (*toPixels)(const T* const*, int32_t, T*, int32_t, HoxRoiSize), Buffers<T>& b) {
  toPixels(b.planes, b.first.step(), b.pixels.row(0), b.pixels.step(), kSize);
}

// T cannot be deduced from Function, so each row names it, and it has to match the sample type of
// the export or no overload fits.
template <class T, class Function>
Race::Body overRegion(Function function, double target) {
  return [=](Race& race) {
    // Allocated inside the body, so that only rows that actually run take the memory.
    Buffers<T> buffers;
    // The items are pixels, while the bytes count all three components of each.
    race.runAgainstMemcpy({.target = target, .items = pixelsOf(kSize)}, 3 * pixelsOf(kSize) * sizeof(T),
                          [&] { transform(function, buffers); });
  };
}

const BenchmarkRows rows = {
    "jpeg2000_component",
    {
        {"forward_ict_16s", overRegion<int16_t>(hoxiICTFwd_JPEG2K_16s_P3IR, 0.4)},
        {"inverse_ict_16s", overRegion<int16_t>(hoxiICTInv_JPEG2K_16s_P3IR, 0.4)},
        {"forward_ict_32s", overRegion<int32_t>(hoxiICTFwd_JPEG2K_32s_P3IR, 0.25)},
        {"inverse_ict_32s", overRegion<int32_t>(hoxiICTInv_JPEG2K_32s_P3IR, 0.25)},
        {"forward_ict_32f", overRegion<float>(hoxiICTFwd_JPEG2K_32f_P3IR, 0.5)},
        {"inverse_ict_32f", overRegion<float>(hoxiICTInv_JPEG2K_32f_P3IR, 0.5)},
        {"forward_rct_16s", overRegion<int16_t>(hoxiRCTFwd_JPEG2K_16s_P3IR, 0.6)},
        {"inverse_rct_16s", overRegion<int16_t>(hoxiRCTInv_JPEG2K_16s_P3IR, 0.6)},
        {"forward_rct_32s", overRegion<int32_t>(hoxiRCTFwd_JPEG2K_32s_P3IR, 0.75)},
        {"inverse_rct_32s", overRegion<int32_t>(hoxiRCTInv_JPEG2K_32s_P3IR, 0.75)},
        {"forward_packed_rct_16s", overRegion<int16_t>(hoxiRCTFwd_JPEG2K_16s_C3P3R, 0.28)},
        {"inverse_packed_rct_16s", overRegion<int16_t>(hoxiRCTInv_JPEG2K_16s_P3C3R, 0.28)},
        {"forward_packed_rct_32s", overRegion<int32_t>(hoxiRCTFwd_JPEG2K_32s_C3P3R, 0.5)},
        {"inverse_packed_rct_32s", overRegion<int32_t>(hoxiRCTInv_JPEG2K_32s_P3C3R, 0.5)},
        {"forward_packed_ict_32f", overRegion<float>(hoxiICTFwd_JPEG2K_32f_C3P3R, 0.35)},
        {"inverse_packed_ict_32f", overRegion<float>(hoxiICTInv_JPEG2K_32f_P3C3R, 0.35)},
    },
};

}  // namespace
}  // namespace hox::test::jpeg2000_component
