// The single steps of a vertical transform, against their formulas, also on rows that overlap.
#include "tests/jpeg2000/wavelet/plain_wavelets.h"
#include "tests/jpeg2000/wavelet/signatures.h"
#include "tests/support/argument_checks.h"
#include "tests/support/guarded.h"
#include "tests/support/matchers.h"

namespace hox::test::jpeg2000_wavelet {
namespace {

// target = step(centre, left, right), over rows that are numbered as the arguments are.
template <class T>
struct Assignment {
  int target;
  std::function<T(T, T, T)> step;
  int centre, left, right;
};

// Runs in order, so a later assignment reads what an earlier one wrote.
template <class T>
using Program = std::vector<Assignment<T>>;

// Row 5 receives the high row between rows 0 and 2. The update of row 0 needs it as right
// neighbour, with row 4 on the left, so the predict step comes first.
template <class T>
Program<T> forward53() {
  return {{5, Plain53<T>::predict, 1, 0, 2}, {3, Plain53<T>::update, 0, 4, 5}};
}

// Row 5 receives row 0 with its update undone, and then serves as right neighbour when row 1 is
// restored into row 4.
template <class T>
Program<T> inverse53() {
  return {{5, Plain53<T>::undoUpdate, 0, 1, 2}, {4, Plain53<T>::undoPredict, 1, 3, 5}};
}

// Rows 3, 5 and 6 are both read and overwritten, so the order matters: row 5 is scaled last
// because the step before reads it unscaled.
template <class T>
Program<T> forward97(const Kit<T>& kit) {
  return {{7, kit.forward[0], 1, 0, 2},
          {4, kit.forward[1], 0, 6, 7},
          {6, kit.forward[2], 6, 3, 4},
          {3, std::is_integral_v<T> ? kit.forward[3] : kit.separateLow, 3, 5, 6},
          {5, [=](T c, T, T) { return kit.high(c); }, 5, 5, 5}};
}

// From the second step on, each reads the row that the one before wrote: 7, then 6, then 5.
template <class T>
Program<T> inverse97(const Kit<T>& kit) {
  return {{7, kit.inverse[0], 0, 1, 2},
          {6, kit.inverse[1], 1, 5, 7},
          {5, kit.inverse[2], 5, 4, 6},
          {4, kit.inverse[3], 4, 3, 5}};
}

// The rows lie in one array, at these offsets.
template <class T, size_t kRows>
void expectPlainResults(auto function, const Program<T>& program, int width, std::array<int, kRows> offsets,
                        Random& random) {
  // Long enough for the row that starts last, also when the rows overlap.
  Image<T> expected({*std::max_element(offsets.begin(), offsets.end()) + width, 1});
  expected.samples = loudOrQuiet<T>(random, expected.width);
  // Must come before the loop, which turns expected from the input into the result.
  const GuardedImage<T> memory(expected, random.pick(kPlacements));
  for (const Assignment<T>& a : program) {
    // A step covers the whole width, from left to right, before the next begins. Where rows
    // overlap, both orders show in the result.
    for (int x = 0; x < width; ++x) {
      const auto sample = [&](int row) -> T& { return expected.samples[offsets[row] + x]; };
      sample(a.target) = a.step(sample(a.centre), sample(a.left), sample(a.right));
    }
  }
  EXPECT_EQ(std::apply([&](auto... offset) { return function(memory.data(offset)..., width); }, offsets), hoxStatusOk);
  // Compares the whole array, so a change to a row that is no target is noticed too.
  EXPECT_TRUE(identical(memory.image(), expected))
      << "width " << width << ", rows at " << testing::PrintToString(offsets);
}

// Rows back to back, in an order that brings each to the edges of the array.
template <size_t kRows, class T>
void expectPlainResults(auto function, const Program<T>& program) {
  Random random;
  for (int width = 1; width <= 40; ++width) {
    for (size_t turn = 0; turn < kRows; ++turn) {
      std::array<int, kRows> offsets;
      // With six rows, turn 2 and width 10, row 4 starts at 0, row 5 at 10 and row 0 at 20.
      for (size_t row = 0; row < kRows; ++row) offsets[row] = int((row + turn) % kRows) * width;
      expectPlainResults(function, program, width, offsets, random);
    }
  }
}

TEST(LiftingSteps, EqualTheirFormulas) {
  expectPlainResults<6>(hoxiWTFwdColLift_B53_JPEG2K_16s_C1, forward53<int16_t>());
  expectPlainResults<6>(hoxiWTFwdColLift_B53_JPEG2K_32s_C1, forward53<int32_t>());
  expectPlainResults<6>(hoxiWTInvColLift_B53_JPEG2K_16s_C1, inverse53<int16_t>());
  expectPlainResults<6>(hoxiWTInvColLift_B53_JPEG2K_32s_C1, inverse53<int32_t>());
  expectPlainResults<8>(hoxiWTFwdColLift_D97_JPEG2K_16s_C1, forward97(kQ15Kit));
  expectPlainResults<8>(hoxiWTFwdColLift_D97_JPEG2K_32s_C1, forward97(kQ16Kit<int32_t>));
  expectPlainResults<8>(hoxiWTFwdColLift_D97_JPEG2K_32f_C1, forward97(kFloatKit));
  expectPlainResults<8>(hoxiWTInvColLift_D97_JPEG2K_16s_C1, inverse97(kQ15Kit));
  expectPlainResults<8>(hoxiWTInvColLift_D97_JPEG2K_32s_C1, inverse97(kQ16Kit<int32_t>));
  expectPlainResults<8>(hoxiWTInvColLift_D97_JPEG2K_32f_C1, inverse97(kFloatKit));
}

// Any rows may be the same or, in every other trial, overlap in part.
template <class T>
void expectAliasedRowsToWork(auto function, const Program<T>& program) {
  constexpr int kWidth = 43;
  Random random;
  for (int trial = 0; trial < 200; ++trial) {
    std::array<int, 8> offsets;
    // Eight rows draw freely from eight places, so several often coincide.
    for (int& offset : offsets) offset = kWidth * random.between(0, 7);
    // A shift by less than the width leaves this row across two places.
    if (trial % 2) offsets[random.between(0, 7)] += random.between(1, kWidth - 1);
    expectPlainResults(function, program, kWidth, offsets, random);
  }
}

// With shared memory, a step may read what an earlier one wrote through another argument. The
// functions must therefore give the results of whole steps taken in turn, even if they combine
// them.
TEST(LiftingSteps, OfThe97WaveletRunOneAfterTheOther) {
  expectAliasedRowsToWork(hoxiWTFwdColLift_D97_JPEG2K_16s_C1, forward97(kQ15Kit));
  expectAliasedRowsToWork(hoxiWTInvColLift_D97_JPEG2K_32f_C1, inverse97(kFloatKit));
}

template <class T, size_t kRows>
void expectChecks(auto function) {
  // A nullRow of kRows matches no index and leaves all pointers set.
  const auto call = [=](size_t nullRow, int32_t width) {
    std::array<T*, kRows> rows;
    for (size_t row = 0; row < kRows; ++row) rows[row] = row == nullRow ? nullptr : static_cast<T*>(kReadOnly);
    return std::apply([&](auto... row) { return function(row..., width); }, rows);
  };
  // The width of 0 is bad as well, so this also pins that a null row is reported before a bad
  // size.
  for (size_t row = 0; row < kRows; ++row) EXPECT_EQ(call(row, 0), hoxStatusNullPointer) << "row " << row;
  for (const int32_t width : {0, -1}) EXPECT_EQ(call(kRows, width), hoxStatusBadSize);
}

TEST(LiftingSteps, CheckTheirArguments) {
  expectChecks<int16_t, 6>(hoxiWTFwdColLift_B53_JPEG2K_16s_C1);
  expectChecks<int32_t, 6>(hoxiWTInvColLift_B53_JPEG2K_32s_C1);
  expectChecks<float, 8>(hoxiWTFwdColLift_D97_JPEG2K_32f_C1);
  expectChecks<int16_t, 8>(hoxiWTInvColLift_D97_JPEG2K_16s_C1);
}

}  // namespace
}  // namespace hox::test::jpeg2000_wavelet
