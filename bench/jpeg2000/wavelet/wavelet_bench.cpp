// The wavelets against memcpy.
// The time does not depend on the samples. They are zeros, which stay as they are however often they are transformed.
#include "bench/support/race.h"
#include "tests/jpeg2000/wavelet/signatures.h"
#include "tests/support/image.h"

namespace hox::test::jpeg2000_wavelet {
namespace {

constexpr int kSide = 512, kLargeSide = 2048;
constexpr int kMargin = 16;  // Covers every reach, and keeps the rows as well aligned as the image.

// The turn transforms side x side samples.
template <class T>
void raceOverSquare(Race& race, int side, double target, const Race::Turn& turn) {
  // Every sample counts once however many bands it ends up in. With a side of 512 and 16-bit
  // samples, the memcpy moves 262144 * 2 = 524288 bytes.
  const size_t samples = pixelsOf({side, side});
  race.runAgainstMemcpy({.target = target, .items = samples, .unit = "sample"}, samples * sizeof(T), turn);
}

// An image with a margin on all four sides, so that filters may read or write beyond the region.
// Rows and columns from -16 up to 15 past the last are valid memory: a region of 512 x 512 sits in
// an image of 544 x 544.
template <class T>
struct Region {
  Image<T> image;

  explicit Region(HoxRoiSize size) : image({size.width + 2 * kMargin, size.height + 2 * kMargin}) {}
  // Row 0 is row 16 of the image, starting at its column 16. Negative rows are allowed down to
  // -kMargin, so row(-1) is row 15 of the image.
  T* row(int y) { return image.row(kMargin + y) + kMargin; }
  int32_t step() const { return image.step(); }
};

// Transforming rows halves the width and transforming columns halves the height. Either way a low
// and a high band together hold as many samples as the whole: 2 * 256 * 512 = 512 * 512.
constexpr HoxRoiSize kWhole = {kSide, kSide}, kRowBand = {kSide / 2, kSide}, kColumnBand = {kSide, kSide / 2};

// The rows call this without template arguments. The signature of the export decides between this
// overload and the inverse one, and gives T as well.
template <class T>
Race::Body lines(ForwardLines<T> forward, HoxRoiSize band, double target) {
  return [=](Race& race) {
    // All three regions carry margins, because the functions get pointers into the middle of them
    // and no bounds for what lies around.
    Region<T> x(kWhole), low(band), high(band);
    raceOverSquare<T>(race, kSide, target,
                      [&] { forward(x.row(0), x.step(), low.row(0), low.step(), high.row(0), high.step(), band, 0); });
  };
}

// The mirror of the forward overload: the bands come first and the whole image is the output,
// while the size passed is still that of one band.
template <class T>
Race::Body lines(InverseLines<T> inverse, HoxRoiSize band, double target) {
  return [=](Race& race) {
    Region<T> x(kWhole), low(band), high(band);
    raceOverSquare<T>(race, kSide, target,
                      [&] { inverse(low.row(0), low.step(), high.row(0), high.step(), band, x.row(0), x.step(), 0); });
  };
}

// Streams an image through step(x, low, high, n), one pair of rows at a time.
template <class T, class Step>
Race::Body stream(double target, Step step) {
  return [=](Race& race) {
    Region<T> x(kWhole), low(kColumnBand), high(kColumnBand);
    raceOverSquare<T>(race, kSide, target, [&] {
      // Each step takes or yields two image rows and one row of each band, so 256 steps cover the
      // 512 rows that the items and the memcpy account for.
      for (int n = 0; n < kSide / 2; ++n) step(x, low, high, n);
    });
  };
}

template <class T>
Race::Body steps(ForwardStep53<T> step, double target) {
  // A step is given the pair of rows 2n and 2n + 1 and the even row after it, together with the
  // previous high row. The ends fall into the margins: n = 0 passes high row -1, and n = 255
  // passes image row 512, one past the last.
  return stream<T>(target, [=](auto& x, auto& low, auto& high, int n) {
    step(x.row(2 * n), x.row(2 * n + 1), x.row(2 * n + 2), low.row(n), high.row(n - 1), high.row(n), kSide);
  });
}

template <class T>
Race::Body steps(InverseStep53<T> step, double target) {
  // The inverse trails the bands, since an even row needs the high rows on both sides of it and
  // the odd row before it needs that even row. For n = 0 it is handed image rows -2, -1 and 0, and
  // the last step ends at row 510.
  return stream<T>(target, [=](auto& x, auto& low, auto& high, int n) {
    step(low.row(n), high.row(n - 1), high.row(n), x.row(2 * n - 2), x.row(2 * n - 1), x.row(2 * n), kSide);
  });
}

template <class T>
Race::Body steps(ForwardStep97<T> step, double target) {
  // The longer filter keeps more rows in flight than the 5/3 one, so it also gets the previous low
  // row and two earlier high rows. At n = 0 these are low row -1 and high rows -2 and -1, all in
  // the margin.
  return stream<T>(target, [=](auto& x, auto& low, auto& high, int n) {
    step(x.row(2 * n), x.row(2 * n + 1), x.row(2 * n + 2), low.row(n - 1), low.row(n), high.row(n - 2), high.row(n - 1),
         high.row(n), kSide);
  });
}

template <class T>
Race::Body steps(InverseStep97<T> step, double target) {
  // Here the image rows reach back furthest of all the steps: n = 0 passes rows -4 to 0, which is
  // well within the margin of 16. The last step ends at row 510, as in the 5/3 inverse.
  return stream<T>(target, [=](auto& x, auto& low, auto& high, int n) {
    step(low.row(n), high.row(n - 1), high.row(n), x.row(2 * n - 4), x.row(2 * n - 3), x.row(2 * n - 2),
         x.row(2 * n - 1), x.row(2 * n), kSide);
  });
}

// The largest of the work buffers serves them all.
Bytes workBuffer(const HoxTileRect& tile) {
  // The query depends on nothing but the tile here, so the rows for both wavelets, both sample
  // types and both directions can share this helper.
  int32_t size;
  hoxiWTGetBufSize_D97_JPEG2K_32s_C1R(&tile, &size);
  return Bytes(size);
}

// Serves forward and inverse alike, as both have the same in-place signature. Each turn works on
// the output of the turn before.
template <class T>
Race::Body tile(InPlaceTile<T> transform, int side, double target) {
  return [=](Race& race) {
    const HoxTileRect rect = {0, 0, side, side};
    Image<T> image({side, side});
    // Made once, before the race, so that neither the size query nor the allocation is timed. The
    // transform takes the rectangle by address, and both stay alive until the race returns.
    Bytes buffer = workBuffer(rect);
    raceOverSquare<T>(race, side, target, [&] { transform(image.row(0), image.step(), &rect, buffer.data()); });
  };
}

// Races transform(image, rect, bands, steps, buffer).
template <class T, class Transform>
Race::Body withBands(double target, Transform transform) {
  return [=](Race& race) {
    const HoxTileRect rect = {0, 0, kSide, kSide};
    // The four bands lie one above the other in a single image, 256 samples wide and 4 * 256 =
    // 1024 rows tall, which is as many samples as the tile has.
    Image<T> image(kWhole), stack({kSide / 2, 2 * kSide});
    Bytes buffer = workBuffer(rect);
    // The bands start at rows 0, 256, 512 and 768 of the stack.
    T* const bands[] = {stack.row(0), stack.row(kSide / 2), stack.row(kSide), stack.row(3 * kSide / 2)};
    // The interface takes a step for each band. They are equal because the bands share one image.
    const int32_t steps[] = {stack.step(), stack.step(), stack.step(), stack.step()};
    raceOverSquare<T>(race, kSide, target, [&] { transform(image, &rect, bands, steps, buffer.data()); });
  };
}

// Adapts the argument order of the forward exports to the common one of withBands. As with lines,
// the signature picks the overload and the sample type.
template <class T>
Race::Body copying(TileToBands<T> forward, double target) {
  return withBands<T>(target, [=](auto& image, auto rect, auto bands, auto steps, auto buffer) {
    forward(image.row(0), image.step(), rect, bands, steps, buffer);
  });
}

// The same buffers with the roles swapped: the bands are the input and the image is the output.
template <class T>
Race::Body copying(BandsToTile<T> inverse, double target) {
  return withBands<T>(target, [=](auto& image, auto rect, auto bands, auto steps, auto buffer) {
    inverse(bands, steps, image.row(0), image.step(), rect, buffer);
  });
}

// Constructing this object registers the rows, before main runs, so nothing needs to refer to it
// by name. The last number is the least share of memcpy's rate to reach: 0.18 allows a transform
// about 1 / 0.18 = 5.6 times the time of copying the same bytes. Large tiles have 16 times the
// samples of the others, 8 MiB at 16 bits against 512 KiB, and so have targets of their own.
const BenchmarkRows rows = {
    "jpeg2000_wavelet",
    {
        {"forward_rows_53_16s", lines(hoxiWTFwdRow_B53_JPEG2K_16s_C1R, kRowBand, 0.18)},
        {"inverse_rows_53_16s", lines(hoxiWTInvRow_B53_JPEG2K_16s_C1R, kRowBand, 0.18)},
        {"forward_rows_53_32s", lines(hoxiWTFwdRow_B53_JPEG2K_32s_C1R, kRowBand, 0.42)},
        {"inverse_rows_53_32s", lines(hoxiWTInvRow_B53_JPEG2K_32s_C1R, kRowBand, 0.42)},
        {"forward_rows_97_16s", lines(hoxiWTFwdRow_D97_JPEG2K_16s_C1R, kRowBand, 0.08)},
        {"inverse_rows_97_16s", lines(hoxiWTInvRow_D97_JPEG2K_16s_C1R, kRowBand, 0.08)},
        {"forward_rows_97_32s", lines(hoxiWTFwdRow_D97_JPEG2K_32s_C1R, kRowBand, 0.05)},
        {"inverse_rows_97_32s", lines(hoxiWTInvRow_D97_JPEG2K_32s_C1R, kRowBand, 0.05)},
        {"forward_rows_97_32f", lines(hoxiWTFwdRow_D97_JPEG2K_32f_C1R, kRowBand, 0.16)},
        {"inverse_rows_97_32f", lines(hoxiWTInvRow_D97_JPEG2K_32f_C1R, kRowBand, 0.16)},
        {"forward_columns_53_16s", lines(hoxiWTFwdCol_B53_JPEG2K_16s_C1R, kColumnBand, 0.26)},
        {"inverse_columns_53_16s", lines(hoxiWTInvCol_B53_JPEG2K_16s_C1R, kColumnBand, 0.26)},
        {"forward_columns_53_32s", lines(hoxiWTFwdCol_B53_JPEG2K_32s_C1R, kColumnBand, 0.48)},
        {"inverse_columns_53_32s", lines(hoxiWTInvCol_B53_JPEG2K_32s_C1R, kColumnBand, 0.48)},
        {"forward_columns_97_32f", lines(hoxiWTFwdCol_D97_JPEG2K_32f_C1R, kColumnBand, 0.2)},
        {"inverse_columns_97_32f", lines(hoxiWTInvCol_D97_JPEG2K_32f_C1R, kColumnBand, 0.2)},
        {"forward_steps_53_16s", steps(hoxiWTFwdColLift_B53_JPEG2K_16s_C1, 0.36)},
        {"inverse_steps_53_16s", steps(hoxiWTInvColLift_B53_JPEG2K_16s_C1, 0.36)},
        {"forward_steps_53_32s", steps(hoxiWTFwdColLift_B53_JPEG2K_32s_C1, 0.52)},
        {"inverse_steps_53_32s", steps(hoxiWTInvColLift_B53_JPEG2K_32s_C1, 0.52)},
        {"forward_steps_97_16s", steps(hoxiWTFwdColLift_D97_JPEG2K_16s_C1, 0.15)},
        {"inverse_steps_97_16s", steps(hoxiWTInvColLift_D97_JPEG2K_16s_C1, 0.15)},
        {"forward_steps_97_32s", steps(hoxiWTFwdColLift_D97_JPEG2K_32s_C1, 0.06)},
        {"inverse_steps_97_32s", steps(hoxiWTInvColLift_D97_JPEG2K_32s_C1, 0.06)},
        {"forward_steps_97_32f", steps(hoxiWTFwdColLift_D97_JPEG2K_32f_C1, 0.26)},
        {"inverse_steps_97_32f", steps(hoxiWTInvColLift_D97_JPEG2K_32f_C1, 0.26)},
        {"forward_tile_53_16s", tile(hoxiWTFwd_B53_JPEG2K_16s_C1IR, kSide, 0.1)},
        {"inverse_tile_53_16s", tile(hoxiWTInv_B53_JPEG2K_16s_C1IR, kSide, 0.1)},
        {"forward_tile_53_32s", tile(hoxiWTFwd_B53_JPEG2K_32s_C1IR, kSide, 0.2)},
        {"inverse_tile_53_32s", tile(hoxiWTInv_B53_JPEG2K_32s_C1IR, kSide, 0.2)},
        {"forward_tile_97_16s", tile(hoxiWTFwd_D97_JPEG2K_16s_C1IR, kSide, 0.03)},
        {"inverse_tile_97_16s", tile(hoxiWTInv_D97_JPEG2K_16s_C1IR, kSide, 0.03)},
        {"forward_tile_97_32s", tile(hoxiWTFwd_D97_JPEG2K_32s_C1IR, kSide, 0.07)},
        {"inverse_tile_97_32s", tile(hoxiWTInv_D97_JPEG2K_32s_C1IR, kSide, 0.07)},
        {"forward_large_tile_53_16s", tile(hoxiWTFwd_B53_JPEG2K_16s_C1IR, kLargeSide, 0.14)},
        {"inverse_large_tile_53_16s", tile(hoxiWTInv_B53_JPEG2K_16s_C1IR, kLargeSide, 0.14)},
        {"forward_large_tile_53_32s", tile(hoxiWTFwd_B53_JPEG2K_32s_C1IR, kLargeSide, 0.18)},
        {"inverse_large_tile_53_32s", tile(hoxiWTInv_B53_JPEG2K_32s_C1IR, kLargeSide, 0.18)},
        {"forward_large_tile_97_16s", tile(hoxiWTFwd_D97_JPEG2K_16s_C1IR, kLargeSide, 0.06)},
        {"inverse_large_tile_97_16s", tile(hoxiWTInv_D97_JPEG2K_16s_C1IR, kLargeSide, 0.06)},
        {"forward_large_tile_97_32s", tile(hoxiWTFwd_D97_JPEG2K_32s_C1IR, kLargeSide, 0.11)},
        {"inverse_large_tile_97_32s", tile(hoxiWTInv_D97_JPEG2K_32s_C1IR, kLargeSide, 0.11)},
        {"forward_copying_53_16s", copying(hoxiWTFwd_B53_JPEG2K_16s_C1R, 0.09)},
        {"inverse_copying_53_16s", copying(hoxiWTInv_B53_JPEG2K_16s_C1R, 0.09)},
        {"forward_copying_53_32s", copying(hoxiWTFwd_B53_JPEG2K_32s_C1R, 0.17)},
        {"inverse_copying_53_32s", copying(hoxiWTInv_B53_JPEG2K_32s_C1R, 0.17)},
        {"forward_copying_97_16s", copying(hoxiWTFwd_D97_JPEG2K_16s_C1R, 0.03)},
        {"inverse_copying_97_16s", copying(hoxiWTInv_D97_JPEG2K_16s_C1R, 0.03)},
        {"forward_copying_97_32s", copying(hoxiWTFwd_D97_JPEG2K_32s_C1R, 0.07)},
        {"inverse_copying_97_32s", copying(hoxiWTInv_D97_JPEG2K_32s_C1R, 0.07)},
    },
};

}  // namespace
}  // namespace hox::test::jpeg2000_wavelet
