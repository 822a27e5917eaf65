/*
 * Runs a Huffman coder side by side with a plain one and compares what the two leave behind after
 * a call: status, samples or bytes, last DC value and position. A trial draws its tables, data and
 * parameters from `choose` while it is built, in the order of its members, so moving a member
 * changes which trial a given input leads to. `run` then makes a series of calls, and
 * `compareOneCall` hands both coders the same input. Their states live on into the next call, even
 * after an error, so both sides must be changed together. The first difference ends the trial and
 * is returned as text.
 */
#include "tests/jpeg/huffman/trials.h"

#include <cstring>

#include "tests/jpeg/huffman/plain_decoder.h"
#include "tests/jpeg/huffman/plain_encoder.h"

namespace hox::test::jpeg_huffman {
namespace {

// Values at an odd address, at the very end of their allocation.
template <class T>
class Cells {
 public:
  // The extra byte in front makes the address odd, because the allocation itself begins at an even
  // one. Nothing pads the end, so a memory checker can notice an access that goes one element too
  // far.
  explicit Cells(const std::vector<T>& values) : count_(uint32_t(values.size())), bytes_(1 + count_ * sizeof(T)) {
    assign(values);
  }
  explicit Cells(T value = 0) : Cells(std::vector<T>{value}) {}

  operator T*() { return reinterpret_cast<T*>(bytes_.data() + 1); }

  // Copies `count_` values whatever the size of `values`, so the vector must hold at least that
  // many. `memcpy` is needed because the target is not aligned for `T`.
  void assign(const std::vector<T>& values) { std::memcpy(&bytes_[1], values.data(), count_ * sizeof(T)); }

  std::vector<T> values() const {
    std::vector<T> result(count_);
    std::memcpy(result.data(), &bytes_[1], count_ * sizeof(T));
    return result;
  }

  T value() const { return values()[0]; }

 private:
  // Must stay declared ahead of `bytes_`, whose size the constructor computes from it.
  uint32_t count_;
  Bytes bytes_;
};

// Turns the plain coders' thrown statuses into a value that can be compared with what the library
// returns. Anything else that is thrown passes through.
template <class Call>
HoxStatus statusOf(Call call) {
  try {
    call();
  } catch (const HoxStatus status) {
    return status;
  }
  return hoxStatusOk;
}

// What is the same in both directions. A fuzzer whose input has run out chooses the lowest, so that is the usual case.
struct Trial {
  Coder coder;
  const Choose& choose;
  bool isAc = coder == Coder::kAcFirst || coder == Coder::kAcRefine;
  // `Se` is drawn after `Ss` and from it, which keeps 1 <= `Ss` <= `Se` <= 63.
  int Ss = rarely(2) ? choose(1, 63) : 1, Se = rarely(2) ? choose(Ss, 63) : 63, Al = choose(0, rarely(4) ? 13 : 2);
  // Five components are passed on to the row functions as they are, but only four rows exist, so
  // the plain coders and the comparisons go by `usedComponents`.
  int rowLength = choose(1, 20), components = choose(1, 5), usedComponents = std::min(components, 4);

  // True once in `n` draws if they are uniform. It tests for the highest number, so an exhausted
  // fuzzer gets false, except for an `n` of 1, which is always true.
  bool rarely(int n) const { return choose(1, n) == n; }

  // Mostly the small runs and categories of real data, with codes of many lengths.
  HuffmanLists soundLists(bool isAcTable, bool complete) const {
    // The counts are made-up frequencies from which `fitLists` builds the codes. With `complete`,
    // each of the 256 symbols is counted at least once; otherwise the data may call for a symbol
    // without a code.
    Counts counts = {};
    if (complete) counts.fill(1);
    for (int n = choose(1, 40); n > 0; --n) {
      const int run = isAcTable ? choose(0, rarely(4) ? 15 : 2) : 0;
      // A symbol is 16 times the run plus the category. The largest is 16 * 15 + 15 = 255 for an
      // AC table and 16 for the others, so the index stays within the counts. Weights from 1 to
      // 16384 are what spreads the code lengths.
      counts[rarely(30) ? choose(0, 255) : 16 * run + choose(0, rarely(4) ? 16 - isAcTable : 4)] += 1 << choose(0, 14);
    }
    // The end of a block and the run of sixteen zeros are frequent in real AC data, so they get
    // extra weight.
    if (isAcTable) counts[0x00] += choose(0, 9999);
    if (isAcTable) counts[0xF0] += choose(0, 3999);
    return fitLists(counts);
  }

