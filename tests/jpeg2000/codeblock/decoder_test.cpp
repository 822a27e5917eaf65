// Both decoders against the plain one, on sound and damaged data, and their counts, sizes and checks.
#include "tests/jpeg2000/codeblock/plain_decoder.h"
#include "tests/jpeg2000/codeblock/random_blocks.h"
#include "tests/support/argument_checks.h"
#include "tests/support/core_services.h"
#include "tests/support/guarded.h"
#include "tests/support/matchers.h"

namespace hox::test::jpeg2000_codeblock {
namespace {

// Runs the step-by-step decoder and the one-shot decoder on blocks from BlockEncoder, many of them
// damaged, and demands the status, counts and coefficients that PlainDecoder gives. A test
// prepares a state, attaches a destination, sets a pass counter and then feeds one segment per
// step. The counter and the current plane stay in the state between steps, and the coefficients in
// the destination. The other tests pin exact counts, memory sizes, allocation and the refusal of
// bad arguments.
std::pair<int32_t, int32_t> counterAndPlaneOf(const HoxJ2kCodeBlockDecoder* state) {
  std::pair<int32_t, int32_t> result;
  EXPECT_EQ(hoxiDecodeCBProgrGetPassCounter_JPEG2K(state, &result.first), hoxStatusOk);
  EXPECT_EQ(hoxiDecodeCBProgrGetCurBitPlaneNum_JPEG2K(state, &result.second), hoxStatusOk);
  return result;
}

// A decoder and its destination, both in guarded memory.
struct StepDecoder {
  // Members are built in order of declaration: size comes before the memory that
  // decoderBytes(size) measures, and state comes last because it points into that memory. Only
  // then can the body prepare the state.
  explicit StepDecoder(const Coefficients& initial, Placement placement = {})
      : size(initial.size()), dst(initial, placement), memory(decoderBytes(size), placement) {
    EXPECT_EQ(hoxiDecodeCBProgrInit_JPEG2K(state), hoxStatusOk);
  }

  void attach(HoxJ2kSubband subband, int32_t planes, HoxJ2kCodeBlockStyle style) {
    EXPECT_EQ(hoxiDecodeCBProgrAttach_JPEG2K_32s_C1R(dst.data(), dst.step(), size, state, subband, planes, style),
              hoxStatusOk);
  }

  void setCounter(int32_t passes) { EXPECT_EQ(hoxiDecodeCBProgrSetPassCounter_JPEG2K(passes, state), hoxStatusOk); }

  // The copy lives only for this call, so the decoder may not depend on the bytes of an earlier
  // segment once its step has returned.
  HoxStatus step(const Bytes& segment) {
    const GuardedArray src(segment);
    return hoxiDecodeCBProgrStep_JPEG2K(src.data(), src.size(), state);
  }

  std::pair<int32_t, int32_t> counterAndPlane() const { return counterAndPlaneOf(state); }

