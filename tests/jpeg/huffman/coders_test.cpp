// The coders against the plain ones and against known bytes.
#include <optional>

#include "tests/jpeg/huffman/objects.h"
#include "tests/jpeg/huffman/trials.h"
#include "tests/support/argument_checks.h"
#include "tests/support/guarded.h"
#include "tests/support/random.h"

namespace hox::test::jpeg_huffman {
namespace {

using Block = std::vector<int16_t>;

// Each trial tries one coder with a generator seeded by the trial's number, so the coder and seed
// in the message are enough to repeat a failure. A trial returns null if all went well, otherwise
// a text that says what broke. The first failure ends the run.
template <class Try>
void runTrials(Try tryCoder, int trials) {
  for (int coder = 0; coder < kCoderCount; ++coder) {
    for (int seed = 0; seed < trials; ++seed) {
      Random random(seed);
      const char* broken =
          tryCoder(Coder(coder), [&](int lowest, int highest) { return random.between(lowest, highest); });
      ASSERT_EQ(broken, nullptr) << "coder " << coder << ", seed " << seed;
    }
  }
}

TEST(Decoders, EqualThePlainOnesOnAnyData) { runTrials(tryDecoder, 600); }
TEST(Encoders, EqualThePlainOnesWithAnyRoom) { runTrials(tryEncoder, 300); }

// Each symbol but 0xFF is its own code, so that streams can be read in hexadecimal.
HuffmanLists ownCodes() {
  HuffmanLists lists;
  // bits[7] counts the codes of eight bits. Codes are handed out in ascending order, so the 255
  // symbols get 0x00 to 0xFE. The code of eight ones stays free, as JPEG demands.
  lists.bits[7] = 255;
  for (int symbol = 0; symbol < 255; ++symbol) lists.values.push_back(uint8_t(symbol));
  return lists;
}

// The index counts row by row, not in zigzag order: 8 is the first coefficient of the second row,
// which the coders meet as number 2.
Block blockWith(std::initializer_list<std::pair<int, int16_t>> coefficients) {
  Block block(64);
  for (const auto& [index, value] : coefficients) block[index] = value;
  return block;
}

// The value 200 at index 63 follows 62 zeros: three 0xF0 stand for 48 of them, and 0xE8 for the
// other 14 and a value of eight bits. The value 20000 at index 12 follows 15 zeros and needs 15
// bits, which makes the symbol 0xFF, the one without a code.
TEST(Baseline, WritesKnownBlocks) {
  const struct {
    Block block;
    HoxStatus status;
    Bytes coded;
  } cases[] = {
      {blockWith({}), hoxStatusOk, {0x00, 0x00}},
      {blockWith({{0, -1}}), hoxStatusOk, {0x01, 0x00, 0x7F}},
      {blockWith({{0, 255}, {8, -255}}), hoxStatusOk, {0x08, 0xFF, 0x00, 0x18, 0x00, 0x00}},
      {blockWith({{63, 200}}), hoxStatusOk, {0x00, 0xF0, 0xF0, 0xF0, 0xE8, 200}},
      {blockWith({{0, -32768}}), hoxStatusHuffmanDataError, {}},
      {blockWith({{26, -32768}}), hoxStatusHuffmanDataError, {0x00, 0xF0}},
      {blockWith({{12, 20000}}), hoxStatusBadHuffmanTable, {0x00}},
  };
  const EncodeSpec spec(ownCodes());
  for (const auto& [block, status, coded] : cases) {
    Bytes dst(64);
    EncodeState state;
    int32_t position = 0;
    int16_t lastDc = 0;
    // The second call gets the same block but must not code it again: it only writes the bits left
    // over, filled up with ones. For the DC value -1 these are a 0 and the seven ones of 0x7F. It
    // succeeds after a failed call as well.
    for (const int flush : {0, 1}) {
      EXPECT_EQ(hoxiEncodeHuffman8x8_JPEG_16s1u_C1(block.data(), dst.data(), 64, &position, &lastDc, spec, spec, state,
                                                   flush),
                flush ? hoxStatusOk : status);
    }
    dst.resize(position);
    EXPECT_EQ(dst, coded);
    // The last DC value moves on even if the block is refused, as the case of -32768 at index 0
    // shows.
    EXPECT_EQ(lastDc, block[0]);
  }
}

// The two decoders differ where the data ends early. If the marker comes in place of a code, the
// direct one takes the block as finished, while the other reports an error. If a DC value is cut
// short, both fail, with different statuses. In the second case the run leads to number 64, one
// too far, and the value is still accepted and stored at 63; a run to number 75 is refused.
TEST(Baseline, ReadsKnownBlocksAndNothingPastTheMarker) {
  const struct {
    Bytes coded;
    HoxStatus status, directStatus;
    Block block;
  } cases[] = {
      {{0x08, 0xFF, 0xFF, 0xFF, 0x00, 0x00}, hoxStatusOk, hoxStatusOk, blockWith({{0, 255}})},
      {{0x00, 0xF0, 0xF0, 0xF0, 0xF8, 0x03}, hoxStatusOk, hoxStatusOk, blockWith({{63, -252}})},
      {{0x00, 0xF0, 0xF0, 0xF0, 0xA8, 0x80, 0xF8, 0x80},
       hoxStatusBadCoefficientIndex,
       hoxStatusBadCoefficientIndex,
       blockWith({{54, 128}})},
      {{0xFF, 0x00, 0xFF, 0x00}, hoxStatusHuffmanDataError, hoxStatusHuffmanDataError, blockWith({})},
      {{}, hoxStatusHuffmanDataError, hoxStatusOk, blockWith({})},
      {{0x08, 0x80}, hoxStatusHuffmanDataError, hoxStatusOk, blockWith({{0, 128}})},
      {{0x08}, hoxStatusHuffmanDataError, hoxStatusBufferExhausted, blockWith({})},
      {{0x08, 0x80, 0x08, 0x80, 0x18, 0x80, 0x00},
       hoxStatusOk,
       hoxStatusOk,
       blockWith({{0, 128}, {1, 128}, {16, 128}})},
      {{0x00, 0x08, 0x80, 0x08}, hoxStatusBufferExhausted, hoxStatusBufferExhausted, blockWith({{1, 128}})},
  };
  const DecodeSpec spec(ownCodes());
  // The case is copied, not referenced, because the marker is appended to its data.
  for (auto [coded, status, directStatus, block] : cases) {
    coded.insert(coded.end(), {0xFF, 0xD0});
    // The marker is the last thing in the guarded memory, so a read past it is caught.
    const GuardedArray<uint8_t> src(coded);
    for (const bool direct : {false, true}) {
      const GuardedArray<int16_t> dst(64);
      DecodeState state;
      int32_t position = 0, marker = 0, count = 0;
      uint32_t bits = 0;
      int16_t lastDc = 0;
      EXPECT_EQ(direct ? hoxiDecodeHuffman8x8_Direct_JPEG_1u16s_C1(src.data(), &position, dst.data(), &lastDc, &marker,
                                                                   &bits, &count, spec, spec)
                       : hoxiDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), src.size(), &position, dst.data(), &lastDc,
                                                            &marker, spec, spec, state),
                direct ? directStatus : status)
          << testing::PrintToString(coded);
      // Also checked after an error: the block holds what was decoded before it, and zeros
      // elsewhere.
      EXPECT_EQ(dst.values(), block);
    }
  }
}

