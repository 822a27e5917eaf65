// The tile functions, against the plain versions, double precision and OpenJPEG.
#include "tests/jpeg2000/wavelet/plain_wavelets.h"
#include "tests/jpeg2000/wavelet/signatures.h"
#include "tests/support/argument_checks.h"
#include "tests/support/guarded.h"
#include "tests/support/matchers.h"
#include "tests/support/peers/openjpeg.h"

namespace hox::test::jpeg2000_wavelet {
namespace {

// Plain versions, for lines of two samples or more that have been extended

template <class T>
void forward53(Line<T>& x) {
  // Sums are 32 bits wide here even for int16_t samples, so 32767 + 32767 halves to 32767 and does
  // not wrap.
  if (x.length > 2) return Plain53<T, int32_t>::forward(x);
  // In a line of two, both neighbours of the high sample are the same low one, so their halved sum
  // is that sample itself. The low sample is at position phase, the high one at 1 - phase.
  const int64_t high = int64_t{x[1 - x.phase]} - x[x.phase];
  x[1 - x.phase] = T(high);
  // Takes high before it is cut to T. For the 16-bit pair -32768, 32767 it is 65535, stored as -1,
  // and low becomes -32768 + 32768 = 0; from the stored -1 it would stay -32768.
  x[x.phase] = T(int64_t{x[x.phase]} + (int32_t(high + 1) >> 1));
}

template <class T>
void inverse53(Line<T>& x) {
  if (x.length > 2) return Plain53<T, int32_t>::inverse(x);
  // (high + high + 2) >> 2 is written as (high + 1) >> 1, so no doubled value can wrap in 32 bits.
  const int64_t high = x[1 - x.phase], low = int64_t{x[x.phase]} - (int32_t(high + 1) >> 1);
  x[x.phase] = T(low);
  x[1 - x.phase] = T(high + low);
}

// The lifting factors times 16384, in forward order; the inverse walks them backwards and
// subtracts.
constexpr int kStepsQ14[] = {-25987, -868, 14466, 7266};
int q14(int value, int factor) { return (value * factor + 8192) >> 14; }

// A result beyond 16 bits wraps on its way into the line, where the kits for 16-bit rows saturate.
void forward97For16s(Line<int16_t>& x) {
  for (int i = 0; i < 4; ++i)
    x.update(i % 2 == 0, [&](int k) { return x[k] + q14(x[k - 1] + x[k + 1], kStepsQ14[i]); });
  // Scaling comes after all lifting, since the steps need unscaled neighbours. 13318 / 16384 is
  // about 0.8129 and 20155 / 16384 about 1.2302; they nearly cancel, so the inverse swaps them.
  x.update(kLow, [&](int k) { return q14(x[k], 13318); });
  x.update(kHigh, [&](int k) { return q14(x[k], 20155); });
}

void inverse97For16s(Line<int16_t>& x) {
  // An int holds the scaled low samples, which can exceed 16 bits: 32767 becomes 40309. The
  // lifting steps then wrap their results to 16 bits.
  Line<int> y = x.convert<int>();
  y.update(kLow, [&](int k) { return q14(y[k], 20155); });
  y.update(kHigh, [&](int k) { return q14(y[k], 13318); });
  for (int i = 3; i >= 0; --i) {
    y.update(i % 2 == 0, [&](int k) { return int16_t(y[k] - q14(y[k - 1] + y[k + 1], kStepsQ14[i])); });
  }
  x = y.convert<int16_t>();
}

void truncateInto(Line<int32_t>& x, const Line<float>& y) {
  // The cast cuts towards zero. The clamp is done in double because INT32_MAX has no exact float;
  // the nearest one, 2147483648, would be out of range for the cast.
  for (int k = 0; k < x.length; ++k) x[k] = int32_t(std::clamp<double>(y[k], INT32_MIN, INT32_MAX));
}

void forward97For32s(Line<int32_t>& x) {
  Line<float> y = x.convert<float>();
  // The neighbours are added as integers, from x and not y. The sum therefore wraps at 32 bits, so
  // that 2^30 + 2^30 gives -2^31, and is rounded to float only once.
  y.update(kHigh, [&](int k) { return y[k] + float(sum32(x[k - 1], x[k + 1])) * kAlpha; });
  lift(y, kLow, kFloatKit.forward[1]);
  lift(y, kHigh, kFloatKit.forward[2]);
  lift(y, kLow, kFloatKit.separateLow);
  // Has to follow separateLow, which reads the high samples unscaled.
  y.update(kHigh, [&](int k) { return y[k] * kK; });
  truncateInto(x, y);
}

void inverse97For32s(Line<int32_t>& x) {
  Line<float> y = x.convert<float>();
  y.update(kLow, [&](int k) { return y[k] * kK; });
  y.update(kHigh, [&](int k) { return y[k] * kOneOverK; });
  // Keeps the samples as they are between scaling and lifting, for the one position below that
  // goes back to them.
  const Line<float> scaled = y;
  y.update(kLow, [&](int k) { return y[k] - (y[k - 1] + y[k + 1]) * kDelta; });
  y.update(kHigh, [&](int k) {
    // The last high sample before the line, at -1 for phase 0 and -2 for phase 1, has the lifting
    // of its left neighbour written into its own formula. On paper the value is the same, but the
    // roundings fall in another order, and the results are compared for equality.
    if (k != -x.phase - 1) return y[k] - (y[k - 1] + y[k + 1]) * kGamma;
    return y[k] - ((scaled[k - 1] + y[k + 1]) - (scaled[k - 2] + scaled[k]) * kDelta) * kGamma;
  });
  lift(y, kLow, kFloatKit.inverse[2]);
  lift(y, kHigh, kFloatKit.inverse[3]);
  truncateInto(x, y);
}

// Counts the low samples among length samples that start at origin: 5 samples have 3 from an even
// origin and 2 from an odd one.
int lows(int length, int origin) { return origin & 1 ? length / 2 : (length + 1) / 2; }

enum Direction { kForward, kInverse };

// Transforms the rows, and returns them as columns.
template <class T>
Image<T> plainPass(const Image<T>& image, int origin, Direction direction, LineTransform<T> transform) {
  Image<T> result({image.height, image.width});
  // The & keeps the phase at 0 or 1 for negative origins too: -3 gives 1, where % 2 would give -1.
  Line<T> x = {image.width, origin & 1};
  // Where position k lies once the line is split, low samples first. For 5 samples from an odd
  // origin, the positions 0 to 4 go to 2, 0, 3, 1 and 4.
  const auto place = [&](int k) { return k / 2 + (x.isHigh(k) ? lows(x.length, origin) : 0); };
  for (int y = 0; y < image.height; ++y) {
    // The forward direction reads in order and sorts into bands when it writes; the inverse
    // collects from the bands here and writes in order.
    for (int k = 0; k < x.length; ++k) x[k] = image.at(direction == kForward ? k : place(k), y);
    // A single sample must not reach reflectIntoMargins, whose period would be 0 and would then
    // divide.
    if (x.length > 1) {
      x.reflectIntoMargins();
      transform(x);
    } else if (x.phase == 1) {
      // A lone high sample is doubled, wrapping to T, or halved towards zero. A lone low sample
      // passes unchanged.
      x[0] = direction == kForward ? T(int64_t(x[0]) * 2) : T(x[0] / 2);
    }
    for (int k = 0; k < x.length; ++k) result.at(y, direction == kForward ? place(k) : k) = x[k];
  }
  return result;
}

template <class T>
Image<T> transposed(const Image<T>& image) {
  return makeImage<T>({image.height, image.width}, 1, [&](int x, int y, int) { return image.at(y, x); });
}

// Columns first, then rows. Each pass turns its result on its side, so the second works along the
// other axis, and the outer transposition sets the image upright again.
template <class T>
Image<T> plainForward(const Image<T>& image, const HoxTileRect& tile, LineTransform<T> transform) {
  return transposed(
      plainPass(plainPass(transposed(image), tile.y0, kForward, transform), tile.x0, kForward, transform));
}

// Rows first, then columns, the reverse of plainForward. Rounding makes the order visible in the
// results. The two passes turn the image twice, so no further transposition is needed.
template <class T>
Image<T> plainInverse(const Image<T>& image, const HoxTileRect& tile, LineTransform<T> transform) {
  return plainPass(plainPass(image, tile.x0, kInverse, transform), tile.y0, kInverse, transform);
}

// Calling the library

template <class T>
struct Wavelet {
  LineTransform<T> plainForward, plainInverse;
  // inPlaceSize goes with forward and inverse, copyingSize with toBands and fromBands. They share
  // a type, so swapping them in the tables below would still compile.
  BufferSizeQuery inPlaceSize, copyingSize;
  InPlaceTile<T> forward, inverse;
  TileToBands<T> toBands;
  BandsToTile<T> fromBands;
};

const Wavelet<int16_t> k53For16s = {forward53,
                                    inverse53,
                                    hoxiWTGetBufSize_B53_JPEG2K_16s_C1IR,
                                    hoxiWTGetBufSize_B53_JPEG2K_16s_C1R,
                                    hoxiWTFwd_B53_JPEG2K_16s_C1IR,
                                    hoxiWTInv_B53_JPEG2K_16s_C1IR,
                                    hoxiWTFwd_B53_JPEG2K_16s_C1R,
                                    hoxiWTInv_B53_JPEG2K_16s_C1R};
const Wavelet<int32_t> k53For32s = {forward53,
                                    inverse53,
                                    hoxiWTGetBufSize_B53_JPEG2K_32s_C1IR,
                                    hoxiWTGetBufSize_B53_JPEG2K_32s_C1R,
                                    hoxiWTFwd_B53_JPEG2K_32s_C1IR,
                                    hoxiWTInv_B53_JPEG2K_32s_C1IR,
                                    hoxiWTFwd_B53_JPEG2K_32s_C1R,
                                    hoxiWTInv_B53_JPEG2K_32s_C1R};
const Wavelet<int16_t> k97For16s = {forward97For16s,
                                    inverse97For16s,
                                    hoxiWTGetBufSize_D97_JPEG2K_16s_C1IR,
                                    hoxiWTGetBufSize_D97_JPEG2K_16s_C1R,
                                    hoxiWTFwd_D97_JPEG2K_16s_C1IR,
                                    hoxiWTInv_D97_JPEG2K_16s_C1IR,
                                    hoxiWTFwd_D97_JPEG2K_16s_C1R,
                                    hoxiWTInv_D97_JPEG2K_16s_C1R};
const Wavelet<int32_t> k97For32s = {forward97For32s,
                                    inverse97For32s,
                                    hoxiWTGetBufSize_D97_JPEG2K_32s_C1IR,
                                    hoxiWTGetBufSize_D97_JPEG2K_32s_C1R,
                                    hoxiWTFwd_D97_JPEG2K_32s_C1IR,
                                    hoxiWTInv_D97_JPEG2K_32s_C1IR,
                                    hoxiWTFwd_D97_JPEG2K_32s_C1R,
                                    hoxiWTInv_D97_JPEG2K_32s_C1R};

// Asks for the size of exactly this tile, so a function that uses more leaves its buffer.
GuardedArray<uint8_t> workBuffer(BufferSizeQuery query, const HoxTileRect& tile, Placement placement) {
  int32_t size = 0;
  EXPECT_EQ(query(&tile, &size), hoxStatusOk);
  return GuardedArray<uint8_t>(size, placement);
}

// Works on a copy, so image keeps its samples. The temporary work buffer lives until the call has
// returned.
template <class T>
Image<T> inPlace(const Wavelet<T>& wavelet, Direction direction, const Image<T>& image, const HoxTileRect& tile,
                 Placement placement = {}) {
  const GuardedImage<T> memory(image, placement);
  const auto function = direction == kForward ? wavelet.forward : wavelet.inverse;
  EXPECT_EQ(function(memory.data(), memory.step(), &tile, workBuffer(wavelet.inPlaceSize, tile, placement).data()),
            hoxStatusOk);
  return memory.image();
}

// LL, LH, HL or HH within the tile.
HoxTileRect quadrant(const HoxTileRect& tile, int band) {
  // Bit 1 of band selects the right part and bit 0 the lower one. In a tile of 37 x 22 at 1, 0,
  // band 2 starts at 18, 0 and measures 19 x 11.
  const int across = lows(tile.width, tile.x0), down = lows(tile.height, tile.y0);
  const bool right = band & 2, below = band & 1;
  return {right ? across : 0, below ? down : 0, right ? tile.width - across : across,
          below ? tile.height - down : down};
}

template <class T>
Image<T> bandOf(const Image<T>& image, const HoxTileRect& tile, int band) {
  const HoxTileRect rect = quadrant(tile, band);
  return crop(image, rect.x0, rect.y0, {rect.width, rect.height});
}

// The quadrants of an image, each in memory of its own and with a step of its own.
template <class T>
struct Bands {
  std::vector<GuardedImage<T>> planes;
  T* pointers[4];
  int32_t steps[4];

