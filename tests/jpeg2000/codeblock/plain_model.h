// The three coding passes, one coefficient at a time, for the plain encoder and decoder.
#pragma once

#include <functional>

#include "jpeg2000/codeblock/mq_states.h"
#include "tests/jpeg2000/codeblock/coding.h"

namespace hox::test::jpeg2000_codeblock {

// Only the table of probabilities comes from the library; the exchange with OpenJPEG vouches for it.
struct PlainContext {
  int row = 0;
  int mps = 0;

  const codeblock::ProbabilityRow& entry() const { return codeblock::kProbabilityTable[row]; }

  int takeMps() {
    row = entry().nextAfterMps;
    return mps;
  }

  int takeLps() {
    const int lps = 1 - mps;
    // Must come before the row moves on, because entry() reads the current row.
    if (entry().lpsSwitchesMps) mps = lps;
    row = entry().nextAfterLps;
    return lps;
  }
};

using PlainContexts = std::array<PlainContext, 19>;
// Context 0 serves run positions and segmentation symbols, 1 the test for a run, 2 to 10
// significance, 11 to 15 signs and 16 to 18 refinement. Those not listed start at row 0.
inline constexpr PlainContexts kPlainInitialContexts = {{{46}, {3}, {4}}};

// The three functions must be set before a pass runs. Within a plane the order is propagate,
// refine, clean up, as the passes share the visited marks. The states follow what code returns,
// not the bit passed to it, so a decoder can drive the same passes.
class PlainModel {
 public:
  // Codes one decision and returns it. `bit` is what the coefficients say now, which only an encoder can trust.
  std::function<int(int context, int bit)> code;
  std::function<void(int x, int y, int sign)> onSignificant;
  std::function<void(int x, int y, int bit)> onRefined;

  HoxJ2kSubband subband = hoxJ2kLL;
  HoxJ2kCodeBlockStyle style = 0;
  Coefficients block;

  explicit PlainModel(const Coefficients& coefficients) : block(coefficients) { forget(); }

  // The spare cell on each side lets codeSign mark the neighbours of edge coefficients without a
  // bounds check.
  void forget() { states_ = Image<State>({block.width + 2, block.height + 2}); }

  void propagateSignificance(int plane, bool raw) {
    scan([&](int x, int y) {
      if (at(x, y).significant || !at(x, y).hasNeighbour()) return;
      codeCoefficient(x, y, plane, raw);
      // Set for a 0 bit too, so that the clean-up pass does not code the coefficient again in this
      // plane.
      at(x, y).visited = true;
    });
  }

  void refineMagnitudes(int plane, bool raw) {
    scan([&](int x, int y) {
      State& state = at(x, y);
      if (!state.significant || state.visited) return;
      onRefined(x, y, code(state.refined ? 18 : state.hasNeighbour() ? 17 : 16, bitOf(x, y, plane)));
      state.refined |= !raw;
    });
  }

  // Returns false for a wrong segmentation symbol.
  bool cleanUp(int plane) {
    scan([&](int x, int y) {
      if (y % 4 == 0 && startsRun(x, y)) codeRun(x, y, plane);
      if (!at(x, y).significant && !at(x, y).visited) codeCoefficient(x, y, plane, false);
      // Clears the marks for the next plane, those of codeRun included.
      at(x, y).visited = false;
    });
    bool sound = true;
    if (style & hoxJ2kSegmentationSymbol) {
      for (const int bit : {1, 0, 1, 0}) sound &= code(0, bit) == bit;
    }
    return sound;
  }

 private:
  struct State {
    int8_t around[3][3];  // By row and column: 1 for a significant positive neighbour, -1 for a negative one.
    bool significant, visited, refined;

    int horizontal() const { return !!around[1][0] + !!around[1][2]; }
    int vertical() const { return !!around[0][1] + !!around[2][1]; }
    int diagonal() const { return !!around[0][0] + !!around[0][2] + !!around[2][0] + !!around[2][2]; }
    bool hasNeighbour() const { return horizontal() + vertical() + diagonal() > 0; }
  };

