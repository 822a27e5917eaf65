// Decodes any bytes as a region of any format and size, from the top down and from the bottom up. Then it encodes the
// same bytes as pixels.
#include "fuzz/support/fuzzing.h"
#include "tests/texture/plain_codecs.h"

namespace hox::test::texture {
namespace {

Bytes repeated(const Bytes& bytes, size_t count) {
  Bytes result(count);
  // Cycles through the bytes, which must not be empty, or the remainder would divide by zero.
  // Three bytes stretched to five are taken in the order 0, 1, 2, 0, 1.
  for (size_t i = 0; i < count; ++i) result[i] = bytes[i % bytes.size()];
  return result;
}

void decodeAnything(const Decoder& decode, const Bytes& bytes, HoxRoiSize size) {
  const Bytes blocks = repeated(bytes, decode.runBytes(size));
  const Image<uint8_t> image = decode(blocks, size);
  // Relies on the order of BlockFormat. Formats after kBc5 are checked only by comparing the two
  // directions below.
  if (decode.format <= BlockFormat::kBc5) promise(image == plainDecode(decode, blocks, size), "the pixels are exact");

  Image<uint8_t> flipped(size, decode.pixelBytes, 255);
  // Starts at the last row and steps upwards, so row 0 of a region 9 high lands in row 8. A pixel
  // left unwritten keeps its 255, which the comparison can expose.
  promise(decode.call(blocks.data(), flipped.row(size.height - 1), -flipped.step(), size) == hoxStatusOk,
          "any blocks decode");
  for (int y = 0; y < size.height; ++y) {
    promise(std::equal(image.row(y), image.row(y) + image.rowLength(), flipped.row(size.height - 1 - y)),
            "every pixel is written, whatever the step");
  }
}

void encodeAnything(const Encoder& encode, const Bytes& bytes, HoxRoiSize size) {
  Image<uint8_t> image(size, encode.pixelBytes);
  image.samples = repeated(bytes, image.samples.size());
  promise(encode(image) == plainEncode(encode, image), "the blocks are exact");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const Decoder decoder = input.PickValueInArray(kDecoders);
  const Encoder encoder = input.PickValueInArray(kEncoders);
  // With 4 x 4 blocks, as in the BC formats, 36 x 9 spans 9 x 3 blocks, the bottom ones holding a
  // single row of pixels.
  const HoxRoiSize region = {input.ConsumeIntegralInRange(1, 36), input.ConsumeIntegralInRange(1, 9)};
  const Bytes bytes = input.ConsumeRemainingBytes<uint8_t>();
  if (bytes.empty()) return 0;
  decodeAnything(decoder, bytes, region);
  encodeAnything(encoder, bytes, region);
  return 0;
}

}  // namespace hox::test::texture
