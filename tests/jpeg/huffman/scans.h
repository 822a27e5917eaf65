// Whole scans, coded as a codec would, for the tests and the benchmarks. Any status but success is thrown.
#pragma once

#include "tests/support/peers/libjpeg.h"

namespace hox::test::jpeg_huffman {

// Which functions code a baseline scan.
enum class Form { kWithState, kDirect };

// Replaces the scan's tables with those that fit its symbols.
void fitTables(const JpegFile& file, JpegScan& scan, const Coefficients& coefficients);

// Returns the length of the data, which must fit into `room`.
int32_t encodeScan(const JpegFile& file, const JpegScan& scan, const Coefficients& coefficients, Bytes& room,
                   Form form = Form::kWithState);

// The scan's data must have had a marker appended.
void decodeScan(const JpegFile& file, const JpegScan& scan, Coefficients& coefficients, Form form = Form::kWithState);

JpegFile withMarkersAppended(JpegFile file);

// A lossless scan holds one image of differences for each component. Restarts must fall between rows.
using Differences = std::vector<Image<int16_t>>;

JpegFile losslessFile(const Differences& differences, int precision, int predictor, int rowsPerInterval);
int32_t encodeRows(const JpegFile& file, const Differences& differences, Bytes& room);
void decodeRows(const JpegFile& file, Differences& differences);

}  // namespace hox::test::jpeg_huffman
