// A long random series of calls on one stream. Each encoder is compared with the plain one, bit for bit, and leaves a
// note of what the matching decoder must find later.
#include <functional>

#include "tests/jpegxr/streams.h"
#include "tests/support/matchers.h"
#include "tests/support/random.h"

namespace hox::test::jpegxr {
namespace {

// Fits in int16_t as well, so it can mark the values of either sample type.
constexpr int32_t kUntouched = 0x5A5A;

template <class T>
std::vector<T> asVector(const std::array<T, 16>& values) {
  return {values.begin(), values.end()};
}

// sign x (magnitude without its lowest bits) x scale, wrapped.
int32_t restored(int32_t coefficient, int droppedBits, int32_t scale) {
  // Division rounds toward zero and so works on the magnitude: -7 without its lowest bit is -3,
  // where a shift would give -4. With scale 10 the result is -30. The product is formed in 64 bits
  // and then cut to 32.
  return int32_t(int64_t{coefficient} / (1 << droppedBits) * scale);
}

// Each step is coded twice, by plain_ and by the encoder under test, and the bits must agree at
// once. The step also appends a closure to decodings_. Once all encoding is over, decodeEverything
// runs the closures in the same order on the full stream, so decoder_ passes through the same
// changes of state as encoder_ did. A step that changes the state must therefore reach plain_,
// encoder_ and decodings_ alike.
class MixedStream : public testing::Test {
 protected:
  void encodeSomething() {
    if (random_.oneIn(200)) changeCharacter();
    placement_ = random_.pick(kPlacements);
    // Half of the draws are highpass sets; the other four kinds of step share the rest.
    switch (random_.between(0, 7)) {
      case 0:
        return encodeLowpass444();
      case 1:
        return encodeChromaLowpass();
      case 2:
        return random_.oneIn(2) ? encodeCoefficients<int16_t>() : encodeCoefficients<int32_t>();
      case 3:
        return steerState();
      default:
        return random_.oneIn(2) ? encodeHighpass<int16_t>() : encodeHighpass<int32_t>();
    }
  }

  void decodeEverything() {
    // The plain encoder's bits serve as the stream, since each call has already been compared with
    // them. The loop ends at the first failure, because every decoding depends on the position and
    // state left by the one before.
    const GuardedArray<uint8_t> stream(streamOf(plain_.bits()));
    source_ = stream.data();
    in_ = {source_};
    for (size_t i = 0; i < decodings_.size() && !HasFailure(); ++i) decodings_[i]();
  }

  PlainEncoder plain_;

 private:
  // Tables reach their outer alternatives only on data that keeps its character for a while.
  void changeCharacter() {
    const int pattern = random_.between(0, 3);
    // The four patterns are: all positions significant, one in ten, odds drawn for each position,
    // and a set with only its first two positions in use. In the last one the first level is
    // always there and the second one time in four.
    for (int i = 0; i < 15; ++i)
      significanceOdds_[i] = std::array{1, 10, random_.between(0, 4), i < 2 ? 1 + 3 * i : 0}[pattern];
    levelBits_ = std::array{0, 0, 1, 2, 4, 30}[random_.between(0, 5)];
  }

  // By position in a set.
  std::vector<int32_t> drawLevels(int count) {
    std::vector<int32_t> levels(count);
    for (int i = 0; i < count; ++i) {
      // Now and then a position is significant against its odds, and a level gets up to 5 bits, so
      // that rare events also occur within a steady character.
      const int odds = random_.oneIn(100) ? 1 : significanceOdds_[i];
      const int bits = random_.between(0, random_.oneIn(20) ? 5 : levelBits_);
      if (odds > 0 && random_.oneIn(odds)) levels[i] = random_.between(1, 1 << bits) * (random_.oneIn(2) ? 1 : -1);
    }
    return levels;
  }

