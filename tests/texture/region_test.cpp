// What all region codecs share: the grid, its edges, the steps and the checks.
#include "tests/support/argument_checks.h"
#include "tests/support/guarded.h"
#include "tests/support/matchers.h"
#include "tests/texture/plain_codecs.h"

namespace hox::test::texture {
namespace {

// Calls check(size, placement) for every remainder of both sides, up to more than two spans across.
template <class Check>
void forEachShape(Check check) {
  int turn = 0;
  for (int width = 1; width <= 37; ++width) {
    for (const int height : {1, 2, 4, 7, 9}) {
      Placement placement = kPlacements[turn % std::size(kPlacements)];
      // The increment has to come after the lookup above, so that both use the same turn. Turns 0,
      // 3, 6 and so on run bottom up.
      placement.bottomUp = turn++ % 3 == 0;
      SCOPED_TRACE(testing::Message() << width << " x " << height << ", " << placement);
      check(HoxRoiSize{width, height}, placement);
    }
  }
}

TEST(TextureRegions, DecodersWriteThePixelsInsideAndNothingElse) {
  Random random;
  for (const Decoder& decode : kDecoders) {
    SCOPED_TRACE(decode.name);
    forEachShape([&](HoxRoiSize size, Placement placement) {
      const Bytes blocks = randomBlocks(decode, size, random);
      Image<uint8_t> padded({size.width + 3, size.height + 3}, decode.pixelBytes);
      forEachTile(size, [&](int left, int top, size_t index) {
        // The expected pixels come from the same decoder, given one whole tile at a time. This
        // isolates the handling of spans and cut edges; whether the tiles themselves are right is
        // for the decoder tests.
        decode.call(&blocks[index * decode.blockBytes()], &padded.at(left, top), padded.step(), {4, 4});
      });
      const GuardedArray<uint8_t> run(blocks, placement);
      const GuardedImage<uint8_t> pixels(size, decode.pixelBytes, placement);
      ASSERT_EQ(decode.call(run.data(), pixels.data(), pixels.step(), size), hoxStatusOk);
      ASSERT_TRUE(identical(pixels.image(), crop(padded, 0, 0, size)));
    });
  }
}

TEST(TextureRegions, EncodersRepeatTheLastColumnAndRow) {
  Random random;
  for (const Encoder& encode : kEncoders) {
    SCOPED_TRACE(encode.name);
    forEachShape([&](HoxRoiSize size, Placement placement) {
      const Image<uint8_t> image = random.image<uint8_t>(size, encode.pixelBytes, 70, 190);
      const GuardedImage<uint8_t> pixels(image, placement);
      const GuardedArray<uint8_t> run(encode.runBytes(size), placement);
      ASSERT_EQ(encode.call(pixels.data(), pixels.step(), size, run.data()), hoxStatusOk);
      ASSERT_EQ(run.values(), plainEncode(encode, image));
      // The encoder must leave its source as it was.
      ASSERT_TRUE(identical(pixels.image(), image));
    });
  }
}

TEST(TextureRegions, OverlappingRowsKeepWhatTheLastBlockWrote) {
  constexpr HoxRoiSize kSize = {36, 8};
  Random random;
  for (const Decoder& decode : kDecoders) {
    const Bytes blocks = randomBlocks(decode, kSize, random);
    const Image<uint8_t> image = decode(blocks, kSize);
    // These steps are shorter than a row, so rows share bytes and the order of the writes shows in
    // the result.
    for (const int32_t step : {5, -5, image.step() - 1}) {
      // With a negative step the first row has to start high enough for the last to land at offset
      // 0: for -5 and eight rows, at 35.
      const int origin = step < 0 ? -step * (kSize.height - 1) : 0;
      // Both buffers start out equal, so a stray write to a byte that no row covers shows up as a
      // difference.
      Bytes pixels(image.samples.size()), expected = pixels;
      // Replays the writes block by block, and from the top row down within a block. Each copy
      // overwrites what earlier ones left in the shared bytes, so a decoder that finished whole
      // pixel rows first would give another result.
      forEachTile(kSize, [&](int left, int top, size_t) {
        for (int y = top; y < top + 4; ++y) {
          std::copy_n(&image.at(left, y), 4 * image.channels, &expected[origin + y * step + left * image.channels]);
        }
      });
      ASSERT_EQ(decode.call(blocks.data(), &pixels[origin], step, kSize), hoxStatusOk);
      EXPECT_EQ(pixels, expected) << decode.name << ", step " << step;
    }
  }
}

// Rows that lie as far apart as a step can put them. Only their own pages are accessible.
class FarRows {
 public:
  static constexpr HoxRoiSize kSize = {21, 6};

  explicit FarRows(int32_t step) : step_(step) {
    for (int y = 0; y < kSize.height; ++y) mapping_.open(row(y), kRowBytes);
  }

  // Row 0 lies in the middle of the mapping, so the rows can run either way. The last is 5 * 2 GiB
  // = 10 GiB away at most, within the 12 GiB on each side. The step is kept as a ptrdiff_t because
  // the product does not fit into 32 bits.
  uint8_t* row(int y) const { return mapping_.data() + kBytes / 2 + y * step_; }

 private:
  static constexpr size_t kBytes = size_t{kSize.height} << 32, kRowBytes = 4096;  // More than any format's row.

  ptrdiff_t step_;
  SparseMapping mapping_{kBytes};
};

TEST(TextureRegions, RowsMayLieGigabytesApart) {
  constexpr HoxRoiSize kSize = FarRows::kSize;
  Random random;
  for (const int32_t step : {INT32_MAX, INT32_MIN}) {
    const FarRows far(step);
    // Collects the scattered rows into an ordinary image, which can be compared or encoded in the
    // usual way.
    const auto gather = [&](int channels) {
      return makeImage<uint8_t>(kSize, channels, [&](int x, int y, int c) { return far.row(y)[x * channels + c]; });
    };
    for (const Decoder& decode : kDecoders) {
      const Bytes blocks = randomBlocks(decode, kSize, random);
      ASSERT_EQ(decode.call(blocks.data(), far.row(0), step, kSize), hoxStatusOk);
      EXPECT_TRUE(identical(gather(decode.pixelBytes), decode(blocks, kSize))) << decode.name;
    }
    for (const Encoder& encode : kEncoders) {
      Bytes blocks(encode.runBytes(kSize));
      ASSERT_EQ(encode.call(far.row(0), step, kSize, blocks.data()), hoxStatusOk);
      // The encoders read what the last decoder left in the rows. Its values do not matter, since
      // gather hands the same bytes to the encoder a second time, in a compact image.
      EXPECT_EQ(blocks, encode(gather(encode.pixelBytes))) << encode.name;
    }
  }
}

TEST(TextureRegions, CheckTheirArguments) {
  for (const Decoder& decoder : kDecoders) {
    SCOPED_TRACE(decoder.name);
    // A step of 0 is the one refused here; the tests above rely on short, negative and extreme
    // steps being accepted.
    ArgumentChecks(decoder.call, kReadOnly, kReadOnly, 64, {4, 4})
        .refusesNull<0, 1>()
        .refuses<2>(hoxStatusBadStep, {0})
        .refusesEmptyRegion<3>();
  }
  for (const Encoder& encoder : kEncoders) {
    SCOPED_TRACE(encoder.name);
    ArgumentChecks(encoder.call, kReadOnly, 64, {4, 4}, kReadOnly)
        .refusesNull<0, 3>()
        .refuses<1>(hoxStatusBadStep, {0})
        .refusesEmptyRegion<2>();
  }
}

}  // namespace
}  // namespace hox::test::texture