  State& at(int x, int y) { return states_.at(x + 1, y + 1); }
  int bitOf(int x, int y, int plane) const { return block.at(x, y) >> plane & 1; }

  template <class Visit>
  void scan(Visit visit) {
    for (int top = 0; top < block.height; top += 4) {
      for (int x = 0; x < block.width; ++x) {
        for (int y = top; y < std::min(top + 4, block.height); ++y) visit(x, y);
      }
    }
  }

  bool startsRun(int x, int top) {
    for (int y = top; y < top + 4; ++y) {
      // A last stripe of fewer than four rows has no runs.
      if (y >= block.height || at(x, y).significant || at(x, y).visited || at(x, y).hasNeighbour()) return false;
    }
    return true;
  }

  // Marks the rows that it settles as visited.
  void codeRun(int x, int top, int plane) {
    int row = 0;
    while (row < 4 && !bitOf(x, top + row, plane)) ++row;
    if (code(1, row < 4)) {
      // The row of the first 1 goes out as two bits. For row 2 they are 1 and 0; rows 0 and 1 are
      // then marked, row 2 is significant, and row 3 is coded as usual.
      const int high = code(0, row / 2 % 2);
      row = 2 * high + code(0, row % 2);
      codeSign(x, top + row, false);
    } else {
      row = 4;
    }
    while (row > 0) at(x, top + --row).visited = true;
  }

  int zeroLabel(const State& state) const {
    int h = state.horizontal(), v = state.vertical();
    const int d = state.diagonal();
    if (subband == hoxJ2kHH) {
      constexpr int kByDiagonalAndDirect[4][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 7}, {8, 8, 8}};
      return kByDiagonalAndDirect[std::min(d, 3)][std::min(h + v, 2)];
    }
    // HL uses the same table with the directions exchanged: one vertical neighbour alone gives 5
    // there and 3 in LL.
    if (subband == hoxJ2kHL) std::swap(h, v);
    const int byHorizontalAndVertical[3][3] = {{std::min(d, 2), 3, 4}, {d ? 6 : 5, 7, 7}, {8, 8, 8}};
    return byHorizontalAndVertical[h][v];
  }

  void codeCoefficient(int x, int y, int plane, bool raw) {
    if (code(2 + zeroLabel(at(x, y)), bitOf(x, y, plane))) codeSign(x, y, raw);
  }

  void codeSign(int x, int y, bool raw) {
    constexpr int kLabels[3][3] = {{13, 12, 11}, {10, 9, 10}, {11, 12, 13}};
    constexpr int kFlips[3][3] = {{1, 1, 1}, {1, 0, 0}, {0, 0, 0}};
    const auto& around = at(x, y).around;
    const int h = 1 + std::clamp(around[1][0] + around[1][2], -1, 1);
    const int v = 1 + std::clamp(around[0][1] + around[2][1], -1, 1);
    // Opposite neighbourhoods share a label and differ in the flip. With a negative left neighbour
    // alone, the label is 12 and the flip 1, so a minus sign is coded as 0 and turned back into 1
    // on return.
    const int flip = raw ? 0 : kFlips[h][v];
    const int sign = code(2 + kLabels[h][v], (block.at(x, y) < 0) ^ flip) ^ flip;

    at(x, y).significant = true;
    // With vertically causal contexts, the stripe above does not learn of its new neighbour below.
    for (int dy = style & hoxJ2kVertCausal && y % 4 == 0 ? 0 : -1; dy <= 1; ++dy) {
      // A neighbour sees this coefficient in the opposite direction, hence the minus signs. The
      // centre entry is written as well, but no count reads it.
      for (int dx = -1; dx <= 1; ++dx) at(x + dx, y + dy).around[1 - dy][1 - dx] = sign ? -1 : 1;
    }
    onSignificant(x, y, sign);
  }

  Image<State> states_;
};

}  // namespace hox::test::jpeg2000_codeblock