  Bands(const Image<T>& image, const HoxTileRect& tile, Placement placement) {
    for (int band = 0; band < 4; ++band) {
      placement.padding += 2;
      planes.emplace_back(bandOf(image, tile, band), placement);
      pointers[band] = planes.back().data();
      steps[band] = planes.back().step();
    }
  }
};

// The same random input serves as samples for the forward direction and as bands for the inverse,
// so neither check builds on the result of the other.
template <class T>
void expectPlainResults(const Wavelet<T>& wavelet, const HoxTileRect& tile, Random& random) {
  const Placement placement = random.pick(kPlacements);
  SCOPED_TRACE(testing::Message() << tile.width << " x " << tile.height << " at " << tile.x0 << ", " << tile.y0 << "; "
                                  << placement);
  const Image<T> input = imageOf(tile.width, loudOrQuiet<T>(random, pixelsOf({tile.width, tile.height})));
  const Image<T> forward = plainForward(input, tile, wavelet.plainForward);
  const Image<T> inverse = plainInverse(input, tile, wavelet.plainInverse);
  EXPECT_TRUE(identical(inPlace(wavelet, kForward, input, tile, placement), forward));
  EXPECT_TRUE(identical(inPlace(wavelet, kInverse, input, tile, placement), inverse));

  const GuardedImage<T> source(input, placement), target(input.size(), 1, placement);
  // Filled with the quadrants of input for fromBands, which has to run first, because toBands then
  // overwrites these planes.
  const Bands<T> bands(input, tile, placement);
  const auto buffer = workBuffer(wavelet.copyingSize, tile, placement);
  EXPECT_EQ(wavelet.fromBands(bands.pointers, bands.steps, target.data(), target.step(), &tile, buffer.data()),
            hoxStatusOk);
  EXPECT_TRUE(identical(target.image(), inverse));
  EXPECT_EQ(wavelet.toBands(source.data(), source.step(), &tile, bands.pointers, bands.steps, buffer.data()),
            hoxStatusOk);
  for (int band = 0; band < 4; ++band) EXPECT_TRUE(identical(bands.planes[band].image(), bandOf(forward, tile, band)));
}

template <class T>
void expectPlainResults(const Wavelet<T>& wavelet) {
  std::vector<HoxRoiSize> sizes = {{1, 1}, {2, 2}, {1, 2}, {2, 1}, {8, 100}, {67, 61}, {1025, 7}, {1033, 8}};
  // Each side from 1 to 40 appears as a width and as a height, against a short other side of at
  // most 11, so that many pairs of odd and even sizes occur.
  for (int side = 1; side <= 40; ++side) sizes.insert(sizes.end(), {{side, 1 + side % 7}, {1 + side % 11, side}});
  Random random;
  for (const HoxRoiSize size : sizes) {
    // An even and an odd origin on each axis bring out both phases, and one of the two is
    // negative.
    for (const int x0 : {0, -3}) {
      for (const int y0 : {-2, 5}) expectPlainResults(wavelet, {x0, y0, size.width, size.height}, random);
    }
  }
}

TEST(WaveletTiles, Reversible53EqualsTheTextbook) {
  expectPlainResults(k53For16s);
  expectPlainResults(k53For32s);
}

TEST(WaveletTiles, Irreversible97EqualsItsFormulas) {
  expectPlainResults(k97For16s);
  expectPlainResults(k97For32s);
}

// OpenJPEG's decode at half the resolution is the LL band. The samples leave it room, so that it is not clipped.
TEST(WaveletTiles, Reversible53AgreesWithOpenJpeg) {
  Random random;
  for (const HoxTileRect tile :
       {HoxTileRect{0, 0, 64, 48}, {1, 0, 37, 30}, {4, 3, 50, 41}, {7, 5, 33, 33}, {1, 1, 2, 2}}) {
    const auto image = random.image<int32_t>({tile.width, tile.height}, 1, -900, 900);
    // Two resolutions mean a single level of decomposition, which is what one call of the tile
    // functions does.
    const Image<int32_t> expected = decodeWithOpenJpeg(
        encodeWithOpenJpeg(image, {.precision = 12, .resolutions = 2, .x0 = tile.x0, .y0 = tile.y0}), 1);
    EXPECT_TRUE(identical(bandOf(inPlace(k53For32s, kForward, image, tile), tile, 0), expected));
    EXPECT_TRUE(identical(bandOf(inPlace(k53For16s, kForward, converted<int16_t>(image), tile), tile, 0),
                          converted<int16_t>(expected)));
  }
}

// In colour, that decode is the inverse RCT of the LL bands of the RCT.
TEST(WaveletTiles, Reversible53AndTheRctAgreeWithOpenJpeg) {
  const HoxTileRect tile = {3, 2, 41, 30};
  const auto pixels = Random().image<int32_t>({tile.width, tile.height}, 3, -900, 900);
  const Image<int32_t> expected = decodeWithOpenJpeg(
      encodeWithOpenJpeg(pixels, {.precision = 12, .resolutions = 2, .x0 = tile.x0, .y0 = tile.y0}), 1);

  std::vector components(3, Image<int32_t>(pixels.size()));
  int32_t* const planes[] = {components[0].row(0), components[1].row(0), components[2].row(0)};
  const int32_t step = components[0].step();
  const auto buffer = workBuffer(k53For32s.inPlaceSize, tile, {});
  // expected has the size of the LL band, not of the tile.
  Image<int32_t> reduced(expected.size(), 3);
  hoxiRCTFwd_JPEG2K_32s_C3P3R(pixels.row(0), pixels.step(), planes, step, pixels.size());
  // The planes are transformed one after the other, so they can share a buffer.
  for (int32_t* plane : planes) k53For32s.forward(plane, step, &tile, buffer.data());
  // Each LL band lies at the top left of its plane, so the pointers and step of the whole planes
  // serve with the smaller size.
  hoxiRCTInv_JPEG2K_32s_P3C3R(planes, step, reduced.row(0), reduced.step(), reduced.size());
  EXPECT_TRUE(identical(reduced, expected));
}

// Sends exactForward97 through the same two passes as the integer versions. The limits are wider
// than for single lines, as the errors of the columns are carried into the rows.
template <class T>
void expectCloseToDoublePrecision(const Wavelet<T>& wavelet) {
  const HoxTileRect tile = {1, 2, 45, 38};
  const auto image = Random().image<T>({tile.width, tile.height}, 1, -2048, 2047);
  const Image<double> exact = plainForward(converted<double>(image), tile, exactForward97);
  const Image<T> bands = inPlace(wavelet, kForward, image, tile), restored = inPlace(wavelet, kInverse, bands, tile);
  for (size_t i = 0; i < image.samples.size(); ++i) {
    ASSERT_NEAR(bands.samples[i], exact.samples[i], 7);
    ASSERT_NEAR(restored.samples[i], image.samples[i], 9);
  }
}

TEST(WaveletTiles, Irreversible97StaysCloseToDoublePrecision) {
  expectCloseToDoublePrecision(k97For16s);
  expectCloseToDoublePrecision(k97For32s);
}

TEST(WaveletTiles, GiveKnownValues) {
  const auto transform = [](const Wavelet<int32_t>& wavelet, Direction direction, HoxTileRect tile,
                            std::vector<int32_t> samples) {
    return inPlace(wavelet, direction, imageOf(tile.width, samples), tile).samples;
  };
  // The columns give lows 10 + (21 >> 1) = 20 and 30, and highs 20 and 20. Then the row 20, 30
  // gives high 10 and low 20 + (11 >> 1) = 25, and the row 20, 20 gives 0 and 20.
  EXPECT_EQ(transform(k53For32s, kForward, {0, 0, 2, 2}, {10, 20, 30, 40}), std::vector({25, 10, 20, 0}));
  // A lone sample at an odd origin is doubled once for each axis: -7, -14, -28.
  EXPECT_EQ(transform(k97For32s, kForward, {1, 1, 1, 1}, {-7}), std::vector{-28});
  // Halved twice, each time towards zero: -7, -3, -1.
  EXPECT_EQ(transform(k97For32s, kInverse, {1, 1, 1, 1}, {-7}), std::vector{-1});
  // The high sample comes to about 3 billion and is clamped.
  EXPECT_EQ(transform(k97For32s, kForward, {0, 0, 2, 1}, {-1'000'000'000, 2'000'000'000})[1], INT32_MAX);
}

// The band pointers are the quadrants of the tile's own memory, so source and destination overlap.
// The copying functions must still match the in-place ones and restore the image.
TEST(WaveletTiles, BandsMayLieOverTheTile) {
  const HoxTileRect tile = {1, 0, 37, 22};
  const auto image = Random().image<int32_t>({tile.width, tile.height});
  const GuardedImage<int32_t> memory(image);
  int32_t* bands[4];
  for (int band = 0; band < 4; ++band) bands[band] = memory.data(quadrant(tile, band).x0, quadrant(tile, band).y0);
  const int32_t steps[] = {memory.step(), memory.step(), memory.step(), memory.step()};
  const auto buffer = workBuffer(k53For32s.copyingSize, tile, {});

  k53For32s.toBands(memory.data(), memory.step(), &tile, bands, steps, buffer.data());
  EXPECT_TRUE(identical(memory.image(), inPlace(k53For32s, kForward, image, tile)));
  k53For32s.fromBands(bands, steps, memory.data(), memory.step(), &tile, buffer.data());
  EXPECT_TRUE(identical(memory.image(), image));
}

TEST(WaveletTiles, ReportTheirBufferSizes) {
  // Also the initial value of size below, so the check requires that a refused query leaves it
  // untouched.
  constexpr int32_t kTooLarge = -1;
  // The 16-bit 5/3 size in place fits 2 * (longer side + 4) bytes, except that 2 x 2 needs none: 2
  // x 3 gives 14. A side of 2^30 - 5 then makes 2^31 - 2, which still fits an int32_t, and the
  // next makes 2^31, which does not.
  const struct {
    BufferSizeQuery query;
    int32_t width, height, size;
  } cases[] = {
      {k53For16s.inPlaceSize, 2, 2, 0},
      {k53For16s.inPlaceSize, 2, 3, 14},
      {k53For32s.inPlaceSize, 100, 3, 416},
      {k97For16s.inPlaceSize, 2, 1, 20},
      {k97For32s.inPlaceSize, 1, 1, 0},
      {k97For32s.inPlaceSize, 0, 10, 72},
      {k53For16s.copyingSize, 2, 2, 64},
      {k53For32s.copyingSize, 9, 3, 64 * 3 + 52},
      {k97For16s.copyingSize, 16, 20, 32 * 20 + 56},
      {k97For32s.copyingSize, -100, 10, 72},
      {k53For16s.inPlaceSize, 1, (1 << 30) - 5, INT32_MAX - 1},
      {k53For16s.inPlaceSize, 1, (1 << 30) - 4, kTooLarge},
      {k53For32s.copyingSize, 32768, 16384, kTooLarge},
      {k97For32s.copyingSize, INT32_MAX, INT32_MAX, kTooLarge},
  };
  for (const auto& [query, width, height, expected] : cases) {
    const HoxTileRect tile = {0, 0, width, height};
    int32_t size = kTooLarge;
    // The queries accept empty tiles: 0 x 10 and -100 x 10 both give 72 bytes.
    EXPECT_EQ(query(&tile, &size), expected == kTooLarge ? hoxStatusBadSize : hoxStatusOk);
    EXPECT_EQ(size, expected) << width << " x " << height;
  }
}

// A function uses no more of its buffer than the size for its own tile, as the guarded buffers above show. So the
// buffer of a larger tile serves if no size shrinks as a tile grows.
TEST(WaveletTiles, AreServedByTheBufferOfALargerTile) {
  for (const BufferSizeQuery query :
       {k53For16s.inPlaceSize, k53For32s.inPlaceSize, k97For16s.inPlaceSize, k97For32s.inPlaceSize,
        k53For16s.copyingSize, k53For32s.copyingSize, k97For16s.copyingSize, k97For32s.copyingSize}) {
    const auto sizeOf = [&](int32_t width, int32_t height) {
      const HoxTileRect tile = {0, 0, width, height};
      int32_t size = -1;
      EXPECT_EQ(query(&tile, &size), hoxStatusOk);
      return size;
    };
    for (int32_t width = 1; width <= 40; ++width) {
      for (int32_t height = 1; height <= 40; ++height) {
        // Steps of one sample are enough, since a larger tile within the tested range is reached
        // by a chain of them.
        ASSERT_LE(sizeOf(width, height), std::min(sizeOf(width + 1, height), sizeOf(width, height + 1)))
            << width << " x " << height;
      }
    }
  }
}

TEST(WaveletTiles, CheckTheirArguments) {
  const HoxTileRect tile = {0, 0, 4, 4}, noWidth = {0, 0, 0, 4}, noHeight = {1, 1, 4, -1}, single = {0, 0, 1, 1};
  int16_t* const bands[] = {kReadOnly, kReadOnly, kReadOnly, kReadOnly};
  // The array itself is valid and its last element null, so a check of the array pointer or the
  // first bands alone would miss it.
  int16_t* const missingBand[] = {kReadOnly, kReadOnly, kReadOnly, nullptr};
  // A negative step in the first place and a zero in the last cover both kinds of bad step and
  // both ends of the array.
  const int32_t steps[] = {8, 8, 8, 8}, badFirstStep[] = {-8, 8, 8, 8}, badLastStep[] = {8, 8, 8, 0};

  ArgumentChecks(k53For16s.copyingSize, &tile, kReadOnly).refusesNull<0, 1>();
  for (const auto function : {k53For16s.forward, k97For16s.inverse}) {
    ArgumentChecks(function, kReadOnly, 8, &tile, kReadOnly).refusesNull<0>().refusesBadStep<1>().refusesNull<2, 3>();
    // This tile needs no buffer at all, yet a null pointer is still refused.
    EXPECT_EQ(function(kReadOnly, 8, &single, nullptr), hoxStatusNullPointer) << "a buffer of size 0";
    // In place, an empty tile is accepted; the copying functions below refuse it with
    // hoxStatusBadSize.
    EXPECT_EQ(function(kReadOnly, 8, &noWidth, kReadOnly), hoxStatusOk);
    EXPECT_EQ(function(kReadOnly, 8, &noHeight, kReadOnly), hoxStatusOk);
  }
  ArgumentChecks(k97For16s.toBands, kReadOnly, 8, &tile, bands, steps, kReadOnly)
      .refusesNull<0, 2, 3, 4, 5>()
      .refusesBadStep<1>()
      .refuses<3>(hoxStatusNullPointer, {missingBand})
      .refuses<4>(hoxStatusBadStep, {badFirstStep, badLastStep})
      .refuses<2>(hoxStatusBadSize, {&noWidth, &noHeight});
  ArgumentChecks(k53For16s.fromBands, bands, steps, kReadOnly, 8, &tile, kReadOnly)
      .refusesNull<0, 1, 2, 4, 5>()
      .refusesBadStep<3>()
      .refuses<0>(hoxStatusNullPointer, {missingBand})
      .refuses<1>(hoxStatusBadStep, {badFirstStep, badLastStep})
      .refuses<4>(hoxStatusBadSize, {&noWidth, &noHeight});
}

}  // namespace
}  // namespace hox::test::jpeg2000_wavelet