// Each symbol has the code of its own value. The data holds a DC symbol above 15, then the difference 128 and the end
// of the block.
TEST(Decoders, RefuseADcSymbolAbove15AndGoOnAfterItsCode) {
  const DecodeSpec spec(ownCodes());
  // The low four bits are 0, 3 and 5, so a decoder that looked at those alone would take each
  // symbol for a valid one.
  for (const uint8_t symbol : {0x10, 0x13, 0xF5}) {
    Bytes coded = {symbol, 0x08, 0x80, 0x00};
    coded.resize(30);  // Enough for the hasty reader.
    coded.insert(coded.end(), {0xFF, 0xD0});
    const GuardedArray<uint8_t> src(coded);
    for (const Coder coder : {Coder::kBaseline, Coder::kDirect, Coder::kDcFirst}) {
      SCOPED_TRACE(testing::Message() << "symbol " << int(symbol) << ", coder " << int(coder));
      const GuardedArray<int16_t> dst(64);
      DecodeState state;
      int32_t position = 0, marker = 0, count = 0;
      uint32_t bits = 0;
      // A start other than 0 shows that the failed call keeps the last DC value and that the
      // second call adds to it: 7 + 128 = 135.
      int16_t lastDc = 7;
      const auto decode = [&] {
        if (coder == Coder::kDirect)
          return hoxiDecodeHuffman8x8_Direct_JPEG_1u16s_C1(src.data(), &position, dst.data(), &lastDc, &marker, &bits,
                                                           &count, spec, spec);
        if (coder == Coder::kDcFirst)
          return hoxiDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1(src.data(), src.size(), &position, dst.data(), &lastDc,
                                                            &marker, 0, spec, state);
        return hoxiDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), src.size(), &position, dst.data(), &lastDc, &marker, spec,
                                                  spec, state);
      };
      // The first progressive scan writes only the DC value, so the other 63 keep what the buffer
      // held. The other two decoders clear the block, even when they fail.
      Block block = coder == Coder::kDcFirst ? dst.values() : Block(64);
      EXPECT_EQ(decode(), hoxStatusHuffmanDataError);
      EXPECT_EQ(dst.values(), block);
      EXPECT_EQ(lastDc, 7);
      // The second call carries on from the same position and state. It finds 0x08 next, so the
      // failed call has used up the bad symbol and nothing more.
      EXPECT_EQ(decode(), hoxStatusOk);
      block[0] = 135;
      EXPECT_EQ(dst.values(), block);
      EXPECT_EQ(lastDc, 135);
    }
  }
}

