// The whole road between pixels and a baseline scan, one call for each MCU or block, at quality 85 and 4:2:0.
#include "bench/support/picture.h"
#include "bench/support/race.h"
#include "tests/support/jpeg_file.h"
#include "tests/support/peers/turbojpeg.h"

namespace hox::test::jpeg_road {
namespace {

// With 4:2:0 an MCU holds four blocks of Y, then one each of Cb and Cr. The index picks the
// quantisation table, the Huffman tables and the DC predictor alike.
constexpr int kComponentOfBlock[6] = {0, 0, 0, 0, 1, 2};

// Codes pictures of whole MCUs with the tables of a given file. Like the peer, it prepares them anew each time.
class Road {
 public:
  explicit Road(const JpegFile& file) : file_(file), scan_(benchmarkPicture().samples.size()) {}

  // Expects sides that divide by 16, since each step hands on a whole 16 x 16 square.
  void compress(const Image<uint8_t>& pixels) {
    alignas(16) HoxQuantFwdTable multipliers[3];
    Object<HoxEncodeHuffmanSpec> dc[3], ac[3];
    Object<HoxEncodeHuffmanState> state;
    for (int c = 0; c < 3; ++c) {
      hoxiQuantFwdTableInit_JPEG_8u16u(file_.components[c].steps.data(), multipliers[c]);
      hoxiEncodeHuffmanSpecInit_JPEG_8u(dcLists(c).bits.data(), dcLists(c).values.data(), dc[c]);
      hoxiEncodeHuffmanSpecInit_JPEG_8u(acLists(c).bits.data(), acLists(c).values.data(), ac[c]);
    }
    hoxiEncodeHuffmanStateInit_JPEG_8u(state);

    const int32_t room = int32_t(scan_.size());
    // Each component's DC is coded as the difference from its previous block, across MCUs, and a
    // scan starts from 0. With DCs of 50 and 53 the scan holds 50 and then 3.
    int16_t lastDC[3] = {};
    // The encoder takes this by address and moves it on, so a new scan has to start from 0 here.
    length_ = 0;
    for (int y = 0; y < pixels.height; y += 16) {
      for (int x = 0; x < pixels.width; x += 16) {
        hoxiRGBToYCbCr411LS_MCU_8u16s_C3P3R(&pixels.at(x, y), pixels.step(), components_);
        // In place, once the conversion has filled blocks_ through components_.
        for (int b = 0; b < 6; ++b) hoxiDCTQuantFwd8x8_JPEG_16s_C1I(blocks_[b], multipliers[kComponentOfBlock[b]]);
        for (int b = 0; b < 6; ++b) {
          const int c = kComponentOfBlock[b];
          hoxiEncodeHuffman8x8_JPEG_16s1u_C1(blocks_[b], scan_.data(), room, &length_, &lastDC[c], dc[c], ac[c], state,
                                             0);
        }
      }
    }
    // Without a block and with 1 at the end, this writes out the bits that still wait in the
    // state. Only then is length_ final.
    hoxiEncodeHuffman8x8_JPEG_16s1u_C1(nullptr, scan_.data(), room, &length_, nullptr, nullptr, nullptr, state, 1);
  }

