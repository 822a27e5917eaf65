// Known results of the converters from YCbCr.
#include "tests/jpeg/color/known_colors.h"

namespace hox::test::jpeg_color {
namespace {

TEST(InverseColor, GivesKnownPixelsFromBlocks) {
  constexpr std::array kTieInGreen = {-200, -234, -133};
  expectKnownColors({
      {"hoxiYCbCr444ToRGBLS_MCU_16s8u_P3C3R", {0, 0, 2}, {131, 127, 128}, {130, 126, 128}},
      {"hoxiYCbCr422ToBGRLS_MCU_16s8u_P3C3R", {0, 0, -1}, {127, 129, 128}, {126, 128, 128}},
      {"hoxiYCbCr411ToRGBLS_MCU_16s8u_P3C3R", {0, 2, 0}, {128, 127, 132}, {128, 127, 131}},
      {"hoxiYCbCr444ToRGBLS_MCU_16s8u_P3C3R", kTieInGreen, {0, 104, 0}, {0, 103, 0}},
      {"hoxiYCbCr411ToRGBLS_MCU_16s8u_P3C3R", kTieInGreen, {0, 103, 0}},
      {"hoxiYCbCr444ToBGR565LS_MCU_16s16u_P3C3R", kTieInGreen, {0, 100, 0}},
      {"hoxiYCCK444ToCMYKLS_MCU_16s8u_P4C4R", kTieInGreen, {0, 103, 0}},
      {"hoxiYCCK422ToCMYKLS_MCU_16s8u_P4C4R", {0, 1, 0}, {128, 128, 130}, {128, 127, 129}},
      {"hoxiSampleUp411LS_MCU_16s8u_P3C3R", {-32768, 126, 32640}, {0, 254, 255}},
      {"hoxiJoin422LS_MCU_16s8u_P3C2R", {-127, 128, -129}, {1, 255, 0}},
  });
}

TEST(InverseColor, GivesKnownPixelsFromPlanes) {
  expectKnownColors({
      {"hoxiYCbCrToRGB_JPEG_8u_P3C3R", {100, 128, 179}, {171, 64, 100}, {172, 64, 100}},
      {"hoxiYCbCrToBGR_JPEG_8u_P3C3R", {0, 253, 128}, {0, 0, 221}, {0, 0, 222}},
      {"hoxiYCbCrToRGB_JPEG_8u_P3C3R", {255, 16, 128}, {255, 255, 57}},
      {"hoxiYCbCrToRGB_JPEG_8u_P3R", {255, 16, 128}, {255, 255, 56}, {255, 255, 57}},
      {"hoxiYCbCrToRGB_JPEG_8u_P3C4R", {255, 0, 255}, {255, 208, 28}},
      {"hoxiYCCKToCMYK_JPEG_8u_P4C4R", {104, 128, 179}, {175, 68, 104}, {176, 68, 104}},
      {"hoxiYCbCr411ToRGB_JPEG_8u_P3C3R", {255, 255, 255}, {255, 121, 255}},
      {"hoxiYCbCr422ToBGR_JPEG_8u_P3C4R", {100, 255, 0}, {0, 148, 255}},
      {"hoxiYCbCr422ToRGB_JPEG_8u_C2C3R", {100, 128, 128}, {100, 99, 100}, {100, 100, 100}},
  });
}

TEST(InverseColor, FillsTheFieldsOfSixteenBitPixels) {
  const std::pair<decltype(&hoxiYCbCrToRGB555_JPEG_8u16u_P3C3R), uint16_t> cases[] = {
      {hoxiYCbCrToRGB555_JPEG_8u16u_P3C3R, 0x3516},
      {hoxiYCbCrToBGR555_JPEG_8u16u_P3C3R, 0x590D},
      {hoxiYCbCrToRGB565_JPEG_8u16u_P3C3R, 0x6A36},
      {hoxiYCbCrToBGR565_JPEG_8u16u_P3C3R, 0xB22D},
  };
  const uint8_t y = 104, cb = 128, cr = 179;
  const uint8_t* const planes[] = {&y, &cb, &cr};
  for (const auto& [function, expected] : cases) {
    uint16_t word = 0;
    ASSERT_EQ(function(planes, 1, &word, 2, {1, 1}), hoxStatusOk);
    EXPECT_EQ(word, expected);
  }
}

}  // namespace
}  // namespace hox::test::jpeg_color
