// Gives any bytes, styles and counts to both decoders, which must agree; then steps on with counts of its own choice.
#include "fuzz/support/fuzzing.h"
#include "tests/jpeg2000/codeblock/coding.h"

namespace hox::test::jpeg2000_codeblock {
namespace {

// Mostly in the range that means something.
int32_t anyCount(FuzzedDataProvider& input, int32_t highest) {
  // The range has one value too many, highest + 1, which leads to a draw from all of int32_t. With
  // highest 3, a draw of 0 to 3 is returned as it is and 4 gives a free value, perhaps negative or
  // huge.
  const int32_t count = input.ConsumeIntegralInRange(0, highest + 1);
  return count <= highest ? count : input.ConsumeIntegral<int32_t>();
}

// Returns them one by one, too.
std::vector<Bytes> addSegments(FuzzedDataProvider& input, CodedBlock& coded) {
  std::vector<Bytes> segments(input.ConsumeIntegralInRange(0, 40));
  for (Bytes& segment : segments) {
    segment = input.ConsumeBytes<uint8_t>(input.ConsumeIntegral<uint8_t>());
    coded.bytes.insert(coded.bytes.end(), segment.begin(), segment.end());
    // Uses the segment's real size, because an input that runs dry yields fewer bytes than were
    // asked for. An empty segment gets 0 or a negative length, which the decoder counts as 0; a
    // positive one would claim bytes that are not there.
    coded.lengths.push_back(segment.empty() ? std::min(anyCount(input, 0), 0) : int32_t(segment.size()));
  }
  // Spare capacity could hide a read beyond the last segment from ASan.
  coded.bytes.shrink_to_fit();
  return segments;
}

HoxStatus step(const Bytes& segment, HoxJ2kCodeBlockDecoder* state) {
  return hoxiDecodeCBProgrStep_JPEG2K(dataOf(segment), int32_t(segment.size()), state);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const HoxRoiSize blockSize = {input.ConsumeIntegralInRange(1, 26), input.ConsumeIntegralInRange(1, 14)};
  const CodingOptions options = {.subband = anyCount(input, 3), .style = input.ConsumeIntegral<uint32_t>()};
  CodedBlock coded = {.planes = anyCount(input, 31), .passes = anyCount(input, 93)};
  const std::vector<Bytes> segments = addSegments(input, coded);

  // Under hoxJ2kDecKeepFlags the decoders start from this rubbish.
  Bytes work(decoderBytes(blockSize), input.ConsumeIntegral<uint8_t>()), memory = work;
  Coefficients atOnce(blockSize), inSteps(blockSize);
  const HoxStatus status = decodeBlock(coded, options, atOnce.row(0), atOnce.step(), blockSize, work.data());

  // The copy in memory was made before decodeBlock could change work, so both decoders start from
  // equal bytes.
  auto* const state = reinterpret_cast<HoxJ2kCodeBlockDecoder*>(memory.data());
  hoxiDecodeCBProgrInit_JPEG2K(state);
  HoxStatus stepStatus = hoxiDecodeCBProgrAttach_JPEG2K_32s_C1R(inSteps.row(0), inSteps.step(), blockSize, state,
                                                                options.subband, coded.planes, options.style);
  if (stepStatus == hoxStatusOk) {
    hoxiDecodeCBProgrSetPassCounter_JPEG2K(coded.passes, state);
    // A data error stays until the next attachment, so the status of the last step stands for the
    // whole series.
    for (const Bytes& segment : segments) stepStatus = step(segment, state);
  }
  promise(status == stepStatus, "both decoders give the same status");
  // With other flags the one-shot decoder may clear or rebuild low bits at the end, which the
  // steps do not do.
  if ((options.style & (hoxJ2kDecKeepLowBits | hoxJ2kDecMidpointOnError)) == hoxJ2kDecKeepLowBits)
    promise(atOnce == inSteps, "both decoders give the same coefficients");

  // The same segments come again without a new attachment, and a count may run out inside one. No
  // result is compared here; the calls only have to stay within their memory.
  for (const Bytes& segment : segments) {
    hoxiDecodeCBProgrSetPassCounter_JPEG2K(anyCount(input, 3), state);
    step(segment, state);
  }
  return 0;
}

}  // namespace hox::test::jpeg2000_codeblock
