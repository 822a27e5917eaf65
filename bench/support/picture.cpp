/*
 * Loads the benchmark photograph through libpng's simplified interface, as 8-bit RGB cropped to a
 * fixed size. The first call reads the file and later ones share the result. A failed read throws
 * with the path and libpng's message.
 */
#include "bench/support/picture.h"

#include <png.h>

#include <stdexcept>

namespace hox::test {
namespace {

Image<uint8_t> readPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str())) {
    png.format = PNG_FORMAT_RGB;
    Image<uint8_t> image({int32_t(png.width), int32_t(png.height)}, 3);
    // A row stride of 0 tells libpng that the rows are packed without padding.
    if (png_image_finish_read(&png, nullptr, image.row(0), 0, nullptr)) return image;
  }
  throw std::runtime_error(path + ": " + png.message);
}

}  // namespace

const Image<uint8_t>& benchmarkPicture() {
  static const auto picture = crop(readPng("/usr/share/libjxl-testdata/jxl/flower/flower.png"), 0, 0, {2256, 1504});
  return picture;
}

}  // namespace hox::test
