// The time does not depend on the samples. They are zeros, which stay as they are however often they are transformed.
#include "bench/support/race.h"
#include "tests/support/image.h"

namespace hox::test {
namespace {

constexpr HoxRoiSize kSize = {512, 512};
constexpr size_t kPixels = size_t{kSize.width} * kSize.height;

template <class T>
struct Buffers {
  Image<T> pixels{kSize, 3}, first{kSize}, second{kSize}, third{kSize};
  T* const planes[3] = {first.row(0), second.row(0), third.row(0)};
};

template <class T, class Transform>
Benchmark againstMemcpy(const std::string& name, double target, Transform transform) {
  return Benchmark("jpeg2000/component/" + name, [=](Race& race) {
    Buffers<T> buffers;
    race.runAgainstMemcpy({.target = target, .items = kPixels}, 3 * kPixels * sizeof(T), [&] { transform(buffers); });
  });
}

template <class T>
Benchmark row(const std::string& name, double target, HoxStatus (*inPlace)(T* const*, int32_t, HoxRoiSize)) {
  return againstMemcpy<T>(name, target, [=](Buffers<T>& b) { inPlace(b.planes, b.first.step(), kSize); });
}

template <class T>
Benchmark row(const std::string& name, double target,
              HoxStatus (*toPlanes)(const T*, int32_t, T* const*, int32_t, HoxRoiSize)) {
  return againstMemcpy<T>(name, target, [=](Buffers<T>& b) {
    toPlanes(b.pixels.row(0), b.pixels.step(), b.planes, b.first.step(), kSize);
  });
}

template <class T>
Benchmark row(const std::string& name, double target,
              HoxStatus (*toPixels)(const T* const*, int32_t, T*, int32_t, HoxRoiSize)) {
  return againstMemcpy<T>(name, target, [=](Buffers<T>& b) {
    toPixels(b.planes, b.first.step(), b.pixels.row(0), b.pixels.step(), kSize);
  });
}

const Benchmark kRows[] = {
    row("ict-16s-forward", 0.4, hoxiICTFwd_JPEG2K_16s_P3IR),
    row("ict-16s-inverse", 0.4, hoxiICTInv_JPEG2K_16s_P3IR),
    row("ict-32s-forward", 0.25, hoxiICTFwd_JPEG2K_32s_P3IR),
    row("ict-32s-inverse", 0.25, hoxiICTInv_JPEG2K_32s_P3IR),
    row("ict-32f-forward", 0.5, hoxiICTFwd_JPEG2K_32f_P3IR),
    row("ict-32f-inverse", 0.5, hoxiICTInv_JPEG2K_32f_P3IR),
    row("rct-16s-forward", 0.6, hoxiRCTFwd_JPEG2K_16s_P3IR),
    row("rct-16s-inverse", 0.6, hoxiRCTInv_JPEG2K_16s_P3IR),
    row("rct-32s-forward", 0.75, hoxiRCTFwd_JPEG2K_32s_P3IR),
    row("rct-32s-inverse", 0.75, hoxiRCTInv_JPEG2K_32s_P3IR),
    row("packed-rct-16s-forward", 0.28, hoxiRCTFwd_JPEG2K_16s_C3P3R),
    row("packed-rct-16s-inverse", 0.28, hoxiRCTInv_JPEG2K_16s_P3C3R),
    row("packed-rct-32s-forward", 0.5, hoxiRCTFwd_JPEG2K_32s_C3P3R),
    row("packed-rct-32s-inverse", 0.5, hoxiRCTInv_JPEG2K_32s_P3C3R),
    row("packed-ict-32f-forward", 0.35, hoxiICTFwd_JPEG2K_32f_C3P3R),
    row("packed-ict-32f-inverse", 0.35, hoxiICTInv_JPEG2K_32f_P3C3R),
};

}  // namespace
}  // namespace hox::test