// The 2^28 bytes that a position of INT32_MAX bits reaches. Only the last page can be read and written; the others,
// and the page after them, take no memory.
class FarBytes {
 public:
  // 2^28 bytes are 2^31 bits, so bit number INT32_MAX is the last bit of the last byte.
  static constexpr size_t kSize = size_t{1} << 28;

  // Opening one byte at the end makes its page usable. Tests must therefore keep their data within
  // that page.
  FarBytes() { mapping_.open(data() + kSize - 1, 1); }

  uint8_t* data() const { return mapping_.data(); }

  Bytes tail(size_t count) const { return {data() + kSize - count, data() + kSize}; }
  void setTail(const Bytes& bytes) const { std::copy(bytes.begin(), bytes.end(), data() + kSize - bytes.size()); }

 private:
  // The 4096 bytes more stay closed, so touching the byte after the end faults instead of reaching
  // foreign memory.
  SparseMapping mapping_{kSize + 4096};
};

// The first bit of the last byte, INT32_MAX - 7. The 1 is taken off before the multiplication,
// since 8 * 2^28 does not fit into 32 bits.
constexpr int32_t kLastBytePosition = 8 * int32_t(FarBytes::kSize - 1);  // 2147483640

// With one code of one bit, for the end of the block.
HuffmanLists endOfBlockOnly() { return {.bits = {1}, .values = {0x00}}; }

