/*
 * Codes blocks of coefficients as bits, keeping the adaptive tables, the scan orders and the
 * output in one object. A block goes through split, which yields run and level pairs and the low
 * bits; putSet then codes the pairs through the tables and putFlexbits writes the low bits, while
 * putCoefficients writes coefficients without tables. Coding a symbol only moves the counters of
 * its table, so codes hold until adapt switches alternatives. The scan, in contrast, is reordered
 * within split itself, so blocks have to come in coding order.
 */
#include "tests/jpegxr/plain_encoder.h"

#include <algorithm>
#include <bit>

namespace hox::test::jpegxr {
namespace {

// Coefficient 0 is absent: neither these fields nor the pairs of split carry it.
constexpr int kFieldOrder[] = {5, 1, 6, 10, 12, 8, 14, 2, 4, 3, 7, 9, 13, 11, 15};

// Widened first, since the magnitude of INT32_MIN, 2^31, does not fit an int32_t.
uint32_t magnitudeOf(int32_t value) { return uint32_t(std::abs(int64_t{value})); }

}  // namespace

struct PlainEncoder::Kind {
  std::vector<std::vector<std::string>> codes;  // By alternative.
  // Row r holds, by symbol, the bits that alternative r + 1 saves over r. Symbol 8 of kFirst takes
  // 5 bits in alternative 0 and 3 in alternative 1, hence the 2. Changing a code means changing
  // the rows on both sides of it.
  std::vector<std::vector<int>> increments;
};

const PlainEncoder::Kind PlainEncoder::kFirst = {
    {{"00001", "000001", "0000000", "0000001", "00100", "010", "00101", "1", "00110", "0001", "00111", "011"},
     {"0010", "00010", "000000", "000001", "0011", "010", "00011", "11", "011", "100", "00001", "101"},
     {"11", "001", "0000000", "0000001", "00001", "010", "0000010", "011", "100", "101", "0000011", "0001"},
     {"001", "11", "0000000", "00001", "00010", "010", "0000001", "011", "00011", "100", "000001", "101"},
     {"010", "1", "0000001", "0001", "0000010", "011", "00000000", "0010", "0000011", "0011", "00000001", "00001"}},
    {{1, 1, 1, 1, 1, 0, 0, -1, 2, 1, 0, 0},
     {2, 2, -1, -1, -1, 0, -2, -1, 0, 0, -2, -1},
     {-1, 1, 0, 2, 0, 0, 0, 0, -2, 0, 1, 1},
     {0, 1, 0, 1, -2, 0, -1, -1, -2, -1, -2, -2}}};

const PlainEncoder::Kind PlainEncoder::kIndex = {{{"1", "00000", "001", "00001", "01", "0001"},
                                                  {"01", "0000", "10", "0001", "11", "001"},
                                                  {"0000", "0001", "01", "10", "11", "001"},
                                                  {"00000", "00001", "01", "1", "0001", "001"}},
                                                 {{-1, 1, 1, 1, 0, 1}, {-2, 0, 0, 2, 0, 0}, {-1, -1, 0, 1, -2, 0}}};

const PlainEncoder::Kind PlainEncoder::kLevel = {
    {{"01", "10", "11", "001", "0001", "00000", "00001"}, {"1", "01", "001", "0001", "00001", "000000", "000001"}},
    {{1, 0, -1, -1, -1, -1, -1}}};

PlainEncoder::PlainEncoder() {
  init();
  for (int scan = 0; scan < 3; ++scan) resetScan(scan);
}

// Leaves the totals of the scans alone, so a full restart also needs resetScan for each scan. The
// bits and the record of used codes stay as well.
void PlainEncoder::init() {
  constexpr int kOrders[3][16] = {{0, 10, 2, 12, 5, 9, 4, 8, 1, 13, 6, 15, 14, 3, 11, 7},
                                  {0, 5, 10, 12, 1, 2, 8, 4, 6, 9, 3, 14, 13, 7, 11, 15},
                                  {0, 1, 4, 5, 2, 8, 6, 9, 3, 12, 10, 7, 13, 11, 14, 15}};
  // Level tables start at their lowest alternative, the others at their second, with a neighbour
  // on either side.
  const Table first{&kFirst, 1}, index{&kIndex, 1}, level{&kLevel, 0};
  for (auto& band : tables_) band = {first, index, index, first, index, index, level, level};
  for (int scan = 0; scan < 3; ++scan) {
    for (int slot = 0; slot < 16; ++slot) scans_[scan][slot].index = kOrders[scan][slot];
  }
}

// Moves each table of the band by at most one alternative, and starts its counters again from 0
// when it moves. Going down is tested first and wins if both conditions hold.
void PlainEncoder::adapt(int band) {
  for (Table& table : tables_[band]) {
    // Level tables have a single row of increments, so their two counters are equal.
    const int deciding = table.kind == &kLevel ? table.first : table.second;
    if (table.alternative > 0 && table.first < -8) {
      table = {table.kind, table.alternative - 1};
    } else if (table.alternative + 1 < int(table.kind->codes.size()) && deciding > 8) {
      table = {table.kind, table.alternative + 1};
    }
    // Bounds what a long stretch without a switch can pile up, so that later symbols can still
    // turn the decision.
    table.first = std::clamp(table.first, -64, 64);
    table.second = std::clamp(table.second, -64, 64);
  }
}

void PlainEncoder::resetScan(int scan) {
  // Totals fall along the scan, so a later slot has to catch up before it moves: slot 2 starts at
  // 30 against 32 and passes an idle slot 1 at its third hit.
  constexpr uint32_t kTotals[16] = {32767, 32, 30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4};
  for (int slot = 0; slot < 16; ++slot) scans_[scan][slot].total = kTotals[slot];
}

PlainEncoder::Split PlainEncoder::split(int scan, const Coefficients& coefficients, int modelBits, int trim) {
  Split result;
  Slot* const slots = scans_[scan];
  const uint32_t mask = (1u << modelBits) - 1;
  uint32_t run = 0;
  for (int slot = 1; slot < 16; ++slot) {
    const int index = slots[slot].index;
    const bool negative = coefficients[index] < 0;
    const uint32_t magnitude = magnitudeOf(coefficients[index]);
    // Equivalent to the level being nonzero. With modelBits 2 and trim 0, -13 gives level -3 and
    // low bits 1, while -2 only lengthens the run.
    if (magnitude > mask) {
      result.pairs.push_back({run, int32_t(magnitude >> modelBits) * (negative ? -1 : 1)});
      // The lowest bit of a field tells putFlexbits whether a sign follows the magnitude. Here it
      // is 0, since the sign travels with the level.
      result.flexbits[index] = (magnitude & mask) >> trim << 1;
      run = 0;
      // The swap touches only slots already visited, so this pass still meets each coefficient
      // once. Slot 1 counts but never swaps, which keeps index 0 in slot 0.
      if (++slots[slot].total > slots[slot - 1].total && slot >= 2) std::swap(slots[slot], slots[slot - 1]);
    } else {
      // A magnitude trimmed to 0 leaves the field 0 and loses its sign. Otherwise the sign sits
      // below the magnitude: -2 untrimmed becomes 11, written as 101 at modelBits 2.
      if (const uint32_t trimmed = magnitude >> trim) result.flexbits[index] = trimmed << 2 | negative << 1 | 1;
      ++run;
    }
  }
  return result;
}

// Pairs must end at position 15 or before. Zeros after the last pair are not coded, and an empty
// set writes nothing.
void PlainEncoder::putSet(int band, int chroma, int firstPosition, const Pairs& pairs) {
  Table* const channel = &tables_[band][3 * chroma];
  Table* const levels = &tables_[band][6];
  int next = firstPosition, context = 0;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const int run = int(pairs[i].run), position = next + run;
    const uint32_t magnitude = magnitudeOf(pairs[i].level);
    // 0 for the last pair, 1 if the next one is adjacent, 2 if a run comes between.
    const int big = magnitude > 1, follow = i + 1 == pairs.size() ? 0 : pairs[i + 1].run == 0 ? 1 : 2;
    if (i == 0) {
      putSymbol(channel[0], (run == 0) + 2 * big + 4 * follow);
      context = run == 0;
    } else {
      if (run > 0) putRun(run, 15 - next);
      if (position < 14) putSymbol(channel[1 + context], big + 2 * follow);
      // Only position 15 is left, so a follower has to be adjacent and four codes suffice.
      if (position == 14) bits_ += std::array{"0", "110", "10", "111"}[big + 2 * follow];
      if (position == 15) put(big, 1);
    }
    put(pairs[i].level < 0, 1);
    // Stays 1 only while no run has occurred and the next pair is adjacent. It is updated before
    // the level, so the last level uses context 0.
    context = context && follow == 1;
    if (big) putLevel(levels[context], magnitude);
    // The first run comes after the level; later ones precede their symbol, as the previous follow
    // has already announced them.
    if (i == 0 && run > 0) putRun(run, 15 - next);
    next = position + 1;
  }
}

