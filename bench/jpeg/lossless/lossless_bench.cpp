// Each predictor in both directions, against memcpy.
#include "bench/support/picture.h"
#include "bench/support/race.h"

namespace hox::test::jpeg_lossless {
namespace {

// A band of 256 KiB, as for the level shift.
constexpr HoxRoiSize kBand = {2048, 64};

// codeRow(src, above, dst) runs on each row of the band. No kernel's speed depends on the values.
template <class CodeRow>
void raceOverBand(Race& race, double target, bool reconstructs, CodeRow codeRow) {
  // One row more than the band: row 0 is the row above the first that is coded.
  const auto src = converted<int16_t>(channelOf(crop(benchmarkPicture(), 0, 0, {kBand.width, kBand.height + 1}), 1));
  // A copy, so that row 0 of dst holds real samples too; nothing here writes to it.
  Image<int16_t> dst = src;
  // Differences are predicted from the source, but reconstruction from its own output. There each
  // row needs the one before to be finished, as in a decoder.
  const Image<int16_t>& samples = reconstructs ? dst : src;
  const size_t count = pixelsOf(kBand);
  // memcpy moves the same band: 131,072 samples of two bytes, or 262,144 bytes.
  race.runAgainstMemcpy({.target = target, .items = count, .unit = "sample"}, 2 * count, [&] {
    for (int y = 1; y <= kBand.height; ++y) codeRow(src.row(y), samples.row(y - 1), dst.row(y));
  });
}

Race::Body firstRows(decltype(&hoxiDiffPredFirstRow_JPEG_16s_C1) function, double target) {
  // Both directions have one signature, so the function's address tells which it is.
  return [=](Race& race) {
    raceOverBand(race, target, function == hoxiReconstructPredFirstRow_JPEG_16s_C1,
                 [&](auto* src, auto*, auto* dst) { function(src, dst, kBand.width, 8, 0); });
  };
}

Race::Body laterRows(decltype(&hoxiDiffPredRow_JPEG_16s_C1) function, int predictor, double target) {
  return [=](Race& race) {
    raceOverBand(race, target, function == hoxiReconstructPredRow_JPEG_16s_C1,
                 [&](auto* src, auto* above, auto* dst) { function(src, above, dst, kBand.width, predictor); });
  };
}

// Targets are shares of memcpy's rate and follow what each predictor needs. Reconstruction with 2
// and 3 looks only at the row above and is to reach 0.25. With 1, 4 and 5 the left neighbour
// enters as a plain sum, which can run as a prefix sum. With 6 and 7 it is halved as well, so each
// sample has to wait for the last, and 0.015 is enough.
const BenchmarkRows rows = {
    "jpeg_lossless",
    {
        {"diff_first_row", firstRows(hoxiDiffPredFirstRow_JPEG_16s_C1, 0.25)},
        {"diff_predictor_1", laterRows(hoxiDiffPredRow_JPEG_16s_C1, 1, 0.25)},
        {"diff_predictor_2", laterRows(hoxiDiffPredRow_JPEG_16s_C1, 2, 0.25)},
        {"diff_predictor_3", laterRows(hoxiDiffPredRow_JPEG_16s_C1, 3, 0.25)},
        {"diff_predictor_4", laterRows(hoxiDiffPredRow_JPEG_16s_C1, 4, 0.13)},
        {"diff_predictor_5", laterRows(hoxiDiffPredRow_JPEG_16s_C1, 5, 0.13)},
        {"diff_predictor_6", laterRows(hoxiDiffPredRow_JPEG_16s_C1, 6, 0.13)},
        {"diff_predictor_7", laterRows(hoxiDiffPredRow_JPEG_16s_C1, 7, 0.13)},
        {"reconstruct_first_row", firstRows(hoxiReconstructPredFirstRow_JPEG_16s_C1, 0.13)},
        {"reconstruct_predictor_1", laterRows(hoxiReconstructPredRow_JPEG_16s_C1, 1, 0.13)},
        {"reconstruct_predictor_2", laterRows(hoxiReconstructPredRow_JPEG_16s_C1, 2, 0.25)},
        {"reconstruct_predictor_3", laterRows(hoxiReconstructPredRow_JPEG_16s_C1, 3, 0.25)},
        {"reconstruct_predictor_4", laterRows(hoxiReconstructPredRow_JPEG_16s_C1, 4, 0.08)},
        {"reconstruct_predictor_5", laterRows(hoxiReconstructPredRow_JPEG_16s_C1, 5, 0.08)},
        {"reconstruct_predictor_6", laterRows(hoxiReconstructPredRow_JPEG_16s_C1, 6, 0.015)},
        {"reconstruct_predictor_7", laterRows(hoxiReconstructPredRow_JPEG_16s_C1, 7, 0.015)},
    },
};

}  // namespace
}  // namespace hox::test::jpeg_lossless