// The position counts bits here, not bytes as in the encoder with a state. An empty block takes 8
// bits for the DC code and 1 for its end, so from INT32_MAX - 9 it ends exactly at INT32_MAX; one
// bit later it has to be refused. In the first case the upper six bits of 0xA5 belong to earlier
// data and stay, which gives 0xA4.
TEST(Direct, EncodesNoBlockThatWouldTakeThePositionPastInt32Max) {
  const EncodeSpec dcSpec(ownCodes()), acSpec(endOfBlockOnly());
  const Bytes untouched(4, 0xA5);
  const struct {
    int32_t start;
    Block block;
    HoxStatus status;
    int32_t end;
    Bytes tail;  // The last four bytes, which held 0xA5.
  } cases[] = {
      {INT32_MAX - 9, blockWith({}), hoxStatusOk, INT32_MAX, {0xA5, 0xA5, 0xA4, 0x00}},
      {INT32_MAX - 8, blockWith({}), hoxStatusBufferExhausted, INT32_MAX - 8, untouched},
      {kLastBytePosition - 24, blockWith({{0, 255}}), hoxStatusOk, kLastBytePosition + 1, {0x08, 0xFF, 0x00, 0x00}},
      // Only the stuffed 0 does not fit.
      {kLastBytePosition - 16, blockWith({{0, 255}}), hoxStatusBufferExhausted, kLastBytePosition - 16, untouched},
  };
  const FarBytes far;
  for (const auto& [start, block, status, end, tail] : cases) {
    far.setTail(untouched);
    int32_t position = start;
    int16_t lastDc = 0;
    EXPECT_EQ(hoxiEncodeHuffman8x8_Direct_JPEG_16s1u_C1(block.data(), far.data(), &position, &lastDc, dcSpec, acSpec),
              status)
        << start;
    EXPECT_EQ(position, end);
    // A refused block changes neither the position, nor the last DC value, nor the bytes. The
    // statuses other than hoxStatusOk count as true.
    EXPECT_EQ(lastDc, status ? 0 : block[0]);
    EXPECT_EQ(far.tail(4), tail);
  }
}

// The cells in which a caller of the Direct decoder keeps the stream, and the last DC value.
struct DirectCells {
  int32_t position, marker = 0, count = 0;
  // The bits and the last DC value start with something other than 0, so that a refused call that
  // clears them is noticed.
  uint32_t bits = 0xDEADBEEF;
  int16_t lastDc = 7;

  bool operator==(const DirectCells&) const = default;
};

// The data lies at the end of the buffer, and is read from its start; a last 0xA5 is not reached. The decoder reads
// ahead of the block.
TEST(Direct, DecodesNoBlockThatWouldTakeThePositionPastInt32Max) {
  // In the third case the block takes two bytes, and the two after it are read ahead: 16 bits,
  // 0x1234, with the position behind them. Without the final 0xA5 that position would be 2^31, so
  // the block is refused although its own data would fit.
  const DecodeSpec spec(ownCodes());
  const Block old(64, -1234);
  const struct {
    Bytes tail;
    HoxStatus status;
    Block block;
    std::optional<DirectCells> cells;  // None if they stay as they were.
  } cases[] = {
      {{0x08, 0x80, 0x00, 0xFF, 0xD0, 0xA5},
       hoxStatusOk,
       blockWith({{0, 135}}),
       {{kLastBytePosition, 0xD0, 0, 0, 135}}},
      {{0x08, 0x80, 0x00, 0xFF, 0xD0}, hoxStatusBufferExhausted, old, {}},
      {{0x00, 0x00, 0x12, 0x34, 0xA5}, hoxStatusOk, blockWith({{0, 7}}), {{kLastBytePosition, 0, 16, 0x1234}}},
      {{0x00, 0x00, 0x12, 0x34}, hoxStatusBufferExhausted, old, {}},
      {{0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xD0}, hoxStatusBufferExhausted, old, {}},
      // The DC code is cut short, so the position stays.
      {{0xFF, 0xD0}, hoxStatusOk, blockWith({}), {{kLastBytePosition - 8, 0xD0}}},
  };
  const FarBytes far;
  for (const auto& [tail, status, block, cells] : cases) {
    far.setTail(tail);
    // The start is the first byte of the tail, in bits. The tail is never empty, so the product
    // fits into 32 bits.
    DirectCells after = {8 * int32_t(FarBytes::kSize - tail.size())};
    const DirectCells before = after;
    const GuardedArray<int16_t> dst(old);
    EXPECT_EQ(hoxiDecodeHuffman8x8_Direct_JPEG_1u16s_C1(far.data(), &after.position, dst.data(), &after.lastDc,
                                                        &after.marker, &after.bits, &after.count, spec, spec),
              status)
        << testing::PrintToString(tail);
    EXPECT_EQ(dst.values(), block);
    // Without expected cells the call must leave all five as they were.
    EXPECT_EQ(after, cells.value_or(before));
  }
}

