// All on the picture at quality 85, 4:2:0. The baseline coders race the whole of TurboJPEG's work, of which they may
// take a half and 0.55.
#include "bench/support/picture.h"
#include "bench/support/race.h"
#include "tests/jpeg/huffman/scans.h"
#include "tests/support/peers/turbojpeg.h"

namespace hox::test::jpeg_huffman {
namespace {

size_t pixelCount() { return pixelsOf(benchmarkPicture().size()); }

// Members are initialised in the order declared, and those after bytes read from ones above them,
// so the order has to stay. The coefficients are both the encoders' input and the decoders'
// output.
struct CodedPicture {
  explicit CodedPicture(JpegCoding coding = {})
      : bytes(encodeWithLibjpeg(benchmarkPicture(), kBenchmarkQuality, {2, 2}, coding)) {}

  Bytes bytes;
  JpegFile file = withMarkersAppended(readMarkers(bytes));
  LibjpegCoefficients held{bytes};
  Coefficients coefficients = held.values();
  // Twice the coded size, for what encodeScan() writes. A progressive file's scans take turns in
  // it.
  Bytes room = Bytes(2 * bytes.size());
};

// Our side starts from coefficients, the peer from pixels, so a target of 2 means that entropy
// coding takes half the time of the whole.
void raceEncoding(Race& race, Form form, double target) {
  CodedPicture coded;
  TurboJpeg peer(TurboJpeg::kSse2);
  race.run(
      {.peer = "TurboJPEG, SSE2", .target = target, .items = pixelCount()},
      [&] { encodeScan(coded.file, coded.file.scans[0], coded.coefficients, coded.room, form); },
      [&] { peer.compress(benchmarkPicture(), kBenchmarkQuality); });
}

// Our side writes over the coefficients with the very values they had, so turns do not disturb
// each other. The target of 1.82 is 1 / 0.55.
void raceDecoding(Race& race, Form form, double target) {
  CodedPicture coded;
  TurboJpeg peer(TurboJpeg::kSse2);
  Image<uint8_t> pixels = benchmarkPicture();
  race.run(
      {.peer = "TurboJPEG, SSE2", .target = target, .items = pixelCount()},
      [&] { decodeScan(coded.file, coded.file.scans[0], coded.coefficients, form); },
      [&] { peer.decompress(coded.bytes, pixels); });
}

void raceProgressiveEncoding(Race& race) {
  CodedPicture coded({.progressive = true});
  const auto ours = [&] {
    // fitTables() goes first in each scan, as encodeScan() codes with the tables it has chosen.
    // The peer also starts from coefficients here.
    for (JpegScan& scan : coded.file.scans) {
      fitTables(coded.file, scan, coded.coefficients);
      encodeScan(coded.file, scan, coded.coefficients, coded.room);
    }
  };
  race.run({.peer = "libjpeg-turbo", .target = 1.8, .items = pixelCount()}, ours,
           [&] { coded.held.write({.progressive = true}); });
}

void raceProgressiveDecoding(Race& race) {
  CodedPicture coded({.progressive = true});
  const auto ours = [&] {
    // Progressive scans add to what earlier ones left, so each turn has to start from zeros and
    // take the scans in file order.
    for (Image<int16_t>& blocks : coded.coefficients) std::fill(blocks.samples.begin(), blocks.samples.end(), 0);
    for (const JpegScan& scan : coded.file.scans) decodeScan(coded.file, scan, coded.coefficients);
  };
  race.run({.peer = "libjpeg-turbo", .target = 1.2, .items = pixelCount()}, ours,
           [&] { LibjpegCoefficients{coded.bytes}; });
}

// Red, green and blue, each predicted from the left.
Differences pictureDifferences() {
  const Image<uint8_t>& picture = benchmarkPicture();
  Differences differences;
  // In each row the first column is predicted by 128, the middle of the 8-bit range. It gives -128
  // to 127 and the others -255 to 255, hence int16_t.
  for (int c = 0; c < 3; ++c) {
    differences.push_back(makeImage<int16_t>(picture.size(), 1, [&](int x, int y, int) {
      return picture.at(x, y, c) - (x ? picture.at(x - 1, y, c) : 128);
    }));
  }
  return differences;
}

void raceLosslessEncoding(Race& race) {
  const Differences differences = pictureDifferences();
  const JpegFile file = losslessFile(differences, 8, 1, 0);
  // losslessFile() has coded these differences once already, so the size needed is known.
  Bytes room(file.scans[0].data.size());
  // Three samples of two bytes make 6 bytes for each pixel, which is what memcpy moves.
  race.runAgainstMemcpy({.items = 3 * pixelCount(), .unit = "sample"}, 6 * pixelCount(),
                        [&] { encodeRows(file, differences, room); });
}

void raceLosslessDecoding(Race& race) {
  Differences differences = pictureDifferences();
  const JpegFile file = withMarkersAppended(losslessFile(differences, 8, 1, 0));
  race.runAgainstMemcpy({.items = 3 * pixelCount(), .unit = "sample"}, 6 * pixelCount(),
                        [&] { decodeRows(file, differences); });
}

// A target of 0 asks for no particular rate.
const BenchmarkRows rows = {
    "jpeg_huffman",
    {
        {"encode_baseline", [](Race& race) { raceEncoding(race, Form::kWithState, 2); }},
        {"decode_baseline", [](Race& race) { raceDecoding(race, Form::kWithState, 1.82); }},
        {"encode_direct", [](Race& race) { raceEncoding(race, Form::kDirect, 0); }},
        {"decode_direct", [](Race& race) { raceDecoding(race, Form::kDirect, 0); }},
        {"fit_and_encode_progressive", raceProgressiveEncoding},
        {"decode_progressive", raceProgressiveDecoding},
        {"encode_lossless", raceLosslessEncoding},
        {"decode_lossless", raceLosslessDecoding},
    },
};

}  // namespace
}  // namespace hox::test::jpeg_huffman
