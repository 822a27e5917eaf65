/*
 * Decodes compressed textures by uploading their blocks to Mesa and reading the texture back as
 * plain pixels. The first texture opens a single off-screen context, which the later ones share. A
 * table indexed by the block format supplies both the upload format and the layout of the pixels
 * read back.
 */
#include "tests/support/peers/mesa.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/osmesa.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

// Null unless the leak checker is linked.
extern "C" [[gnu::weak]] void __lsan_disable();
extern "C" [[gnu::weak]] void __lsan_enable();

namespace hox::test {
namespace {

// The last three fields describe a pixel as read back: three half floats take 6 bytes.
struct GlFormat {
  GLenum compressed, channels, sample;
  int pixelBytes;
};

// In the order of BlockFormat.
constexpr GlFormat kGlFormats[] = {
    {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_RGBA, GL_UNSIGNED_BYTE, 4},
    {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_RGBA, GL_UNSIGNED_BYTE, 4},
    {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_RGBA, GL_UNSIGNED_BYTE, 4},
    {GL_COMPRESSED_RED_RGTC1, GL_RED, GL_UNSIGNED_BYTE, 1},
    {GL_COMPRESSED_RG_RGTC2, GL_RG, GL_UNSIGNED_BYTE, 2},
    {GL_COMPRESSED_RGB_BPTC_SIGNED_FLOAT, GL_RGB, GL_HALF_FLOAT, 6},
    {GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT, GL_RGB, GL_HALF_FLOAT, 6},
    {GL_COMPRESSED_RGBA_BPTC_UNORM, GL_RGBA, GL_UNSIGNED_BYTE, 4},
};

// Read only when the context is opened, so a later change has no effect.
const char* driver = "softpipe";

// The one context, which lasts as long as the process.
void openContext() {
  // OSMesa draws into this buffer while the context is current, so it must outlive the call. One
  // RGBA pixel fills its 4 bytes.
  static uint32_t screen;
  if (OSMesaGetCurrentContext()) return;
  // Both variables must be set before Mesa creates its context, when it picks the driver.
  setenv("GALLIUM_DRIVER", driver, 1);
  setenv("LP_NUM_THREADS", "0", 1);
  if (__lsan_disable) __lsan_disable();  // Mesa never frees its screen.
  const OSMesaContext context = OSMesaCreateContext(OSMESA_RGBA, nullptr);
  if (__lsan_enable) __lsan_enable();
  if (!OSMesaMakeCurrent(context, &screen, GL_UNSIGNED_BYTE, 1, 1)) throw std::runtime_error("Mesa: no context");
  // The default alignment of 4 would pad rows: a BC4 row of 5 pixels would take 8 bytes, not 5.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

void throwOnError() {
  if (const GLenum error = glGetError()) throw std::runtime_error("Mesa: error " + std::to_string(error));
}

}  // namespace

void MesaTexture::useDriver(const char* name) { driver = name; }

MesaTexture::MesaTexture(BlockFormat format, HoxRoiSize size, const Bytes& blocks) : format_(format), size_(size) {
  openContext();
  glGenTextures(1, &name_);
  glBindTexture(GL_TEXTURE_2D, name_);
  // OpenGL rejects a byte count that does not fit the size and format, and throwOnError reports
  // that.
  glCompressedTexImage2D(GL_TEXTURE_2D, 0, kGlFormats[int(format)].compressed, size.width, size.height, 0,
                         GLsizei(blocks.size()), blocks.data());
  throwOnError();
}

MesaTexture::~MesaTexture() { glDeleteTextures(1, &name_); }

Image<uint8_t> MesaTexture::pixels() const {
  // The image counts bytes as channels, so a BC6H pixel has six.
  Image<uint8_t> image(size_, kGlFormats[int(format_)].pixelBytes);
  readPixels(image);
  return image;
}

void MesaTexture::readPixels(Image<uint8_t>& image) const {
  const GlFormat& format = kGlFormats[int(format_)];
  // Another texture may have been bound since the constructor.
  glBindTexture(GL_TEXTURE_2D, name_);
  glGetTexImage(GL_TEXTURE_2D, 0, format.channels, format.sample, image.row(0));
  throwOnError();
}

}  // namespace hox::test
