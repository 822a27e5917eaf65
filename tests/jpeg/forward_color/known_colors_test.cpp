// Known results of the converters to YCbCr.
#include "tests/jpeg/color/known_colors.h"

namespace hox::test::jpeg_color {
namespace {

// Inputs are given as red, green and blue even for the BGR functions. A fourth entry holds the
// results with misaligned buffers; without it both runs must agree. The size is one unit in both
// runs, so only the alignment differs.
TEST(ForwardColor, GivesKnownBlocks) {
  // Sixteen-bit formats drop the low bits first. White in 565 is read as 248, 252 and 248, so its
  // luma is (4101700 - 2088960) >> 14 = 122 and not 127.
  expectKnownColors({
      {"hoxiRGBToYCbCr444LS_MCU_8u16s_C3P3R", {0, 0, 255}, {-99, 128, -21}},
      {"hoxiRGBToYCbCr411LS_MCU_8u16s_C3P3R", {255, 255, 255}, {127, 0, 0}},
      {"hoxiRGBToYCbCr411LS_MCU_8u16s_C3P3R", {255, 0, 0}, {-52, -43, 128}, {-52, -44, 127}},
      {"hoxiBGRToYCbCr411LS_MCU_8u16s_C3P3R", {255, 255, 0}, {98, -127, 21}, {97, -128, 20}},
      {"hoxiCMYKToYCCK444LS_MCU_8u16s_C4P4R", {0, 0, 255}, {-99, 127, -21}},
      {"hoxiCMYKToYCCK422LS_MCU_8u16s_C4P4R", {0, 0, 255}, {-99, 128, -21}, {-99, 127, -21}},
      {"hoxiBGR555ToYCbCr422LS_MCU_16u16s_C3P3R", {0, 255, 0}, {18, -82, -104}},
      {"hoxiBGR565ToYCbCr411LS_MCU_16u16s_C3P3R", {255, 255, 255}, {122, -1, -2}},
      {"hoxiSampleDown444LS_MCU_8u16s_C3P3R", {0, 255, 128}, {-128, 127, 0}},
      {"hoxiSplit422LS_MCU_8u16s_C2P3R", {16, 200, 40}, {-112, 72, -88}},
  });
}

// The second run is 10 pixels wide and misaligned, against 8 aligned ones in the first, and may go
// by the other formula. Results with a single number stand for one plane; the two channels after
// it are expected to be 0.
TEST(ForwardColor, GivesKnownPlanes) {
  expectKnownColors({
      {"hoxiRGBToYCbCr_JPEG_8u_C3P3R", {0, 0, 255}, {29, 255, 107}},
      {"hoxiRGBToYCbCr_JPEG_8u_C3P3R", {0, 123, 0}, {72, 87, 77}, {72, 87, 76}},
      {"hoxiBGRToYCbCr_JPEG_8u_C3P3R", {0, 3, 217}, {26, 236, 109}, {27, 236, 109}},
      {"hoxiRGBToYCbCr_JPEG_8u_C4P3R", {0, 255, 0}, {150, 44, 21}, {150, 43, 21}},
      {"hoxiBGRToYCbCr_JPEG_8u_C4P3R", {255, 255, 0}, {226, 1, 149}, {226, 0, 148}},
      {"hoxiRGBToYCbCr_JPEG_8u_P3R", {0, 255, 0}, {150, 43, 21}, {150, 44, 21}},
      {"hoxiCMYKToYCCK_JPEG_8u_P4R", {255, 255, 0}, {226, 0, 149}},
      {"hoxiRGBToY_JPEG_8u_P3C1R", {0, 80, 110}, {60}, {60}},
      {"hoxiRGBToY_JPEG_8u_P3C1R", {1, 63, 230}, {64}, {63}},
      {"hoxiRGBToYCbCr411_JPEG_8u_C3P3R", {0, 65, 0}, {38, 107, 101}, {38, 106, 101}},
      {"hoxiBGRToYCbCr422_JPEG_8u_C4P3R", {3, 30, 0}, {18, 118, 117}, {19, 118, 117}},
      {"hoxiRGBToYCbCr422_JPEG_8u_C3P3R", {255, 0, 0}, {76, 85, 255}},
  });
}

// Each word sets bits of one colour, so a field taken from the wrong place changes all three
// results. 0x801F also sets the unused top bit of a 555 pixel, which must not count: blue of 31
// becomes 248, and its luma is (1868 * 248 + 8192) >> 14 = 28.
TEST(ForwardColor, FindsTheFieldsOfSixteenBitPixels) {
  const std::tuple<decltype(&hoxiRGB555ToYCbCr_JPEG_16u8u_C3P3R), uint16_t, Bytes> cases[] = {
      {hoxiBGR555ToYCbCr_JPEG_16u8u_C3P3R, 0x801F, {28, 252, 108}},
      {hoxiRGB555ToYCbCr_JPEG_16u8u_C3P3R, 0x001F, {74, 86, 252}},
      {hoxiBGR565ToYCbCr_JPEG_16u8u_C3P3R, 0x8000, {38, 106, 192}},
      {hoxiRGB565ToYCbCr_JPEG_16u8u_C3P3R, 0x07E0, {148, 45, 22}},
  };
  for (const auto& [function, word, expected] : cases) {
    Bytes result(3);
    uint8_t* const planes[] = {&result[0], &result[1], &result[2]};
    ASSERT_EQ(function(&word, 2, planes, 1, {1, 1}), hoxStatusOk);
    EXPECT_EQ(result, expected);
  }
}

}  // namespace
}  // namespace hox::test::jpeg_color