  HoxRoiSize size;
  GuardedImage<int32_t> dst;
  GuardedArray<uint8_t> memory;
  HoxJ2kCodeBlockDecoder* state = reinterpret_cast<HoxJ2kCodeBlockDecoder*>(memory.data());
};

// The lengths follow one another without gaps, so their sum must not exceed the number of bytes. A
// length of 0 gives an empty segment, which is still a step of its own.
std::vector<Bytes> segmentsOf(const CodedBlock& coded) {
  std::vector<Bytes> segments;
  auto next = coded.bytes.begin();
  for (const int32_t length : coded.lengths) {
    segments.emplace_back(next, next + length);
    next += length;
  }
  return segments;
}

// A code-block that may be damaged or wrongly described. Stuffed bytes, carries and markers are the likeliest damage.
CodedBlock doubtfulBlock(Random& random, HoxRoiSize size, CodingOptions& options) {
  options = randomOptions(random);
  // Half of the blocks surely end predictably, so that the termination check, when its flag is
  // drawn below, also meets data that should pass it.
  if (random.oneIn(2)) options.termMode = hoxJ2kTermPredictable;
  CodedBlock coded = BlockEncoder(size).encode(randomBlock(random, size), options);
  // A third of the blocks get no fault here. The others get one to four, each of which needs two
  // neighbouring bytes, so shorter data is left alone.
  for (int faults = random.oneIn(3) ? 0 : random.between(1, 4); faults > 0 && coded.bytes.size() >= 2; --faults) {
    uint8_t* const at = &coded.bytes[random.oneIn(4) ? 0 : random.between<size_t>(0, coded.bytes.size() - 2)];
    if (random.oneIn(2)) at[0] = 0xFF;
    // After a 0xFF, a byte up to 0x8F carries on the data and a larger one is a marker, so the new
    // values lie around that limit. Otherwise a single bit is flipped.
    at[1] = random.oneIn(2) ? random.between<uint8_t>(0x7E, 0x91) : at[1] ^ 1 << random.between(0, 7);
  }
  // The number of passes stays as it was, so the decoder has to go on after the bytes run out.
  if (random.oneIn(8)) coded = truncated(coded, coded.passes, random.between(0, int(coded.bytes.size())));
  // This covers a negative count, a count of zero and up to two passes more than were coded.
  if (random.oneIn(4)) coded.passes = random.between(-1, coded.passes + 2);
  if (random.oneIn(16)) coded.planes = random.between(-2, 31);
  // One more empty segment makes the decoder take a step after the data has ended, or after it has
  // failed.
  coded.lengths.push_back(0);
  // Doubling visits the single-bit flags from the first named to the last, and each is set in
  // about one of three blocks.
  for (uint32_t flag = hoxJ2kDecMidpointOnError; flag <= hoxJ2kDecCheckTermination; flag *= 2) {
    if (random.oneIn(3)) options.style |= flag;
  }
  return coded;
}

TEST(Decoder, EqualsThePlainDecoderAfterEveryStep) {
  Random random;
  for (int trial = 0; trial < 1000; ++trial) {
    SCOPED_TRACE(trial);
    const Coefficients initial = random.image<int32_t>(randomBlockSize(random));
    StepDecoder decoder(initial, kPlacements[trial % std::size(kPlacements)]);
    PlainDecoder plain(initial);
    // The same state is attached three times, so a later round can meet the flags and coefficients
    // that an earlier one left behind.
    for (int attachment = 0; attachment < 3; ++attachment) {
      CodingOptions options;
      const CodedBlock coded = doubtfulBlock(random, initial.size(), options);
      // The first attachment has no earlier flags to keep.
      if (attachment == 0) options.style &= ~hoxJ2kDecKeepFlags;
      decoder.attach(options.subband, coded.planes, options.style);
      plain.attach(options.subband, coded.planes, options.style);
      decoder.setCounter(plain.counter = coded.passes);
      const bool meddles = random.oneIn(4);
      for (const Bytes& segment : segmentsOf(coded)) {
        // Now and then the count is replaced before each segment. A count of 10 spans the whole
        // first segment in the bypass style with six planes, while 0 to 3 stop early or decode
        // nothing.
        if (meddles) decoder.setCounter(plain.counter = random.oneIn(4) ? 10 : random.between(0, 3));
        ASSERT_EQ(decoder.step(segment), plain.step(segment));
        ASSERT_EQ(decoder.counterAndPlane(), std::pair(plain.counter, plain.plane));
        ASSERT_TRUE(identical(decoder.dst.image(), plain.model.block));
      }
    }
  }
}

TEST(Decoder, OneShotFormStepsAndThenTidiesUp) {
  Random random;
  for (int trial = 0; trial < 1000; ++trial) {
    SCOPED_TRACE(trial);
    const Coefficients initial = random.image<int32_t>(randomBlockSize(random));
    CodingOptions options;
    CodedBlock coded = doubtfulBlock(random, initial.size(), options);

    PlainDecoder plain(initial);
    plain.attach(options.subband, coded.planes, options.style);
    plain.counter = coded.passes;
    HoxStatus status = hoxStatusOk;
    // Keeping only the last status is enough, because a decoder that has failed repeats the error
    // at each later step.
    for (const Bytes& segment : segmentsOf(coded)) status = plain.step(segment);
    for (int32_t& value : plain.model.block.samples) {
      // Clears what lies below the current plane. With plane 2, a coefficient that has just become
      // 6 (binary 110) is kept as 4. After the last plane has been finished the plane is -1, and
      // the maximum with 0 keeps the whole value.
      const int32_t kept = value & ~0u << std::max(plain.plane, 0);
      if (!(options.style & hoxJ2kDecKeepLowBits)) value = kept;
      // This comes second, so it overrides the flag for low bits. With a failure in plane 2, 0x18
      // becomes 0x1C, and a value that has no magnitude left loses its sign too. A failure leaves
      // the plane at 0 or above, so the shift is valid.
      if (status && options.style & hoxJ2kDecMidpointOnError) value = kept & INT32_MAX ? kept | 1 << plain.plane : 0;
    }

    // The one-shot form must treat a negative length like an empty segment, so the zeros,
    // including the one added at the end, become -trial.
    std::replace(coded.lengths.begin(), coded.lengths.end(), 0, -trial);
    const Placement placement = kPlacements[trial % std::size(kPlacements)];
    const GuardedImage dst(initial, placement);
    const GuardedArray work(Bytes(decoderBytes(initial.size())), placement);
    // The 99 shows whether the call wrote the plane, which it may do only when it fails.
    int32_t failingPlane = 99;
    ASSERT_EQ(decodeBlock(coded, options, dst.data(), dst.step(), initial.size(), work.data(), &failingPlane), status);
    ASSERT_EQ(failingPlane, status ? plain.plane : 99);
    ASSERT_TRUE(identical(dst.image(), plain.model.block));
  }
}

// With three planes there are 1 + 3 + 3 = 7 passes. Without extra terminations the plane stays at
// 0 when the count ends exactly there, and falls to -1 only if passes are left over. With a
// termination after each pass it falls right after the clean-up. In the bypass style with six
// planes the first segment takes 1 + 3 * 3 = 10 passes, which leaves 6 of the 16.
TEST(Decoder, CountsPassesAndPlanes) {
  const struct {
    HoxJ2kCodeBlockStyle style;
    int32_t planes, counter;
    std::vector<std::pair<int32_t, int32_t>> afterEachStep;
  } cases[] = {
      {0, 3, 7, {{0, 0}, {0, 0}}},
      {0, 3, 8, {{1, -1}, {1, -1}}},
      {0, 3, 4, {{0, 1}}},
      {hoxJ2kTermEachPass, 3, 7, {{6, 1}, {5, 1}, {4, 1}, {3, 0}, {2, 0}, {1, 0}, {0, -1}}},
      {hoxJ2kSelectiveBypass, 6, 16, {{6, 1}, {4, 1}, {3, 0}, {1, 0}, {0, 0}}},
      {hoxJ2kSelectiveBypass, 0, 5, {{5, -1}}},
  };
  for (const auto& [style, planes, counter, afterEachStep] : cases) {
    // All bits of the given planes are set, so the encoder finds exactly that many planes; for 0
    // planes the block is zero.
    const Coefficients block({2, 2}, 1, (1 << planes) - 1);
    std::vector<Bytes> segments = segmentsOf(BlockEncoder({2, 2}).encode(block, {.style = style}));
    // Adds empty segments or drops surplus ones until there is one for each expected result.
    segments.resize(afterEachStep.size());
    StepDecoder decoder(block);
    decoder.attach(hoxJ2kLL, planes, style);
    decoder.setCounter(counter);
    for (size_t i = 0; i < segments.size(); ++i) {
      EXPECT_EQ(decoder.step(segments[i]), hoxStatusOk);
      EXPECT_EQ(decoder.counterAndPlane(), afterEachStep[i]);
    }
  }
}

TEST(Decoder, TakesACountForEachSegment) {
  const Coefficients block = toSignMagnitude(imageOf<int32_t>(2, {45, -22, 37, -58}));
  const auto segments = segmentsOf(BlockEncoder({2, 2}).encode(block, {.style = hoxJ2kSelectiveBypass}));
  StepDecoder decoder(block);
  decoder.attach(hoxJ2kLL, 6, hoxJ2kSelectiveBypass);
  // The largest magnitude is 58, so there are six planes and 1 + 3 * 5 = 16 passes, the sum of
  // these counts. The plane falls only when the next step begins: it is still 2 after the first
  // ten passes.
  const int32_t counts[] = {10, 2, 1, 2, 1}, planes[] = {2, 1, 1, 0, 0};
  for (int i = 0; i < 5; ++i) {
    decoder.setCounter(counts[i]);
    EXPECT_EQ(decoder.step(segments.at(i)), hoxStatusOk);
    EXPECT_EQ(decoder.counterAndPlane(), std::pair(0, planes[i]));
  }
  // A step with a pass to spare completes the pending move from plane 0 to -1. No pass is decoded
  // there, so the count stays at 1.
  decoder.setCounter(1);
  EXPECT_EQ(decoder.step({}), hoxStatusOk);
  EXPECT_EQ(decoder.counterAndPlane(), std::pair(1, -1));
  EXPECT_TRUE(identical(decoder.dst.image(), block));
}

// The clean-up of plane 5 moves on to plane 4, where the same bytes are then read as significance
// and refinement passes. Each step must start its arithmetic decoder afresh while contexts and
// coefficients carry over. Three passes leave 13 of 16.
TEST(Decoder, DecodesASegmentGivenAgainAsTheNextPasses) {
  const Coefficients block = toSignMagnitude(imageOf<int32_t>(2, {45, -22, 37, -58}));
  const Bytes first = segmentsOf(BlockEncoder({2, 2}).encode(block, {.style = hoxJ2kTermEachPass})).front();
  StepDecoder decoder(block);
  PlainDecoder plain(block);
  decoder.attach(hoxJ2kLL, 6, hoxJ2kTermEachPass);
  plain.attach(hoxJ2kLL, 6, hoxJ2kTermEachPass);
  decoder.setCounter(plain.counter = 16);
  for (int step = 0; step < 3; ++step) {
    EXPECT_EQ(decoder.step(first), hoxStatusOk);
    EXPECT_EQ(plain.step(first), hoxStatusOk);
  }
  EXPECT_EQ(decoder.counterAndPlane(), std::pair(13, 4));
  EXPECT_TRUE(identical(decoder.dst.image(), plain.model.block));
}

TEST(Decoder, CountsNothingUntilItIsAttached) {
  StepDecoder decoder(Coefficients({4, 4}));  // Prepared in memory that held the canary.
  EXPECT_EQ(decoder.counterAndPlane(), std::pair(0, 0));
  decoder.attach(hoxJ2kLL, 5, 0);
  decoder.setCounter(3);
  // Preparing a state again must forget both the count of 3 and the plane that the attachment set.
  EXPECT_EQ(hoxiDecodeCBProgrInit_JPEG2K(decoder.state), hoxStatusOk);
  EXPECT_EQ(decoder.counterAndPlane(), std::pair(0, 0));

  HoxJ2kCodeBlockDecoder* allocated = nullptr;
  ASSERT_EQ(hoxiDecodeCBProgrInitAlloc_JPEG2K(&allocated, {4, 4}), hoxStatusOk);
  EXPECT_EQ(counterAndPlaneOf(allocated), std::pair(0, 0));
  EXPECT_EQ(hoxiDecodeCBProgrFree_JPEG2K(allocated), hoxStatusOk);
}

// Both queries must give the same exact figures. The largest case ends 7 bytes below INT32_MAX,
// and one more row is refused as a bad size.
TEST(Decoder, ReportsItsSize) {
  const std::pair<HoxRoiSize, int32_t> cases[] = {{{1, 1}, 568},     {{4, 4}, 600},      {{32, 32}, 3352},
                                                  {{64, 64}, 10264}, {{1024, 4}, 16984}, {{1, 134217694}, 2147483640}};
  for (const auto query : {hoxiDecodeGetBufSize_JPEG2K, hoxiDecodeCBProgrGetStateSize_JPEG2K}) {
    for (const auto& [size, expected] : cases) {
      int32_t bytes = 0;
      EXPECT_EQ(query(size, &bytes), hoxStatusOk);
      EXPECT_EQ(bytes, expected);
    }
    ArgumentChecks(query, {4, 4}, kReadOnly)
        .refusesEmptyRegion<0>()
        .refusesNull<1>()
        .refuses<0>(hoxStatusBadSize, {{1, 134217695}, {INT32_MAX, INT32_MAX}});
  }
}

TEST(Decoder, AnAllocatedStateTakesWhatFitsIt) {
  FakeCore core;
  core.failingAllocation = 0;
  // The pointer starts out non-null, so the check below shows that a failed allocation clears it.
  HoxJ2kCodeBlockDecoder* state = kReadOnly;
  EXPECT_EQ(hoxiDecodeCBProgrInitAlloc_JPEG2K(&state, {8, 8}), hoxStatusNoMemory);
  EXPECT_EQ(state, nullptr);

  ASSERT_EQ(hoxiDecodeCBProgrInitAlloc_JPEG2K(&state, {8, 8}), hoxStatusOk);
  EXPECT_EQ(hoxiDecodeCBProgrStep_JPEG2K(kReadOnly, 1, state), hoxStatusNotAttached);
  Coefficients dst({32, 32});
  const auto attach = [&](HoxRoiSize size) {
    return hoxiDecodeCBProgrAttach_JPEG2K_32s_C1R(dst.row(0), dst.step(), size, state, hoxJ2kLL, 31, 0);
  };
  // Neither the sides nor the number of samples decide what fits: 6 by 20 has 120 samples and is
  // taken, while 8 by 9 has 72 and is not.
  for (const HoxRoiSize size : {HoxRoiSize{8, 9}, {15, 8}, {INT32_MAX, INT32_MAX}})
    EXPECT_EQ(attach(size), hoxStatusBadSize);
  for (const HoxRoiSize size : {HoxRoiSize{14, 8}, {6, 20}, {30, 2}}) EXPECT_EQ(attach(size), hoxStatusOk);
  EXPECT_EQ(hoxiDecodeCBProgrFree_JPEG2K(state), hoxStatusOk);
  EXPECT_EQ(core.liveBlocks, 0);
}

TEST(Decoder, ChecksItsArguments) {
  // This state is prepared but never attached, which the check for hoxStatusNotAttached below
  // relies on.
  const StepDecoder decoder(Coefficients({8, 8}));
  HoxJ2kCodeBlockDecoder *const state = decoder.state, *const untagged = kReadOnly;

  ArgumentChecks(hoxiDecodeCBProgrInit_JPEG2K, state).refusesNull<0>();
  ArgumentChecks(hoxiDecodeCBProgrInitAlloc_JPEG2K, kReadOnly, {8, 8})
      .refusesNull<0>()
      .refusesEmptyRegion<1>()
      .refuses<1>(hoxStatusBadSize, {{65536, 65536}});
  ArgumentChecks(hoxiDecodeCBProgrFree_JPEG2K, state).refusesNull<0>().refuses<0>(hoxStatusStateMismatch, {untagged});
  // Bit 31 of a sample holds its sign, so 31 planes are the most and 32 is refused. Negative
  // numbers are not listed here, since the random tests attach with as few as -2 planes and expect
  // success.
  ArgumentChecks(hoxiDecodeCBProgrAttach_JPEG2K_32s_C1R, kReadOnly, 32, {8, 8}, state, 0, 31, 0)
      .refusesNull<3>()
      .refuses<3>(hoxStatusStateMismatch, {untagged})
      .refusesNull<0>()
      .refusesBadStep<1>()
      .refusesEmptyRegion<2>()
      .refuses<2>(hoxStatusBadSize, {{INT32_MAX, 1}})
      .refuses<5>(hoxStatusBadArgument, {32});
  ArgumentChecks(hoxiDecodeCBProgrSetPassCounter_JPEG2K, 1, state)
      .refusesNull<1>()
      .refuses<1>(hoxStatusStateMismatch, {untagged});
  ArgumentChecks(hoxiDecodeCBProgrGetPassCounter_JPEG2K, state, kReadOnly)
      .refusesNull<0, 1>()
      .refuses<0>(hoxStatusStateMismatch, {untagged});
  ArgumentChecks(hoxiDecodeCBProgrGetCurBitPlaneNum_JPEG2K, state, kReadOnly)
      .refusesNull<0>()
      .refuses<0>(hoxStatusStateMismatch, {untagged})
      .refusesNull<1>();
  ArgumentChecks(hoxiDecodeCBProgrStep_JPEG2K, kReadOnly, 1, state)
      .refusesNull<0, 2>()
      .refuses<2>(hoxStatusStateMismatch, {untagged})
      .refuses<2>(hoxStatusNotAttached, {state});
  ArgumentChecks(hoxiDecodeCodeBlock_JPEG2K_1u32s_C1R, kReadOnly, kReadOnly, 32, {8, 8}, 0, 31, 1, kReadOnly, 1, 0,
                 nullptr, kReadOnly)
      .refusesNull<0, 11>()
      .refusesEmptyRegion<3>()
      .refusesNull<1, 7>()
      .refusesBadStep<2>()
      .refuses<3>(hoxStatusBadSize, {{INT32_MAX, 1}})
      .refuses<5>(hoxStatusBadArgument, {32});
}

}  // namespace
}  // namespace hox::test::jpeg2000_codeblock
