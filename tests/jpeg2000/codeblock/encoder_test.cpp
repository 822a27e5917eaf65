// The encoder against known bytes and the plain one, and its rates, allocations and checks.
#include "tests/jpeg2000/codeblock/plain_encoder.h"
#include "tests/jpeg2000/codeblock/random_blocks.h"
#include "tests/support/argument_checks.h"
#include "tests/support/core_services.h"
#include "tests/support/guarded.h"

namespace hox::test::jpeg2000_codeblock {
namespace {

// Compares BlockEncoder with PlainEncoder, with known bytes and distortions, and with what the
// decoder makes of its output. A load fixes the passes and their distortions; stores then deliver
// the bytes in pieces of limited room, and the rates become final along the way. Encoding does
// both in one call. Most tests reuse one encoder for many blocks, so anything left over from an
// earlier block would show up, and this size has to hold the largest block given to such an
// encoder. The last tests cover the bound on the output, failing allocations and refused
// arguments.
constexpr HoxRoiSize kLargest = {140, 70};

// The encoder takes the sign in bit 31 and the magnitude below it, so -2 is handed over as
// 0x80000002.
Coefficients blockOf(int width, const std::vector<int32_t>& integers) {
  return toSignMagnitude(imageOf(width, integers));
}

// Stores in pieces of `room` bytes.
void expectPlainResults(BlockEncoder& encoder, const Coefficients& block, const CodingOptions& options, int32_t room,
                        Placement placement = {}) {
  const GuardedImage src(block, placement);
  CodedBlock coded = encoder.load(src.data(), src.step(), block.size(), options);
  PlainEncoder plain(block, options);
  // The distortions must be complete after the load, before a single byte has been stored.
  ASSERT_EQ(encoder.distortions(), plain.distortions);
  for (bool more = true; more;) {
    more = plain.store(room);
    ASSERT_EQ(encoder.store(coded, room), more);
    // Equal sizes after each piece show that both encoders cut the output at the same places.
    ASSERT_EQ(coded.bytes.size(), plain.coded.bytes.size());
    // Compares only as many rates as the plain encoder has listed so far.
    ASSERT_TRUE(std::equal(plain.rates.begin(), plain.rates.end(), encoder.rates().begin()));
  }
  // A store after the end must report that nothing is left, and the next line shows that it added
  // nothing either.
  ASSERT_FALSE(encoder.store(coded, 1));
  ASSERT_EQ(coded, plain.coded);
  // The encoder is used again at once, and encoding in one go must give what the pieces gave.
  ASSERT_EQ(encoder.encode(block, options), coded);
}

// The passes follow from the largest magnitude: 4 needs three planes and so 1 + 3 + 3 = 7. The
// last block holds only signs without magnitudes, which makes no planes, no passes and no bytes.
TEST(Encoder, StoresKnownBytes) {
  const struct {
    Coefficients block;
    int32_t passes;
    Bytes flushed, otherwise;
  } cases[] = {
      {blockOf(1, {1}), 1, {0x03}, {0x00}},
      {blockOf(1, {-1}), 1, {0x07}, {0x05}},
      {blockOf(2, {1, -2, 3, -4}), 7, {0x10, 0x3A, 0x3F}, {0x10, 0x3A, 0x35}},
      {blockOf(4, {0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 4, {0x16, 0xAF}, {0x16, 0xAE}},
      {Coefficients({3, 3}, 1, INT32_MIN), 0, {}, {}},
  };
  BlockEncoder encoder({4, 4});
  for (const auto& [block, passes, flushed, otherwise] : cases) {
    EXPECT_EQ(encoder.encode(block, {.termMode = hoxJ2kTermShortest}).bytes, otherwise);
    EXPECT_EQ(encoder.encode(block, {.termMode = hoxJ2kTermPredictable}).bytes, otherwise);
    EXPECT_EQ(encoder.encode(block, {.termMode = hoxJ2kTermFlush}).bytes, flushed);
    // The rates belong to the flushed encoding, the last one made. These blocks are so short that
    // even the first pass needs all of the bytes.
    EXPECT_EQ(encoder.rates(), std::vector(passes, int32_t(flushed.size())));
  }
}

TEST(Encoder, ReportsKnownDistortions) {
  BlockEncoder encoder({1, 1});
  const auto distortionsOf = [&](int32_t value, const CodingOptions& options) {
    encoder.load(&value, 4, {1, 1}, options);
    return encoder.distortions();
  };
  // Midpoint decoding turns 1 into 1.5, which removes 1 - 0.25 = 0.75 of the squared error. With
  // an exact last plane it gives 1 and removes it all.
  EXPECT_EQ(distortionsOf(1, {}), std::vector{0.75});
  EXPECT_EQ(distortionsOf(1, {.style = hoxJ2kExactLastPlane}), std::vector{1.0});
  // With 8 magnitude bits the unit is 2^23, so this value counts as 3. The first plane decodes it
  // as 2 + 1 = 3 and removes 9. Refinement in the last plane makes it 3.5, which leaves an error
  // of 0.25 and so 8.75.
  EXPECT_EQ(distortionsOf(3 << 23, {.magnitudeBits = 8}), (std::vector{9.0, 9.0, 8.75, 8.75}));
  // The first pass decodes 2^30 as 1.5 * 2^30 and removes 0.75 * 2^60, which is 6144 * 2^47.
  EXPECT_EQ(distortionsOf(1 << 30, {}).front(), std::ldexp(6144, 47));
}

// Below 2^7 a magnitude has no bit that the distortions overlook.
TEST(Encoder, ReportsTheDistortionsThatMidpointDecodingRemoves) {
  const CodingOptions cases[] = {
      {.style = hoxJ2kExactLastPlane},
      {.style = hoxJ2kExactLastPlane | hoxJ2kSelectiveBypass | hoxJ2kTermEachPass},
      {.magnitudeBits = 29},
      {.style = hoxJ2kSelectiveBypass, .magnitudeBits = 30},
  };
  Random random;
  BlockEncoder encoder(kLargest);
  for (const CodingOptions& options : cases) {
    CodingOptions decoding = options;
    // Without this flag the decoder would clear the midpoint bits that the distortions count on.
    decoding.style |= hoxJ2kDecKeepLowBits;
    // Distortions are squares, so each magnitude bit fewer than 31 makes the unit four times as
    // large: 29 bits give 16.
    const double unit = std::ldexp(1, 2 * (31 - options.magnitudeBits));
    for (int trial = 0; trial < 20; ++trial) {
      const Coefficients block = toSignMagnitude(randomIntegers(random, randomBlockSize(random), 7));
      const CodedBlock coded = encoder.encode(block, options);
      const std::vector<double> distortions = encoder.distortions();
      for (int32_t passes = 1; passes <= coded.passes; ++passes) {
        const Decoded decoded = decodeBlock(truncated(coded, passes, INT32_MAX), decoding, block.size());
        int64_t removed = 0;
        for (size_t i = 0; i < block.samples.size(); ++i) {
          const int64_t magnitude = block.samples[i] & INT32_MAX;
          const int64_t error = magnitude - (decoded.block.samples[i] & INT32_MAX);
          // The squared error before decoding less the one after it. A magnitude of 5 decoded as 6
          // removes 25 - 1 = 24. The sum covers all passes so far, as the reported distortions do.
          removed += magnitude * magnitude - error * error;
        }
        ASSERT_EQ(distortions[passes - 1], double(removed) / unit) << passes;
      }
    }
  }
}

// All eight coefficients become significant in plane 5, so the raw passes of planes 1 and 0 hold
// nothing but eight refinement bits each, all ones. Each such segment would end with 0xFF, and so
// it goes on with 0x2A: a stuffed 0 and the alternating fill.
TEST(Encoder, EndsNoRawSegmentWithFF) {
  const Coefficients block = blockOf(8, {51, 51, 51, 35, 51, 51, 35, 35});
  const CodedBlock coded = BlockEncoder({8, 1}).encode(block, {.style = hoxJ2kSelectiveBypass});
  EXPECT_EQ(coded.bytes, (Bytes{0x02, 0x8A, 0x55, 0xFF, 0x2A, 0xFF, 0x2A}));
}

TEST(Encoder, EqualsThePlainEncoderHoweverTheOutputIsCut) {
  Random random;
  BlockEncoder encoder(kLargest);
  // A failed assertion in expectPlainResults leaves only that function, so the loop has to look
  // for failures itself.
  for (int trial = 0; trial < 2500 && !HasFailure(); ++trial) {
    SCOPED_TRACE(trial);
    const Coefficients block = randomBlock(random, randomBlockSize(random));
    CodingOptions options = randomOptions(random);
    if (random.oneIn(4)) options.magnitudeBits = random.between(0, 31);
    if (random.oneIn(10)) {  // A load must not mind a code-block that was left half stored.
      CodedBlock abandoned = encoder.load(block.row(0), block.step(), block.size(), randomOptions(random));
      encoder.store(abandoned, 3);
    }
    // A room of 1 to 9 bytes cuts the output at many places, and 65536 is meant to take it in one
    // piece.
    const int32_t room = random.oneIn(3) ? 1 << 16 : random.between(1, 9);
    expectPlainResults(encoder, block, options, room, kPlacements[trial % std::size(kPlacements)]);
  }
}

TEST(Encoder, EqualsThePlainEncoderAtRareEnds) {
  BlockEncoder encoder(kLargest);
  // A carry meets a held 0xFF at the termination.
  expectPlainResults(encoder, blockOf(2, {19, 24, 30, 0}), {.termMode = hoxJ2kTermShortest}, 16);

  // The last decision of a pass is so surprising that it forms two bytes, and the room may end between them.
  for (int32_t surprise = 1; surprise < 16; ++surprise) {
    // All bits below plane 4 are 0 until the very last coefficient, so the contexts have learnt to
    // expect zeros. A surprise of 1 sets only the bit of plane 0, and 8 only that of plane 3.
    Coefficients block({40 + surprise, 64}, 1, 16);
    block.samples.back() += surprise;
    for (const int32_t room : {1, 2}) expectPlainResults(encoder, block, {}, room);
  }
}

TEST(Encoder, EachRateDecodesItsPasses) {
  Random random;
  BlockEncoder encoder(kLargest);
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE(trial);
    const Coefficients block = randomBlock(random, randomBlockSize(random));
    CodingOptions options = randomOptions(random);
    // Only a predictable ending can pass the check for it, so the flag is added for that mode
    // alone.
    if (options.termMode == hoxJ2kTermPredictable) options.style |= hoxJ2kDecCheckTermination;
    const CodedBlock coded = encoder.encode(block, options);
    ASSERT_EQ(decodeBlock(coded, options, block.size()), (Decoded{hoxStatusOk, block}));
    int32_t passes = 0;
    for (const int32_t rate : encoder.rates()) {
      // A rate promises that the first bytes up to it decode its passes just as well as all the
      // bytes do. The count is raised here and used again in the next line.
      const Decoded fromAllBytes = decodeBlock(truncated(coded, ++passes, INT32_MAX), options, block.size());
      ASSERT_EQ(decodeBlock(truncated(coded, passes, rate), options, block.size()), fromAllBytes) << passes;
    }
  }
}

TEST(Encoder, StartsWithOneEmptySegmentAndKeepsOldRatesUntilItStores) {
  BlockEncoder encoder({2, 2});
  // The -1 shows that the store itself writes the first length, even though nothing has been
  // loaded.
  CodedBlock coded = {.lengths = {-1}};
  EXPECT_FALSE(encoder.store(coded, 1));
  EXPECT_EQ(coded, CodedBlock{.lengths = {0}});

  encoder.encode(blockOf(2, {1, -2, 3, -4}), {});
  const int32_t one = 1;
  // The new block has a single pass, so one rate is listed. It is still the 3 of the block before,
  // since nothing has been stored.
  encoder.load(&one, 4, {1, 1}, {});
  EXPECT_EQ(encoder.rates(), std::vector{3});
}

// What the header allows. A coefficient takes one decision in each plane and one for its sign, a column of four that
// ends run-length mode takes two more, and a segmentation symbol four: at most (P + 2) W H + 4 P in all. From their
// initial states, no run of MQ-coded decisions costs more than 17 bits for every 3: the dearest cycle of the
// probability table is an LPS of 15 bits at Qe 1 and two MPS of 1 bit back to it. A raw decision costs 1 bit, a byte
// holds at least 7, and the end of a segment, of which there are at most 3 P, adds at most 2 bytes.
int64_t mostBytes(HoxRoiSize size, int32_t passes) {
  // Undoes passes = 3 * planes - 2: 1 pass is one plane, 4 are two and 7 are three. No passes give
  // no planes.
  const int64_t planes = (passes + 2) / 3;
  // At 17/3 bits for a decision and at least 7 bits in a byte, a decision costs at most 17/21 of a
  // byte, so one byte for each is enough. The 10 is made of 4 decisions for the symbol and 2 bytes
  // for each of three endings.
  return (planes + 2) * size.width * size.height + 10 * planes;
}

// Every coefficient becomes significant in the first plane, and every later bit is the one that the coder expects
// least.
Coefficients refinedAgainstTheOdds(HoxRoiSize size, int planes) {
  Coefficients block(size, 1, 1 << (planes - 1));
  PlainModel model(block);
  PlainContexts contexts = kPlainInitialContexts;
  PlainMqEncoder mq;
  int plane = planes - 1;
  // The model carries on with the bit returned here, so onRefined builds the block from the chosen
  // bits. The choice has to come before the encoding, which adapts the context.
  model.code = [&](int context, int bit) {
    if (context >= codeblock::kRefinementContexts) bit = 1 - contexts[context].mps;
    mq.encode(contexts[context], bit);
    return bit;
  };
  model.onSignificant = [](int, int, int) {};
  model.onRefined = [&](int x, int y, int bit) { block.at(x, y) |= bit << plane; };
  // The first plane makes every coefficient significant, so the lower planes need only their
  // refinement passes.
  model.cleanUp(plane);
  while (--plane >= 0) model.refineMagnitudes(plane, false);
  return block;
}

TEST(Encoder, StoresNoMoreBytesThanItsHeaderAllows) {
  // The costliest MQ-coded decisions found; raw bits that are all ones, and so stuffed; many ends of segments.
  const Coefficients blocks[] = {refinedAgainstTheOdds({64, 64}, 16), refinedAgainstTheOdds({3, 5}, 31),
                                 Coefficients({64, 64}, 1, INT32_MAX), Coefficients({1, 1}, 1, INT32_MAX)};
  const HoxJ2kCodeBlockStyle styles[] = {
      0,
      hoxJ2kSelectiveBypass,
      hoxJ2kTermEachPass,
      hoxJ2kSelectiveBypass | hoxJ2kTermEachPass,
      hoxJ2kResetContexts | hoxJ2kSegmentationSymbol,
      hoxJ2kSelectiveBypass | hoxJ2kTermEachPass | hoxJ2kResetContexts | hoxJ2kSegmentationSymbol};
  BlockEncoder encoder(kLargest);
  for (const Coefficients& block : blocks) {
    for (const HoxJ2kCodeBlockStyle style : styles) {
      for (const HoxJ2kTermMode termMode : {hoxJ2kTermFlush, hoxJ2kTermShortest, hoxJ2kTermPredictable}) {
        const CodedBlock coded = encoder.encode(block, {.style = style, .termMode = termMode});
        EXPECT_LE(std::ssize(coded.bytes), mostBytes(block.size(), coded.passes)) << style << ", " << termMode;
      }
    }
  }
  Random random;
  for (int trial = 0; trial < 500; ++trial) {
    const Coefficients block = randomBlock(random, randomBlockSize(random));
    const CodedBlock coded = encoder.encode(block, randomOptions(random));
    ASSERT_LE(std::ssize(coded.bytes), mostBytes(block.size(), coded.passes)) << trial;
  }
}

// The encoder makes five allocations. Failing number 0 to 4 must release the earlier ones and
// leave a null state, which the free function then refuses; number 5 is never reached.
TEST(Encoder, LeaksNothingWhenAnAllocationFails) {
  for (int failing = 0; failing <= 5; ++failing) {
    FakeCore core;
    core.failingAllocation = failing;
    HoxJ2kCodeBlockEncoder* state = kReadOnly;
    EXPECT_EQ(hoxiEncodeInitAlloc_JPEG2K(&state, {64, 64}), failing < 5 ? hoxStatusNoMemory : hoxStatusOk);
    EXPECT_EQ(hoxiEncodeFree_JPEG2K(state), failing < 5 ? hoxStatusNullPointer : hoxStatusOk);
    EXPECT_EQ(core.liveBlocks, 0);
  }
  // Sizes too large to serve are reported as a lack of memory, unlike in the decoder's allocation.
  // The second has 2^34 samples, a product that would come out as 0 in 32 bits.
  for (const HoxRoiSize size : {HoxRoiSize{1970169, 4}, {65536, 262144}, {INT32_MAX, INT32_MAX}}) {
    HoxJ2kCodeBlockEncoder* state = kReadOnly;
    EXPECT_EQ(hoxiEncodeInitAlloc_JPEG2K(&state, size), hoxStatusNoMemory);
    EXPECT_EQ(state, nullptr);
  }
}

TEST(Encoder, ChecksItsArguments) {
  ArgumentChecks(hoxiEncodeInitAlloc_JPEG2K, kReadOnly, {4, 4}).refusesNull<0>().refusesEmptyRegion<1>();

  BlockEncoder encoder({8, 8});
  const Coefficients block = blockOf(2, {1, -2, 3, -4});
  // Loaded but not yet stored, so that the store at the end can show whether a refused call
  // disturbed the state.
  CodedBlock coded = encoder.load(block.row(0), block.step(), block.size(), {});
  HoxJ2kCodeBlockEncoder *const state = encoder.state(), *const untagged = kReadOnly;

  // Either side beyond the 8 by 8 of the allocation is refused, even for a block of only 9
  // samples.
  ArgumentChecks(hoxiEncodeLoadCodeBlock_JPEG2K_32s_C1R, kReadOnly, 32, {8, 8}, state, 0, 31, 0, 0, 0, kReadOnly,
                 kReadOnly, kReadOnly)
      .refusesNull<3>()
      .refuses<3>(hoxStatusStateMismatch, {untagged})
      .refusesNull<9, 10, 11>()
      .refusesEmptyRegion<2>()
      .refusesNull<0>()
      .refusesBadStep<1>()
      .refuses<2>(hoxStatusBadSize, {{9, 1}, {1, 9}})
      .refuses<5>(hoxStatusBadArgument, {-1, 32});

  int32_t room = 8, noRoom = 0;
  ArgumentChecks(hoxiEncodeStoreBits_JPEG2K_1u, kReadOnly, &room, state, kReadOnly)
      .refusesNull<2>()
      .refuses<2>(hoxStatusStateMismatch, {untagged})
      .refusesNull<0, 1, 3>()
      .refuses<1>(hoxStatusBadSize, {&noRoom});

  // The valid indices run from 0 to count - 1, so the values just outside at both ends must be
  // refused.
  const auto checkQuery = [&](auto query, int32_t count) {
    ArgumentChecks(query, state, count - 1, kReadOnly)
        .template refusesNull<0>()
        .template refuses<0>(hoxStatusStateMismatch, {untagged})
        .template refusesNull<2>()
        .template refuses<1>(hoxStatusBadPassIndex, {-1, count});
  };
  // A largest magnitude of 4 gives three planes and seven passes, and the default style ends only
  // one segment.
  checkQuery(hoxiEncodeGetRate_JPEG2K, 7);
  checkQuery(hoxiEncodeGetDist_JPEG2K, 7);
  checkQuery(hoxiEncodeGetTermPassLen_JPEG2K, 1);

  encoder.store(coded, room);
  EXPECT_EQ(coded.bytes, (Bytes{0x10, 0x3A, 0x3F})) << "a refused call changed the state";
}

}  // namespace
}  // namespace hox::test::jpeg2000_codeblock
