// A job for each family. Each takes an RGBA picture through a few calls and returns the bytes that come out.
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "tests/support/core_services.h"
#include "tests/support/pictures.h"

namespace hox::test {
namespace {

constexpr HoxRoiSize kSize = {128, 96};  // Enough for the parallel functions to use threads.
constexpr int32_t kPixels = kSize.width * kSize.height;

using Picture = Image<uint8_t>;

void ok(HoxStatus status) { EXPECT_EQ(status, hoxStatusOk); }

Bytes convertColors(const Picture& picture) {
  Bytes ycck(4 * kPixels), cmyk(4 * kPixels);
  // The four planes lie end to end in one vector, 12288 bytes each, with rows 128 bytes apart and
  // no padding.
  uint8_t* const planes[] = {&ycck[0], &ycck[kPixels], &ycck[2 * kPixels], &ycck[3 * kPixels]};
  ok(hoxiCMYKToYCCK_JPEG_8u_C4P4R(picture.row(0), picture.step(), planes, kSize.width, kSize));
  ok(hoxiYCCKToCMYK_JPEG_8u_P4C4R(planes, kSize.width, cmyk.data(), picture.step(), kSize));
  return cmyk;
}

// Codes in two passes: the first quantises each block and counts its symbols, the second codes the
// same blocks with the table built from those counts. The input is simply the first 12288
// interleaved samples, cut into 192 runs of 64 and read as 8x8 blocks with a step of 8.
Bytes encodeJpeg(const Picture& picture) {
  HoxQuantFwdTable multipliers;
  ok(hoxiQuantFwdTableInit_JPEG_8u16u(Bytes(64, 9).data(), multipliers));
  std::vector<int16_t> blocks(kPixels);
  HoxHuffmanStatistics counts = {};
  int16_t lastDC = 0;
  for (int i = 0; i < kPixels; i += 64) {
    ok(hoxiDCTQuantFwd8x8LS_JPEG_8u16s_C1R(&picture.samples[i], 8, &blocks[i], multipliers));
    // DC and AC symbols are counted into the same statistics, so one table must serve both, and
    // spec is passed twice below.
    ok(hoxiGetHuffmanStatistics8x8_JPEG_16s_C1(&blocks[i], counts, counts, &lastDC));
  }
  HoxHuffmanBits bits;
  HoxHuffmanValues values;
  HoxEncodeHuffmanSpec* spec;
  ok(hoxiEncodeHuffmanRawTableInit_JPEG_8u(counts, bits, values));
  ok(hoxiEncodeHuffmanSpecInitAlloc_JPEG_8u(bits, values, &spec));
  Bytes coded(8 * kPixels);
  int32_t position = 0;
  // The second pass must start from the same DC value as the first, or the first block's
  // difference could need a symbol that was not counted.
  lastDC = 0;
  for (int i = 0; i < kPixels; i += 64) {
    ok(hoxiEncodeHuffman8x8_Direct_JPEG_16s1u_C1(&blocks[i], coded.data(), &position, &lastDC, spec, spec));
  }
  ok(hoxiEncodeHuffmanSpecFree_JPEG_8u(spec));
  return coded;
}

Bytes encodeJpeg2000(const Picture& picture) {
  Image<int32_t> tile = converted<int32_t>(channelOf(picture, 1));
  const HoxTileRect rect = {0, 0, kSize.width, kSize.height};
  int32_t bufferSize, planes, passes, segments, unfinished;
  ok(hoxiWTGetBufSize_B53_JPEG2K_32s_C1IR(&rect, &bufferSize));
  ok(hoxiWTFwd_B53_JPEG2K_32s_C1IR(tile.row(0), tile.step(), &rect, Bytes(bufferSize).data()));
  // Turns two's complement into sign and magnitude: -5 becomes INT32_MIN + 5, which is 0x80000005.
  // The subtraction cannot overflow, as value is negative there.
  for (int32_t& value : tile.samples) value = value < 0 ? INT32_MIN - value : value;

  HoxJ2kCodeBlockEncoder* encoder;
  Bytes coded(2 * kPixels);
  int32_t length = int32_t(coded.size());
  ok(hoxiEncodeInitAlloc_JPEG2K(&encoder, kSize));
  ok(hoxiEncodeLoadCodeBlock_JPEG2K_32s_C1R(tile.row(0), tile.step(), kSize, encoder, hoxJ2kLL, 31, hoxJ2kTermFlush, 0,
                                            0, &planes, &passes, &segments));
  ok(hoxiEncodeStoreBits_JPEG2K_1u(coded.data(), &length, encoder, &unfinished));
  ok(hoxiEncodeFree_JPEG2K(encoder));
  return coded;
}

Bytes encodeJpegXr(const Picture& picture) {
  Image<int16_t> image = converted<int16_t>(channelOf(picture, 1));
  ok(hoxiPCTFwd_JPEGXR_16s_C1IR(image.row(0), image.step(), kSize));

  int32_t stateSize;
  ok(hoxiVLCGetStateSize_JPEGXR(&stateSize));
  Bytes memory(stateSize), coded(kPixels / 16 * HOX_JPEGXR_MAX_WRITTEN);
  auto* state = reinterpret_cast<HoxVLCState_JPEGXR*>(memory.data());
  ok(hoxiVLCInit_JPEGXR(state));
  for (int scan = 0; scan < 3; ++scan) ok(hoxiVLCScanReset_JPEGXR(state, scan));
  // The output position and the pending bits carry over from block to block, so they are set once,
  // before the loops.
  uint8_t* next = coded.data();
  uint32_t bits = 0, bitCount = 0, pairs;
  for (int y = 0; y < kSize.height; y += 4) {
    for (int x = 0; x < kSize.width; x += 4) {
      ok(hoxiVLCEncode4x4_JPEGXR_16s1u_C1R(&image.at(x, y), image.step(), 0, 0, &next, &bits, &bitCount, &pairs,
                                           state));
    }
    ok(hoxiVLCAdapt_JPEGXR(state, hoxVLCBandHighpass));
  }
  return coded;
}

Bytes encodeTextures(const Picture& picture) {
  // DXT5 takes 16 bytes for each 4x4 block, so 32 x 24 blocks fill exactly kPixels bytes. The
  // eight BC7 blocks, one for each mode, follow and all code the top left 4x4 pixels.
  Bytes blocks(kPixels + 8 * 16);
  ok(hoxiTextureEncodeBlockFromRGBA_DXT5_8u_C4C1R(picture.row(0), picture.step(), kSize, blocks.data()));
  for (uint32_t mode = 0, error; mode < 8; ++mode) {
    uint8_t* block = &blocks[kPixels + 16 * mode];
    ok(hoxiTextureEncodeBlock4x4FromRGBA_BC7_8u_C4C1R(picture.row(0), picture.step(), block, &error, mode));
  }
  return blocks;
}

Bytes packBits(const Picture& picture) {
  Bytes packed(2 * kPixels);
  int32_t position = 0;
  ok(hoxiPackBitsRow_TIFF_8u_C1(picture.row(0), kPixels, packed.data(), &position, 2 * kPixels));
  return packed;
}

TEST(Concurrency, EightCallersGetWhatOneGets) {
  constexpr int kCallers = 8, kRepeats = 5;
  FakeCore core;
  core.threads = 2;
  const Picture whole = drawPicture({kSize.width + 16 * kCallers, kSize.height}, 4);
  for (const auto job : {convertColors, encodeJpeg, encodeJpeg2000, encodeJpegXr, encodeTextures, packBits}) {
    // Declared before callers so that it outlives them: the jthreads join in their destructors,
    // and may use the latch until then.
    std::latch ready(kCallers);
    std::vector<std::jthread> callers;
    for (int caller = 0; caller < kCallers; ++caller) {
      const Picture own = crop(whole, 16 * caller, 0, kSize);
      // The init capture runs job on this thread before the new one starts. Earlier callers are
      // still held at the latch, which opens only at the eighth arrival, so each expected result
      // is made while no other caller runs a job.
      callers.emplace_back([&ready, job, own, alone = job(own)] {
        ready.arrive_and_wait();
        for (int i = 0; i < kRepeats; ++i) EXPECT_EQ(job(own), alone);
      });
    }
  }
  EXPECT_EQ(core.liveBlocks, 0);
}

}  // namespace
}  // namespace hox::test