// Had the failure left the run to grow, or to outlast the flush, the stream would be corrupt.
TEST(Progressive, AnnouncesTheLongestRunAtOnceAndRetriesThatAfterAFailure) {
  // Empty blocks are only counted, so a table without codes does no harm until the run has to be
  // written. At 32767 blocks, the longest run JPEG can express, the encoder must write it without
  // waiting for the next block.
  const Block empty(64);
  const EncodeSpec spec(ownCodes()), noCodes(HuffmanLists{});
  for (const auto encode : {hoxiEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1, hoxiEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1}) {
    Bytes dst(16);
    EncodeState state;
    int32_t position = 0;
    const auto call = [&](const EncodeSpec& table, int flush) {
      return encode(empty.data(), dst.data(), 16, &position, 1, 63, 0, table, state, flush);
    };
    // These are 32766 blocks, one short of the longest run.
    for (int block = 1; block < 32767; ++block) ASSERT_EQ(call(noCodes, 0), hoxStatusOk);
    // The same block is offered three times. It must count once, so each failure has to leave the
    // run as it was before the call.
    EXPECT_EQ(call(noCodes, 0), hoxStatusBadHuffmanTable);
    EXPECT_EQ(call(noCodes, 0), hoxStatusBadHuffmanTable);
    EXPECT_EQ(call(spec, 0), hoxStatusOk);
    EXPECT_EQ(call(spec, 1), hoxStatusOk);
    // This starts a new run of one block. The flush after it fails for want of a code and must
    // keep the run for the last call.
    EXPECT_EQ(call(spec, 0), hoxStatusOk);
    EXPECT_EQ(call(noCodes, 1), hoxStatusBadHuffmanTable);
    EXPECT_EQ(call(spec, 1), hoxStatusOk);
    dst.resize(position);
    // 32767 is 2^14 + 16383, hence 0xE0 and fourteen ones: 0xFF with its stuffed 0, and the first
    // six bits of 0xFC. Then come the eight zeros of the code 0x00 for the run of one block, and
    // two ones to fill the byte.
    EXPECT_EQ(dst, (Bytes{0xE0, 0xFF, 0x00, 0xFC, 0x03}));
  }
}

TEST(Encoders, TakeAPositionPastTheEndAsAFullBuffer) {
  const Block block = blockWith({{0, 1}});
  const EncodeSpec spec(ownCodes());
  EncodeState state;
  // Adding even 1 to this position would overflow, and 99 minus it is negative. The read-only
  // target shows that nothing is written.
  int32_t position = INT32_MAX;
  int16_t lastDc = 0;
  EXPECT_EQ(hoxiEncodeHuffman8x8_JPEG_16s1u_C1(block.data(), kReadOnly, 99, &position, &lastDc, spec, spec, state, 0),
            hoxStatusBufferExhausted);
  // The block has only a DC value, so its band is empty. The call merely lengthens the run in the
  // state and needs no room.
  EXPECT_EQ(hoxiEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(block.data(), kReadOnly, 99, &position, 1, 9, 0, spec, state, 0),
            hoxStatusOk);
  // Now the run has to be written, and the full buffer shows. The null source and the band of 0..0
  // are fine for a flush.
  EXPECT_EQ(hoxiEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(nullptr, kReadOnly, 99, &position, 0, 0, 0, spec, state, 1),
            hoxStatusBufferExhausted);
  EXPECT_EQ(position, INT32_MAX);
}

}  // namespace
}  // namespace hox::test::jpeg_huffman
