// The example as its user runs it, with libjpeg-turbo opening what it writes.
#include <gtest/gtest.h>

#include "tests/support/peers/libjpeg.h"
#include "tests/support/pictures.h"
#include "tests/support/scratch_folder.h"

namespace hox::test {
namespace {

// Runs the program in a folder of its own.
class Example : public testing::Test {
 protected:
  // The output goes to the files that the helpers below read, so they need a run before them. The
  // quotes keep a program path with spaces in one piece.
  bool run(const std::string& arguments) const {
    return folder_.run("'" BASELINE_JPEG "' " + arguments + " >out 2>err");
  }

  // Also checks that the size the program reports is the size of the file it wrote.
  Image<uint8_t> openWithLibjpeg() const {
    const std::string file = folder_.read("example.jpg");
    EXPECT_NE(folder_.read("out").find(" " + std::to_string(file.size()) + " bytes"), std::string::npos);
    return decodeWithLibjpeg({file.begin(), file.end()}, 1, false);
  }

  // Reads the number that follows the four letters of PSNR; std::stod skips the spaces before it
  // and ignores the text after it.
  double reportedPsnr() const {
    const std::string report = folder_.read("out");
    return std::stod(report.substr(report.find("PSNR") + 4));
  }

  // GoogleTest builds a new fixture for each test, so no test finds the files of another.
  const ScratchFolder folder_;
};

TEST_F(Example, DrawsAPictureWhenGivenNone) {
  ASSERT_TRUE(run(""));
  EXPECT_EQ(openWithLibjpeg().width, 500);
  EXPECT_GT(reportedPsnr(), 35);
}

TEST_F(Example, WritesFilesOfAnySizeThatLibjpegDecodesAlike) {
  for (const HoxRoiSize size : {HoxRoiSize{1, 1}, {16, 16}, {17, 1}, {333, 207}}) {
    const Image<uint8_t> picture = drawPicture(size);
    // The comment line after the magic number makes the reader skip it before the width.
    folder_.write("in.ppm", "P6\n# A comment.\n" + std::to_string(size.width) + " " + std::to_string(size.height) +
                                "\n255\n" + std::string(picture.samples.begin(), picture.samples.end()));
    ASSERT_TRUE(run("in.ppm"));
    const double quality = psnr(openWithLibjpeg(), picture);
    EXPECT_GT(quality, 28) << size.width;
    // Only the 16x16 and 333x207 pictures reach this comparison. The two of height 1 are held to
    // the lower bound alone.
    if (size.height >= 16) {
      EXPECT_NEAR(reportedPsnr(), quality, 0.2) << size.width;
    }
  }
}

TEST_F(Example, RefusesABadFileInOneLine) {
  const auto expectRefused = [&] {
    EXPECT_FALSE(run("in.ppm"));
    const std::string error = folder_.read("err");
    // The first newline must be the last character, which rules out a second line as well as a
    // missing line end.
    EXPECT_TRUE(error.starts_with("in.ppm: ") && error.find('\n') == error.size() - 1) << error;
  };
  // No in.ppm exists yet, so this is the case of a file that cannot be opened.
  expectRefused();
  // In turn: an empty file, the text variant, a zero width, a width beyond 32 bits, a comment that
  // never ends, 3 bytes of samples where 2 pixels need 6, and a maximum other than 255.
  for (const char* contents : {"", "P3 1 1 255\n1 2 3", "P6 0 1 255\nabc", "P6 99999999999 1 255\nabc", "P6 1 1 # ",
                               "P6 2 1 255\nabc", "P6 1 1 15\nabc"}) {
    SCOPED_TRACE(contents);
    folder_.write("in.ppm", contents);
    expectRefused();
  }
}

}  // namespace
}  // namespace hox::test
