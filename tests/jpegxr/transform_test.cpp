// The photo core transform, against known values, the plain version and libjpegxr.
#include "tests/jpegxr/plain_transform.h"
#include "tests/support/argument_checks.h"
#include "tests/support/guarded.h"
#include "tests/support/matchers.h"
#include "tests/support/peers/libjpegxr.h"
#include "tests/support/random.h"

namespace hox::test::jpegxr {
namespace {

// In the order of Family::macroblock, since the tests index both together.
constexpr HoxRoiSize kMacroblockSizes[] = {{16, 16}, {8, 16}, {8, 8}};

// The four functions of one direction, type and name.
template <class T>
struct Family {
  const char* name;
  // The reference for one block, in rows of four.
  std::array<T, 16> (*plain)(std::array<T, 16>, bool regrouped);
  HoxStatus (*region)(T*, int32_t, HoxRoiSize);
  HoxStatus (*macroblock[3])(T*, int32_t);
};

// The tests pick forward as entry 0 and inverse as entry 1. The HDP functions share the plain
// version of the others, so they are held to the same results.
constexpr Family<int32_t> k32s[] = {
    {"forward 32s",
     PlainTransform<int32_t>::forward,
     hoxiPCTFwd_JPEGXR_32s_C1IR,
     {hoxiPCTFwd16x16_JPEGXR_32s_C1IR, hoxiPCTFwd8x16_JPEGXR_32s_C1IR, hoxiPCTFwd8x8_JPEGXR_32s_C1IR}},
    {"inverse 32s",
     PlainTransform<int32_t>::inverse,
     hoxiPCTInv_JPEGXR_32s_C1IR,
     {hoxiPCTInv16x16_JPEGXR_32s_C1IR, hoxiPCTInv8x16_JPEGXR_32s_C1IR, hoxiPCTInv8x8_JPEGXR_32s_C1IR}},
    {"forward 32s HDP",
     PlainTransform<int32_t>::forward,
     hoxiPCTFwd_HDP_32s_C1IR,
     {hoxiPCTFwd16x16_HDP_32s_C1IR, hoxiPCTFwd8x16_HDP_32s_C1IR, hoxiPCTFwd8x8_HDP_32s_C1IR}},
    {"inverse 32s HDP",
     PlainTransform<int32_t>::inverse,
     hoxiPCTInv_HDP_32s_C1IR,
     {hoxiPCTInv16x16_HDP_32s_C1IR, hoxiPCTInv8x16_HDP_32s_C1IR, hoxiPCTInv8x8_HDP_32s_C1IR}},
};

constexpr Family<int16_t> k16s[] = {
    {"forward 16s",
     PlainTransform<int16_t>::forward,
     hoxiPCTFwd_JPEGXR_16s_C1IR,
     {hoxiPCTFwd16x16_JPEGXR_16s_C1IR, hoxiPCTFwd8x16_JPEGXR_16s_C1IR, hoxiPCTFwd8x8_JPEGXR_16s_C1IR}},
    {"inverse 16s",
     PlainTransform<int16_t>::inverse,
     hoxiPCTInv_JPEGXR_16s_C1IR,
     {hoxiPCTInv16x16_JPEGXR_16s_C1IR, hoxiPCTInv8x16_JPEGXR_16s_C1IR, hoxiPCTInv8x8_JPEGXR_16s_C1IR}},
};

constexpr Family<float> k32f[] = {
    {"forward 32f",
     PlainTransform<float>::forward,
     hoxiPCTFwd_JPEGXR_32f_C1IR,
     {hoxiPCTFwd16x16_JPEGXR_32f_C1IR, hoxiPCTFwd8x16_JPEGXR_32f_C1IR, hoxiPCTFwd8x8_JPEGXR_32f_C1IR}},
    {"inverse 32f",
     PlainTransform<float>::inverse,
     hoxiPCTInv_JPEGXR_32f_C1IR,
     {hoxiPCTInv16x16_JPEGXR_32f_C1IR, hoxiPCTInv8x16_JPEGXR_32f_C1IR, hoxiPCTInv8x8_JPEGXR_32f_C1IR}},
};

// The visitor has to be generic, as the sample type differs between families. A failed ASSERT in a
// function it calls leaves only that function, so later families still run.
template <class Visit>
void forEachFamily(Visit visit) {
  const auto visitAll = [&](const auto& families) {
    for (const auto& family : families) {
      SCOPED_TRACE(family.name);
      visit(family);
    }
  };
  visitAll(k32s);
  visitAll(k16s);
  visitAll(k32f);
}

// Works on its own copy, so the caller's image remains as input. Both dimensions must be multiples
// of 4.
template <class T, class Transform>
Image<T> blockByBlock(Image<T> image, Transform transform) {
  for (int y = 0; y < image.height; y += 4) {
    for (int x = 0; x < image.width; x += 4) {
      std::array<T, 16> block;
      for (int k = 0; k < 16; ++k) block[k] = image.at(x + k % 4, y + k / 4);
      block = transform(block);
      for (int k = 0; k < 16; ++k) image.at(x + k % 4, y + k / 4) = block[k];
    }
  }
  return image;
}

// Values that wrap, small ones that tie, and for floats also denormals and zeros of both signs.
template <class T>
std::vector<Image<T>> awkwardImages(Random& random, HoxRoiSize size) {
  if constexpr (std::is_same_v<T, float>) {
    // The second range lies below the smallest normal float, about 1.18e-38, so its inputs are
    // denormals or zeros.
    return {random.image<T>(size, 1, -1000, 1000), random.image<T>(size, 1, -1e-38f, 1e-38f), Image<T>(size, 1, -0.0f),
            makeImage<T>(size, 1, [&](int, int, int) { return random.oneIn(4) ? 0.0f : -0.0f; })};
  } else {
    return {random.image<T>(size), random.image<T>(size, 1, -4, 4)};
  }
}

template <class T, class Call>
void expectPlainResults(const Family<T>& family, HoxRoiSize size, bool regrouped, Call call) {
  // Seeded by size, with heights below 100, so each size has its own seed and a failure can be
  // repeated. The generator runs on across placements instead of starting over.
  Random random(100 * size.width + size.height);
  for (const Placement& placement : kPlacements) {
    for (const Image<T>& image : awkwardImages<T>(random, size)) {
      const GuardedImage<T> area(image, placement);
      // Status comes first: after a refusal the comparison would say nothing about the transform.
      ASSERT_EQ(call(area.data(), area.step()), hoxStatusOk);
      ASSERT_TRUE(
          identical(area.image(), blockByBlock(image, [&](auto block) { return family.plain(block, regrouped); })))
          << placement;
    }
  }
}

TEST(PhotoCoreTransform, RegionsMatchThePlainVersion) {
  forEachFamily([]<class T>(const Family<T>& family) {
    // Includes 12, 20 and 44, multiples of 4 but not of 8, so regions need not consist of whole
    // macroblocks.
    for (const int width : {4, 8, 12, 16, 20, 32, 44, 72}) {
      for (const int height : {4, 8, 12, 16, 36}) {
        const HoxRoiSize size{width, height};
        // Region functions are compared with the regrouped sums and macroblock functions with the
        // ungrouped ones. For floats the two can round differently, so one flag would not do for
        // both.
        expectPlainResults(family, size, true, [&](T* area, int32_t step) { return family.region(area, step, size); });
      }
    }
  });
}

TEST(PhotoCoreTransform, MacroblocksMatchThePlainVersion) {
  forEachFamily([](const auto& family) {
    for (int i = 0; i < 3; ++i) expectPlainResults(family, kMacroblockSizes[i], false, family.macroblock[i]);
  });
}

// Samples of 13 bits, for which the 16-bit forms agree with the 32-bit ones.
template <class T>
void expectResultsOf(void (*peer)(int32_t*), const Family<T>& family) {
  // The first output is a quarter of the sum of a block, so a block of -4096 gives -16384, within
  // 16 bits. At 8192 it would be 32768 and wrap.
  Image<T> image = Random().image<T>({128, 128}, 1, -4096, 4095);
  const Image<T> expected = blockByBlock(image, [&](std::array<T, 16> block) {
    int32_t theirs[16];
    // The library keeps a block in another order; the same table takes the samples there and
    // brings the results back.
    for (int k = 0; k < 16; ++k) theirs[kLibjpegxrPlaces[k]] = block[k];
    peer(theirs);
    for (int k = 0; k < 16; ++k) block[k] = T(theirs[kLibjpegxrPlaces[k]]);
    return block;
  });
  // Overwrites the image in place, so the expected result has to be computed before.
  family.region(image.row(0), image.step(), image.size());
  EXPECT_TRUE(identical(image, expected)) << family.name;
}

// The peers work on 32-bit integers, so floats are left to the plain version and the known values.
TEST(PhotoCoreTransform, MatchesLibjpegxr) {
  expectResultsOf(strDCT4x4Stage1, k32s[0]);
  expectResultsOf(strIDCT4x4Stage1, k32s[1]);
  expectResultsOf(strDCT4x4Stage1, k16s[0]);
  expectResultsOf(strIDCT4x4Stage1, k16s[1]);
}

// Takes at most 16 values and at least one, as the message prints the first. Copying them all from
// row 0 relies on the rows lying next to each other.
template <class T>
void expectBlock(const Family<T>& family, std::vector<T> block, std::vector<T> expected) {
  Image<T> actual({4, 4}), wanted({4, 4});
  std::copy(block.begin(), block.end(), actual.row(0));
  std::copy(expected.begin(), expected.end(), wanted.row(0));
  family.region(actual.row(0), actual.step(), actual.size());
  EXPECT_TRUE(identical(actual, wanted)) << family.name << " of " << block[0] << ", ...";
}

// Zeros at the end of a block are left out.
TEST(PhotoCoreTransform, GivesKnownValues) {
  // The first stage halves 100 to 50 in each corner and the second halves again, giving the 25s.
  expectBlock(k32s[0], {100}, {25, 25, 31, 34, 25, 25, 12, 16, 31, 12, 7, 18, 34, 16, 18, 43});
  // Sums of four reach 2^31 and wrap to INT32_MIN, which then spreads to the neighbours.
  expectBlock(k32s[0], std::vector(16, 1 << 29), {0, INT32_MIN, 0, 0, INT32_MIN, INT32_MIN});
  // Inputs 1 and -1 pin the rounding offsets. With offset 1, 1 halves to 1 and spreads in the
  // first stage, while -1 halves to 0 and spreads only in the second, where the offset is 0.
  expectBlock(k32s[1], {1}, {0, 1, 0, 0, 1, 1});
  expectBlock(k32s[1], {-1}, {0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, -1});

  const std::vector<int16_t> wrapped = {14464, 0,     25088, 20480, 0,     0,      25088, -20480,
                                        25088, 25088, 27008, 17408, 20480, -20480, 17408, -27008};
  expectBlock(k16s[0], std::vector<int16_t>(16, 20000), wrapped);
  // The way back is exact although the first sum, 40000, has already wrapped to -25536.
  expectBlock(k16s[1], wrapped, std::vector<int16_t>(16, 20000));
  expectBlock(k16s[0], std::vector<int16_t>(16, 8192), {0, INT16_MIN, 0, 0, INT16_MIN, INT16_MIN});

  const std::vector<float> ramp = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  expectBlock(k32f[0], ramp, {30, 0, -16.75, 0, 0, 0, 0, -2, -4.1875, 0, 0, 0, 0, -0.5});
  // The first value stays -0, since adding two negative zeros keeps the sign, while subtracting
  // them gives +0 for the others.
  for (const auto& family : k32f) expectBlock(family, std::vector(16, -0.0f), {-0.0f});
}

TEST(PhotoCoreTransform, ChecksItsArguments) {
  forEachFamily([]<class T>(const Family<T>& family) {
    constexpr int32_t kSize = sizeof(T);
    // The step is exactly one row of 8 samples, the smallest allowed, so one byte less must be
    // refused.
    ArgumentChecks(family.region, kReadOnly, 8 * kSize, {8, 8})
        .template refusesNull<0>()
        .template refusesEmptyRegion<2>()
        .template refuses<1>(hoxStatusBadStep, {8 * kSize - 1, 0, -64, INT32_MIN})
        .template refuses<2>(hoxStatusBadSize, {{8, 6}});
    // Width is checked apart from height: 6 is no multiple of 4 either way.
    EXPECT_EQ(family.region(kReadOnly, 64, {6, 8}), hoxStatusBadSize);
    // A row takes 2^31 bytes or more, beyond any step. Computed in 32 bits, four-byte samples
    // would give 0 and pass.
    EXPECT_EQ(family.region(kReadOnly, INT32_MAX, {1 << 30, 4}), hoxStatusBadStep);
    for (int i = 0; i < 3; ++i) {
      // 64 bytes hold the widest row, 16 samples of 4 bytes, so the one step suits every
      // macroblock and type.
      ArgumentChecks(family.macroblock[i], kReadOnly, 64)
          .template refusesNull<0>()
          .template refuses<1>(hoxStatusBadStep, {kMacroblockSizes[i].width * kSize - 1, -64});
    }
  });
}

}  // namespace
}  // namespace hox::test::jpegxr
