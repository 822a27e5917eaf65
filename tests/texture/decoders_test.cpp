#include "tests/support/matchers.h"
#include "tests/support/peers/mesa.h"
#include "tests/support/random.h"

namespace hox::test {
namespace {

TEST(TextureDecoders, Bc7EqualsMesa) {
  constexpr HoxRoiSize kSize = {512, 512};
  Random random;
  Bytes blocks = random.values<uint8_t>(kSize.width * kSize.height);
  for (size_t i = 0; i < blocks.size(); i += 16) blocks[i] = uint8_t((blocks[i] | 1) << random.between(0, 8));
  Image<uint8_t> image(kSize, 4);
  ASSERT_EQ(hoxiTextureDecodeBlockToRGBA_BC7_8u_C1C4R(blocks.data(), image.row(0), image.step(), kSize), hoxStatusOk);
  EXPECT_TRUE(identical(image, MesaTexture(BlockFormat::kBc7, kSize, blocks).pixels()));
}

}  // namespace
}  // namespace hox::test
