// Known bit strings, the limits of streams and levels, corrupt sets, and the argument checks.
#include "tests/jpegxr/streams.h"
#include "tests/support/argument_checks.h"
#include "tests/support/matchers.h"

namespace hox::test::jpegxr {
namespace {

using Levels = std::vector<int32_t>;

// The bound is the same for both signs: the tests below code both kMaxLevel and -kMaxLevel, and
// expect one more in either direction to be refused.
constexpr int32_t kMaxLevel = HOX_JPEGXR_MAX_LEVEL;

// Lets the expected strings show their codes apart, while the comparison sees plain bits: "00010
// 0" becomes "000100".
std::string packed(std::string bits) {
  std::erase(bits, ' ');
  return bits;
}

// Runs an encoder on a new stream and gives its bits.
template <class Encode>
std::string bitsFrom(Encode encode) {
  uint8_t units[HOX_JPEGXR_MAX_WRITTEN];
  WritePosition out{units};
  EXPECT_EQ(encode(out), hoxStatusOk);
  // The last bits may still wait in the buffer, so the written bytes and the pending bits are
  // joined, and no call to finishStream is needed.
  return bitsBetween(units, out);
}

// The same interface to all five run/level coders. Levels are in the order of their positions, as long as no scan has
// changed. 4:4:4 is luma, and highpass is luma in scan 0.
enum Coder { kHighpass16, kHighpass32, k444, k422, k420 };

// How many levels a set can hold, indexed by Coder. The last position is 15 for all of them, so
// highpass and 4:4:4 start at position 1, 4:2:2 at 2 and 4:2:0 at 10.
constexpr int kPositions[] = {15, 15, 15, 14, 6};
// Entry i is the index of the coefficient that takes level i: the first level goes to coefficient
// 10, the second to 2. Index 0, the DC coefficient, is in neither of the two orders.
constexpr int kHighpassOrder[] = {10, 2, 12, 5, 9, 4, 8, 1, 13, 6, 15, 14, 3, 11, 7};
constexpr int kLowpassOrder[] = {1, 4, 5, 2, 8, 6, 9, 3, 12, 10, 7, 13, 11, 14, 15};

template <class T>
Image<T> highpassBlock(const Levels& levels) {
  // Positions after the given levels stay 0, so a short list describes a whole block.
  Coefficients coefficients{};
  for (size_t i = 0; i < levels.size(); ++i) coefficients[kHighpassOrder[i]] = levels[i];
  return blockOf<T>(coefficients);
}

template <class T>
HoxStatus encodeHighpass(const Levels& levels, WritePosition& out, CodingState& state) {
  const Image<T> block = highpassBlock<T>(levels);
  uint32_t numPairs = 0;
  // kHighpassOrder holds for scan 0 only, so that scan is selected before each call.
  // decodeHighpass does the same on its side.
  hoxiVLCScanSet_JPEGXR(state, hoxVLCScanHighpass0);
  return JpegXr<T>::encode(block.row(0), block.step(), 0, 0, &out.next, &out.buffer, &out.count, &numPairs, state);
}

HoxStatus encode(Coder coder, const Levels& levels, WritePosition& out, CodingState& state) {
  if (coder == kHighpass16) return encodeHighpass<int16_t>(levels, out, state);
  if (coder == kHighpass32) return encodeHighpass<int32_t>(levels, out, state);
  // Lowpass sets are passed as runs of zeros, each with the level that follows: {1, 0, 0, 0, 1}
  // becomes the pairs (0, 1) and (3, 1). Zeros at the end leave no pair.
  const Pairs pairs = pairsOf(levels);
  const uint32_t count = uint32_t(pairs.size());
  if (coder == k444)
    return hoxiVLCEncodeDC444_JPEGXR_32s1u(pairs.data(), count, 0, &out.next, &out.buffer, &out.count, state);
  const auto function = coder == k422 ? hoxiVLCEncodeDC422_JPEGXR_32s1u : hoxiVLCEncodeDC420_JPEGXR_32s1u;
  return function(pairs.data(), count, &out.next, &out.buffer, &out.count, state);
}

struct Decoded {
  HoxStatus status = hoxStatusOk;
  uint32_t numPairs = 0;
  Levels levels;  // Without the zeros at the end.
};

template <class T>
Decoded decodeHighpass(ReadPosition in, CodingState& state) {
  Decoded result;
  const GuardedImage<T> block({4, 4}, 1);
  hoxiVLCScanSet_JPEGXR(state, hoxVLCScanHighpass0);
  result.status =
      JpegXr<T>::decode(&in.next, &in.buffer, &in.count, 1, block.data(), block.step(), 0, &result.numPairs, state);
  const Image<T> values = block.image();
  Coefficients coefficients;
  // The samples are taken by row and column, and kIndexAt gives the coefficient index of each
  // place. Walking through kHighpassOrder then brings back the order of the levels and leaves out
  // the DC coefficient.
  for (int k = 0; k < 16; ++k) coefficients[kIndexAt[k / 4][k % 4]] = values.samples[k];
  for (const int index : kHighpassOrder) result.levels.push_back(coefficients[index]);
  return result;
}

Decoded decodeLowpass(Coder coder, ReadPosition in, CodingState& state) {
  Decoded result;
  if (coder == k444) {
    // 4:4:4 puts each level at its coefficient index in an array of 16, so kLowpassOrder has to
    // sort them. The other two write the levels in the order of their positions, with no entry for
    // DC.
    int32_t values[16] = {};
    result.status =
        hoxiVLCDecodeDC444_JPEGXR_1u32s(&in.next, &in.buffer, &in.count, values, 0, &result.numPairs, state);
    for (const int index : kLowpassOrder) result.levels.push_back(values[index]);
  } else {
    const GuardedArray<int32_t> values(kPositions[coder]);
    const auto function = coder == k422 ? hoxiVLCDecodeDC422_JPEGXR_1u32s : hoxiVLCDecodeDC420_JPEGXR_1u32s;
    result.status = function(&in.next, &in.buffer, &in.count, values.data(), &result.numPairs, state);
    result.levels = values.values();
  }
  return result;
}

// Drops the zeros at the end, so that the result compares directly with a short list such as {1};
// zeros between levels stay. The position is passed by value, so the caller's own does not
// advance.
Decoded decode(Coder coder, ReadPosition in, CodingState& state) {
  Decoded result = coder == kHighpass16   ? decodeHighpass<int16_t>(in, state)
                   : coder == kHighpass32 ? decodeHighpass<int32_t>(in, state)
                                          : decodeLowpass(coder, in, state);
  while (!result.levels.empty() && result.levels.back() == 0) result.levels.pop_back();
  return result;
}

// The state is a copy too, so a caller can decode from a prepared state without changing it. If
// none is given, decoding starts from a new one.
Decoded decode(Coder coder, const std::string& bits, CodingState state = {}) {
  const GuardedArray<uint8_t> stream(streamOf(bits));
  return decode(coder, {stream.data()}, state);
}

// For example, afterZeros(14, {-3}) gives 15 levels with -3 at the last position of a highpass
// set.
Levels afterZeros(size_t zeros, Levels levels) {
  levels.insert(levels.begin(), zeros, 0);
  return levels;
}

struct Example {
  Coder coder;
  Levels levels;
  std::string bits;
};

TEST(RunLevel, GivesKnownBitStrings) {
  const Example examples[] = {
      {kHighpass16, {1}, "00010 0"},
      {kHighpass32, {-3, 1, 0, 0, 20}, "11 1 10 11 0 01 0000 0 00001 0000 0010"},
      {kHighpass16, afterZeros(14, {-3}), "000000 1 10 0001 111"},
      {kHighpass16, Levels(15, 1), "0100 100 100 100 100 100 100 100 100 100 100 100 100 100 00"},
      {kHighpass32, {17}, "000001 0 00000 11"},
      {kHighpass32, {18}, "000001 0 00001 0000 0000"},
      {kHighpass32, {100}, "000001 0 00001 0010 100010"},
      {kHighpass32, {-kMaxLevel}, "000001 1 00001 1111 11 111" + std::string(29, '1')},
      {k444, {0, 0, 1}, "0010 0 01"},
      {k422, afterZeros(11, {1}), "0010 0 0001 100"},
      {k422, afterZeros(13, {-5}), "000000 1 11 1 0001 110"},
      {k420, {0, 0, 1}, "0010 0 01"},
      {k420, {1, 0, 0, 0, 1}, "100 0 001 0 0"},
  };
  for (const Example& example : examples) {
    SCOPED_TRACE(example.bits);
    // The strings hold for a new state, and coding may change it, so no example may inherit the
    // state of the one before.
    CodingState state;
    EXPECT_EQ(bitsFrom([&](WritePosition& out) { return encode(example.coder, example.levels, out, state); }),
              packed(example.bits));
    // This decodes the expected string, not the encoder's output, so the two directions are judged
    // independently.
    const Decoded decoded = decode(example.coder, packed(example.bits));
    EXPECT_EQ(decoded.levels, example.levels);
    EXPECT_EQ(decoded.numPairs, pairsOf(example.levels).size());
  }
}

TEST(RunLevel, StopsAtACorruptSetAndKeepsWhatCameBefore) {
  // Here `levels` is what must remain from before the fault. The second string shows the kind of
  // damage: it ends with 111 where the known string for a run of 11 ends with 100, and a 4:2:2 set
  // has room for at most 13 zeros before a level.
  const Example examples[] = {
      // The first run passes position 15.
      {k420, {}, "0010 0 0001 1"},
      {k422, {}, "0010 0 0001 111"},
      // A later run does.
      {kHighpass16, {-1}, "100 1 0001 111"},
      {k444, {-1}, "100 1 0001 111"},
      {k422, afterZeros(7, {1}), "011 0 0001 000 0001 1"},
      // Position 15 announces a neighbour, or a run.
      {kHighpass32, afterZeros(14, {1}), "0011 0 0001 111"},
      {k444, afterZeros(14, {1}), "011 0 0001 111"},
      {k420, afterZeros(5, {1}), "0011 0 0001 0"},
      // Position 14 announces a run.
      {kHighpass16, afterZeros(13, {1}), "011 0 0001 110"},
      {k420, afterZeros(4, {1}), "011 0 0000"},
  };
  for (const auto& [coder, levels, bits] : examples) {
    SCOPED_TRACE(bits);
    const Decoded decoded = decode(coder, packed(bits));
    // Highpass decoders report success even here, so the number of pairs is their only sign of a
    // corrupt set. The comparison relies on both highpass coders standing before k444 in the enum.
    EXPECT_EQ(decoded.status, coder < k444 ? hoxStatusOk : hoxStatusOutOfRange);
    // 16 cannot be a real count, since no set has more than 15 positions.
    EXPECT_EQ(decoded.numPairs, 16u);
    EXPECT_EQ(decoded.levels, levels);
  }
}

TEST(RunLevel, LongestSetsFillTheDocumentedRoom) {
  // In bytes, indexed by Coder. Each figure includes the four bytes for the 32 bits that are
  // pending when the call starts.
  constexpr int kRoom[] = {58, HOX_JPEGXR_MAX_WRITTEN, HOX_JPEGXR_MAX_WRITTEN, 90, 40};
  for (const Coder coder : {kHighpass16, kHighpass32, k444, k422, k420}) {
    SCOPED_TRACE(coder);
    CodingState encoder;
    // Twenty small sets and an adaptation of both bands take the state away from its initial one
    // before the long set is coded.
    for (int i = 0; i < 20; ++i) bitsFrom([&](WritePosition& out) { return encode(coder, {2, 1}, out, encoder); });
    for (const auto band : {hoxVLCBandLowpass, hoxVLCBandHighpass}) hoxiVLCAdapt_JPEGXR(encoder, band);
    // Copied before the long set is encoded, because the decoder must start from the state the
    // encoder had at that point.
    const CodingState decoder = encoder;

    // No position is zero, so there are as many pairs as possible. INT16_MIN has a magnitude of
    // 32768, one more than INT16_MAX.
    const Levels levels(kPositions[coder], coder == kHighpass16 ? INT16_MIN : kMaxLevel);
    const GuardedArray<uint8_t> room(kRoom[coder]);
    WritePosition out{room.data(), 0, 32};
    ASSERT_EQ(encode(coder, levels, out, encoder), hoxStatusOk);
    // An exact match shows that the room is enough and also that none of it is spare.
    EXPECT_EQ(out.next, room.data() + room.size());

    // The first 32 bits are the zeros that were pending at the start and do not belong to the set.
    const std::string bits = bitsBetween(room.data(), out).substr(32);
    EXPECT_LE(streamOf(bits).size(), size_t{HOX_JPEGXR_MAX_READ});
    EXPECT_EQ(decode(coder, bits, decoder).levels, levels);
  }
}

TEST(RunLevel, NeverMovesTheDcCoefficient) {
  for (const Coder coder : {kHighpass32, k444}) {
    CodingState state;
    const Bytes stream = streamOf(packed("00010 0"));
    // The state is kept through all rounds, and each finds its only level at the first position.
    // If that position ever led to coefficient 0, the level would be missing from the result, as
    // neither order lists that index.
    for (int i = 0; i < 33000; ++i) ASSERT_EQ(decode(coder, {stream.data()}, state).levels, Levels{1});
  }
}

// The first value of each array lies in an unreadable page.
template <class T>
void codeWithoutDc() {
  const GuardedArray<T> highpass(std::vector<T>(15, 5), {Placement::kStart});
  const GuardedArray<uint32_t> fields(15, {Placement::kStart});
  // Points one value before the array, so block[0] is the DC coefficient and the other 15 values
  // fill the rest of the block. Reading or writing block[0] ends in an access fault.
  T* const block = highpass.data() - 1;
  uint32_t* const flexbits = fields.data() - 1;
  constexpr uint32_t kStep = 4 * sizeof(T);
  uint8_t units[HOX_JPEGXR_MAX_READ] = {};
  WritePosition out{units};
  ReadPosition in{units};
  uint32_t numPairs = 0;
  // With one model bit, 5 splits into the level 2 and the flexbit 1. Decoding with scale 2 gives
  // 4, and the refinement adds 1, so the block ends with the values it began with.
  JpegXr<T>::encodeAndSplit(block, kStep, 0, 1, 0, flexbits, &out.next, &out.buffer, &out.count, &numPairs,
                            CodingState());
  for (const bool useFlex : {true, false})
    JpegXr<T>::encodeFlexbits(block, kStep, flexbits, &out.next, &out.buffer, &out.count, 1, 0, useFlex);
  JpegXr<T>::decode(&in.next, &in.buffer, &in.count, 2, block, kStep, 0, &numPairs, CodingState());
  JpegXr<T>::decodeFlexbits(&in.next, &in.buffer, &in.count, block, kStep, 1, 1, true);
  EXPECT_EQ(highpass.values(), std::vector<T>(15, 5));
}

TEST(CoefficientCoding, NeverTouchesTheDcCoefficient) {
  codeWithoutDc<int16_t>();
  codeWithoutDc<int32_t>();
}

TEST(RunLevel, RefusesWhatItCannotCodeAndChangesNothing) {
  CodingState state;
  // With 32 bits pending, even a set without levels would first move 16 of them out. A refusal
  // must therefore come before anything is flushed.
  WritePosition out{kReadOnly, 0xABCD0000, 32};
  const auto expectRefusal = [&](HoxStatus status) {
    EXPECT_EQ(status, hoxStatusOutOfRange);
    EXPECT_TRUE(state == CodingState());
    EXPECT_EQ(std::tuple(out.next, out.buffer, out.count),
              std::tuple(static_cast<uint8_t*>(kReadOnly), 0xABCD0000, 32u));
  };
  // One step beyond the limit on each side, and the value whose magnitude does not fit in int32_t.
  // The bad level follows a good one, so the whole set has to be checked before its first bit is
  // coded.
  for (const int32_t level : {kMaxLevel + 1, -kMaxLevel - 1, INT32_MIN}) {
    const Image<int32_t> block = highpassBlock<int32_t>({1, 0, level});
    // Called directly, because encodeHighpass would select another scan, and this test counts that
    // as a change of the state.
    expectRefusal(hoxiVLCEncode4x4Flex_JPEGXR_32s1u_C1R(block.row(0), block.step(), 0, 0, 0, kReadOnly, &out.next,
                                                        &out.buffer, &out.count, kReadOnly, state));
    expectRefusal(encode(k444, {1, 0, level}, out, state));
  }
  for (const Coder coder : {k444, k422, k420}) {
    // One level too many, so the count alone is out of range. In the next line the count is only
    // 2, but the first pair already takes the last position and the second has nowhere to go.
    expectRefusal(encode(coder, Levels(kPositions[coder] + 1, 1), out, state));
    expectRefusal(encode(coder, afterZeros(kPositions[coder] - 1, {1, 1}), out, state));
  }
  // The first list has a level of 0, which a pair may not carry. In the second, 3 + 1 + UINT32_MAX
  // wraps to 3 in 32 bits, so a careless sum of the runs would look valid.
  for (const Pairs& pairs : {Pairs{{0, 1}, {1, 0}}, Pairs{{3, 1}, {UINT32_MAX, 1}}}) {
    expectRefusal(hoxiVLCEncodeDC422_JPEGXR_32s1u(pairs.data(), 2, &out.next, &out.buffer, &out.count, state));
  }
}

TEST(Flexbits, SendOnlyTheLowBitsOfALargeCoefficient) {
  Coefficients coefficients{};
  coefficients[5] = -7;
  coefficients[1] = 1;
  coefficients[6] = 9;
  const Image<int16_t> block = blockOf<int16_t>(coefficients);
  const auto bitsFor = [&](uint32_t modelBits) {
    return bitsFrom([&](WritePosition& out) {
      return hoxiFLCEncode4x4_JPEGXR_16s1u_C1R(block.row(0), block.step(), kReadOnly, &out.next, &out.buffer,
                                               &out.count, modelBits, 1, 0);
    });
  };
  // One bit is trimmed. -7 becomes 3, sent as 11 with the sign 1. 1 becomes 0, sent as 00 without
  // a sign. 9 becomes 4, binary 100, of which only the low 00 is sent, with the sign 0. The other
  // twelve coefficients take two zeros each.
  EXPECT_EQ(bitsFor(2), packed("11 1 00 00 0") + std::string(24, '0'));
  // Without model bits only the signs of -7 and 9 are left. The 1 is trimmed away and has none.
  EXPECT_EQ(bitsFor(0), "10");
}

// The caller may hand over any count up to 32, also to a call that codes nothing.
TEST(BitStream, ContinuesFromEveryCount) {
  // The set {-3, 1, 0, 0, 20} takes 28 bits; four more make up a full word.
  const std::string bits = packed("11 1 10 11 0 01 0000 0 00001 0000 0010 1011");
  const uint32_t word = uint32_t(std::stoul(bits, nullptr, 2));
  for (uint32_t count = 0; count <= 32; ++count) {
    SCOPED_TRACE(count);
    // Keeps the top `count` bits: for 4 the mask is 0xF0000000. The shift is done in 64 bits
    // because a shift by 32 is undefined for uint32_t.
    const uint32_t buffer = uint32_t(word & ~(uint64_t{UINT32_MAX} >> count));
    uint8_t units[2];
    WritePosition out{units, buffer, count};
    CodingState state;
    ASSERT_EQ(encode(kHighpass16, {}, out, state), hoxStatusOk);
    // An empty set adds no bits, but more than 16 pending ones are reduced by one unit of 16: 20
    // becomes 4, and two bytes are written.
    EXPECT_EQ(out.count, count > 16 ? count - 16 : count);
    EXPECT_EQ(bitsBetween(units, out), bits.substr(0, count));

    const GuardedArray<uint8_t> rest(streamOf(bits.substr(count)), {Placement::kStart});
    ReadPosition in{rest.data(), buffer, count};
    // `in` is passed by value, so the next call starts from the same position again.
    EXPECT_EQ(decode(kHighpass32, in, state).levels, (Levels{-3, 1, 0, 0, 20}));
    ASSERT_EQ(hoxiFLCDecode4x4_JPEGXR_1u32s_C1IR(&in.next, &in.buffer, &in.count, kReadOnly, 16, 0, 1, 1), hoxStatusOk);
    // With no model bits there is nothing to decode, yet the buffer is filled up to at least 16
    // bits: 15 becomes 31 and two bytes are consumed, while 16 stays.
    EXPECT_EQ(in.count, count < 16 ? count + 16 : count);
    EXPECT_EQ(in.next, rest.data() + (count < 16 ? 2 : 0));
  }
}

// The three arguments of a stream, and faulty ones.
template <class Byte>
struct StreamArguments {
  Byte* next = kReadOnly;
  Byte* missing = nullptr;
  uint32_t tooMany = 33;