  // What compress() wrote last.
  void decompress(Image<uint8_t>& pixels) {
    // compress() must have run, and pixels must have the size that it was given, as the scan
    // itself does not tell the dimensions.
    alignas(16) HoxQuantInvTable steps[3];
    Object<HoxDecodeHuffmanSpec> dc[3], ac[3];
    Object<HoxDecodeHuffmanState> state;
    for (int c = 0; c < 3; ++c) {
      hoxiQuantInvTableInit_JPEG_8u16u(file_.components[c].steps.data(), steps[c]);
      hoxiDecodeHuffmanSpecInit_JPEG_8u(dcLists(c).bits.data(), dcLists(c).values.data(), dc[c]);
      hoxiDecodeHuffmanSpecInit_JPEG_8u(acLists(c).bits.data(), acLists(c).values.data(), ac[c]);
    }
    hoxiDecodeHuffmanStateInit_JPEG_8u(state);

    int32_t position = 0, marker = 0;
    int16_t lastDC[3] = {};
    for (int y = 0; y < pixels.height; y += 16) {
      for (int x = 0; x < pixels.width; x += 16) {
        // The same block order and the same running DCs as in compress(), or the tables would go
        // out of step with the scan.
        for (int b = 0; b < 6; ++b) {
          const int c = kComponentOfBlock[b];
          hoxiDecodeHuffman8x8_JPEG_1u16s_C1(scan_.data(), length_, &position, blocks_[b], &lastDC[c], &marker, dc[c],
                                             ac[c], state);
        }
        for (int b = 0; b < 6; ++b) hoxiDCTQuantInv8x8_JPEG_16s_C1I(blocks_[b], steps[kComponentOfBlock[b]]);
        hoxiYCbCr411ToRGBLS_MCU_16s8u_P3C3R(components_, &pixels.at(x, y), pixels.step());
      }
    }
  }

 private:
  // Room for any Huffman object.
  template <class T>
  struct Object {
    alignas(16) uint8_t bytes[2048];
    operator T*() { return reinterpret_cast<T*>(bytes); }
  };

  // Components refer to tables by slot and may share one, as Cb and Cr commonly do.
  const HuffmanLists& dcLists(int c) const { return file_.scans[0].dcTables[file_.scans[0].members[c].dcSlot]; }
  const HuffmanLists& acLists(int c) const { return file_.scans[0].acTables[file_.scans[0].members[c].acSlot]; }

  JpegFile file_;
  Bytes scan_;
  int32_t length_ = 0;
  alignas(16) int16_t blocks_[6][64];
  // The four Y blocks lie one after another from blocks_[0]. The pointers lead into this very
  // object, so a Road has to stay where it was built.
  int16_t* const components_[3] = {blocks_[0], blocks_[4], blocks_[5]};
};

enum Direction { kCompress, kDecompress };

void raceRoad(Race& race, Direction direction, TurboJpeg::Instructions instructions, double target) {
  const Image<uint8_t>& picture = benchmarkPicture();
  TurboJpeg peer(instructions);
  const std::span<const uint8_t> written = peer.compress(picture, kBenchmarkQuality);
  // A copy, as compress() returned just a view and may run again during the race.
  const Bytes file(written.begin(), written.end());
  Road road(readMarkers(file));

  Image<uint8_t> ours(picture.size(), 3), theirs = ours;
  // An untimed round trip: it leaves a scan for decompress() to race on, and both pictures for the
  // PSNR in the note.
  road.compress(picture);
  road.decompress(ours);
  peer.decompress(file, theirs);

  const Terms terms = {.peer = instructions == TurboJpeg::kSse2 ? "TurboJPEG, SSE2" : "TurboJPEG, its best",
                       .target = target,
                       .items = pixelsOf(picture.size()),
                       .note = decibels(psnr(ours, picture)) + " against " + decibels(psnr(theirs, picture))};
  if (direction == kCompress) {
    race.run(
        terms, [&] { road.compress(picture); }, [&] { peer.compress(picture, kBenchmarkQuality); });
  } else {
    race.run(
        terms, [&] { road.decompress(ours); }, [&] { peer.decompress(file, theirs); });
  }
}

const BenchmarkRows rows = {
    "jpeg_road",
    {
        {"compress", [](Race& race) { raceRoad(race, kCompress, TurboJpeg::kSse2, 1.0); }},
        {"decompress", [](Race& race) { raceRoad(race, kDecompress, TurboJpeg::kSse2, 0.95); }},
        {"compress_against_avx2", [](Race& race) { raceRoad(race, kCompress, TurboJpeg::kBest, 0); }},
        {"decompress_against_avx2", [](Race& race) { raceRoad(race, kDecompress, TurboJpeg::kBest, 0); }},
    },
};

}  // namespace
}  // namespace hox::test::jpeg_road