  Samples samples(int count) const {
    Samples result(count);
    // `sparseness` is the average distance between nonzero candidates, from 1 to 64. The usual
    // width grows with `Al` so that something survives the shift: with an `Al` of 2, values reach
    // 4 to 16 in magnitude, which leaves 1 to 4.
    const int sparseness = 1 << choose(0, 6), bits = rarely(4) ? choose(1, 16) : Al + choose(1, 3);
    for (int16_t& sample : result) {
      // With 16 bits the upper bound is 32768, which the cast turns into -32768.
      if (rarely(sparseness)) sample = int16_t(choose(-(1 << bits) / 2, (1 << bits) / 2));
    }
    if (rarely(20)) result[choose(0, count - 1)] = int16_t(std::array{127, -128, 128, 32767, -32768}[choose(0, 4)]);
    return result;
  }
};

struct DecoderTrial : Trial {
  // The second table is an AC table except for rows, where both tables code differences. Specs and
  // tables are built from these lists, so the lists must come first.
  HuffmanLists lists[2] = {anyLists(isAc), anyLists(coder != Coder::kRow)};
  DecodeSpec specs[2] = {DecodeSpec(lists[0], kOdd), DecodeSpec(lists[1], kOdd)};
  PlainDecodeTable tables[2] = {PlainDecodeTable(lists[0]), PlainDecodeTable(lists[1])};
  PlainDecoder plain = {.data = anyData(), .wide = isAc, .direct = coder == Coder::kDirect};
  // A copy of the plain decoder's data, so both read the same bytes. `plain` must be initialised
  // before this and before `length`.
  Cells<uint8_t> src{plain.data};
  int32_t length = int32_t(plain.data.size());
  Cells<int32_t> position{}, marker{}, prefetchedCount{};
  Cells<uint32_t> prefetched{0xDEADBEEF};
  Cells<int16_t> lastDc{};
  int16_t plainLastDc = 0;
  DecodeState state{kOdd};

  HuffmanLists anyLists(bool isAcTable) const {
    HuffmanLists result = soundLists(isAcTable, rarely(4));
    // One overwritten length count can ask for more codes than that length has room for. `run`
    // expects both sides to judge such a table alike.
    if (rarely(8)) result.bits[choose(0, 15)] = uint8_t(choose(0, rarely(4) ? 255 : 3));
    // Keeps the number of values in line with the changed counts: counts that add up to 300 still
    // give only 256 values, and added ones are 0x21.
    result.values.resize(std::min(std::accumulate(result.bits.begin(), result.bits.end(), 0), 256), 0x21);
    return result;
  }

  Bytes anyData() const {
    Bytes data;
    const int escapeRarity = 4 << choose(0, 5);
    for (int n = choose(1, rarely(3) ? 24 : 200); n > 0; --n) {
      data.push_back(uint8_t(rarely(escapeRarity) ? 0xFF : choose(0, 255)));
      // An 0xFF is normally followed by a stuffed zero. One in twelve is left bare, so that it
      // forms a marker with whatever byte comes next.
      if (data.back() == 0xFF && !rarely(12)) data.push_back(0);
    }
    // The direct decoder is given no length, so its data must end with a marker. The others also
    // have to cope with data that just stops.
    if (coder == Coder::kDirect || rarely(2)) data.insert(data.end(), {0xFF, 0xD0});
    return data;
  }

  HoxStatus decode(std::vector<Cells<int16_t>>& dst) {
    int16_t* rows[4] = {};
    // Components 0 and 3 use the first table, 1 and 2 the second. `decodePlainly` makes the same
    // choice with `c % 3 != 0`.
    const HoxDecodeHuffmanSpec* const rowSpecs[] = {specs[0], specs[1], specs[1], specs[0]};
    std::copy(dst.begin(), dst.end(), rows);
    switch (coder) {
      case Coder::kBaseline:
        return hoxiDecodeHuffman8x8_JPEG_1u16s_C1(src, length, position, rows[0], lastDc, marker, specs[0], specs[1],
                                                  state);
      case Coder::kDirect:
        return hoxiDecodeHuffman8x8_Direct_JPEG_1u16s_C1(src, position, rows[0], lastDc, marker, prefetched,
                                                         prefetchedCount, specs[0], specs[1]);
      case Coder::kDcFirst:
        return hoxiDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1(src, length, position, rows[0], lastDc, marker, Al, specs[0],
                                                          state);
      case Coder::kDcRefine:
        return hoxiDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1(src, length, position, rows[0], marker, Al, state);
      case Coder::kAcFirst:
        return hoxiDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1(src, length, position, rows[0], marker, Ss, Se, Al, specs[0],
                                                          state);
      case Coder::kAcRefine:
        return hoxiDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1(src, length, position, rows[0], marker, Ss, Se, Al, specs[0],
                                                           state);
      case Coder::kOne:
        return hoxiDecodeHuffmanOne_JPEG_1u16s_C1(src, length, position, rows[0], marker, specs[0], state);
      default:
        return hoxiDecodeHuffmanRow_JPEG_1u16s_C1P4(src, length, position, rows, rowLength, components, marker,
                                                    rowSpecs, state);
    }
  }

