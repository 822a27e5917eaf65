/*
 * Encodes and decodes lossless JPEG by running the command-line program on files in a scratch
 * folder. Uncompressed pixels travel as binary PNM: the encoder writes that text header and its
 * samples for run, and the decoder parses what run returns.
 */
#include "tests/support/peers/jpeg_program.h"

#include <sstream>

#include "tests/support/scratch_folder.h"

namespace hox::test {
namespace {

// Gives the program a file with this content, and returns that of the file it writes.
std::string run(const std::string& options, const std::string& input) {
  const ScratchFolder folder;
  folder.write("in", input);
  const bool succeeded = folder.run("jpeg " + options + " in out >/dev/null");
  const std::string output = folder.read("out");
  // Success with an empty output counts as a failure too.
  if (!succeeded || output.empty()) throw std::runtime_error("the jpeg program failed");
  return output;
}

}  // namespace

Bytes encodeWithJpegProgram(const Image<uint16_t>& image, int precision, int restartInterval) {
  std::ostringstream pnm;
  pnm << (image.channels == 1 ? "P5\n" : "P6\n") << image.width << ' ' << image.height << '\n'
      << (1 << precision) - 1 << '\n';
  for (const uint16_t sample : image.samples) {
    // PNM puts the high byte first once the maximum exceeds 255: at precision 12 that is 4095, and
    // 0x0ABC becomes 0A BC.
    if (precision > 8) pnm.put(char(sample >> 8));
    pnm.put(char(sample));
  }
  const std::string file = run("-p -c -z " + std::to_string(restartInterval), pnm.str());
  return Bytes(file.begin(), file.end());
}

Image<uint16_t> decodeWithJpegProgram(const Bytes& file) {
  std::istringstream pnm(run("", std::string(file.begin(), file.end())));
  std::string magic;
  HoxRoiSize size;
  int highest;
  (pnm >> magic >> size.width >> size.height >> highest).ignore();
  // Each call consumes the stream, so makeImage must visit channels within pixels within rows.
  return makeImage<uint16_t>(size, magic == "P5" ? 1 : 3, [&](int, int, int) {
    // A statement of its own, because the operands of | have no fixed order.
    const int high = highest > 255 ? pnm.get() : 0;
    return high << 8 | pnm.get();
  });
}

}  // namespace hox::test
