// Packed 4:2:2 data to RGB pixels.
#include "jpeg/color/checks.h"
#include "jpeg/color/columns.h"
#include "jpeg/color/packed422.h"
#include "jpeg/inverse_color/terms.h"

namespace hox {

using namespace color;

namespace {

// Q14 with nothing rounded, so that neutral chroma gives G = Y - 1; callers depend on it.
Terms packedForm(I16x8 cb, I16x8 cr) {
  const I16x8 cb128 = cb << 7, cr128 = cr << 7;
  return {(mulHigh(cr128, 22970) >> 5) - 179, ((mulHigh(cr128, -11700) + mulHigh(cb128, -5638)) >> 5) + 135,
          (mulHigh(cb128, 29032) >> 5) - 226};
}

template <Form kForm>
inline void toPixels(const YCbCrPair* eight, LeftRight<Rgb24>* pixels) {
  const YCbCrPairs pairs = loadYCbCrPairs(eight);
  storePixels(&pixels->left, addLuma(pairs.y, spreadOverPairs(kForm(pairs.cb, pairs.cr))));
}

// The last pixel of an odd width has a Y and a Cb. It borrows the Cr of the pair before, if there is one.
[[gnu::flatten]] void convertHalfPair(const YCbCrPair* src, LeftRight<Rgb24>* dst, uint32_t index) {
  const I16x8 cr = index > 0 ? src[index - 1].cr : 128;
  const Channels<I16x8> pixel = addLuma(src[index].leftY, tableForm(src[index].cb, cr));
  dst[index].left = {
      {saturate<uint8_t>(pixel.red[0]), saturate<uint8_t>(pixel.green[0]), saturate<uint8_t>(pixel.blue[0])}};
}

struct PackedColumns {
  static void convertRow(uint32_t width, const YCbCrPair* src, LeftRight<Rgb24>* dst) {
    SplitColumns<8, toPixels<packedForm>, toPixels<tableForm>, 2>::convertRow(width, src, dst);
    if (width % 2) convertHalfPair(src, dst, width / 2);
  }
};

}  // namespace

HoxStatus hoxiYCbCr422ToRGB_JPEG_8u_C2C3R(const uint8_t* pSrc, int32_t srcStep, uint8_t* pDst, int32_t dstStep,
                                          HoxRoiSize roiSize) {
  if (const HoxStatus status = firstError(checkPointers(pSrc, pDst), checkSize(roiSize))) return status;
  convertRowsInParallel<PackedColumns>(roiSize, planeOf<const YCbCrPair>(pSrc, srcStep),
                                       planeOf<LeftRight<Rgb24>>(pDst, dstStep));
  return hoxStatusOk;
}

}  // namespace hox
