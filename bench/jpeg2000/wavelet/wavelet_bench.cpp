// The time does not depend on the samples. They are zeros, which stay as they are however often they are transformed.
#include "bench/support/race.h"
#include "tests/jpeg2000/wavelet/signatures.h"
#include "tests/support/image.h"

namespace hox::test {
namespace {

constexpr int kSide = 512, kLargeSide = 2048;
constexpr int kMargin = 16;  // Covers every reach, and keeps the rows as well aligned as the image.

// `prepare` returns the turn that is raced against a copy of side x side samples.
template <class T, class Prepare>
Benchmark againstMemcpy(const std::string& name, double target, int side, Prepare prepare) {
  return Benchmark("jpeg2000/wavelet/" + name, [=](Race& race) {
    const size_t samples = size_t(side) * side;
    race.runAgainstMemcpy({.target = target, .items = samples, .unit = "sample"}, samples * sizeof(T), prepare());
  });
}

template <class T>
struct Region {
  Image<T> image;

  explicit Region(HoxRoiSize size) : image({size.width + 2 * kMargin, size.height + 2 * kMargin}) {}
  T* row(int y) { return image.row(kMargin + y) + kMargin; }
  int32_t step() const { return image.step(); }
};

constexpr HoxRoiSize kWhole = {kSide, kSide}, kRowBand = {kSide / 2, kSide}, kColumnBand = {kSide, kSide / 2};

template <class T>
Benchmark lines(const std::string& name, double target, HoxRoiSize band, ForwardLines<T> forward) {
  return againstMemcpy<T>(name, target, kSide, [=] {
    return [=, x = Region<T>(kWhole), low = Region<T>(band), high = Region<T>(band)]() mutable {
      forward(x.row(0), x.step(), low.row(0), low.step(), high.row(0), high.step(), band, 0);
    };
  });
}

template <class T>
Benchmark lines(const std::string& name, double target, HoxRoiSize band, InverseLines<T> inverse) {
  return againstMemcpy<T>(name, target, kSide, [=] {
    return [=, x = Region<T>(kWhole), low = Region<T>(band), high = Region<T>(band)]() mutable {
      inverse(low.row(0), low.step(), high.row(0), high.step(), band, x.row(0), x.step(), 0);
    };
  });
}

// Streams an image through step(x, low, high, n), one pair of rows at a time.
template <class T, class Step>
Benchmark stream(const std::string& name, double target, Step step) {
  return againstMemcpy<T>(name, target, kSide, [=] {
    return [=, x = Region<T>(kWhole), low = Region<T>(kColumnBand), high = Region<T>(kColumnBand)]() mutable {
      for (int n = 0; n < kSide / 2; ++n) step(x, low, high, n);
    };
  });
}

template <class T>
Benchmark steps(const std::string& name, double target, ForwardStep53<T> step) {
  return stream<T>(name, target, [=](auto& x, auto& low, auto& high, int n) {
    step(x.row(2 * n), x.row(2 * n + 1), x.row(2 * n + 2), low.row(n), high.row(n - 1), high.row(n), kSide);
  });
}

template <class T>
Benchmark steps(const std::string& name, double target, InverseStep53<T> step) {
  return stream<T>(name, target, [=](auto& x, auto& low, auto& high, int n) {
    step(low.row(n), high.row(n - 1), high.row(n), x.row(2 * n - 2), x.row(2 * n - 1), x.row(2 * n), kSide);
  });
}

template <class T>
Benchmark steps(const std::string& name, double target, ForwardStep97<T> step) {
  return stream<T>(name, target, [=](auto& x, auto& low, auto& high, int n) {
    step(x.row(2 * n), x.row(2 * n + 1), x.row(2 * n + 2), low.row(n - 1), low.row(n), high.row(n - 2), high.row(n - 1),
         high.row(n), kSide);
  });
}

template <class T>
Benchmark steps(const std::string& name, double target, InverseStep97<T> step) {
  return stream<T>(name, target, [=](auto& x, auto& low, auto& high, int n) {
    step(low.row(n), high.row(n - 1), high.row(n), x.row(2 * n - 4), x.row(2 * n - 3), x.row(2 * n - 2),
         x.row(2 * n - 1), x.row(2 * n), kSide);
  });
}

// The largest of the work buffers serves them all.
Bytes workBuffer(const HoxTileRect& tile) {
  int32_t size;
  hoxiWTGetBufSize_D97_JPEG2K_32s_C1R(&tile, &size);
  return Bytes(size);
}

template <class T>
Benchmark tile(const std::string& name, double target, int side, InPlaceTile<T> transform) {
  return againstMemcpy<T>(name, target, side, [=] {
    const HoxTileRect rect = {0, 0, side, side};
    return [=, image = Image<T>({side, side}), buffer = workBuffer(rect)]() mutable {
      transform(image.row(0), image.step(), &rect, buffer.data());
    };
  });
}

// Races transform(image, rect, bands, steps, buffer).
template <class T, class Transform>
Benchmark withBands(const std::string& name, double target, Transform transform) {
  return againstMemcpy<T>(name, target, kSide, [=] {
    const HoxTileRect rect = {0, 0, kSide, kSide};
    return
        [=, image = Image<T>(kWhole), stack = Image<T>({kSide / 2, 2 * kSide}), buffer = workBuffer(rect)]() mutable {
          T* const bands[] = {stack.row(0), stack.row(kSide / 2), stack.row(kSide), stack.row(3 * kSide / 2)};
          const int32_t steps[] = {stack.step(), stack.step(), stack.step(), stack.step()};
          transform(image, &rect, bands, steps, buffer.data());
        };
  });
}

template <class T>
Benchmark copying(const std::string& name, double target, TileToBands<T> forward) {
  return withBands<T>(name, target, [=](auto& image, auto rect, auto bands, auto steps, auto buffer) {
    forward(image.row(0), image.step(), rect, bands, steps, buffer);
  });
}

template <class T>
Benchmark copying(const std::string& name, double target, BandsToTile<T> inverse) {
  return withBands<T>(name, target, [=](auto& image, auto rect, auto bands, auto steps, auto buffer) {
    inverse(bands, steps, image.row(0), image.step(), rect, buffer);
  });
}

const Benchmark kRows[] = {
    lines("rows-53-16s-forward", 0.18, kRowBand, hoxiWTFwdRow_B53_JPEG2K_16s_C1R),
    lines("rows-53-16s-inverse", 0.18, kRowBand, hoxiWTInvRow_B53_JPEG2K_16s_C1R),
    lines("rows-53-32s-forward", 0.42, kRowBand, hoxiWTFwdRow_B53_JPEG2K_32s_C1R),
    lines("rows-53-32s-inverse", 0.42, kRowBand, hoxiWTInvRow_B53_JPEG2K_32s_C1R),
    lines("rows-97-16s-forward", 0.08, kRowBand, hoxiWTFwdRow_D97_JPEG2K_16s_C1R),
    lines("rows-97-16s-inverse", 0.08, kRowBand, hoxiWTInvRow_D97_JPEG2K_16s_C1R),
    lines("rows-97-32s-forward", 0.05, kRowBand, hoxiWTFwdRow_D97_JPEG2K_32s_C1R),
    lines("rows-97-32s-inverse", 0.05, kRowBand, hoxiWTInvRow_D97_JPEG2K_32s_C1R),
    lines("rows-97-32f-forward", 0.16, kRowBand, hoxiWTFwdRow_D97_JPEG2K_32f_C1R),
    lines("rows-97-32f-inverse", 0.16, kRowBand, hoxiWTInvRow_D97_JPEG2K_32f_C1R),
    lines("columns-53-16s-forward", 0.26, kColumnBand, hoxiWTFwdCol_B53_JPEG2K_16s_C1R),
    lines("columns-53-16s-inverse", 0.26, kColumnBand, hoxiWTInvCol_B53_JPEG2K_16s_C1R),
    lines("columns-53-32s-forward", 0.48, kColumnBand, hoxiWTFwdCol_B53_JPEG2K_32s_C1R),
    lines("columns-53-32s-inverse", 0.48, kColumnBand, hoxiWTInvCol_B53_JPEG2K_32s_C1R),
    lines("columns-97-32f-forward", 0.2, kColumnBand, hoxiWTFwdCol_D97_JPEG2K_32f_C1R),
    lines("columns-97-32f-inverse", 0.2, kColumnBand, hoxiWTInvCol_D97_JPEG2K_32f_C1R),
    steps("steps-53-16s-forward", 0.36, hoxiWTFwdColLift_B53_JPEG2K_16s_C1),
    steps("steps-53-16s-inverse", 0.36, hoxiWTInvColLift_B53_JPEG2K_16s_C1),
    steps("steps-53-32s-forward", 0.52, hoxiWTFwdColLift_B53_JPEG2K_32s_C1),
    steps("steps-53-32s-inverse", 0.52, hoxiWTInvColLift_B53_JPEG2K_32s_C1),
    steps("steps-97-16s-forward", 0.15, hoxiWTFwdColLift_D97_JPEG2K_16s_C1),
    steps("steps-97-16s-inverse", 0.15, hoxiWTInvColLift_D97_JPEG2K_16s_C1),
    steps("steps-97-32s-forward", 0.06, hoxiWTFwdColLift_D97_JPEG2K_32s_C1),
    steps("steps-97-32s-inverse", 0.06, hoxiWTInvColLift_D97_JPEG2K_32s_C1),
    steps("steps-97-32f-forward", 0.26, hoxiWTFwdColLift_D97_JPEG2K_32f_C1),
    steps("steps-97-32f-inverse", 0.26, hoxiWTInvColLift_D97_JPEG2K_32f_C1),
    tile("tile-53-16s-forward", 0.1, kSide, hoxiWTFwd_B53_JPEG2K_16s_C1IR),
    tile("tile-53-16s-inverse", 0.1, kSide, hoxiWTInv_B53_JPEG2K_16s_C1IR),
    tile("tile-53-32s-forward", 0.2, kSide, hoxiWTFwd_B53_JPEG2K_32s_C1IR),
    tile("tile-53-32s-inverse", 0.2, kSide, hoxiWTInv_B53_JPEG2K_32s_C1IR),
    tile("tile-97-16s-forward", 0.03, kSide, hoxiWTFwd_D97_JPEG2K_16s_C1IR),
    tile("tile-97-16s-inverse", 0.03, kSide, hoxiWTInv_D97_JPEG2K_16s_C1IR),
    tile("tile-97-32s-forward", 0.07, kSide, hoxiWTFwd_D97_JPEG2K_32s_C1IR),
    tile("tile-97-32s-inverse", 0.07, kSide, hoxiWTInv_D97_JPEG2K_32s_C1IR),
    tile("large-tile-53-16s-forward", 0.14, kLargeSide, hoxiWTFwd_B53_JPEG2K_16s_C1IR),
    tile("large-tile-53-16s-inverse", 0.14, kLargeSide, hoxiWTInv_B53_JPEG2K_16s_C1IR),
    tile("large-tile-53-32s-forward", 0.18, kLargeSide, hoxiWTFwd_B53_JPEG2K_32s_C1IR),
    tile("large-tile-53-32s-inverse", 0.18, kLargeSide, hoxiWTInv_B53_JPEG2K_32s_C1IR),
    tile("large-tile-97-16s-forward", 0.06, kLargeSide, hoxiWTFwd_D97_JPEG2K_16s_C1IR),
    tile("large-tile-97-16s-inverse", 0.06, kLargeSide, hoxiWTInv_D97_JPEG2K_16s_C1IR),
    tile("large-tile-97-32s-forward", 0.11, kLargeSide, hoxiWTFwd_D97_JPEG2K_32s_C1IR),
    tile("large-tile-97-32s-inverse", 0.11, kLargeSide, hoxiWTInv_D97_JPEG2K_32s_C1IR),
    copying("copying-53-16s-forward", 0.09, hoxiWTFwd_B53_JPEG2K_16s_C1R),
    copying("copying-53-16s-inverse", 0.09, hoxiWTInv_B53_JPEG2K_16s_C1R),
    copying("copying-53-32s-forward", 0.17, hoxiWTFwd_B53_JPEG2K_32s_C1R),
    copying("copying-53-32s-inverse", 0.17, hoxiWTInv_B53_JPEG2K_32s_C1R),
    copying("copying-97-16s-forward", 0.03, hoxiWTFwd_D97_JPEG2K_16s_C1R),
    copying("copying-97-16s-inverse", 0.03, hoxiWTInv_D97_JPEG2K_16s_C1R),
    copying("copying-97-32s-forward", 0.07, hoxiWTFwd_D97_JPEG2K_32s_C1R),
    copying("copying-97-32s-inverse", 0.07, hoxiWTInv_D97_JPEG2K_32s_C1R),
};

}  // namespace
}  // namespace hox::test
