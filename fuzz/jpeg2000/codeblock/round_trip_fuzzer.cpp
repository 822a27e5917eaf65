// Encodes any coefficients with any options, whole and in pieces, and expects them back.
#include "fuzz/support/fuzzing.h"
#include "tests/jpeg2000/codeblock/coding.h"

namespace hox::test::jpeg2000_codeblock {
namespace {

// The final byte counts too, since whatever follows the stream could complete a marker. FF 8F is
// allowed and FF 90 is not.
bool holdsMarker(const Bytes& bytes) {
  const auto isMarker = [](uint8_t first, uint8_t second) { return first == 0xFF && second > 0x8F; };
  return std::adjacent_find(bytes.begin(), bytes.end(), isMarker) != bytes.end() ||
         (!bytes.empty() && bytes.back() == 0xFF);
}

// Without the uncoded planes, and without the sign where nothing else is left.
Coefficients codedPart(Coefficients block, int magnitudeBits) {
  for (int32_t& value : block.samples) {
    // The arithmetic shift spreads the sign bit over the coded planes. For magnitudeBits 3 the
    // mask is 0xF0000000: the sign and planes 30 to 28.
    value &= INT32_MIN >> magnitudeBits;
    if (value == INT32_MIN) value = 0;
  }
  return block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  Coefficients block({input.ConsumeIntegralInRange(1, 26), input.ConsumeIntegralInRange(1, 14)});
  CodingOptions options = {.subband = input.ConsumeIntegralInRange(0, 4),
                           .style = input.ConsumeIntegralInRange<uint32_t>(0, 63),
                           .termMode = input.ConsumeIntegralInRange(0, 2),
                           .magnitudeBits = 31 - input.ConsumeIntegralInRange(0, 31)};
  // Makes the decoder check the ending that the encoder promises in this mode.
  if (options.termMode == hoxJ2kTermPredictable) options.style |= hoxJ2kDecCheckTermination;
  const int32_t room = input.ConsumeIntegralInRange(1, 64);
  // Varies how many low planes can be filled: a shift by 28 gives 0x80000007, thus a sign and
  // magnitudes 0 to 7.
  const int32_t usedBits = INT32_MIN | INT32_MAX >> input.ConsumeIntegralInRange(0, 31);
  for (int32_t& value : block.samples) value = input.ConsumeIntegral<uint32_t>() & usedBits;

  BlockEncoder encoder(block.size());
  const CodedBlock coded = encoder.encode(block, options);
  promise(!holdsMarker(coded.bytes), "the stream can forge no marker");
  // This load reuses the encoder, so nothing left over from the first one may show.
  promise(encoder.encode(block, options, room) == coded, "the pieces join to the same stream");

  const Decoded decoded = decodeBlock(coded, options, block.size());
  promise(decoded.status == hoxStatusOk, "the decoder finds no damage");
  // Both sides are masked: the source may have bits in uncoded planes, and the decoder may leave a
  // mid-point bit below the last coded one.
  promise(codedPart(decoded.block, options.magnitudeBits) == codedPart(block, options.magnitudeBits),
          "the coded planes come back");
  return 0;
}

}  // namespace hox::test::jpeg2000_codeblock