  // Throws the status on an error. What was stored in `dst` by then stays there, and
  // `compareOneCall` expects the library to have stored the same.
  void decodePlainly(std::vector<Samples>& dst) {
    if (coder == Coder::kBaseline || coder == Coder::kDirect) plain.baseline(dst[0], plainLastDc, tables[0], tables[1]);
    if (coder == Coder::kDcFirst) plain.dcFirst(dst[0], plainLastDc, Al, tables[0]);
    if (coder == Coder::kDcRefine) dst[0][0] = int16_t(dst[0][0] | plain.receive(1) << Al);
    if (coder == Coder::kAcFirst) plain.acFirst(dst[0], Ss, Se, Al, tables[0]);
    if (coder == Coder::kAcRefine) plain.acRefine(dst[0], Ss, Se, Al, tables[0]);
    if (coder == Coder::kOne) dst[0][0] = plain.difference(tables[0]);
    for (int i = 0; coder == Coder::kRow && i < rowLength; ++i) {
      for (int c = 0; c < usedComponents; ++c) dst[c][i] = plain.difference(tables[c % 3 != 0]);
    }
  }

  const char* compareOneCall() {
    std::vector<Samples> expected(coder == Coder::kRow ? usedComponents : 1);
    // Both sides start from the same random samples instead of zeros. Refinement needs earlier
    // coefficients, and a sample that only one side overwrites shows up as a difference.
    for (Samples& row : expected) row = samples(coder == Coder::kRow ? rowLength : coder == Coder::kOne ? 1 : 64);
    std::vector<Cells<int16_t>> dst(expected.begin(), expected.end());
    // Has to be taken before decoding, which moves `plain.position`.
    const int left = length - plain.position;
    const HoxStatus status = decode(dst);
    if (status != statusOf([&] { decodePlainly(expected); })) return "the status";
    // How far a row gets before its data runs out on a final 0xFF is left open, so its samples are
    // not compared then.
    const bool mayStoreMore = coder == Coder::kRow && status == hoxStatusBufferExhausted && plain.data.back() == 0xFF;
    for (size_t c = 0; c < dst.size() && !mayStoreMore; ++c) {
      if (dst[c].values() != expected[c]) return "the samples";
    }
    if (lastDc.value() != plainLastDc || marker.value() != plain.marker) return "the last DC value and the marker";
    // With this much data left, the library may have read further than the plain decoder. For a
    // row of 10 that takes 20 bytes. The plain decoder then refills too, after which the positions
    // must match exactly.
    const bool mayReadAhead =
        coder == Coder::kBaseline ? left >= 24 : coder == Coder::kRow && components <= 4 && left >= 2 * rowLength;
    if (mayReadAhead && status == hoxStatusOk && position.value() > plain.position) plain.refill(0);
    // The direct decoder counts its position in bits: 5 bytes read are 40.
    if (position.value() != plain.position * (plain.direct ? 8 : 1)) return "the position";
    const int count = prefetchedCount.value();
    // Only the lowest `count` bits are valid. With a count of 5, the remainder by 32 drops
    // whatever lies above them.
    if (plain.direct &&
        (count != std::ssize(plain.bits) || uint64_t{prefetched.value() ^ plain.peek(count)} % (1ull << count)))
      return "the prefetched bits";
    return nullptr;
  }