  // Such levels in the order of a scan, above `modelBits` random bits.
  template <class T>
  Coefficients drawCoefficients(int scan, int modelBits) {
    using Limits = std::numeric_limits<T>;
    // Only the first element, the DC coefficient, gets the mark; the others start at 0.
    Coefficients coefficients{kUntouched};
    int slot = 1;
    for (const int64_t level : drawLevels(15)) {
      // The extra shift makes small low bits more frequent. They are drawn even where the level is
      // 0, which gives coefficients that exist only in their flexbits.
      const int lowBits = random_.between(0, (1 << modelBits) - 1) >> random_.between(0, 3);
      // The sign is drawn again because a coefficient with level 0 can have one too. 64 bits are
      // needed: a level of 2^30 above 15 model bits does not fit in 32.
      const int64_t magnitude = std::abs(level) << modelBits | lowBits,
                    value = random_.oneIn(2) ? magnitude : -magnitude;
      // The index comes from the plain encoder's current order of the scan, so the odds apply to
      // positions even after the scan has changed. Slot 0 is skipped for DC.
      coefficients[plain_.indexAt(scan, slot++)] = int32_t(std::clamp<int64_t>(value, Limits::min(), Limits::max()));
    }
    return coefficients;
  }

  int drawModelBits() { return random_.between(0, random_.oneIn(4) ? 15 : 3); }
  int32_t drawScale() { return random_.oneIn(2) ? 1 : random_.between(INT32_MIN, INT32_MAX); }

  // After each encoder. The bits are compared from the first that was pending before it.
  void expectEncoded(HoxStatus status) {
    ASSERT_EQ(status, hoxStatusOk);
    const size_t total = plain_.bits().size();
    // Once there are any bits, between 1 and 16 stay pending: a total of 16 leaves 16, and 17
    // leaves 1.
    ASSERT_EQ(out_.count, total == 0 ? 0 : (total - 1) % 16 + 1);
    ASSERT_EQ(uint32_t(uint64_t{out_.buffer} << out_.count), 0u);
    ASSERT_EQ(bitsBetween(units_.data(), out_), plain_.bits().substr(writtenBits_));
    // Everything from out_.next to the end must still hold the canary, so a write past the
    // reported end is noticed.
    ASSERT_EQ(std::count(out_.next, units_.data() + units_.size(), kCanary), units_.data() + units_.size() - out_.next);
    // The next call gets the same bytes again from the start, while the buffer and the count carry
    // over. The next comparison therefore begins at the first bit that is still pending.
    writtenBits_ = total - out_.count;
    std::fill(units_.begin(), units_.end(), kCanary);
    out_.next = units_.data();
  }

  // After each decoder, which must have consumed the stream up to bit `end`.
  void expectDecoded(HoxStatus status, size_t end) {
    ASSERT_EQ(status, hoxStatusOk);
    // A decoder leaves 16 to 31 bits in its buffer. At end 16 it has loaded 2 units and holds 16
    // bits; at end 17 it has loaded 3 and holds 31.
    const size_t units = (end + 15) / 16 + 1;
    ASSERT_EQ(in_.next, source_ + 2 * units);
    ASSERT_EQ(in_.count, 16 * units - end);
    uint64_t loaded = 0;
    // Rebuilds the buffer from the last four bytes loaded, or from two if there is only one unit.
    // The shift puts the first unread bit on top and drops those already used.
    for (size_t i = units < 2 ? 0 : 2 * units - 4; i < 2 * units; ++i) loaded = loaded << 8 | source_[i];
    ASSERT_EQ(in_.buffer, uint32_t(loaded << (32 - in_.count)));
  }

  void onBothSides(HoxStatus (*function)(HoxVLCState_JPEGXR*, int32_t), int32_t argument) {
    ASSERT_EQ(function(encoder_, argument), hoxStatusOk);
    // The decoder's call waits its turn among the decodings. plain_ is not handled here, so the
    // caller has to change it.
    decodings_.push_back([=, this] { function(decoder_, argument); });
  }

