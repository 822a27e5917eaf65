// What holds for every converter in the tables.
#include "tests/jpeg/color/conversion.h"

#include "tests/jpeg/color/guarded_buffers.h"
#include "tests/support/argument_checks.h"
#include "tests/support/core_services.h"
#include "tests/support/matchers.h"
#include "tests/support/random.h"

namespace hox::test::jpeg_color {
namespace {

// Columns from `split` on take the other formula.
Buffers convertPlainly(const Conversion& conversion, const Buffers& src, HoxRoiSize size, int split) {
  // The reference that the converters are held to: it reads each pixel through the source format,
  // applies a formula and writes through the destination format. Chroma is shared as the
  // destination's sampling says.
  const auto [across, down] = conversion.to.sampling;
  Buffers dst = conversion.to.makeBuffers(size);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      Neighbourhood in = {conversion.from.read(src, x, y), {}, across * down};
      for (int i = 0; i < in.count; ++i) {
        // Steps through the group that holds the pixel, row by row. With 2x2 sampling, pixel (5,
        // 3) gathers (4, 2), (5, 2), (4, 3) and (5, 3).
        const Color member = conversion.from.read(src, x - x % across + i % across, y - y % down + i / across);
        for (int channel = 0; channel < 3; ++channel) in.sums[channel] += member[channel];
      }
      // Each pixel of a group writes the shared chroma sample again, so the last one stands. A
      // conversion without another formula needs a split of at least the width, or this would call
      // a null pointer.
      conversion.to.write(dst, x, y, (x < split ? conversion.usual : conversion.other)(in));
    }
  }
  return dst;
}

// With a rule of 8, a width of 41 splits at column 40 and a width of 7 at column 0. Without
// another formula the rule may be 0, so the remainder must not be taken.
int splitColumn(const Conversion& conversion, int width) {
  return conversion.other ? width - width % conversion.rule : width;
}

// makeBuffers serves only for the shapes here; its contents are replaced.
Buffers randomBuffers(Random& random, const Format& format, HoxRoiSize size) {
  Buffers buffers = format.makeBuffers(size);
  for (Image<uint8_t>& buffer : buffers) buffer = random.image<uint8_t>(buffer.size(), buffer.channels);
  return buffers;
}

// Runs a converter between guarded buffers and compares the status first, then each destination
// buffer. The result names the converter and the buffer that differs.
testing::AssertionResult gives(const Conversion& conversion, const Buffers& src, Placements srcAt,
                               const Buffers& expected, Placements dstAt, HoxRoiSize size,
                               HoxStatus expectedStatus = hoxStatusOk) {
  // The destination starts out full of canaries in the shape of the expected buffers, so a sample
  // that is never written does not pass for a result.
  Buffers stale = expected;
  for (Image<uint8_t>& buffer : stale) std::fill(buffer.samples.begin(), buffer.samples.end(), kCanary);
  const GuardedBuffers from(conversion.from, src, srcAt), to(conversion.to, stale, dstAt);
  if (const HoxStatus status = convert(conversion, from, to, size); status != expectedStatus)
    return testing::AssertionFailure() << conversion.name << " returned " << status;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (auto result = identical(to.images[i].image(), expected[i]); !result)
      return result << " in buffer " << i << " of " << conversion.name;
  }
  return testing::AssertionSuccess();
}

// The buffers hold only the whole units, so an odd column or row that is touched is a stray access.
testing::AssertionResult convertsRegion(const Conversion& conversion, Random& random, HoxRoiSize size,
                                        Placement placement) {
  const auto [across, down] = conversion.unit();
  // The converter is still given the full size. With a 2x2 unit, a region of 7x5 has buffers for
  // 6x4 only, and the call must convert those and return hoxStatusOddSize.
  const HoxRoiSize whole = {size.width - size.width % across, size.height - size.height % down};
  const bool odd = whole.width != size.width || whole.height != size.height;
  const Buffers src = randomBuffers(random, conversion.from, whole);
  const Buffers expected = convertPlainly(conversion, src, whole, splitColumn(conversion, size.width));
  return gives(conversion, src, allAt(placement), expected, allAt(placement), size,
               odd ? hoxStatusOddSize : hoxStatusOk)
         << ", " << placement;
}

// allConversions builds a new vector for each call, so erasing from it leaves the tables whole.
std::vector<Conversion> conversionsOf(bool mcus) {
  std::vector<Conversion> conversions = allConversions();
  std::erase_if(conversions, [=](const Conversion& conversion) { return conversion.isMcu() != mcus; });
  return conversions;
}