  const char* run() {
    if (specs[0].status != tables[0].status || specs[1].status != tables[1].status) return "the status of a table";
    for (int calls = choose(1, 50); calls > 0; --calls) {
      if (const char* broken = compareOneCall()) return broken;
      // Clears the marker on both sides so that decoding can go on in the data behind it. The
      // direct decoder must have used up its prefetched bits first.
      if (plain.marker != 0 && plain.position + 2 < length && rarely(2) && (!plain.direct || plain.bits.empty()))
        marker.assign({plain.marker = 0});
      // Jumps to any position, even up to 9 past the end. The direct decoder is left out, as it
      // has no length to check this against.
      if (!plain.direct && rarely(60)) position.assign({plain.position = choose(0, length + 9)});
    }
    return nullptr;
  }
};

struct EncoderTrial : Trial {
  HuffmanLists lists[2] = {soundLists(isAc, !rarely(4)), soundLists(coder != Coder::kRow, !rarely(4))};
  EncodeSpec specs[2] = {EncodeSpec(lists[0], kOdd), EncodeSpec(lists[1], kOdd)};
  PlainEncodeTable tables[2] = {PlainEncodeTable(lists[0]), PlainEncodeTable(lists[1])};
  PlainEncodeTable counted[2] = {tables[0], tables[1]};
  // The direct encoder is not told its room, so there must be enough for a whole trial: 51 blocks
  // of 64 coefficients at 32 bits take 13056 bytes, or 26112 if each one is stuffed.
  int32_t length = coder == Coder::kDirect ? 32768 : choose(1, rarely(2) ? 60 : 1500);
  PlainEncoder plain = {.room = size_t(length), .lazy = isAc || (coder == Coder::kRow && components <= 4)};
  PlainEncoder counter = {.counting = true};
  Cells<uint8_t> dst{Bytes(length, 0xA5)};
  Cells<int32_t> position{}, dcCounts{std::vector<int32_t>(256)}, acCounts = dcCounts;
  Cells<int16_t> lastDc{}, countedLastDc{};
  int16_t plainLastDc = 0, counterLastDc = 0;
  EncodeState state{kOdd}, countingState{kOdd};

  HoxStatus encode(const int16_t* const* rows, bool flush) {
    const HoxEncodeHuffmanSpec* const rowSpecs[] = {specs[0], specs[1], specs[1], specs[0]};
    switch (coder) {
      case Coder::kBaseline:
        return hoxiEncodeHuffman8x8_JPEG_16s1u_C1(rows[0], dst, length, position, lastDc, specs[0], specs[1], state,
                                                  flush);
      case Coder::kDirect:
        return hoxiEncodeHuffman8x8_Direct_JPEG_16s1u_C1(rows[0], dst, position, lastDc, specs[0], specs[1]);
      case Coder::kDcFirst:
        return hoxiEncodeHuffman8x8_DCFirst_JPEG_16s1u_C1(rows[0], dst, length, position, lastDc, Al, specs[0], state,
                                                          flush);
      case Coder::kDcRefine:
        return hoxiEncodeHuffman8x8_DCRefine_JPEG_16s1u_C1(rows[0], dst, length, position, Al, state, flush);
      case Coder::kAcFirst:
        return hoxiEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(rows[0], dst, length, position, Ss, Se, Al, specs[0], state,
                                                          flush);
      case Coder::kAcRefine:
        return hoxiEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1(rows[0], dst, length, position, Ss, Se, Al, specs[0], state,
                                                           flush);
      case Coder::kOne:
        return hoxiEncodeHuffmanOne_JPEG_16s1u_C1(rows[0], dst, length, position, specs[0], state, flush);
      default:
        return hoxiEncodeHuffmanRow_JPEG_16s1u_P4C1(rows, rowLength, components, dst, length, position, rowSpecs, state,
                                                    flush);
    }
  }

  // Only the AC functions keep a state that needs flushing, so a flush of the others succeeds
  // without a call. AC symbols are counted in `dcCounts` because they belong to the first table,
  // `counted[0]`.
  HoxStatus count(const int16_t* src, bool flush) {
    if (coder == Coder::kAcFirst)
      return hoxiGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1(src, dcCounts, Ss, Se, Al, countingState, flush);
    if (coder == Coder::kAcRefine)
      return hoxiGetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1(src, dcCounts, Ss, Se, Al, countingState, flush);
    if (flush) return hoxStatusOk;
    if (coder == Coder::kDcFirst)
      return hoxiGetHuffmanStatistics8x8_DCFirst_JPEG_16s_C1(src, dcCounts, countedLastDc, Al);
    if (coder == Coder::kOne) return hoxiGetHuffmanStatisticsOne_JPEG_16s_C1(src, dcCounts);
    return hoxiGetHuffmanStatistics8x8_JPEG_16s_C1(src, dcCounts, acCounts, countedLastDc);
  }