  void steerState() {
    const int band = random_.between(0, 1), scan = random_.between(0, 2);
    if (random_.oneIn(200)) {
      plain_.init();
      scan_ = hoxVLCScanLowpass;
      onBothSides([](HoxVLCState_JPEGXR* state, int32_t) { return hoxiVLCInit_JPEGXR(state); }, 0);
    } else if (random_.oneIn(8)) {
      plain_.resetScan(scan);
      onBothSides(hoxiVLCScanReset_JPEGXR, scan);
    } else {
      plain_.adapt(band);
      onBothSides(hoxiVLCAdapt_JPEGXR, band);
      // The plain encoder is not told, since it receives the scan with each set; scan_ remembers
      // it for that.
      onBothSides(hoxiVLCScanSet_JPEGXR, scan_ = scan);
    }
  }

  template <class T>
  void encodeHighpass() {
    // The trim can exceed the model bits. Splitting is tested with such values too, but flexbits
    // are only sent when the difference is not negative.
    const int chroma = random_.between(0, 1), modelBits = drawModelBits(), trim = random_.between(0, drawModelBits());
    const Coefficients coefficients = drawCoefficients<T>(scan_, modelBits);
    const auto split = plain_.split(scan_, coefficients, modelBits, trim);
    plain_.putSet(hoxVLCBandHighpass, chroma, 1, split.pairs);

    const GuardedImage<T> block(blockOf<T>(coefficients), placement_);
    const GuardedArray<uint32_t> flexbits(asVector(Flexbits{kUntouched}), placement_);
    uint32_t numPairs = kUntouched;
    const bool splits = !random_.oneIn(4);
    expectEncoded(splits
                      ? JpegXr<T>::encodeAndSplit(block.data(), block.step(), chroma, modelBits, trim, flexbits.data(),
                                                  &out_.next, &out_.buffer, &out_.count, &numPairs, encoder_)
                      : JpegXr<T>::encode(block.data(), block.step(), chroma, modelBits, &out_.next, &out_.buffer,
                                          &out_.count, &numPairs, encoder_));
    ASSERT_EQ(numPairs, split.pairs.size());
    if (splits) expectFlexbits(flexbits, split.flexbits);
    // A set without pairs has put no bits in the stream, so there is nothing for a decoder to
    // find.
    if (numPairs > 0) expectLevelsLater<T>(coefficients, chroma, modelBits, numPairs);
    if (splits && trim <= modelBits) encodeFlexbits<T>(coefficients, flexbits, split.flexbits, modelBits, trim);
  }

  template <class T>
  void expectLevelsLater(const Coefficients& coefficients, int chroma, int modelBits, uint32_t expectedPairs) {
    // The placement, the scale and the end are captured now. Read through `this` during the
    // replay, placement_ and the length of the stream would be those of the last step.
    decodings_.push_back([=, this, placement = placement_, scale = drawScale(), end = plain_.bits().size()] {
      const GuardedImage<T> block(Image<T>({4, 4}, 1, kUntouched), placement);
      uint32_t numPairs = 0;
      expectDecoded(JpegXr<T>::decode(&in_.next, &in_.buffer, &in_.count, scale, block.data(), block.step(), chroma,
                                      &numPairs, decoder_),
                    end);
      EXPECT_EQ(numPairs, expectedPairs);
      Coefficients expected = coefficients;
      // Zeros are expected as well, so the decoder must overwrite all 15 marks and leave only the
      // DC coefficient.
      for (int i = 1; i < 16; ++i) expected[i] = restored(coefficients[i], modelBits, scale);
      EXPECT_TRUE(identical(block.image(), blockOf<T>(expected)));
    });
  }

  static void expectFlexbits(const GuardedArray<uint32_t>& actual, Flexbits expected) {
    expected[0] = kUntouched;
    EXPECT_EQ(actual.values(), asVector(expected));
  }

