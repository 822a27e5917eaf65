// The seven predictors and the first row, in both directions.
#include "tests/support/argument_checks.h"
#include "tests/support/guarded.h"
#include "tests/support/random.h"

namespace hox::test::jpeg_lossless {
namespace {

using Row = std::vector<int16_t>;

Row plainDifferences(const Row& row, const Row& above, int predictor) {
  Row differences = {int16_t(row[0] - above[0])};
  for (size_t x = 1; x < row.size(); ++x) {
    const int a = row[x - 1], b = above[x], c = above[x - 1];
    const int predictions[] = {a, b, c, a + b - c, a + ((b - c) >> 1), b + ((a - c) >> 1), (a + b) >> 1};
    differences.push_back(int16_t(row[x] - predictions[predictor - 1]));
  }
  return differences;
}

// `diff` and `reconstruct` take a source and a destination. They must lead from each row to the other.
template <class Diff, class Reconstruct>
void expectBothWays(const Row& samples, const Row& differences, Placement placement, Diff diff,
                    Reconstruct reconstruct) {
  GuardedArray<int16_t> source(samples, placement), coded(samples.size()), decoded(samples.size(), placement);
  ASSERT_EQ(diff(source.data(), coded.data()), hoxStatusOk);
  ASSERT_EQ(coded.values(), differences);
  ASSERT_EQ(reconstruct(coded.data(), decoded.data()), hoxStatusOk);
  ASSERT_EQ(decoded.values(), samples);
  ASSERT_EQ(reconstruct(coded.data(), coded.data()), hoxStatusOk);
  ASSERT_EQ(coded.values(), samples);
}

void expectFirstRow(const Row& samples, int P, int Pt, const Row& differences, Placement placement = {}) {
  const int width = int(samples.size());
  SCOPED_TRACE(testing::Message() << "P " << P << ", Pt " << Pt << ", width " << width << ", " << placement);
  expectBothWays(
      samples, differences, placement,
      [&](auto* src, auto* dst) { return hoxiDiffPredFirstRow_JPEG_16s_C1(src, dst, width, P, Pt); },
      [&](auto* src, auto* dst) { return hoxiReconstructPredFirstRow_JPEG_16s_C1(src, dst, width, P, Pt); });
}

// Predictor 1 is given only the one sample above that it may read.
void expectRow(const Row& samples, const Row& above, int predictor, const Row& differences, Placement placement = {}) {
  const int width = int(samples.size());
  SCOPED_TRACE(testing::Message() << "predictor " << predictor << ", width " << width << ", " << placement);
  const GuardedArray<int16_t> prev(predictor == 1 ? Row{above[0]} : above, placement);
  expectBothWays(
      samples, differences, placement,
      [&](auto* src, auto* dst) { return hoxiDiffPredRow_JPEG_16s_C1(src, prev.data(), dst, width, predictor); },
      [&](auto* src, auto* dst) {
        return hoxiReconstructPredRow_JPEG_16s_C1(src, prev.data(), dst, width, predictor);
      });
}

TEST(Predictors, StartAScanFromTheMiddleOfTheRange) {
  expectFirstRow({128, 130, 120}, 8, 0, {0, 2, -10});
  expectFirstRow({0, 1}, 16, 0, {-32768, 1});
  const struct {
    int P, Pt, prediction;
  } starts[] = {{2, 0, 2},      {8, 7, 1},    {8, 8, 0},   {8, 23, 0},
                {8, 24, 32768}, {8, 32, 128}, {16, 16, 0}, {2, INT32_MAX, 4}};
  for (const auto& [P, Pt, prediction] : starts) expectFirstRow({0}, P, Pt, {int16_t(-prediction)});
}

TEST(Predictors, GiveKnownDifferences) {
  const Row differences[] = {{10, 2, -4, -103, -32764}, {10, 1, -1, 2, -1},        {10, 12, -3, -104, -32762},
                             {10, -9, -2, 3, -3},       {10, -3, -3, -50, -16383}, {10, -4, -1, 3, -2},
                             {10, 2, -2, -50, -16382}};
  for (int predictor = 1; predictor <= 7; ++predictor)
    expectRow({100, 102, 98, -5, 32767}, {90, 101, 99, -7, -32768}, predictor, differences[predictor - 1]);
}

TEST(Predictors, MatchThePlainVersionAtEveryWidth) {
  Random random;
  for (int width = 1; width <= 100; ++width) {
    const Row samples = random.values<int16_t>(width), above = random.values<int16_t>(width);
    for (const Placement& placement : kPlacements) {
      expectFirstRow(samples, 12, 2, plainDifferences(samples, Row(width, 512), 1), placement);
      for (int predictor = 1; predictor <= 7; ++predictor)
        expectRow(samples, above, predictor, plainDifferences(samples, above, predictor), placement);
    }
  }
}

TEST(Predictors, CheckTheirArguments) {
  for (const auto function : {hoxiDiffPredFirstRow_JPEG_16s_C1, hoxiReconstructPredFirstRow_JPEG_16s_C1}) {
    ArgumentChecks(function, kReadOnly, kReadOnly, 4, 8, 0)
        .refusesNull<0, 1>()
        .refuses<2>(hoxStatusBadSize, {0, -1})
        .refuses<3>(hoxStatusBadArgument, {1, 17})
        .refuses<4>(hoxStatusBadArgument, {-1});
  }
  for (const auto function : {hoxiDiffPredRow_JPEG_16s_C1, hoxiReconstructPredRow_JPEG_16s_C1}) {
    ArgumentChecks(function, kReadOnly, kReadOnly, kReadOnly, 4, 1)
        .refusesNull<0, 1, 2>()
        .refuses<3>(hoxStatusBadSize, {0, -1})
        .refuses<4>(hoxStatusBadArgument, {0, 8, -1});
  }
}

}  // namespace
}  // namespace hox::test::jpeg_lossless
