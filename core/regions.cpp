#include "core/regions.h"

#include "core/cache.h"
#include "core/checks.h"
#include "core/rows.h"

namespace hox {
namespace {

// The widening alone asks the core library for the cache size, while the fills and copies read the processor
// (cache.h): a core library that is replaced sees these requests and no others.
bool wideningBypassesCache(HoxRoiSize size) {
  const int32_t bytesTouched = wrappingMul(3, wrappingMul(size.width, size.height));
  int32_t cacheSize = 0;
  return bytesTouched > 512 * 1024 && hoxGetMaxCacheSizeB(&cacheSize) == hoxStatusOk && bytesTouched >= cacheSize;
}

void ownConvert_8u16u(const uint8_t* pSrc, uint16_t* pDst, size_t len, bool streaming) {
  if (streaming && len >= 8 && bytesToAlignment<2>(pDst) == 0) {
    streamRun(reinterpret_cast<uint8_t*>(pDst), 2 * len, [=](size_t offset) { return loadWidened(pSrc + offset / 2); });
    finishStreaming();
  } else {
    const auto widenEight = [](const uint8_t* src, uint16_t* dst) { store(dst, loadWidened(src)); };
    forEachGroup<8>(ptrdiff_t(len), widenEight, pSrc, pDst);
  }
}

void ownCopy_8u_C1R(Plane<const uint8_t> src, Plane<uint8_t> dst, size_t widthBytes, int32_t height) {
  if (src.step == ptrdiff_t(widthBytes) && dst.step == src.step) {
    widthBytes *= size_t(height);
    height = 1;
  }
  if (widthBytes >= 64 && copyBypassesCache(widthBytes * size_t(height))) {
    for (int32_t y = 0; y < height; ++y) {
      streamRun(dst.row(y), widthBytes, [row = src.row(y)](size_t offset) { return load<U8x16>(row + offset); });
    }
    finishStreaming();
  } else {
    for (int32_t y = 0; y < height; ++y) std::memcpy(dst.row(y), src.row(y), widthBytes);
  }
}

template <class T>
HoxStatus copyRegion(const T* pSrc, int32_t srcStep, T* pDst, int32_t dstStep, HoxRoiSize roiSize) {
  if (const HoxStatus status = firstError(checkPointers(pSrc, pDst), checkSize(roiSize))) return status;
  ownCopy_8u_C1R(planeOf<const uint8_t>(pSrc, srcStep), planeOf<uint8_t>(pDst, dstStep),
                 sizeof(T) * size_t(roiSize.width), roiSize.height);
  return hoxStatusOk;
}

void ownAndC_32s_C1R(int32_t value, Plane<const int32_t> src, Plane<int32_t> dst, HoxRoiSize size) {
  const auto mask = [=](const int32_t* from, int32_t* to) { store(to, load<I32x4>(from) & value); };
  for (int32_t y = 0; y < size.height; ++y) forEachGroup<4>(size.width, mask, src.row(y), dst.row(y));
}

}  // namespace

HoxStatus ownConvert_8u16u_C1R(const uint8_t* pSrc, int32_t srcStep, uint16_t* pDst, int32_t dstStep,
                               HoxRoiSize roiSize) {
  if (const HoxStatus status = firstError(checkPointers(pSrc, pDst), checkSize(roiSize), checkSteps(srcStep, dstStep)))
    return status;
  const bool streaming = wideningBypassesCache(roiSize);
  const bool contiguous = srcStep == roiSize.width && dstStep == int64_t{2} * srcStep;
  const int32_t runs = contiguous ? 1 : roiSize.height;
  const size_t runLength = size_t(roiSize.width) * size_t(roiSize.height / runs);
  for (int32_t y = 0; y < runs; ++y) {
    ownConvert_8u16u(Plane{pSrc, srcStep}.row(y), Plane{pDst, dstStep}.row(y), runLength, streaming);
  }
  return hoxStatusOk;
}

HoxStatus ownCopy_16s_C1R(const int16_t* pSrc, int32_t srcStep, int16_t* pDst, int32_t dstStep, HoxRoiSize roiSize) {
  return copyRegion(pSrc, srcStep, pDst, dstStep, roiSize);
}

HoxStatus ownCopy_32s_C1R(const int32_t* pSrc, int32_t srcStep, int32_t* pDst, int32_t dstStep, HoxRoiSize roiSize) {
  return copyRegion(pSrc, srcStep, pDst, dstStep, roiSize);
}

HoxStatus hoxiAndC_32s_C1R(const int32_t* pSrc, int32_t srcStep, int32_t value, int32_t* pDst, int32_t dstStep,
                           HoxRoiSize roiSize) {
  if (const HoxStatus status = firstError(checkPointers(pSrc, pDst), checkSteps(srcStep, dstStep), checkSize(roiSize)))
    return status;
  ownAndC_32s_C1R(value, {pSrc, srcStep}, {pDst, dstStep}, roiSize);
  return hoxStatusOk;
}

HoxStatus hoxiAndC_32s_C1IR(int32_t value, int32_t* pSrcDst, int32_t srcDstStep, HoxRoiSize roiSize) {
  return hoxiAndC_32s_C1R(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize);
}

}  // namespace hox
