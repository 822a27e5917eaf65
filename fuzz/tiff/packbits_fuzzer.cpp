// Unpacks any bytes row after row, carrying on after errors; then packs the same bytes and expects them back.
// It also packs them into a room that may be too small.
#include <algorithm>

#include "fuzz/support/fuzzing.h"
#include "tests/tiff/strips.h"

namespace hox::test::tiff {
namespace {

void unpackEverything(const Bytes& coded, int32_t position, int32_t rowLength) {
  const int32_t codedLength = int32_t(coded.size());
  Bytes row(rowLength);
  // A start at or beyond the end, such as 8 in 5 bytes, unpacks nothing.
  while (position < codedLength) {
    const int32_t start = position;
    // The status is ignored, since any bytes may be damaged. Progress is what counts: a position
    // that stood still would keep this loop running forever.
    hoxiUnpackBitsRow_TIFF_8u_C1(coded.data(), &position, codedLength, row.data(), rowLength);
    promise(start < position && position <= codedLength, "the position advances within the data");
  }
}

void packIntoRoom(const Bytes& row, int32_t room, const Bytes& packed) {
  Bytes output(room);
  int32_t position = 0;
  const HoxStatus status = hoxiPackBitsRow_TIFF_8u_C1(row.data(), int32_t(row.size()), output.data(), &position, room);
  // Here packed is the whole coded row. If it has 10 bytes, a room of 10 must succeed and one of 9
  // must fail.
  promise(status == (room >= std::ssize(packed) ? hoxStatusOk : hoxStatusTiffBufferExhausted),
          "packing fails just when the room is too small");
  // After a failure too, position tells how much was written, and that part must be the start of
  // packed.
  promise(std::equal(output.begin(), output.begin() + position, packed.begin()), "the room changes no packet");
}

void packAndUnpack(const Bytes& bytes, int32_t room) {
  const Image<uint8_t> row = imageOf(int(bytes.size()), bytes);
  Image<uint8_t> unpacked(row.size());
  Bytes strip(packedBound(row.width));
  // The strip begins with room for the worst case. packStrip fills it before resize cuts it to the
  // bytes used.
  strip.resize(packStrip(row, strip.data()));
  unpackStrip(strip, unpacked);
  promise(unpacked == row, "a packed row comes back");
  packIntoRoom(bytes, room, strip);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int32_t position = input.ConsumeIntegralInRange(0, 8);
  const int32_t rowLength = input.ConsumeIntegralInRange(1, 600);
  const int32_t room = input.ConsumeIntegralInRange(1, 600);
  const Bytes bytes = input.ConsumeRemainingBytes<uint8_t>();
  // The bytes also serve as a row to pack, which would have width 0 here.
  if (bytes.empty()) return 0;
  unpackEverything(bytes, position, rowLength);
  packAndUnpack(bytes, room);
  return 0;
}

}  // namespace hox::test::tiff
