#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/peers/libjpeg.h"
#include "tests/support/pictures.h"

namespace hox::test {
namespace {

// Runs the program in a folder of its own.
class Example : public testing::Test {
 protected:
  ~Example() override { std::filesystem::remove_all(folder_); }

  bool run(const std::string& arguments) const {
    return std::system(("cd '" + folder_ + "' && '" BASELINE_JPEG "' " + arguments + " >out 2>err").c_str()) == 0;
  }

  void write(const std::string& name, const std::string& contents) const {
    std::ofstream(folder_ + "/" + name, std::ios::binary) << contents;
  }

  std::string read(const std::string& name) const {
    std::ifstream file(folder_ + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  Image<uint8_t> openWithLibjpeg() const {
    const std::string file = read("example.jpg");
    EXPECT_NE(read("out").find(" " + std::to_string(file.size()) + " bytes"), std::string::npos);
    return libjpegDecompress({file.begin(), file.end()}, 1, false);
  }

  double reportedPsnr() const {
    const std::string report = read("out");
    return std::stod(report.substr(report.find("PSNR") + 4));
  }

 private:
  static std::string makeFolder() {
    std::string pattern = testing::TempDir() + "hoxj-example-XXXXXX";
    return mkdtemp(pattern.data());
  }

  const std::string folder_ = makeFolder();
};

TEST_F(Example, DrawsAPictureWhenGivenNone) {
  ASSERT_TRUE(run(""));
  EXPECT_EQ(openWithLibjpeg().width, 500);
  EXPECT_GT(reportedPsnr(), 35);
}

TEST_F(Example, WritesFilesOfAnySizeThatLibjpegDecodesAlike) {
  for (const HoxRoiSize size : {HoxRoiSize{1, 1}, {16, 16}, {17, 1}, {333, 207}}) {
    const Image<uint8_t> picture = drawPicture(size);
    write("in.ppm", "P6\n# A comment.\n" + std::to_string(size.width) + " " + std::to_string(size.height) + "\n255\n" +
                        std::string(picture.samples.begin(), picture.samples.end()));
    ASSERT_TRUE(run("in.ppm"));
    const double quality = psnr(openWithLibjpeg(), picture);
    EXPECT_GT(quality, 28) << size.width;
    if (size.height >= 16) {
      EXPECT_NEAR(reportedPsnr(), quality, 0.2) << size.width;
    }
  }
}

TEST_F(Example, RefusesABadFileInOneLine) {
  const auto expectRefused = [&] {
    EXPECT_FALSE(run("in.ppm"));
    const std::string error = read("err");
    EXPECT_TRUE(error.starts_with("in.ppm: ") && error.find('\n') == error.size() - 1) << error;
  };
  expectRefused();
  for (const char* contents : {"", "P3 1 1 255\n1 2 3", "P6 0 1 255\nabc", "P6 99999999999 1 255\nabc", "P6 1 1 # ",
                               "P6 2 1 255\nabc", "P6 1 1 15\nabc"}) {
    SCOPED_TRACE(contents);
    write("in.ppm", contents);
    expectRefused();
  }
}

}  // namespace
}  // namespace hox::test