void PlainEncoder::putFlexbits(const Flexbits& flexbits, int modelBits) {
  // modelBits is the width left after trimming; a sign takes one bit more.
  for (const int index : kFieldOrder) put(flexbits[index] >> 1, modelBits + int(flexbits[index] & 1));
}

void PlainEncoder::putCoefficients(const Coefficients& coefficients, int modelBits, int trim) {
  for (const int index : kFieldOrder) {
    const uint32_t trimmed = magnitudeOf(coefficients[index]) >> trim;
    put(trimmed, modelBits);
    if (trimmed != 0) put(coefficients[index] < 0, 1);
  }
}

// Codes are told apart by address, so equal strings in two alternatives count separately.
bool PlainEncoder::hasUsedEveryCode() const { return usedCodes_.size() == 5 * 12 + 4 * 6 + 2 * 7; }

void PlainEncoder::put(uint32_t value, int length) {
  while (length-- > 0) bits_ += char('0' + (value >> length & 1));
}

void PlainEncoder::putSymbol(Table& table, int symbol) {
  const auto& [codes, increments] = *table.kind;
  bits_ += codes[table.alternative][symbol];
  usedCodes_.insert(&codes[table.alternative][symbol]);
  // The first counter compares with the alternative below and the second with the one above. At
  // either end both use the same row.
  table.first += increments[std::max(table.alternative - 1, 0)][symbol];
  table.second += increments[std::min(table.alternative, int(increments.size()) - 1)][symbol];
}

