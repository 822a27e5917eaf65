/*
 * Runs libjpeg on memory buffers, either between pixels and files or between coefficients and
 * files. Compressor and Decompressor wrap the C structs so that their memory is released on every
 * exit, including the exceptions that replace libjpeg's own error handling. LibjpegCoefficients
 * keeps a Decompressor open, since the coefficient arrays live in its memory: values copies them
 * out, assign overwrites them in place, and write encodes whatever they then hold.
 */
#include "tests/support/peers/libjpeg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// This header needs size_t and FILE.
#include <jpeglib.h>

#include "core/scalar.h"

namespace hox::test {
namespace {

// libjpeg requires that error_exit does not return, which throwing fulfils.
void throwMessage(j_common_ptr info) {
  char text[JMSG_LENGTH_MAX];
  info->err->format_message(info, text);
  throw std::runtime_error(std::string("libjpeg: ") + text);
}

// jpeg_std_error fills in the whole table, so the two handlers are replaced after it.
struct Errors : jpeg_error_mgr {
  Errors() {
    jpeg_std_error(this);
    error_exit = output_message = throwMessage;
  }
};

// Deriving from the C struct lets a pointer to this object go straight to libjpeg. It can't be
// copied, because the struct points at its own members.
class Compressor : public jpeg_compress_struct {
 public:
  Compressor() {
    // Set before the struct is created, as creation itself reports errors through it.
    err = &errors_;
    jpeg_create_compress(this);
    jpeg_mem_dest(this, &bytes_, &count_);
  }
  Compressor(const Compressor&) = delete;
  ~Compressor() {
    jpeg_destroy_compress(this);
    // jpeg_mem_dest allocates this buffer with malloc and leaves it to the caller, so destroying
    // the struct does not free it.
    std::free(bytes_);
  }

  // Call this after the defaults or the copied parameters are set, which would reset these fields,
  // and before compression starts. The progressive script also depends on the number of
  // components.
  void choose(JpegCoding coding) {
    if (coding.progressive) jpeg_simple_progression(this);
    optimize_coding = coding.fittedTables;
    restart_interval = coding.restartInterval;
  }

  Bytes finish() {
    // The buffer may move as it grows; bytes_ and count_ are final only after this call.
    jpeg_finish_compress(this);
    return Bytes(bytes_, bytes_ + count_);
  }

 private:
  Errors errors_;
  unsigned char* bytes_ = nullptr;
  unsigned long count_ = 0;
};

class Decompressor : public jpeg_decompress_struct {
 public:
  explicit Decompressor(const Bytes& file) {
    err = &errors_;
    jpeg_create_decompress(this);
    // The source is not copied, so `file` must outlive the reading.
    jpeg_mem_src(this, file.data(), file.size());
    jpeg_read_header(this, TRUE);
  }
  Decompressor(const Decompressor&) = delete;
  ~Decompressor() { jpeg_destroy_decompress(this); }

 private:
  Errors errors_;
};

}  // namespace

Bytes encodeWithLibjpeg(const Image<uint8_t>& pixels, int quality, HoxRoiSize lumaSampling, JpegCoding coding) {
  Compressor compressor;
  compressor.image_width = pixels.width;
  compressor.image_height = pixels.height;
  compressor.input_components = pixels.channels;
  compressor.in_color_space = pixels.channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, quality, TRUE);
  // Chroma keeps its default factors of 1 x 1, so {2, 2} gives 4:2:0 and {2, 1} gives 4:2:2.
  if (pixels.channels > 1) {
    compressor.comp_info[0].h_samp_factor = lumaSampling.width;
    compressor.comp_info[0].v_samp_factor = lumaSampling.height;
  }
  compressor.choose(coding);
  jpeg_start_compress(&compressor, TRUE);
  for (int y = 0; y < pixels.height; ++y) {
    JSAMPROW row = const_cast<uint8_t*>(pixels.row(y));
    jpeg_write_scanlines(&compressor, &row, 1);
  }
  return compressor.finish();
}

Image<uint8_t> decodeWithLibjpeg(const Bytes& file, int shrink, bool smoothChroma) {
  Decompressor decompressor(file);
  // Reading the header sets defaults for these fields, and starting derives the output size from
  // them: a width of 100 with a shrink of 8 becomes 13.
  decompressor.scale_num = 1;
  decompressor.scale_denom = shrink;
  decompressor.do_fancy_upsampling = smoothChroma;
  jpeg_start_decompress(&decompressor);
  Image<uint8_t> pixels({int32_t(decompressor.output_width), int32_t(decompressor.output_height)},
                        decompressor.output_components);
  for (int y = 0; y < pixels.height; ++y) {
    JSAMPROW row = pixels.row(y);
    jpeg_read_scanlines(&decompressor, &row, 1);
  }
  jpeg_finish_decompress(&decompressor);
  return pixels;
}

struct LibjpegCoefficients::Held {
  // `arrays` is declared after `decompressor`, so the header has been read by the time this reads
  // all coefficients. The file is not needed afterwards.
  explicit Held(const Bytes& file) : decompressor(file), arrays(jpeg_read_coefficients(&decompressor)) {}

  int16_t* row(size_t component, int y) {
    const auto common = reinterpret_cast<j_common_ptr>(&decompressor);
    // Asks for one row of blocks, writable because assign stores through the pointer. The blocks
    // lie side by side, 64 values each, and the pointer holds until the next access to that array.
    return decompressor.mem->access_virt_barray(common, arrays[component], y, 1, TRUE)[0][0];
  }

  Decompressor decompressor;
  jvirt_barray_ptr* arrays;
};

LibjpegCoefficients::LibjpegCoefficients(const Bytes& file) : held_(std::make_unique<Held>(file)) {}
LibjpegCoefficients::~LibjpegCoefficients() = default;

Coefficients LibjpegCoefficients::values() const {
  Coefficients values;
  for (int c = 0; c < held_->decompressor.num_components; ++c) {
    const jpeg_component_info& info = held_->decompressor.comp_info[c];
    // The arrays are padded to whole MCUs: 13 blocks across with a sampling factor of 2 become 14.
    const HoxRoiSize size = {roundUp(int(info.width_in_blocks), info.h_samp_factor),
                             roundUp(int(info.height_in_blocks), info.v_samp_factor)};
    Image<int16_t>& blocks = values.emplace_back(size, DCTSIZE2);
    for (int y = 0; y < blocks.height; ++y) std::copy_n(held_->row(c, y), blocks.rowLength(), blocks.row(y));
  }
  return values;
}

void LibjpegCoefficients::assign(const Coefficients& values) {
  for (size_t c = 0; c < values.size(); ++c) {
    for (int y = 0; y < values[c].height; ++y) std::copy_n(values[c].row(y), values[c].rowLength(), held_->row(c, y));
  }
}

Bytes LibjpegCoefficients::write(JpegCoding coding) const {
  Compressor compressor;
  jpeg_copy_critical_parameters(&held_->decompressor, &compressor);
  compressor.choose(coding);
  // This only prepares the output; the entropy coding happens in finish. The arrays are left as
  // they are, so write can be repeated.
  jpeg_write_coefficients(&compressor, held_->arrays);
  return compressor.finish();
}

}  // namespace hox::test
