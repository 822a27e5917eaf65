/*
 * Races the lossless JPEG predictors against memcpy in both directions, on a band of the picture's
 * green channel. Two objects at namespace scope list the benchmarks as they are constructed: for
 * each direction the first row, then predictors 1 to 7. Each benchmark runs a row kernel down the
 * band through raceOverBand(), which picks where the row above comes from. Differences read it
 * from the source, reconstruction from the row it has just written.
 */
#include "bench/support/picture.h"
#include "bench/support/race.h"

namespace hox::test {
namespace {

// A band of 256 KiB, as for the level shift.
constexpr HoxRoiSize kBand = {2048, 64};

using FirstRowFunction = decltype(&hoxiDiffPredFirstRow_JPEG_16s_C1);
using RowFunction = decltype(&hoxiDiffPredRow_JPEG_16s_C1);

// codeRow(src, above, dst) runs on each row of the band. No kernel's speed depends on the values.
template <class CodeRow>
void raceOverBand(Race& race, double target, bool reconstructs, CodeRow codeRow) {
  const auto greenAt = [](int x, int y, int) { return benchmarkPicture().at(x, y, 1); };
  // One row more than the band, so that the first coded row has one above it.
  const Image<int16_t> src = makeImage<int16_t>({kBand.width, kBand.height + 1}, 1, greenAt);
  Image<int16_t> dst = src;
  const Image<int16_t>& samples = reconstructs ? dst : src;
  const size_t count = kBand.width * kBand.height;
  race.runAgainstMemcpy({.target = target, .items = count, .unit = "sample"}, 2 * count, [&] {
    for (int y = 1; y <= kBand.height; ++y) codeRow(src.row(y), samples.row(y - 1), dst.row(y));
  });
}

// The targets are for predictors 1 to 7; the first row shares that of predictor 1.
struct PredictorBenchmarks {
  PredictorBenchmarks(const std::string& name, FirstRowFunction firstRow, RowFunction row,
                      const std::vector<double>& targets) {
    // Decides for the first row as well, so both functions must be of the same direction.
    const bool reconstructs = row == hoxiReconstructPredRow_JPEG_16s_C1;
    Benchmark(name + "/first_row", [=](Race& race) {
      raceOverBand(race, targets[0], reconstructs,
                   [&](auto* src, auto*, auto* dst) { firstRow(src, dst, kBand.width, 8, 0); });
    });
    for (int predictor = 1; predictor <= 7; ++predictor) {
      Benchmark(name + "/" + std::to_string(predictor), [=](Race& race) {
        // Predictor 4 takes targets[3], so the list needs seven entries.
        raceOverBand(race, targets[predictor - 1], reconstructs,
                     [&](auto* src, auto* above, auto* dst) { row(src, above, dst, kBand.width, predictor); });
      });
    }
  }
};

const PredictorBenchmarks differences("jpeg_lossless/differences", hoxiDiffPredFirstRow_JPEG_16s_C1,
                                      hoxiDiffPredRow_JPEG_16s_C1, {0.25, 0.25, 0.25, 0.13, 0.13, 0.13, 0.13});

const PredictorBenchmarks reconstruction("jpeg_lossless/reconstruction", hoxiReconstructPredFirstRow_JPEG_16s_C1,
                                         hoxiReconstructPredRow_JPEG_16s_C1,
                                         {0.13, 0.25, 0.25, 0.08, 0.08, 0.015, 0.015});

}  // namespace
}  // namespace hox::test
