// Mesa's texture decoders, reached through an off-screen OpenGL context.
#pragma once

#include "tests/support/block_format.h"
#include "tests/support/image.h"

namespace hox::test {

// MesaTexture(BlockFormat::kBc7, size, blocks).pixels()
class MesaTexture {
 public:
  // A process has one driver, chosen before its first texture. The default, softpipe, is the reference for tests.
  static void useDriver(const char* name);

  MesaTexture(BlockFormat format, HoxRoiSize size, const Bytes& blocks);
  MesaTexture(const MesaTexture&) = delete;
  ~MesaTexture();

  // The channels are R for BC4, RG for BC5 and RGB for BC6H, else RGBA. BC6H's are half floats, two bytes each.
  Image<uint8_t> pixels() const;
  void readPixels(Image<uint8_t>& image) const;

 private:
  BlockFormat format_;
  HoxRoiSize size_;
  unsigned name_ = 0;
};

}  // namespace hox::test