  // The decoder refines the bare levels, which are 0 exactly where the scaled ones would be.
  template <class T>
  void encodeFlexbits(const Coefficients& coefficients, const GuardedArray<uint32_t>& flexbits,
                      const Flexbits& plainFlexbits, int modelBits, int trim) {
    plain_.putFlexbits(plainFlexbits, modelBits - trim);
    const T unusedBlock = 0;
    // The values come from the flexbits, which are trimmed already, so the trim of 7 must have no
    // effect. The mode 256 checks that any nonzero value counts, even one whose low byte is 0.
    expectEncoded(JpegXr<T>::encodeFlexbits(&unusedBlock, 0, flexbits.data(), &out_.next, &out_.buffer, &out_.count,
                                            modelBits - trim, 7, 256));
    const int32_t scale = drawScale();
    Coefficients levels = coefficients, refined = coefficients;
    for (int i = 1; i < 16; ++i) {
      levels[i] = restored(coefficients[i], modelBits, 1);
      // With 2 model bits, trim 1 and scale 10, -15 has the level -3 and the remainder -3. The
      // remainder is trimmed to -1 and scaled to -10, which makes -13.
      refined[i] = int32_t(int64_t{levels[i]} + restored(coefficients[i] % (1 << modelBits), trim, scale));
    }
    expectFieldsLater<T>(levels, refined, modelBits - trim, scale, 256);
  }

  template <class T>
  void encodeCoefficients() {
    // Together at most 15 bits, so the largest magnitude is 32767 and fits both sample types.
    const int modelBits = drawModelBits(), trim = random_.between(0, 15 - modelBits);
    const int32_t largest = (1 << (modelBits + trim)) - 1, scale = drawScale();
    Coefficients coefficients{kUntouched}, before{kUntouched}, after{kUntouched};
    for (int i = 1; i < 16; ++i) {
      coefficients[i] = random_.between(-largest, largest);
      before[i] = random_.between(-2, 2);
      // In this mode a decoded value replaces the old one, but a value of 0 leaves it alone. The
      // test uses scale 1, because the scaled value can be 0 for other reasons.
      after[i] = restored(coefficients[i], trim, 1) != 0 ? restored(coefficients[i], trim, scale) : before[i];
    }
    plain_.putCoefficients(coefficients, modelBits, trim);
    const GuardedImage<T> block(blockOf<T>(coefficients), placement_);
    const uint32_t unusedFlexbits = 0;
    expectEncoded(JpegXr<T>::encodeFlexbits(block.data(), block.step(), &unusedFlexbits, &out_.next, &out_.buffer,
                                            &out_.count, modelBits, trim, 0));
    expectFieldsLater<T>(before, after, modelBits, scale, 0);
  }

  template <class T>
  void expectFieldsLater(const Coefficients& before, const Coefficients& after, int modelBits, int32_t scale,
                         int32_t refine) {
    decodings_.push_back([=, this, placement = placement_, end = plain_.bits().size()] {
      const GuardedImage<T> block(blockOf<T>(before), placement);
      expectDecoded(JpegXr<T>::decodeFlexbits(&in_.next, &in_.buffer, &in_.count, block.data(), block.step(), modelBits,
                                              scale, refine),
                    end);
      EXPECT_TRUE(identical(block.image(), blockOf<T>(after)));
    });
  }

  void encodeLowpass444() {
    const int chroma = random_.between(0, 1), modelBits = drawModelBits();
    const Coefficients coefficients = drawCoefficients<int32_t>(hoxVLCScanLowpass, modelBits);
    const auto split = plain_.split(hoxVLCScanLowpass, coefficients, modelBits, 0);
    plain_.putSet(hoxVLCBandLowpass, chroma, 1, split.pairs);

    const GuardedArray<int32_t> source(asVector(coefficients), placement_);
    // Marked throughout, because without model bits the function must not write any flexbits.
    const GuardedArray<uint32_t> flexbits(std::vector<uint32_t>(16, kUntouched), placement_);
    const GuardedArray<HoxRunLevel_JPEGXR> pairs(split.pairs.size(), placement_);
    uint32_t count = kUntouched;
    ASSERT_EQ(hoxiVLCScan4x4DC_JPEGXR_32s(source.data(), modelBits, flexbits.data(), pairs.data(), &count, encoder_),
              hoxStatusOk);
    ASSERT_EQ(count, split.pairs.size());
    if (modelBits > 0) {
      expectFlexbits(flexbits, split.flexbits);
    } else {
      EXPECT_EQ(flexbits.values(), std::vector<uint32_t>(16, kUntouched));
    }

    // The encoder refuses a count of 0, so an empty set is not passed on.
    if (count > 0) {
      expectEncoded(hoxiVLCEncodeDC444_JPEGXR_32s1u(pairs.data(), count, chroma, &out_.next, &out_.buffer, &out_.count,
                                                    encoder_));
      // Unlike the other decoders, this one writes only the levels that are not 0, so the marks
      // must survive in all other places.
      std::vector<int32_t> levels(16, kUntouched);
      for (int i = 1; i < 16; ++i) {
        if (const int32_t level = restored(coefficients[i], modelBits, 1)) levels[i] = level;
      }
      expectLowpassLater(levels, count, [=, this](int32_t* values, uint32_t* numPairs) {
        return hoxiVLCDecodeDC444_JPEGXR_1u32s(&in_.next, &in_.buffer, &in_.count, values, chroma, numPairs, decoder_);
      });
    }

    // Only the encoder's current scan has changed; either side may follow the other.
    if (random_.oneIn(2)) {
      hoxiVLCScanSet_JPEGXR(encoder_, scan_);
    } else {
      scan_ = hoxVLCScanLowpass;
      decodings_.push_back([this] { hoxiVLCScanSet_JPEGXR(decoder_, hoxVLCScanLowpass); });
    }
  }