  // kAt is the first of the three. Listed after the function's other pointers.
  template <size_t kAt, class Checks>
  Checks& check(Checks& checks) {
    // The three lie next to each other in every function, so the first index is enough. Besides
    // null arguments, this tries a valid pointer to a null stream, and a count of 33, one above
    // the limit.
    return checks.template refusesNull<kAt, kAt + 1, kAt + 2>()
        .template refuses<kAt>(hoxStatusNullPointer, {&missing})
        .template refuses<kAt + 2>(hoxStatusOutOfRange, {&tooMany});
  }
};

template <class T>
void checkBlockCoders() {
  StreamArguments<uint8_t> out;
  StreamArguments<const uint8_t> in;
  const auto& ro = kReadOnly;
  // The template arguments are indices into the argument list, from 0. Chroma must be 0 or 1, and
  // the number of model bits at most 15.
  out.check<4>(
         ArgumentChecks(JpegXr<T>::encode, ro, 16, 0, 0, &out.next, ro, ro, ro, ro).template refusesNull<0, 7, 8>())
      .template refuses<2>(hoxStatusOutOfRange, {2, -1})
      .template refuses<3>(hoxStatusOutOfRange, {16});
  out.check<6>(ArgumentChecks(JpegXr<T>::encodeAndSplit, ro, 16, 0, 0, 0, ro, &out.next, ro, ro, ro, ro)
                   .template refusesNull<0, 5, 9, 10>())
      .template refuses<2>(hoxStatusOutOfRange, {2, -1})
      .template refuses<3, 4>(hoxStatusOutOfRange, {16});
  in.check<0>(ArgumentChecks(JpegXr<T>::decode, &in.next, ro, ro, 1, ro, 16, 0, ro, ro).template refusesNull<4, 7, 8>())
      .template refuses<6>(hoxStatusOutOfRange, {2, -1});
  // Both pointers are required in either mode, although each mode takes its values from only one
  // of them.
  for (const int32_t mode : {0, 1}) {
    out.check<3>(ArgumentChecks(JpegXr<T>::encodeFlexbits, ro, 16, ro, &out.next, ro, ro, 1, 0, mode)
                     .template refusesNull<0, 2>())
        .template refuses<6, 7>(hoxStatusOutOfRange, {16});
    in.check<0>(
          ArgumentChecks(JpegXr<T>::decodeFlexbits, &in.next, ro, ro, ro, 16, 1, 1, mode).template refusesNull<3>())
        .template refuses<5>(hoxStatusOutOfRange, {16});
  }
}

TEST(CoefficientCoding, BlockCodersCheckTheirArguments) {
  checkBlockCoders<int16_t>();
  checkBlockCoders<int32_t>();
}

TEST(CoefficientCoding, LowpassCodersCheckTheirArguments) {
  StreamArguments<uint8_t> out;
  StreamArguments<const uint8_t> in;
  const auto& ro = kReadOnly;
  const HoxRunLevel_JPEGXR pair{0, 1};
  ArgumentChecks(hoxiVLCScan4x4DC_JPEGXR_32s, ro, 0, ro, ro, ro, ro)
      .refusesNull<0, 2, 3, 4, 5>()
      .refuses<1>(hoxStatusOutOfRange, {16});
  for (const auto function : {hoxiVLCEncodeDC420_JPEGXR_32s1u, hoxiVLCEncodeDC422_JPEGXR_32s1u}) {
    // Only one pair exists, so the larger counts have to be refused before any pair beyond it is
    // read. A count of 0 is an error too.
    out.check<2>(ArgumentChecks(function, &pair, 1, &out.next, ro, ro, ro).refusesNull<0, 5>())
        .refuses<1>(hoxStatusOutOfRange, {0, 15, UINT32_MAX});
  }
  out.check<3>(ArgumentChecks(hoxiVLCEncodeDC444_JPEGXR_32s1u, &pair, 1, 0, &out.next, ro, ro, ro).refusesNull<0, 6>())
      .refuses<1>(hoxStatusOutOfRange, {0, 16, UINT32_MAX})
      .refuses<2>(hoxStatusOutOfRange, {2, -1});
  for (const auto function : {hoxiVLCDecodeDC420_JPEGXR_1u32s, hoxiVLCDecodeDC422_JPEGXR_1u32s}) {
    in.check<0>(ArgumentChecks(function, &in.next, ro, ro, ro, ro, ro).refusesNull<3, 4, 5>());
  }
  in.check<0>(ArgumentChecks(hoxiVLCDecodeDC444_JPEGXR_1u32s, &in.next, ro, ro, ro, 0, ro, ro).refusesNull<3, 5, 6>())
      .refuses<4>(hoxStatusOutOfRange, {2, -1});
}

TEST(CoefficientCoding, StateFunctionsCheckTheirArguments) {
  int32_t size = 0;
  EXPECT_EQ(hoxiVLCGetStateSize_JPEGXR(&size), hoxStatusOk);
  // CodingState allocates whatever size it is told, so this is the line that notices a change of
  // the size.
  EXPECT_EQ(size, 2208);
  EXPECT_EQ(hoxiVLCGetStateSize_JPEGXR(nullptr), hoxStatusNullPointer);
  EXPECT_EQ(hoxiVLCInit_JPEGXR(nullptr), hoxStatusNullPointer);
  ArgumentChecks(hoxiVLCAdapt_JPEGXR, kReadOnly, 0).refusesNull<0>().refuses<1>(hoxStatusOutOfRange, {2, -1});
  for (const auto function : {hoxiVLCScanSet_JPEGXR, hoxiVLCScanReset_JPEGXR}) {
    ArgumentChecks(function, kReadOnly, 0).refusesNull<0>().refuses<1>(hoxStatusOutOfRange, {3, -1});
  }
}

}  // namespace
}  // namespace hox::test::jpegxr