TEST(Regions, FollowTheirFormulasAtEveryWidthAndAddress) {
  Random random;
  for (const Conversion& conversion : conversionsOf(/*mcus=*/false)) {
    for (int width = conversion.unit().width; width <= 41; ++width) {
      for (Placement placement : kPlacements) {
        // Only converters with kAnySteps may get a bottom-up image; the others refuse steps of
        // zero or less, as CheckTheirArguments expects.
        placement.bottomUp = conversion.traits & Conversion::kAnySteps && random.oneIn(2);
        ASSERT_TRUE(
            convertsRegion(conversion, random, {width, random.between(conversion.unit().height, 5)}, placement));
      }
    }
  }
}

// The forms differ in few colours, so each needs many: the narrow region is all trailing columns.
TEST(Regions, FollowTheirFormulasOnAnyNumberOfThreads) {
  Random random;
  for (const Conversion& conversion : conversionsOf(/*mcus=*/false)) {
    // The last width lies below the rule: a rule of 8 gives 7, and 7 - 7 % 8 puts the split at
    // column 0. Conversions without a rule get a width of 3.
    for (const HoxRoiSize size : {HoxRoiSize{16, 4}, {263, 122}, {std::max(conversion.rule - 1, 3), 3000}}) {
      FakeCore core;
      core.threads = random.between(1, 5);
      ASSERT_TRUE(convertsRegion(conversion, random, size, {}));
      // A parallel converter asks for the thread count once even for the small region, and the
      // rest never ask. The count starts anew because each size has its own FakeCore.
      EXPECT_EQ(core.threadRequests, conversion.traits & Conversion::kParallel ? 1 : 0) << conversion.name;
    }
  }
}

// Blocks are filled from a usual range or, one time in four, from all that 16 bits hold.
Buffers randomMcu(Random& random, const Conversion& conversion) {
  Buffers buffers = randomBuffers(random, conversion.from, conversion.unit());
  if (conversion.from.storage != Format::kBlocks) return buffers;
  // The lower bound ~limit is -limit - 1, so the ranges are -201..200 and -32768..32767.
  const int16_t limit = random.oneIn(4) ? INT16_MAX : 200;
  for (Image<uint8_t>& buffer : buffers)
    std::memcpy(buffer.row(0), random.values<int16_t>(buffer.width, ~limit, limit).data(), buffer.step());
  return buffers;
}

TEST(Mcus, FollowTheFormulaThatTheAlignmentOfTheirBlocksChooses) {
  Random random;
  const FakeCore core;
  for (const Conversion& conversion : conversionsOf(/*mcus=*/true)) {
    const HoxRoiSize size = conversion.unit();
    for (int trial = 0; trial < 100; ++trial) {
      // A mask with a bit for each block pointer. Even trials leave all of them aligned, and odd
      // trials shift exactly one.
      const int misaligned = trial % 2 ? 1 << random.between(0, 3) : 0;
      // Taking the placement from trial % 4 pairs both placements with aligned and with misaligned
      // blocks.
      Placements blocksAt = allAt({trial % 4 < 2 ? Placement::kEnd : Placement::kStart});
      for (int i = 0; i < 4; ++i) blocksAt[i].slack = misaligned >> i & 1 ? 1 << random.between(0, 3) : 0;
      const Placements pixelsAt = allAt(random.pick(kPlacements));

      const Buffers src = randomMcu(random, conversion);
      // The choice holds for the whole MCU: a split at 0 gives every column the other formula, a
      // split at the width none. With a rule of 7, a shifted block 1 (mask 2) changes the formula
      // and a shifted block 3 (mask 8) does not.
      const Buffers expected = convertPlainly(conversion, src, size, misaligned & conversion.rule ? 0 : size.width);
      const bool fromBlocks = conversion.from.storage == Format::kBlocks;
      ASSERT_TRUE(
          gives(conversion, src, fromBlocks ? blocksAt : pixelsAt, expected, fromBlocks ? pixelsAt : blocksAt, size))
          << ", misaligned blocks " << misaligned;
    }
  }
  EXPECT_EQ(core.threadRequests, 0);
}

