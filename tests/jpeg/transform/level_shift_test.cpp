// The two level shifts, at every width and for every value.
#include <algorithm>

#include "tests/support/argument_checks.h"
#include "tests/support/core_services.h"
#include "tests/support/guarded.h"
#include "tests/support/matchers.h"
#include "tests/support/random.h"

namespace hox::test::jpeg_transform {
namespace {

// Runs both shifts on guarded copies of the inputs and compares them with plain arithmetic. The
// two directions are independent: neither reads what the other wrote, so a fault in one can't hide
// in the other.
void expectBothShifts(const Image<uint8_t>& bytes, const Image<int16_t>& words, Placement placement) {
  const HoxRoiSize size = bytes.size();
  GuardedImage<uint8_t> bytesIn(bytes, placement), bytesOut(size, 1, placement);
  GuardedImage<int16_t> wordsIn(words, placement), wordsOut(size, 1, placement);
  ASSERT_EQ(hoxiSub128_JPEG_8u16s_C1R(bytesIn.data(), bytesIn.step(), wordsOut.data(), wordsOut.step(), size),
            hoxStatusOk);
  ASSERT_EQ(hoxiAdd128_JPEG_16s8u_C1R(wordsIn.data(), wordsIn.step(), bytesOut.data(), bytesOut.step(), size),
            hoxStatusOk);
  // Adding has to saturate: a word of 200 gives 328 and is held at 255, and -200 gives -72 and is
  // held at 0. Subtracting needs no clamp, as 0 to 255 becomes -128 to 127.
  const auto raised = [&](int x, int y, int) { return std::clamp(words.at(x, y) + 128, 0, 255); };
  EXPECT_TRUE(identical(wordsOut.image(), converted<int16_t>(bytes, -128))) << placement;
  EXPECT_TRUE(identical(bytesOut.image(), makeImage<uint8_t>(size, 1, raised))) << placement;
}

TEST(LevelShift, HoldsAtEveryWidth) {
  Random random;
  // Widths up to 70 pass 16, 32 and 64, with remainders of different lengths after each.
  for (int width = 1; width <= 70; ++width) {
    for (const Placement& placement : kPlacements)
      expectBothShifts(random.image<uint8_t>({width, 3}), random.image<int16_t>({width, 3}, 1, -200, 200), placement);
  }
}

TEST(LevelShift, HoldsForEveryValueOnSeveralThreads) {
  FakeCore core;
  core.threads = 3;
  // As bytes this keeps x, so each row holds 0 to 255. As words it counts through 65536 values and
  // wraps to -32768 at y = 128, which covers the whole 16-bit range.
  const auto counting = [](int x, int y, int) { return 256 * y + x; };
  expectBothShifts(makeImage<uint8_t>({256, 256}, 1, counting), makeImage<int16_t>({256, 256}, 1, counting), {});
  EXPECT_EQ(core.threadRequests, 2);
}

TEST(LevelShift, ChecksItsArguments) {
  const auto check = [](auto function) {
    // The template arguments are positions in the call: 0 and 2 are the pointers, 1 and 3 their
    // steps, and 4 the size.
    ArgumentChecks(function, kReadOnly, 16, kReadOnly, 16, {8, 8})
        .template refusesNull<0>()
        .template refusesBadStep<1>()
        .template refusesNull<2>()
        .template refusesBadStep<3>()
        .template refusesEmptyRegion<4>();
  };
  check(hoxiSub128_JPEG_8u16s_C1R);
  check(hoxiAdd128_JPEG_16s8u_C1R);
}

}  // namespace
}  // namespace hox::test::jpeg_transform