void PlainEncoder::putRun(int run, int most) {
  // With few possible runs the code is unary, and the longest drops its final 1: for most 4, the
  // runs are 1, 01, 001 and 000.
  if (most < 5) {
    put(0, run - 1);
    if (run < most) put(1, 1);
    return;
  }
  constexpr int kIndices[3][14] = {
      {0, 1, 2, 2, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4}, {0, 1, 2, 2, 3, 3, 4, 4, 4, 4}, {0, 1, 2, 3, 4, 4}};
  constexpr int kExtraBits[3][5] = {{0, 0, 1, 1, 3}, {0, 0, 1, 1, 2}, {0, 0, 0, 0, 1}};
  const int bin = most >= 11 ? 0 : most >= 7 ? 1 : 2, index = kIndices[bin][run - 1];
  bits_ += std::array{"1", "01", "001", "0000", "0001"}[index];
  // The low bits of run + 1 number the runs sharing a prefix: run 9 of at most 12 gives 0001, then
  // 010.
  put(run + 1, kExtraBits[bin][index]);
}

void PlainEncoder::putLevel(Table& table, uint32_t magnitude) {
  constexpr int kSymbols[] = {0, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
  constexpr int kExtraBits[] = {0, 0, 1, 2, 2, 2};
  // Magnitude 1 never gets here, as the symbol before has already told it apart.
  const uint32_t value = magnitude - 2;
  if (value < 16) {
    putSymbol(table, kSymbols[value]);
    put(value, kExtraBits[kSymbols[value]]);
    return;
  }
  putSymbol(table, 6);
  // The class gives the length, so the top bit of values from 32 up is implied: 40 has class 1 and
  // writes 01000, for 40 - 32.
  const int lengthClass = int(std::bit_width(value >> 5));
  put(std::min(lengthClass, 15), 4);
  if (lengthClass >= 15) put(std::min(lengthClass - 15, 3), 2);
  if (lengthClass >= 18) put(lengthClass - 18, 3);
  put(value, lengthClass + 4);
}

}  // namespace hox::test::jpegxr
