// The adaptive probabilities of the MQ coder, ISO/IEC 15444-1, Annex C.
//
// The coder cuts its interval A into a part of size Qe and the rest. The smaller part stands for the less probable
// symbol (LPS), the larger for the more probable (MPS). A is then doubled until it is 0x8000 or more again.
#pragma once

#include "core/scalar.h"
#include "jpeg2000/codeblock/model.h"

namespace hox::codeblock {

inline constexpr uint32_t kHalfInterval = 0x8000;

struct ProbabilityRow {
  uint16_t qe;
  uint8_t nextAfterMps, nextAfterLps;
  bool lpsSwitchesMps;
};

// Table C.2.
inline constexpr ProbabilityRow kProbabilityTable[47] = {
    {0x5601, 1, 1, 1},   {0x3401, 2, 6, 0},   {0x1801, 3, 9, 0},   {0x0AC1, 4, 12, 0},  {0x0521, 5, 29, 0},
    {0x0221, 38, 33, 0}, {0x5601, 7, 6, 1},   {0x5401, 8, 14, 0},  {0x4801, 9, 14, 0},  {0x3801, 10, 14, 0},
    {0x3001, 11, 17, 0}, {0x2401, 12, 18, 0}, {0x1C01, 13, 20, 0}, {0x1601, 29, 21, 0}, {0x5601, 15, 14, 1},
    {0x5401, 16, 14, 0}, {0x5101, 17, 15, 0}, {0x4801, 18, 16, 0}, {0x3801, 19, 17, 0}, {0x3401, 20, 18, 0},
    {0x3001, 21, 19, 0}, {0x2801, 22, 19, 0}, {0x2401, 23, 20, 0}, {0x2201, 24, 21, 0}, {0x1C01, 25, 22, 0},
    {0x1801, 26, 23, 0}, {0x1601, 27, 24, 0}, {0x1401, 28, 25, 0}, {0x1201, 29, 26, 0}, {0x1101, 30, 27, 0},
    {0x0AC1, 31, 28, 0}, {0x09C1, 32, 29, 0}, {0x08A1, 33, 30, 0}, {0x0521, 34, 31, 0}, {0x0441, 35, 32, 0},
    {0x02A1, 36, 33, 0}, {0x0221, 37, 34, 0}, {0x0141, 38, 35, 0}, {0x0111, 39, 36, 0}, {0x0085, 40, 37, 0},
    {0x0049, 41, 38, 0}, {0x0025, 42, 39, 0}, {0x0015, 43, 40, 0}, {0x0009, 44, 41, 0}, {0x0005, 45, 42, 0},
    {0x0001, 45, 43, 0}, {0x5601, 46, 46, 0}};

// A context's state in one word: Qe in the high half, and twice its row plus its MPS in the low byte.
using MqState = uint32_t;

constexpr MqState mqState(int row, int mps) { return MqState{kProbabilityTable[row].qe} << 16 | (2 * row + mps); }
constexpr uint32_t qeOf(MqState state) { return state >> 16; }
constexpr uint32_t mpsOf(MqState state) { return state & 1; }

struct Successors {
  MqState afterMps, afterLps;
};

inline constexpr auto kSuccessors = [] {
  std::array<Successors, 2 * std::size(kProbabilityTable)> table{};
  for (int i = 0; i < std::ssize(table); ++i) {
    const ProbabilityRow& row = kProbabilityTable[i / 2];
    table[i] = {mqState(row.nextAfterMps, i % 2), mqState(row.nextAfterLps, i % 2 ^ row.lpsSwitchesMps)};
  }
  return table;
}();

using MqContexts = std::array<MqState, kContextCount>;

// Table D.7.
inline constexpr MqContexts kInitialContexts = [] {
  MqContexts contexts{};
  contexts.fill(mqState(0, 0));
  contexts[kUniformContext] = mqState(46, 0);
  contexts[kRunLengthContext] = mqState(3, 0);
  contexts[kZeroContexts] = mqState(4, 0);
  return contexts;
}();

// The state after a decision. An MPS changes it only if `rest`, which is A - Qe, has fallen below `half`.
// No processor can predict the choices of the coder, so neither this nor its callers branch on them.
template <std::unsigned_integral T>
MqState adapt(MqState state, uint32_t isLps, T rest, T half) {
  const Successors& next = kSuccessors[uint8_t(state)];
  return selectBelow(isLps, 1, selectBelow(rest, half, next.afterMps, state), next.afterLps);
}

}  // namespace hox::codeblock