  void encodeChromaLowpass() {
    const bool is420 = random_.oneIn(2);
    const auto encode = is420 ? hoxiVLCEncodeDC420_JPEGXR_32s1u : hoxiVLCEncodeDC422_JPEGXR_32s1u;
    const auto decode = is420 ? hoxiVLCDecodeDC420_JPEGXR_1u32s : hoxiVLCDecodeDC422_JPEGXR_1u32s;
    const std::vector<int32_t> levels = drawLevels(is420 ? 6 : 14);
    const Pairs pairs = pairsOf(levels);
    // Leaves before plain_ sees the set, as the encoders do not accept an empty one.
    if (pairs.empty()) return;
    // The first position is 2 for 14 levels and 10 for 6.
    plain_.putSet(hoxVLCBandLowpass, 1, 16 - int(levels.size()), pairs);
    const GuardedArray<HoxRunLevel_JPEGXR> source(pairs, placement_);
    expectEncoded(encode(source.data(), source.size(), &out_.next, &out_.buffer, &out_.count, encoder_));
    expectLowpassLater(levels, source.size(), [=, this](int32_t* values, uint32_t* numPairs) {
      return decode(&in_.next, &in_.buffer, &in_.count, values, numPairs, decoder_);
    });
  }

  void expectLowpassLater(const std::vector<int32_t>& levels, uint32_t expectedPairs,
                          std::function<HoxStatus(int32_t*, uint32_t*)> decode) {
    decodings_.push_back([=, this, placement = placement_, end = plain_.bits().size()] {
      // One value for each expected level, all marked, so zeros count only if the decoder wrote
      // them.
      const GuardedArray<int32_t> values(std::vector(levels.size(), kUntouched), placement);
      uint32_t numPairs = 0;
      expectDecoded(decode(values.data(), &numPairs), end);
      EXPECT_EQ(numPairs, expectedPairs);
      EXPECT_EQ(values.values(), levels);
    });
  }

  Random random_;
  Placement placement_;
  int significanceOdds_[15] = {};  // One in so many, or 0 for never.
  int levelBits_ = 0;

  CodingState encoder_, decoder_;
  int scan_ = hoxVLCScanLowpass;

  Bytes units_ = Bytes(HOX_JPEGXR_MAX_WRITTEN, kCanary);  // Of the latest call.
  // Must be declared after units_, whose address it takes.
  WritePosition out_{units_.data()};
  size_t writtenBits_ = 0;

  std::vector<std::function<void()>> decodings_;
  const uint8_t* source_ = nullptr;
  ReadPosition in_{};
};

TEST_F(MixedStream, MatchesThePlainEncoderAndComesBack) {
  for (int i = 0; i < 30000 && !HasFailure(); ++i) encodeSomething();
  // Without this, a code that the random data never reached would go unnoticed.
  EXPECT_TRUE(plain_.hasUsedEveryCode());
  decodeEverything();
}

}  // namespace
}  // namespace hox::test::jpegxr
