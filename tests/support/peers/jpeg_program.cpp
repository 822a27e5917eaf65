#include "tests/support/peers/jpeg_program.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace hox::test {
namespace {

// Gives the program a file with this content, and returns that of the file it writes.
std::string run(const std::string& options, const std::string& input) {
  std::string folder = std::filesystem::temp_directory_path() / "hoxj-XXXXXX";
  if (!mkdtemp(folder.data())) throw std::runtime_error("no temporary folder");
  std::ofstream(folder + "/in") << input;
  const int status = std::system(("cd '" + folder + "' && jpeg " + options + " in out >/dev/null").c_str());
  std::ifstream file(folder + "/out");
  const std::string output(std::istreambuf_iterator<char>(file), {});
  std::filesystem::remove_all(folder);
  if (status != 0 || output.empty()) throw std::runtime_error("the jpeg program failed");
  return output;
}

}  // namespace

Bytes jpegProgramCompressLosslessly(const Image<uint16_t>& image, int precision, int restartInterval) {
  std::ostringstream pnm;
  pnm << (image.channels == 1 ? "P5\n" : "P6\n") << image.width << ' ' << image.height << '\n'
      << (1 << precision) - 1 << '\n';
  for (const uint16_t sample : image.samples) {
    if (precision > 8) pnm.put(char(sample >> 8));
    pnm.put(char(sample));
  }
  const std::string file = run("-p -c -z " + std::to_string(restartInterval), pnm.str());
  return Bytes(file.begin(), file.end());
}

Image<uint16_t> jpegProgramDecompress(const Bytes& file) {
  std::istringstream pnm(run("", std::string(file.begin(), file.end())));
  std::string magic;
  HoxRoiSize size;
  int highest;
  (pnm >> magic >> size.width >> size.height >> highest).ignore();
  return makeImage<uint16_t>(size, magic == "P5" ? 1 : 3, [&](int, int, int) {
    const int high = highest > 255 ? pnm.get() : 0;
    return high << 8 | pnm.get();
  });
}

}  // namespace hox::test