  HoxStatus encodePlainly(PlainEncoder& encoder, const std::vector<Samples>& src, int16_t& dc, PlainEncodeTable* codes,
                          bool flush) const {
    const PlainEncoder before = encoder;
    const int16_t dcBefore = dc;
    const HoxStatus status = statusOf([&] {
      if (flush) return encoder.flush(codes[0]);
      if (coder == Coder::kBaseline || coder == Coder::kDirect) encoder.baseline(src[0], dc, codes[0], codes[1]);
      if (coder == Coder::kDcFirst) encoder.dc(codes[0], src[0][0] >> Al, dc, 11);
      if (coder == Coder::kDcRefine) encoder.put(src[0][0] >> Al, 1);
      if (coder == Coder::kAcFirst) encoder.acFirst(src[0], Ss, Se, Al, codes[0]);
      if (coder == Coder::kAcRefine) encoder.acRefine(src[0], Ss, Se, Al, codes[0]);
      if (coder == Coder::kOne) encoder.value(codes[0], 0, src[0][0], 16);
      if (coder != Coder::kRow) return;
      for (int i = 0; i < rowLength; ++i) {
        for (int c = 0; c < usedComponents; ++c) encoder.value(codes[c % 3 != 0], 0, src[c][i], 16);
      }
      encoder.emit();
    });
    if (flush) {
      // After a flush only the bytes written so far are kept. All else starts afresh, even if the
      // flush failed.
      encoder = {before.room, before.lazy, before.counting, encoder.written};
    } else if (status && (coder == Coder::kDirect || (coder == Coder::kRow && components <= 4))) {
      // These functions write all of a call or nothing, so an error takes back the bytes, the bits
      // and the DC value. The others keep what they wrote before the error.
      encoder = before;
      dc = dcBefore;
    }
    return status;
  }

  const char* compareOneCall(const std::vector<Samples>& src, bool flush) {
    std::vector<Cells<int16_t>> cells(src.begin(), src.end());
    const int16_t* rows[4] = {};
    // A flush gets null rows, so the encoder must not read any samples then.
    if (!flush) std::copy(cells.begin(), cells.end(), rows);
    const HoxStatus status = encode(rows, flush);
    if (status != encodePlainly(plain, src, plainLastDc, tables, flush)) return "the status";
    if (lastDc.value() != plainLastDc) return "the last DC value";
    const int size = int(plain.written.size());
    // The direct encoder's position includes the bits of the unfinished byte: 3 bytes and 5 bits
    // make 29.
    if (position.value() != (coder == Coder::kDirect ? 8 * size + std::ssize(plain.bits) : size)) return "the position";
    if (!std::equal(plain.written.begin(), plain.written.end(), +dst)) return "the bytes";
    // The room was filled with 0xA5, so any other value here means that the encoder wrote beyond
    // the byte it is still filling.
    if (coder == Coder::kDirect && +dst[size + 1] != 0xA5) return "no byte after the unfinished one";
    if (flush && state != EncodeState(kOdd)) return "a flush empties the state";

    if (coder == Coder::kDirect || coder == Coder::kDcRefine || coder == Coder::kRow) return nullptr;
    // The statistics have a plain encoder, DC value and state of their own, so an encoder's error
    // does not disturb them.
    if (count(rows[0], flush) != encodePlainly(counter, src, counterLastDc, counted, flush))
      return "the statistics' status";
    const bool same = std::memcmp(dcCounts, &counted[0].counts, sizeof(Counts)) == 0 &&
                      std::memcmp(acCounts, &counted[1].counts, sizeof(Counts)) == 0;
    return same && countedLastDc.value() == counterLastDc ? nullptr : "the statistics";
  }

  const char* run() {
    const bool onlyOldCoefficients = coder == Coder::kAcRefine && rarely(4);
    // Counts down to zero inclusive, so that the last call can be the flush.
    for (int calls = choose(1, 50); calls >= 0; --calls) {
      std::vector<Samples> src(coder == Coder::kRow ? usedComponents : 1);
      for (Samples& row : src) row = samples(coder == Coder::kRow ? rowLength : coder == Coder::kOne ? 1 : 64);
      for (int16_t& sample : src[0])
        sample = int16_t(onlyOldCoefficients ? (sample << 1 | 2 << Al) ^ choose(0, 1) << Al : sample);
      if (const char* broken = compareOneCall(src, coder != Coder::kDirect && (calls == 0 || rarely(60))))
        return broken;
      // Full room is usually kept for more calls, to repeat the error. Now and then both sides
      // start over at its beginning, with their unwritten bits kept.
      if (std::ssize(plain.written) == length && rarely(8)) {
        plain.written.clear();
        position.assign({0});
      }
    }
    return nullptr;
  }
};

}  // namespace

// The trial only refers to `choose`, which is fine because it ends with this statement.
const char* tryDecoder(Coder coder, const Choose& choose) { return DecoderTrial{{coder, choose}}.run(); }
const char* tryEncoder(Coder coder, const Choose& choose) { return EncoderTrial{{coder, choose}}.run(); }

}  // namespace hox::test::jpeg_huffman