// With the least step that is accepted.
TEST(Conversions, LeaveTheLaterRowWhereRowsOverlap) {
  Random random;
  for (const Conversion& conversion : allConversions()) {
    // Converters to blocks take no destination step, so their rows cannot be made to overlap.
    if (conversion.to.storage == Format::kBlocks) continue;
    const HoxRoiSize size = conversion.isMcu() ? conversion.unit() : HoxRoiSize{30, 4};
    const int32_t step = conversion.traits & Conversion::kAnySteps ? 0 : 1;
    Buffers src = randomBuffers(random, conversion.from, size), apart = conversion.to.makeBuffers(size);
    Buffers overlapped = apart, expected = apart;
    // The pointers still lead to the first rows, but each row now starts one byte after the one
    // before, or at the same byte if any step is accepted.
    BufferArguments dst(overlapped);
    dst.steps.fill(step);
    ASSERT_EQ(convert(conversion, BufferArguments(src), dst, size), hoxStatusOk);
    ASSERT_EQ(convert(conversion, BufferArguments(src), BufferArguments(apart), size), hoxStatusOk);
    for (size_t i = 0; i < apart.size(); ++i) {
      // Lays the separately converted rows over each other from the top down. With a step of 1 and
      // four rows, bytes 0 to 2 keep the first bytes of rows 0 to 2, and the last row holds from
      // byte 3 on.
      for (int y = 0; y < apart[i].height; ++y)
        std::copy_n(apart[i].row(y), apart[i].step(), expected[i].row(0) + y * step);
      EXPECT_TRUE(identical(overlapped[i], expected[i])) << conversion.name;
    }
  }
}

using Pointers = AnyConverter::Pointers;
using Steps = AnyConverter::Steps;

// Gives every converter one signature, so that ArgumentChecks can replace any argument by its
// position. The conversion travels as the last argument.
HoxStatus callWith(Pointers src, Steps srcSteps, Pointers dst, Steps dstSteps, HoxRoiSize size,
                   const Conversion* conversion) {
  return conversion->call(src, srcSteps, dst, dstSteps, size);
}

TEST(Conversions, CheckTheirArguments) {
  uint8_t* const valid[] = {kReadOnly, kReadOnly, kReadOnly, kReadOnly};
  uint8_t* const lacking[4][4] = {{nullptr, kReadOnly, kReadOnly, kReadOnly},
                                  {kReadOnly, nullptr, kReadOnly, kReadOnly},
                                  {kReadOnly, kReadOnly, nullptr, kReadOnly},
                                  {kReadOnly, kReadOnly, kReadOnly, nullptr}};
  const int32_t steps[] = {64, 64, 64}, zero[] = {0}, negative[] = {-64};
  const FakeCore core;
  for (const Conversion& conversion : allConversions()) {
    SCOPED_TRACE(conversion.name);
    const Format &from = conversion.from, &to = conversion.to;
    ArgumentChecks checks(callWith, valid, steps, valid, steps, {8, 8}, &conversion);
    checks.refusesNull<0, 2>();
    // Only converters of sampled planes are given a null array of steps. For a single step,
    // AnyConverter reads steps[0] itself and would fail before the converter is called.
    if (from.isSampledPlanes()) checks.refusesNull<1>();
    if (to.isSampledPlanes()) checks.refusesNull<3>();
    // Stops at the buffers that the format has, since a null beyond them is never passed on as a
    // missing plane.
    for (int i = 0; i < from.bufferCount(); ++i) checks.refuses<0>(hoxStatusNullPointer, {lacking[i]});
    if (to.storage == Format::kBlocks) checks.refuses<1>(hoxStatusBadStep, {zero, negative});
    for (int i = 0; i < to.bufferCount(); ++i) checks.refuses<2>(hoxStatusNullPointer, {lacking[i]});
    if (from.storage == Format::kBlocks) checks.refuses<3>(hoxStatusBadStep, {zero, negative});
    // Converters of an MCU take no region, so the checks of its size do not apply.
    if (conversion.isMcu()) continue;
    if (!(conversion.traits & Conversion::kAnySteps)) checks.refuses<1, 3>(hoxStatusBadStep, {zero, negative});
    const auto [across, down] = conversion.unit();
    // One less than a unit is an empty region for a 1x1 unit and a single column or row for a 2x2
    // unit. Both must give hoxStatusBadSize, not hoxStatusOddSize.
    checks.refusesEmptyRegion<4>().refuses<4>(hoxStatusBadSize, {{across - 1, 8}, {8, down - 1}});
  }
  // Every call above was refused, and a refusal must come before any request for threads.
  EXPECT_EQ(core.threadRequests, 0);
}

}  // namespace
}  // namespace hox::test::jpeg_color
