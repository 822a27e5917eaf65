// Real files, exchanged with independent codecs.
#include "tests/jpeg/huffman/scans.h"
#include "tests/support/matchers.h"
#include "tests/support/peers/jpeg_program.h"
#include "tests/support/pictures.h"
#include "tests/support/random.h"

namespace hox::test::jpeg_huffman {
namespace {

// We read libjpeg's coefficients from its file. From those we write the same tables and bytes, in a file that it reads.
void expectSameCoding(const Bytes& theirs, bool fitted, Form form) {
  // The coefficients that libjpeg reads from its own file are the reference for our decoding and
  // the input of our encoding.
  const Coefficients expected = LibjpegCoefficients(theirs).values();
  JpegFile file = readMarkers(theirs);
  Coefficients decoded;
  // Each block starts at zero, and all scans write into the same images, because a refinement scan
  // builds on the coefficients that earlier scans left there.
  for (const Image<int16_t>& blocks : expected) decoded.emplace_back(blocks.size(), 64);
  // decodeScan expects a marker behind the last interval, so it works on a copy of the file with
  // markers appended.
  for (const JpegScan& scan : withMarkersAppended(file).scans) decodeScan(file, scan, decoded, form);
  for (size_t c = 0; c < expected.size(); ++c) EXPECT_TRUE(identical(decoded[c], expected[c]));

  for (JpegScan& scan : file.scans) {
    const JpegScan original = scan;
    if (fitted) fitTables(file, scan, expected);
    for (int slot = 0; slot < 4; ++slot) {
      // fitLists gives empty lists for a slot that received no counts, so a table is compared only
      // where the scan has one.
      EXPECT_TRUE(scan.dcTables[slot].values.empty() || scan.dcTables[slot] == original.dcTables[slot]);
      EXPECT_TRUE(scan.acTables[slot].values.empty() || scan.acTables[slot] == original.acTables[slot]);
    }
    // The room has the size of libjpeg's data, so a longer coding cannot pass. The direct calls
    // take no length and get one spare byte. The scan's own data can be the output because
    // encoding reads the scan's tables and parameters, not its data.
    scan.data.assign(original.data.size() + (form == Form::kDirect), 0);
    scan.data.resize(encodeScan(file, scan, expected, scan.data, form));
    EXPECT_TRUE(scan.data == original.data) << "band " << scan.Ss << ".." << scan.Se << ", bit " << scan.Al;
  }
  EXPECT_TRUE(LibjpegCoefficients(writeMarkers(file)).values() == expected);
}

TEST(JpegFiles, EqualThoseOfLibjpeg) {
  const struct {
    Image<uint8_t> pixels;
    int quality;
    HoxRoiSize sampling;
  } pictures[] = {
      {drawPicture({325, 195}), 85, {2, 2}},
      {drawPicture({200, 99}), 20, {2, 1}},
      {Random().image<uint8_t>({99, 80}, 3), 100, {1, 1}},
      {drawPicture({77, 131}, 1), 97, {1, 1}},
  };
  for (const auto& [pixels, quality, sampling] : pictures) {
    // Intervals count MCUs. With 1, a marker stands between any two neighbours, so the marker
    // numbers wrap after eight; 0 means no markers.
    for (const int interval : {0, 1, 23}) {
      SCOPED_TRACE(testing::Message() << "quality " << quality << ", interval " << interval);
      for (const bool fitted : {false, true}) {
        const Bytes baseline = encodeWithLibjpeg(pixels, quality, sampling, {false, fitted, interval});
        expectSameCoding(baseline, fitted, Form::kWithState);
        expectSameCoding(baseline, fitted, Form::kDirect);
      }
      // The direct calls have no arguments for a band or a bit position, so progressive files use
      // the calls with state.
      expectSameCoding(encodeWithLibjpeg(pixels, quality, sampling, {true, true, interval}), true, Form::kWithState);
    }
  }
}

// Only old coefficients, so that correction bits pile up until they must be written.
TEST(JpegFiles, EqualThoseOfLibjpegInLongRunsOfCorrections) {
  LibjpegCoefficients held(encodeWithLibjpeg(Image<uint8_t>({80, 80})));
  // A magnitude of 4 is still 2 after division by 1 << 1, so refining it gives a correction bit
  // and no symbol. In a band of 63 such coefficients, 15 blocks pile up 945 bits.
  held.assign({Random().image<int16_t>({10, 10}, 64, 4, 200)});
  expectSameCoding(held.write({.progressive = true}), true, Form::kWithState);
}

constexpr int kPredictor = 4;  // The only one that the jpeg program writes.

Differences predict(const Image<uint16_t>& image, int precision, int rowsPerInterval) {
  Differences differences(image.channels, Image<int16_t>(image.size()));
  for (int c = 0; c < image.channels; ++c) {
    const auto plane = converted<int16_t>(channelOf(image, c));
    for (int y = 0; y < image.height; ++y) {
      int16_t* const row = differences[c].row(y);
      // The first row of an interval must not depend on the row above it. With 3 rows per interval
      // these are rows 0, 3, 6 and so on; the separate case for 0 avoids a division by zero.
      const bool first = rowsPerInterval ? y % rowsPerInterval == 0 : y == 0;
      EXPECT_EQ(first ? hoxiDiffPredFirstRow_JPEG_16s_C1(plane.row(y), row, image.width, precision, 0)
                      : hoxiDiffPredRow_JPEG_16s_C1(plane.row(y), plane.row(y - 1), row, image.width, kPredictor),
                hoxStatusOk);
    }
  }
  return differences;
}

TEST(JpegFiles, LosslessOnesAreExchangedWithTheJpegProgram) {
  const std::pair<Image<uint16_t>, int> images[] = {
      {converted<uint16_t>(drawPicture({83, 40})), 8},
      {Random().image<uint16_t>({50, 21}, 1, 0, 32768), 16},
  };
  for (const auto& [image, precision] : images) {
    for (const int rowsPerInterval : {0, 3}) {
      const Differences differences = predict(image, precision, rowsPerInterval);
      const Bytes ours = writeMarkers(losslessFile(differences, precision, kPredictor, rowsPerInterval));
      EXPECT_TRUE(identical(decodeWithJpegProgram(ours), image));

      // The interval is passed in samples: 3 rows of 83 make 249.
      const JpegFile theirs = readMarkers(encodeWithJpegProgram(image, precision, rowsPerInterval * image.width));
      // A lossless scan carries its predictor in Ss. With another one, the differences below could
      // not be compared.
      ASSERT_EQ(theirs.scans[0].Ss, kPredictor);
      Differences decoded(image.channels, Image<int16_t>(image.size()));
      decodeRows(withMarkersAppended(theirs), decoded);
      for (int c = 0; c < image.channels; ++c) EXPECT_TRUE(identical(decoded[c], differences[c]));
    }
  }
}

}  // namespace
}  // namespace hox::test::jpeg_huffman
